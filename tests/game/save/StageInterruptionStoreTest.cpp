/*
 * Drives StageInterruptionStore through the way a stopped run takes: records are filled, the run
 * is marked interrupted, the store's Save puts a flag and two JSON texts into SaveStore, and
 * SaveStore::Save writes the file. Restart reads that file again and a new instance loads from it.
 * Tests about loading alone plant the flag and the texts by key instead. A record that is refused
 * leads to the same result in these tests: not interrupted, fresh records, one logged error.
 * SaveStore and the store instance are static state, so the fixture resets both before and after a
 * test.
 */
#include "game/save/StageInterruptionStore.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/serial/JsonSerializer.h"
#include "engine/storage/MemoryFileSystem.h"
#include "framework/core/SaveStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::LogType;
using framework::SaveStore;
using game::ChangeableBitFlag;
using game::InterruptionPlayerData;
using game::InterruptionStageData;
using game::StageInterruptionStore;

// The directory matters as well as the name: a refused stage record is expected as a second file
// in the same data directory, and the refusal error has to contain this path.
const std::filesystem::path kSaveFile = "data/savedata.dat";

// A store on an in-memory file system; Restart plays the next run of the game on the same files.
class StageInterruptionStoreTest : public ::testing::Test {
protected:
    // Stays the same object across Restart, which is what lets files outlive a simulated run.
    // TearDown resets SaveStore before this member is destroyed.
    engine::MemoryFileSystem fs;
    // Captures from before SetUp on. Tests that count the messages of a single load call Clear
    // right before it.
    engine::ScopedLogCapture log;

    void SetUp() override {
        // The reset comes before the init, so values an earlier test left in memory do not mix
        // with this file.
        SaveStore::ResetForTests();
        SaveStore::InitWithFile(kSaveFile, fs);
        // Makes Instance() null again, which the first-launch test relies on.
        StageInterruptionStore::ResetInstanceForTests();
    }
    void TearDown() override {
        StageInterruptionStore::ResetInstanceForTests();
        SaveStore::ResetForTests();
    }

    // Renews SaveStore only. The current StageInterruptionStore instance keeps its records until a
    // caller creates the next one, and values that must outlive the restart need a SaveStore::Save
    // before it.
    void Restart() {
        SaveStore::ResetForTests();
        SaveStore::InitWithFile(kSaveFile, fs);
    }

    // The stage set-up: a new instance, loaded.
    static StageInterruptionStore& SetUpStage() {
        // CreateInstance alone gives a store without records, whose getters throw until Load has
        // run. Load gets no stage shape here, so the record is not compared with a stage.
        auto& store = StageInterruptionStore::CreateInstance();
        store.Load();
        return store;
    }

    static std::string StoredText(const std::string& key) {
        return SaveStore::GetString(key).value_or("<none>");
    }

