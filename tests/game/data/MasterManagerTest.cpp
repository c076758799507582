/*
 * Runs a MasterManager through loads of the 25 master tables and checks what its table properties
 * hold afterwards. A test first puts an altered file or a registry hook in place, then starts the
 * load, steps frames until the task ends and compares the filled properties with an expected
 * pattern. A faulted or cancelled load has to leave the properties null, while a successful one
 * may still log errors about the content. Loops over several cases share one asset registry, so
 * they reset it and set the assets root again after each case.
 */
#include "tests/game/data/MasterTestSupport.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

using engine::LogType;
using engine::TaskStatus;
using game::MasterKind;
using game::MasterManager;

namespace {

// Adds nothing to the shared fixture. It gives these tests their suite name and serves as the base
// of the parameterised suite further down.
class MasterManagerTest : public master_test::ShippedMasterFixture {};

// Every table property, by kind, as "is it set".
std::vector<bool> PropertiesSet(const MasterManager& m) {
    // The order has to follow the integer values of MasterKind, because AllExcept flips the entry
    // at the kind's number. World, for instance, must be entry 0. A table added to the enumeration
    // needs its entry at the same place here, or the vectors differ in length and the comparisons
    // fail.
    return {m.World() != nullptr,
            m.WorldEnemy() != nullptr,
            m.Skin() != nullptr,
            m.SkinBody() != nullptr,
            m.SkinTopping() != nullptr,
            m.ResultReward() != nullptr,
            m.Collection() != nullptr,
            m.CollectionCategory() != nullptr,
            m.CollectionLevel() != nullptr,
            m.PlayerSettings() != nullptr,
            m.PlayerSize() != nullptr,
            m.PlayerCapacity() != nullptr,
            m.PlayerSpeed() != nullptr,
            m.PlayerBuddy() != nullptr,
            m.Settings() != nullptr,
            m.CleanSweepSetting() != nullptr,
            m.ReviewSetting() != nullptr,
            m.InterstitialAdSetting() != nullptr,
            m.PushNotification() != nullptr,
            m.PushNotificationText() != nullptr,
            m.EnemySettings() != nullptr,
            m.EnemyLevel() != nullptr,
            m.STownSettings() != nullptr,
            m.STownBuilding() != nullptr,
            m.STownBuildingLevel() != nullptr};
}

// Builds the pattern to compare PropertiesSet with: `value` in each entry, flipped at `kind`. A
// negative kind flips nothing, so (-1, false) means no table is set, and (0, true) gives false
// followed by 24 times true.
std::vector<bool> AllExcept(int kind, bool value) {
    std::vector<bool> v(game::kMasterKindCount, value);
    if (kind >= 0) v[static_cast<std::size_t>(kind)] = !value;
    return v;
}

TEST_F(MasterManagerTest, AllTablesLoadTogetherAndTheirHandlesAreGivenBack) {
    MasterManager manager;
    EXPECT_EQ(PropertiesSet(manager), AllExcept(-1, false)) << "nothing before the load";
    std::vector<std::string> reads;
    // The reader notes the file name and hands on to the ordinary ReadFile, so the load sees the
    // real content. It has to be installed before LoadAsync, and `reads` is captured by reference,
    // so the vector must outlive the load.
    engine::AssetRegistry::SetFileReader([&reads](const std::filesystem::path& p) {
        reads.push_back(p.filename().string());
        return engine::AssetRegistry::ReadFile(p);
    });

    engine::Task<> task = manager.LoadAsync({});
    EXPECT_FALSE(task.IsCompleted()) << "a first load completes in a later frame";
    // Starting the load publishes nothing; the properties change only with the step that completes
    // it.
    EXPECT_EQ(PropertiesSet(manager), AllExcept(-1, false));
    Step();
    ASSERT_EQ(task.Status(), TaskStatus::Succeeded) << "the 25 loads run together: one frame for all";
    EXPECT_EQ(PropertiesSet(manager), AllExcept(-1, true));
    // One read per table. A higher count would mean that some file was read twice or that the load
    // pulls in something else.
    EXPECT_EQ(reads.size(), 25u);
    // The handles are given back while the tables stay usable, as the lookups through World and
    // STownBuilding below show.
    for (const std::string& address : manager.MasterAddresses())
        EXPECT_EQ(engine::AssetSystem::Get().ReferenceCount(address), 0) << address;
    EXPECT_EQ(log.Count(LogType::Error), 0) << "the shipped content passes the load's check";

    EXPECT_EQ(manager.World()->TableName(), "WorldMaster");
    EXPECT_EQ(manager.STownBuilding()->Count(), 10);
}

// One engine per case: an engine keeps what it loaded, so a later case would find the
// tables of an earlier one.
class MissingFileTest : public MasterManagerTest, public ::testing::WithParamInterface<MasterKind> {};

TEST_P(MissingFileTest, AMissingFileFaultsTheLoadAndSetsNoProperty) {
    std::filesystem::remove(FileOf(GetParam()));
    MasterManager manager;
    engine::Task<> task = LoadAndWait(manager);
    ASSERT_EQ(task.Status(), TaskStatus::Faulted);
    // The status tells only that the task faulted. GetResult rethrows the stored error, which lets
    // the test check its type.
    EXPECT_THROW(task.GetResult(), engine::InvalidOperationError);
    EXPECT_EQ(PropertiesSet(manager), AllExcept(-1, false)) << "not even the tables that loaded";
}

// In the property order these are entries 0, 8 and 24, so the failure is tried at both ends and
// inside the list.
INSTANTIATE_TEST_SUITE_P(FirstMiddleLast, MissingFileTest,
                         ::testing::Values(MasterKind::World, MasterKind::CollectionLevel,
                                           MasterKind::STownBuildingLevel));

TEST_F(MasterManagerTest, AFileOfAnotherTableLeavesOnlyThatPropertyUnset) {
    // The Skin text is well formed and names its own table, so parsing it raises no error. The
    // result is just not a world table, which leaves World null while Skin is filled from its own
    // file.
    WriteText(MasterKind::World, ReadText(MasterKind::Skin));
    MasterManager manager;
    engine::Task<> task = LoadAndWait(manager);
    ASSERT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(PropertiesSet(manager), AllExcept(static_cast<int>(MasterKind::World), true));
    EXPECT_TRUE(log.Contains("WorldMaster: is missing")) << "the load's check reports the absent table";
}

TEST_F(MasterManagerTest, FailedOrCancelledLoadsEndTheTaskWithNothingSet) {
    struct Case {
        const char* name;
        std::function<void(const std::string& address, engine::CancellationTokenSource& cts)> arrange;
        bool whileLoading; // arranged once the loads are in flight
        TaskStatus expected;
    };
    // The two injected outcomes act on the next load of the address and must be armed before
    // LoadAsync. The token case is the reverse: it cancels after the call, when the loads have
    // already started.
    const Case cases[] = {
        {"injected failure", [](const std::string& a, auto&) { engine::AssetRegistry::FailNextLoad(a); },
         false, TaskStatus::Faulted},
        {"injected cancel", [](const std::string& a, auto&) { engine::AssetRegistry::CancelNextLoad(a); },
         false, TaskStatus::Canceled},
        {"token cancelled", [](const std::string&, auto& cts) { cts.Cancel(); }, true, TaskStatus::Canceled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MasterManager manager;
        engine::CancellationTokenSource cts;
        // Settings gets two frames where the plain load needs one, so its outcome can come after
        // other tables have arrived. The check for unset properties then covers those tables too.
        engine::AssetRegistry::SetLatencyFrames(MasterManager::AddressOf(MasterKind::Settings), 2);
        const std::string address = MasterManager::AddressOf(MasterKind::Settings);
        if (!c.whileLoading) c.arrange(address, cts);
        engine::Task<> task = manager.LoadAsync(cts.Token());
        if (c.whileLoading) c.arrange(address, cts);
        // The limit of four steps turns a task that does not finish into a failed status check
        // instead of an endless loop.
        for (int i = 0; i < 4 && !task.IsCompleted(); ++i)
            Step();
        ASSERT_EQ(task.Status(), c.expected);
        if (c.expected == TaskStatus::Faulted) {
            EXPECT_ANY_THROW(task.GetResult());
        }
        EXPECT_EQ(PropertiesSet(manager), AllExcept(-1, false));
        // Clears the registry for the next case. The root has to be set after the reset, since the
        // next load resolves its files through it.
        engine::AssetRegistry::ResetForTests();
        engine::AssetRegistry::SetAssetsRoot(root.Path());
    }
}

TEST_F(MasterManagerTest, MalformedFilesFaultTheLoad) {
    const char* broken[] = {
        "{\"Table\":\"SettingsMaster\",\"Rows\":[", // cut short
        R"({"Table":"NoSuchMaster","Rows":[]})",    // unknown table
        R"({"Rows":[{"ID":1}]})",                   // no table tag
        R"({"Table":"SettingsMaster","Rows":[{"ID":1,"StageClearPercent":90,"StageScrapPercent":"ten"}]})", // wrong type
    };
    // Each pass overwrites the whole file, so restoring the good text once after the loop is
    // enough.
    const std::string good = ReadText(MasterKind::Settings);
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        WriteText(MasterKind::Settings, text);
        MasterManager manager;
        engine::Task<> task = LoadAndWait(manager);
        ASSERT_EQ(task.Status(), TaskStatus::Faulted);
        // The four texts break at different stages of reading, so the test asks for some exception
        // and leaves its type open.
        EXPECT_ANY_THROW(task.GetResult());
        EXPECT_EQ(manager.Settings(), nullptr);
        engine::AssetRegistry::ResetForTests();
        engine::AssetRegistry::SetAssetsRoot(root.Path());
    }
    WriteText(MasterKind::Settings, good);
}

// Edits the text of one member of the row whose text starts with `rowStart`.
std::string WithMemberOf(std::string text, const std::string& rowStart, const std::string& member,
                         const std::string& replacement) {
    const auto row = text.find(rowStart);
    // The ASSERT macros return without a value and cannot be used in a function that returns a
    // string, hence EXPECT here.
    EXPECT_NE(row, std::string::npos) << rowStart;
    // Searching from the row's start keeps the same member of earlier rows untouched.
    const auto at = text.find("\"" + member + "\":", row);
    EXPECT_NE(at, std::string::npos) << member;
    // The value is taken to end at the first comma or closing brace, so this suits numbers,
    // booleans and plain names. A value such as "3,60" would be cut inside its quotes.
    const auto end = text.find_first_of(",}", at);
    // Removing a member also removes the comma after it, so that the rest stays valid JSON. With a
    // replacement the comma is kept: `"EndOfWorld": false,` becomes `"EndOfWrold": false,`.
    const std::size_t cut = text[end] == ',' && replacement.empty() ? end + 1 : end;
    text.replace(at, cut - at, replacement);
    return text;
}

TEST_F(MasterManagerTest, ARowMissingAMemberOrWithAnUnknownOneFaultsTheLoadNamingIt) {
    struct Case {
        const char* name;
        MasterKind kind;
        std::string text;
        std::string named; // table, row and member in the error
    };
    const std::string world = ReadText(MasterKind::World);
    // The text goes on past the number so that it cannot match a longer ID that also starts with
    // 5.
    const std::string fifth = R"("ID": 5, "WorldId": 2, "StageNo": 2)";
    // Row numbers in the errors are positions from zero, so ID 5 is row 4. The misspelt member
    // leaves a known one absent as well, and the absent one is what gets reported. Without an ID
    // the message can name the row by position only.
    const Case cases[] = {
        {"missing interval override", MasterKind::World,
         WithMemberOf(world, fifth, "InterstitialAdIntervalOverride", ""),
         R"(WorldMaster: row 4 (ID 5): JSON member "InterstitialAdIntervalOverride": is missing)"},
        {"misspelt member", MasterKind::World,
         WithMemberOf(world, fifth, "EndOfWorld", R"("EndOfWrold": false)"),
         R"(WorldMaster: row 4 (ID 5): JSON member "EndOfWorld": is missing)"},
        {"member of no row layout", MasterKind::World,
         WithMemberOf(world, R"("ID": 2,)", "Version", R"("Version": 1, "Versoin": 1)"),
         R"(WorldMaster: row 1 (ID 2): JSON member "Versoin": is unknown)"},
        {"missing ID", MasterKind::World, WithMemberOf(world, R"("ID": 7,)", "ID", ""),
         R"(WorldMaster: row 6: JSON member "ID": is missing)"},
    };
    // Each case breaks the world table: an engine keeps a table it once loaded, so a table
    // that loaded in an earlier case would not be read again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string good = ReadText(c.kind);
        WriteText(c.kind, c.text);
        MasterManager manager;
        engine::Task<> task = LoadAndWait(manager);
        ASSERT_EQ(task.Status(), TaskStatus::Faulted);
        // The message itself is under test, so the error is caught by hand. ADD_FAILURE covers the
        // path where GetResult returns normally.
        try {
            task.GetResult();
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_EQ(PropertiesSet(manager), AllExcept(-1, false));
        WriteText(c.kind, good);
        engine::AssetRegistry::ResetForTests();
        engine::AssetRegistry::SetAssetsRoot(root.Path());
    }
}

TEST_F(MasterManagerTest, TheLoadLogsEachContentViolationWithItsTableRowAndField) {
    std::string text = ReadText(MasterKind::World);
    const std::string from = R"("ID": 5, "WorldId": 2, "StageNo": 2)";
    ASSERT_NE(text.find(from), std::string::npos);
    const auto row = text.find(from);
    const std::string field = "\"TreasureBoxMoney\": \"";
    const auto start = text.find(field, row) + field.size();
    // `start` lies just past the opening quote, so the next quote closes the value. WithMemberOf
    // would stop at the first comma inside it.
    text.replace(start, text.find('"', start) - start, "3,60"); // two numbers where three are needed
    WriteText(MasterKind::World, text);
    MasterManager manager;
    engine::Task<> task = LoadAndWait(manager);
    // Layout errors fault the load, but a value that breaks a content rule is only logged.
    ASSERT_EQ(task.Status(), TaskStatus::Succeeded) << "content violations are logged, the tables still load";
    ASSERT_NE(manager.World(), nullptr);
    // The unchanged content logs no error, so the single entry must come from the edited field.
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("WorldMaster row 4 (ID 5) TreasureBoxMoney")) << log.Entries().back().Message;
}