    // A record with every container kind filled.
    static void Fill(InterruptionStageData& stage, InterruptionPlayerData& player) {
        // The values set here and the texts in kFilledStageText and FilledStageShape belong
        // together: changing one of them means changing the others.
        stage.GetFloorCleanFlags(0).Resize({3});
        stage.GetFloorCleanFlags(0).SetFlag(0, 0, true);
        // Flags 0 and 2 set bits 1 and 4 of the word, so area 0 is stored as "_flags":[5] with a
        // total of 3.
        stage.GetFloorCleanFlags(0).SetFlag(0, 2, true);
        // Forty flags need two 32-bit words. Flag 33 is bit 1 of the second word, which gives
        // [0,2]; the second category with its single clear flag gives [0]. Areas 1 to 3 stay
        // without categories.
        stage.GetFloorCleanFlags(4).Resize({40, 1});
        stage.GetFloorCleanFlags(4).SetFlag(0, 33, true);
        // The key is the largest 32-bit unsigned value, so it shows that ids are written and read
        // as unsigned and do not turn into -1.
        stage.DirtyObjectCleanFlagsDict().AddIfAbsent(4294967295u, std::make_shared<ChangeableBitFlag>(40));
        // Marked in place through a looked-up pointer, as the dirty objects do.
        std::shared_ptr<ChangeableBitFlag> vertices;
        // A failed ASSERT_TRUE leaves only Fill; the calling test goes on. The early return keeps
        // the null pointer from being used below.
        ASSERT_TRUE(stage.DirtyObjectCleanFlagsDict().TryGetValue(4294967295u, vertices));
        vertices->SetFlag(0, true);
        // Together with flag 0 this makes the words [1,2]: bit 0 of the first word and bit 1 of
        // the second.
        vertices->SetFlag(33, true);
        stage.CollectionDict().AddIfAbsent(10, 3);
        // A negative value, to show that the values of these pairs are signed although their keys
        // are not.
        stage.TreasureBoxDict().AddIfAbsent(5, -1);
        // Added as 3 and then 1 on purpose: the set keeps the order of insertion, so the text has
        // [3,1] and not a sorted list.
        stage.ScrapHashSet().Add(3);
        stage.ScrapHashSet().Add(1);
        stage.HumanHashSet().Add(8);
        stage.BoostItemHashSet().Add(2);
        stage.ShowerUnlockHashSet().Add(9);
        stage.SetEnemyLevel(4);
        // The height is not zero here, so its loss on reload can be seen. The fractions 1.5, 2.25
        // and 12.5 are exact in binary, which lets the tests compare texts and reloaded floats for
        // equality.
        stage.SetEnemyPosition({1.5f, 9.0f, -2.25f});
        player.SetTradeCache(12.5f);
    }

    // Needs a loaded store, because both getters throw without records. It uses EXPECT throughout,
    // so one call reports each member that still holds old data.
    static void ExpectFresh(StageInterruptionStore& store) {
        auto& stage = store.GetStageData();
        for (int area = 0; area < InterruptionStageData::kFloorAreaCount; ++area)
            EXPECT_EQ(stage.GetFloorCleanFlags(area).CategoryNum(), 0) << area;
        EXPECT_TRUE(stage.DirtyObjectCleanFlagsDict().Dictionary().empty());
        EXPECT_TRUE(stage.CollectionDict().Dictionary().empty());
        EXPECT_TRUE(stage.TreasureBoxDict().Dictionary().empty());
        EXPECT_TRUE(stage.ScrapHashSet().HashSet().empty());
        EXPECT_TRUE(stage.HumanHashSet().HashSet().empty());
        EXPECT_TRUE(stage.BoostItemHashSet().HashSet().empty());
        EXPECT_TRUE(stage.ShowerUnlockHashSet().HashSet().empty());
        EXPECT_EQ(stage.EnemyLevel(), 0);
        EXPECT_EQ(stage.EnemyPosition(), engine::Vector3::Zero());
        EXPECT_EQ(store.GetPlayerData().TradeCache(), 0.0f);
    }
};

// What the records of Fill look like when serialised, character for character. Other tests cut or
// replace pieces of this text, so a change of member order, spacing or number format reaches them
// too. The three empty areas have the same text; a replacement of it therefore hits area 1, the
// first of them.
constexpr const char* kFilledStageText =
    R"({"_floorDirtyMax":0,"_floorDirtyRest":0,"_floorCleanFlags":[)"
    R"({"_bitFlags":[{"_flags":[5],"_totalFlagNum":3}],"_categoryNum":1},)"
    R"({"_bitFlags":[],"_categoryNum":0},{"_bitFlags":[],"_categoryNum":0},{"_bitFlags":[],"_categoryNum":0},)"
    R"({"_bitFlags":[{"_flags":[0,2],"_totalFlagNum":40},{"_flags":[0],"_totalFlagNum":1}],"_categoryNum":2}],)"
    R"("_dirtyObjectCleanFlagsDict":{"_pairs":[{"Key":4294967295,"Value":{"_flags":[1,2],"_totalFlagNum":40}}]},)"
    R"("_collectionDict":{"_pairs":[{"Key":10,"Value":3}]},"_treasureBoxDict":{"_pairs":[{"Key":5,"Value":-1}]},)"
    R"("_scrapHashSet":{"_keys":[3,1]},"_humanHashSet":{"_keys":[8]},"_boostItemHashSet":{"_keys":[2]},)"
    R"("_showerUnlockHashSet":{"_keys":[9]},"_enemyLevel":4,"_enemyPositionX":1.5,"_enemyPositionZ":-2.25})";

// text with its first occurrence of from replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Returns the text unchanged after reporting the miss, because std::string::replace would
    // throw for a position of npos.
    if (at == std::string::npos) return text;
    return text.replace(at, from.size(), to);
}

TEST_F(StageInterruptionStoreTest, FirstLaunchHasNoInterruptionAndFreshRecords) {
    EXPECT_EQ(StageInterruptionStore::Instance(), nullptr) << "none before the first stage set-up";
    auto& store = SetUpStage();
    EXPECT_EQ(StageInterruptionStore::Instance(), &store);
    EXPECT_FALSE(store.IsInterrupted());
    ExpectFresh(store);
    // Missing keys are the normal state of a first start, so the load may log neither an error nor
    // a warning.
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(StageInterruptionStoreTest, FilledRecordsSaveAsCompactJsonUnderTheirKeysAndReloadEqual) {
    auto& store = SetUpStage();
    Fill(store.GetStageData(), store.GetPlayerData());
    store.MarkInterrupted();
    store.Save();
    ASSERT_TRUE(SaveStore::Save());

    // Checked before the restart, so a wrong write can be told from a wrong read.
    EXPECT_TRUE(SaveStore::GetBool(StageInterruptionStore::FlagKey()));
    EXPECT_EQ(StoredText(StageInterruptionStore::StageRecordKey()), kFilledStageText);
    EXPECT_EQ(StoredText(StageInterruptionStore::PlayerRecordKey()), R"({"_tradeCache":12.5})");

    Restart();
    auto& resumed = SetUpStage();
    // Has to be another object: otherwise the values below could be those still in memory from the
    // first run.
    ASSERT_NE(&resumed, &store);
    ASSERT_TRUE(resumed.IsInterrupted());
    auto& stage = resumed.GetStageData();
    EXPECT_EQ(engine::JsonSerializer::ToJson(stage), kFilledStageText)
        << "read back equal, written back the same";
    EXPECT_EQ(stage.GetFloorCleanFlags(0).ToFlagString(0), "101");
    EXPECT_TRUE(stage.GetFloorCleanFlags(4).IsFlagOn(0, 33));
    std::shared_ptr<ChangeableBitFlag> vertices;
    ASSERT_TRUE(stage.DirtyObjectCleanFlagsDict().TryGetValue(4294967295u, vertices));
    EXPECT_TRUE(vertices->IsFlagOn(33));
    int32_t value = 0;
    EXPECT_TRUE(stage.TreasureBoxDict().TryGetValue(5, value));
    EXPECT_EQ(value, -1);
    // The insertion order survives the round trip too, 3 before 1.
    EXPECT_EQ(stage.ScrapHashSet().HashSet().ToVector(), (std::vector<uint32_t>{3, 1}));
    EXPECT_EQ(stage.EnemyLevel(), 4);
    EXPECT_EQ(stage.EnemyPosition(), (engine::Vector3{1.5f, 0.0f, -2.25f})) << "the height is never stored";
    EXPECT_EQ(resumed.GetPlayerData().TradeCache(), 12.5f);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

// The flag decides what Save touches. Old texts are planted under both record keys, so a record
// that was rewritten or emptied would show.
TEST_F(StageInterruptionStoreTest, SaveWithTheFlagClearStoresOnlyTheFlag) {
    SaveStore::SetString(StageInterruptionStore::StageRecordKey(), "stage before");
    SaveStore::SetString(StageInterruptionStore::PlayerRecordKey(), "player before");
    SaveStore::SetBool(StageInterruptionStore::FlagKey(), true);
    // No Load follows, so this store has no records. Save still works because its flag is clear;
    // with the flag set the same call throws, as the misuse test shows.
    auto& store = StageInterruptionStore::CreateInstance();
    store.Save(); // flag clear: no records needed, none written
    // HasKey is asked as well, so the false read next is a stored value and not the answer for a
    // missing key.
    EXPECT_TRUE(SaveStore::HasKey(StageInterruptionStore::FlagKey()));
    EXPECT_FALSE(SaveStore::GetBool(StageInterruptionStore::FlagKey()));
    EXPECT_EQ(StoredText(StageInterruptionStore::StageRecordKey()), "stage before");
    EXPECT_EQ(StoredText(StageInterruptionStore::PlayerRecordKey()), "player before");
}

TEST_F(StageInterruptionStoreTest, StageClearStoresFalseAndEmptyTextsAndLeavesFreshRecords) {
    auto& store = SetUpStage();
    Fill(store.GetStageData(), store.GetPlayerData());
    store.MarkInterrupted();
    store.Save();

    // Works on both sides: the SaveStore entries are cleared and the records in memory are
    // replaced, so no separate Load is needed before reading them.
    store.ResetAndReload2();
    EXPECT_FALSE(store.IsInterrupted());
    ExpectFresh(store);
    EXPECT_FALSE(SaveStore::GetBool(StageInterruptionStore::FlagKey()));
    EXPECT_EQ(StoredText(StageInterruptionStore::StageRecordKey()), "");
    EXPECT_EQ(StoredText(StageInterruptionStore::PlayerRecordKey()), "");

    ASSERT_TRUE(SaveStore::Save());
    Restart();
    log.Clear();
    auto& next = SetUpStage();
    // The empty texts do no harm here because the stored flag is false. With the flag true the
    // same empty stage text is an error.
    EXPECT_FALSE(next.IsInterrupted());
    ExpectFresh(next);
    EXPECT_EQ(log.Count(LogType::Error), 0) << "a cleared interruption is a plain start";
}

TEST_F(StageInterruptionStoreTest, Reset3ClearsTheStoredInterruptionButNotTheInstance) {
    auto& store = SetUpStage();
    Fill(store.GetStageData(), store.GetPlayerData());
    store.MarkInterrupted();
    store.Save();

    // A static call that reaches SaveStore but not the live instance. That instance is still
    // marked, so another Save on it would store the interruption again.
    StageInterruptionStore::Reset3();
    EXPECT_FALSE(SaveStore::GetBool(StageInterruptionStore::FlagKey()));
    EXPECT_EQ(StoredText(StageInterruptionStore::StageRecordKey()), "");
    EXPECT_TRUE(store.IsInterrupted()) << "memory untouched";
    EXPECT_EQ(store.GetStageData().EnemyLevel(), 4);
}

TEST_F(StageInterruptionStoreTest, AnOutdatedSaveFormatDiscardsTheStoredInterruption) {
    struct Case {
        int32_t storedVersion;
        bool discarded;
    };
    // The tested border lies between 2 and 3: the versions -1, 0 and 2 discard, 3 keeps. The kept
    // case comes last, so no pass begins with an interruption left over from the one before.
    for (const Case c : {Case{-1, true}, Case{0, true}, Case{2, true}, Case{3, false}}) {
        auto& store = SetUpStage();
        Fill(store.GetStageData(), store.GetPlayerData());
        store.MarkInterrupted();
        store.Save();

        // The return value tells whether anything was discarded by version, and must agree with
        // what the next load finds.
        EXPECT_EQ(StageInterruptionStore::DiscardIfSaveFormatOutdated(c.storedVersion), c.discarded)
            << c.storedVersion;
        // No Restart is needed, as both the discard and the load work on the values SaveStore
        // holds in memory.
        auto& next = SetUpStage();
        EXPECT_EQ(next.IsInterrupted(), !c.discarded) << c.storedVersion;
        EXPECT_EQ(next.GetStageData().EnemyLevel(), c.discarded ? 0 : 4) << c.storedVersion;
    }
}

// The two records stand or fall together. In the last case the stage text is good and only the
// player text is cut off, yet the stage record comes back fresh as well.
TEST_F(StageInterruptionStoreTest, UnreadableOrMisshapenRecordTextsLoadAsNoInterruptionWithOneError) {
    struct Case {
        const char* what;
        std::string stageText;
        std::string playerText;
    };
    const std::string good = kFilledStageText;
    const std::string goodPlayer = R"({"_tradeCache":12.5})";
    auto replaced = [&](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
    // Each case spoils one of the two texts and leaves the other good. Removing or doubling the
    // first empty area leaves four or six areas where five are required. A category count of 3 in
    // area 4 stands against two stored sets. The huge total has to be refused before memory is
    // taken for it: 2000000000 flags would be 62.5 million words, or 250 MB.
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2), goodPlayer},
        {"not JSON", "not a record", goodPlayer},
        {"not an object", "[1,2]", goodPlayer},
        {"member of the wrong type", replaced(R"("_enemyLevel":4)", R"("_enemyLevel":"four")"), goodPlayer},
        {"uid out of range", replaced(R"("_keys":[8])", R"("_keys":[-8])"), goodPlayer},
        {"four floor areas", replaced(R"({"_bitFlags":[],"_categoryNum":0},)", ""), goodPlayer},
        {"six floor areas",
         replaced(R"({"_bitFlags":[],"_categoryNum":0},)",
                  R"({"_bitFlags":[],"_categoryNum":0},{"_bitFlags":[],"_categoryNum":0},)"),
         goodPlayer},
        {"huge flag count", replaced(R"("_totalFlagNum":3)", R"("_totalFlagNum":2000000000)"), goodPlayer},
        {"negative flag count",
         replaced(R"("_flags":[1,2],"_totalFlagNum":40)", R"("_flags":[1,2],"_totalFlagNum":-40)"),
         goodPlayer},
        {"category count past its sets", replaced(R"("_categoryNum":2)", R"("_categoryNum":3)"), goodPlayer},
        {"player record broken", good, R"({"_tradeCache":)"},
    };
    for (const Case& c : cases) {
        SaveStore::SetBool(StageInterruptionStore::FlagKey(), true);
        SaveStore::SetString(StageInterruptionStore::StageRecordKey(), c.stageText);
        SaveStore::SetString(StageInterruptionStore::PlayerRecordKey(), c.playerText);
        // Emptied for each case, so the count of one below belongs to this load alone.
        log.Clear();

        auto& store = SetUpStage();
        EXPECT_FALSE(store.IsInterrupted()) << c.what;
        ExpectFresh(store);
        EXPECT_EQ(log.Count(LogType::Error), 1) << c.what;
        EXPECT_FALSE(log.Contains("four")) << c.what << ": the log never quotes the stored text";
    }
}