TEST_F(MasterManagerTest, TheLoadResolvesSoundNamesAgainstTheShippedClips) {
    // The new name is a valid string and passes the layout check; only the comparison with the
    // shipped clips can reject it.
    WriteText(MasterKind::World, WithMemberOf(ReadText(MasterKind::World), R"("ID": 2,)", "BgmName",
                                              R"("BgmName": "BGM_World7")"));
    MasterManager manager;
    engine::Task<> task = LoadAndWait(manager);
    ASSERT_EQ(task.Status(), TaskStatus::Succeeded);
    ASSERT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("WorldMaster row 1 (ID 2) BgmName: 'BGM_World7' names no shipped sound"))
        << log.Entries().back().Message;
}

TEST_F(MasterManagerTest, AddressesAreFixedAndOneFilePerTable) {
    const MasterManager manager;
    // A set drops duplicates, so 25 remaining entries prove that no two tables share an address.
    std::set<std::string> addresses(manager.MasterAddresses().begin(), manager.MasterAddresses().end());
    EXPECT_EQ(addresses.size(), 25u);
    for (int i = 0; i < game::kMasterKindCount; ++i) {
        const auto kind = static_cast<MasterKind>(i);
        EXPECT_EQ(manager.MasterAddresses()[static_cast<std::size_t>(i)], MasterManager::AddressOf(kind));
        EXPECT_TRUE(std::filesystem::exists(FileOf(kind))) << MasterManager::FileOf(kind);
    }
}

} // namespace