// The stage kFilledStageText was written on: its tiles and the ids its record is keyed by.
game::InterruptionStageShape FilledStageShape() {
    game::InterruptionStageShape shape;
    shape.Stage = "Stage_Test";
    // One entry for each floor area, holding the number of points of each of its tiles. Area 0 has
    // one tile of 3 and area 4 has tiles of 40 and 1, the same sizes Fill gives the flag sets.
    shape.TilePoints = {{3}, {}, {}, {}, {40, 1}};
    shape.DirtyObjects = {4294967295u};
    shape.CollectionItemGenerators = {10};
    shape.TreasureBoxGenerators = {5};
    // Listed as 1, 3 while the record has 3, 1. The record still resumes on this shape, so ids are
    // matched by membership and not by position.
    shape.Scraps = {1, 3};
    shape.Humans = {8};
    shape.BoostItemGenerators = {2};
    shape.ShowerUnlocks = {9};
    return shape;
}

TEST_F(StageInterruptionStoreTest, ARecordThatDoesNotMatchItsStageIsRefusedOnceKeptAsideAndCleared) {
    struct Case {
        const char* what;
        std::string stageText;
        // Edits the shape before the load. A nullptr leaves the function empty, and the loop tests
        // for that because calling an empty std::function throws.
        std::function<void(game::InterruptionStageShape&)> change; // of the stage, else none
        // Written as the path inside the record; the loop expects it in the message with a colon
        // right after it.
        const char* member;                                        // the member the error names
    };
    const std::string good = kFilledStageText;
    auto replaced = [&](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
    // The mismatch comes from either side: some cases change the text, the others the shape.
    // Cutting the shape to four areas leaves the two sets of area 4 without tiles. A second tile
    // in area 0 makes two against one stored category. A tile of 900 points stands against a set
    // of 40 flags. For ids, the record may not name one the stage lacks, such as scrap 7 where the
    // stage has 1 and 3.
    const std::vector<Case> cases = {
        {"an area's tiles gone",
         replaced(R"({"_bitFlags":[{"_flags":[5],"_totalFlagNum":3}],"_categoryNum":1})",
                  R"({"_bitFlags":[],"_categoryNum":0})"),
         nullptr, "_floorCleanFlags[0]._categoryNum"},
        {"tiles in an area the stage lacks", good, [](auto& s) { s.TilePoints.resize(4); },
         "_floorCleanFlags[4]._categoryNum"},
        {"a stage with more tiles", good, [](auto& s) { s.TilePoints[0].push_back(900); },
         "_floorCleanFlags[0]._categoryNum"},
        {"a tile of other points", good, [](auto& s) { s.TilePoints[4][0] = 900; },
         "_floorCleanFlags[4]._bitFlags[0]._totalFlagNum"},
        {"a dirty object the stage lacks", good, [](auto& s) { s.DirtyObjects = {4}; },
         "_dirtyObjectCleanFlagsDict"},
        {"a collection generator the stage lacks", good, [](auto& s) { s.CollectionItemGenerators.clear(); },
         "_collectionDict"},
        {"a treasure generator the stage lacks", good, [](auto& s) { s.TreasureBoxGenerators = {6}; },
         "_treasureBoxDict"},
        {"a scrap the stage lacks", replaced(R"("_keys":[3,1])", R"("_keys":[3,1,7])"), nullptr,
         "_scrapHashSet"},
        {"a character the stage lacks", good, [](auto& s) { s.Humans.clear(); }, "_humanHashSet"},
        {"a boost generator the stage lacks", good, [](auto& s) { s.BoostItemGenerators.clear(); },
         "_boostItemHashSet"},
        {"a shower lock the stage lacks", good, [](auto& s) { s.ShowerUnlocks.clear(); },
         "_showerUnlockHashSet"},
    };
    for (const Case& c : cases) {
        Restart();
        SaveStore::SetBool(StageInterruptionStore::FlagKey(), true);
        SaveStore::SetString(StageInterruptionStore::StageRecordKey(), c.stageText);
        SaveStore::SetString(StageInterruptionStore::PlayerRecordKey(), R"({"_tradeCache":12.5})");
        // Built anew for each case, so the change of one case does not reach the next.
        game::InterruptionStageShape shape = FilledStageShape();
        if (c.change) c.change(shape);
        log.Clear();

        auto& store = StageInterruptionStore::CreateInstance();
        // Passing a shape is what makes Load compare the record with the stage.
        store.Load(&shape);
        EXPECT_FALSE(store.IsInterrupted()) << c.what;
        ExpectFresh(store);
        // An ASSERT, because back() below needs at least one entry. The refusal also has to be the
        // last message logged.
        ASSERT_EQ(log.Count(LogType::Error), 1) << c.what;
        const std::string line = log.Entries().back().Message;
        EXPECT_NE(line.find(kSaveFile.string()), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(c.member) + ":"), std::string::npos) << c.what << ": " << line;
        EXPECT_NE(line.find("Stage_Test"), std::string::npos) << line;
        // Kept aside byte for byte, and no longer offered: the next run starts afresh without an error.
        const engine::ReadResult kept = fs.ReadFile("data/interrupted-stage.json.unreadable");
        // The file system lives on from case to case, so a copy from an earlier case may already
        // be there. The comparison with this case's text shows that the newer record replaced it.
        ASSERT_EQ(kept.Status, engine::ReadStatus::Ok) << c.what;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept.Bytes.data()), kept.Bytes.size()),
                  c.stageText);
        EXPECT_NE(line.find("interrupted-stage.json.unreadable"), std::string::npos) << line;
        // Puts the state after the refusal into the file, so the next run is judged by what was
        // stored and not by what this run still held.
        ASSERT_TRUE(SaveStore::Save());
        Restart();
        log.Clear();
        // The same unsuitable shape is passed again. It logs nothing now, because the flag was
        // cleared and there is no record to compare.
        StageInterruptionStore::CreateInstance().Load(&shape);
        EXPECT_FALSE(StageInterruptionStore::Instance()->IsInterrupted()) << c.what;
        EXPECT_EQ(log.Count(LogType::Error), 0) << c.what;
    }
}

TEST_F(StageInterruptionStoreTest, ARecordOfItsOwnStageResumesAndAFreshOneIsNotChecked) {
    const game::InterruptionStageShape shape = FilledStageShape();
    SaveStore::SetBool(StageInterruptionStore::FlagKey(), true);
    // No player text is stored, and the run resumes all the same without an error. Only the stage
    // record is required.
    SaveStore::SetString(StageInterruptionStore::StageRecordKey(), kFilledStageText);
    auto& store = StageInterruptionStore::CreateInstance();
    store.Load(&shape);
    EXPECT_TRUE(store.IsInterrupted());
    EXPECT_EQ(store.GetStageData().EnemyLevel(), 4);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // Not interrupted: the record is not resumed, so the shape of another stage does not matter.
    SaveStore::SetBool(StageInterruptionStore::FlagKey(), false);
    game::InterruptionStageShape other;
    // The filled stage text is still stored and does not fit this empty shape. The clear flag
    // alone keeps it from being checked.
    StageInterruptionStore::CreateInstance().Load(&other);
    EXPECT_FALSE(StageInterruptionStore::Instance()->IsInterrupted());
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(StageInterruptionStoreTest, SmallDamageToABitSetIsMendedAndTheRunResumes) {
    // Words missing or in surplus: the set pads or drops them and the rest of the record holds.
    std::string text = Replaced(kFilledStageText, R"("_flags":[0,2],"_totalFlagNum":40)",
                                R"("_flags":[0],"_totalFlagNum":40)");
    // Area 0 now has three words where 3 flags need one, and area 4 has one word where 40 flags
    // need two. Only word lists are mended like this; a negative or huge total, or a wrong
    // category count, refuses the whole record.
    text = Replaced(text, R"("_flags":[5],"_totalFlagNum":3)", R"("_flags":[5,7,7],"_totalFlagNum":3)");
    SaveStore::SetBool(StageInterruptionStore::FlagKey(), true);
    SaveStore::SetString(StageInterruptionStore::StageRecordKey(), text);

    auto& store = SetUpStage();
    ASSERT_TRUE(store.IsInterrupted());
    EXPECT_EQ(log.Count(LogType::Error), 0);
    auto& stage = store.GetStageData();
    // The missing second word is filled with 0, so flag 33, which was stored there, reads as off.
    EXPECT_EQ(stage.GetFloorCleanFlags(4).BitFlags()[0].Words(), (std::vector<uint32_t>{0, 0}));
    // The first word, 5, is kept and the two surplus words are dropped.
    EXPECT_EQ(stage.GetFloorCleanFlags(0).ToFlagString(0), "101");
    EXPECT_EQ(stage.EnemyLevel(), 4);
}

TEST_F(StageInterruptionStoreTest, ASetFlagWithoutAStageRecordLoadsAsNoInterruptionWithOneError) {
    // Resuming a fresh stage record would take every scrap and item of the stage as gone.
    struct Case {
        const char* what;
        std::optional<std::string> stageText;
        std::optional<std::string> playerText;
    };
    // A nullopt leaves the key deleted and "" stores an empty text; both count as no record. A
    // good player text does not help when the stage text is absent.
    const std::vector<Case> cases = {
        {"the flag alone", std::nullopt, std::nullopt},
        {"empty texts", "", ""},
        {"an empty stage text", "", R"({"_tradeCache":12.5})"},
        {"no stage text", std::nullopt, R"({"_tradeCache":12.5})"},
    };
    for (const Case& c : cases) {
        // SaveStore is not reset between the cases, so without the deletes a nullopt case would
        // find the text of the case before.
        SaveStore::DeleteKey(StageInterruptionStore::StageRecordKey());
        SaveStore::DeleteKey(StageInterruptionStore::PlayerRecordKey());
        SaveStore::SetBool(StageInterruptionStore::FlagKey(), true);
        if (c.stageText) SaveStore::SetString(StageInterruptionStore::StageRecordKey(), *c.stageText);
        if (c.playerText) SaveStore::SetString(StageInterruptionStore::PlayerRecordKey(), *c.playerText);
        log.Clear();

        auto& store = SetUpStage();
        EXPECT_FALSE(store.IsInterrupted()) << c.what;
        ExpectFresh(store);
        EXPECT_EQ(log.Count(LogType::Error), 1) << c.what;
    }
}

TEST_F(StageInterruptionStoreTest, ALoadReplacesBothRecordObjects) {
    auto& store = SetUpStage();
    // Kept only to compare addresses and not read after the load. Code that holds a record
    // reference has to fetch it again after Load.
    const InterruptionStageData* before = &store.GetStageData();
    store.GetStageData().SetEnemyLevel(7);
    // The level 7 was set in memory and not saved, so the load gives it up and the new record
    // starts at 0.
    store.Load();
    EXPECT_NE(&store.GetStageData(), before);
    EXPECT_EQ(store.GetStageData().EnemyLevel(), 0);
}

TEST_F(StageInterruptionStoreTest, MisuseFailsWithNamedErrors) {
    auto& store = StageInterruptionStore::CreateInstance();
    EXPECT_THROW(store.GetStageData(), engine::NullReferenceError) << "no records before Load";
    EXPECT_THROW(store.GetPlayerData(), engine::NullReferenceError);
    // Marking works without records; it is the Save after it that needs them, since a set flag
    // means both texts are written.
    store.MarkInterrupted();
    EXPECT_THROW(store.Save(), engine::NullReferenceError);
    store.Load();
    // Valid areas are 0 to 4, so 5 and -1 are the nearest values outside on either side.
    EXPECT_THROW(store.GetStageData().GetFloorCleanFlags(5), engine::IndexOutOfRangeError);
    EXPECT_THROW(store.GetStageData().GetFloorCleanFlags(-1), engine::IndexOutOfRangeError);
}

TEST_F(StageInterruptionStoreTest, AKillDuringTheFileWriteResumesTheLastCompleteTick) {
    // Tick 1 reaches the file whole; tick 2 is killed at each step of its file write in turn.
    bool completed = false;
    // Moves the crash one file-system change further in each pass until a Save gets through whole.
    // The bound of 64 ends the loop if that does not happen, and the check after the loop reports
    // it.
    for (int step = 0; !completed && step < 64; ++step) {
        Restart();
        auto& store = SetUpStage();
        store.MarkInterrupted();
        // Tick 1 is level 1 with cache 0 and tick 2 is level 2 with cache 2. No value is shared,
        // so a stage record of one tick beside a player record of the other would be seen.
        store.GetStageData().SetEnemyLevel(1);
        store.GetPlayerData().SetTradeCache(0.0f);
        store.Save();
        ASSERT_TRUE(SaveStore::Save());

        store.GetStageData().SetEnemyLevel(2);
        store.GetPlayerData().SetTradeCache(2.0f);
        store.Save();
        fs.CrashAtMutation(step);
        try {
            // When the crash is thrown the assignment does not take place, so completed stays
            // false and the loop goes on.
            completed = SaveStore::Save();
        } catch (const engine::SimulatedCrash&) {
        }
        // Lifted before the restart, so the next run can work normally on whatever files the crash
        // left behind.
        fs.ClearFaults();

        Restart();
        log.Clear();
        auto& resumed = SetUpStage();
        ASSERT_TRUE(resumed.IsInterrupted()) << step;
        const int level = resumed.GetStageData().EnemyLevel();
        EXPECT_TRUE(level == 1 || level == 2) << step;
        EXPECT_EQ(resumed.GetPlayerData().TradeCache(), level == 2 ? 2.0f : 0.0f) << step << ": never a mix";
        // Before completion either tick is right, as the crash can fall before or after the new
        // content is in place. Once Save has reported success, only tick 2 will do.
        if (completed) {
            EXPECT_EQ(level, 2);
        }
        EXPECT_EQ(log.Count(LogType::Error), 0) << step;
    }
    EXPECT_TRUE(completed);
}

} // namespace
