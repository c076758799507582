// The shipped master tables against what the game really builds: once the game's registration
// has run, as it does before the first load, every name a row gives resolves, the floor
// materials and the skins' objects included, and a name the game does not build is refused.

#include "engine/assets/AssetRegistry.h"
#include "game/data/MasterContentCheck.h"
#include "game/data/MasterManager.h"
#include "game/flow/GameRegistration.h"
#include "game/services/LocalizedText.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

// Loads the master tables after the game's registration has run and keeps them in masters for the
// tests to check or to copy and break.
class ShippedContentTest : public testing_support::EngineFixture {
protected:
    ShippedContentTest() {
        // Comes before the registration, since a reset after it would drop the assets the
        // registration adds.
        engine::AssetRegistry::ResetForTests();
        RegisterGameFlow();
        engine::Task<> load = masters.LoadAsync({});
        // A non-fatal check, because the fatal googletest assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(App().RunUntil([&] { return load.IsCompleted(); }, 10));
        load.GetResult();
    }
    ~ShippedContentTest() override {
        StringTables::ResetForTests();
        engine::AssetRegistry::ResetForTests();
    }

    // Joins the violations one to a line for the failure message; an empty list gives an empty
    // text.
    static std::string Describe(const std::vector<MasterViolation>& violations) {
        std::string text;
        for (const auto& v : violations)
            text += v.ToString() + "\n";
        return text;
    }

    MasterManager masters;
};

TEST_F(ShippedContentTest, EveryNameTheRowsGiveResolvesToWhatTheGameBuilds) {
    const ShippedNames names = ShippedNames::FromAssets();
    // Each of these kinds must be listed with at least one name, so that an empty result from the
    // check below is not owed to a missing list.
    for (NameKind kind : {NameKind::Text, NameKind::Sound, NameKind::StageObject, NameKind::FloorMaterial,
                          NameKind::SkinObject}) {
        SCOPED_TRACE(NameKindText(kind));
        ASSERT_TRUE(names.Lists(kind));
        EXPECT_FALSE(names.Names.at(kind).empty());
    }
    const auto violations = MasterContentCheck::Check(masters.Tables(), names);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
    // The load ran the same check and logged nothing.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ShippedContentTest, ANameTheGameDoesNotBuildIsRefused) {
    // Each case breaks one name in one table and gives the full text of the one violation expected
    // from it.
    struct Case {
        const char* name;
        std::function<void(MasterTables&)> breakIt;
        std::string violation;
    };
    const Case cases[] = {
        {"floor material",
         [](MasterTables& t) {
             // The table is held as const, so the rows are copied, changed and wrapped in a new
             // table. The expected text counts rows from 0 and adds the ID, so rows[2] is reported
             // as row 2 (ID 3).
             auto rows = t.World->Rows();
             rows[2].FloorMaterialAddressName = "Materials/Floor_Moon";
             t.World = std::make_shared<const WorldMaster>(std::move(rows));
         },
         "WorldMaster row 2 (ID 3) FloorMaterialAddressName: 'Materials/Floor_Moon' names no shipped floor "
         "material"},
        {"skin object",
         [](MasterTables& t) {
             auto rows = t.Skin->Rows();
             // Index 1 is the row with ID 2, as the expected text says.
             rows[1].ResourceAddressablsName = "Skins/Face_Missing";
             t.Skin = std::make_shared<const SkinMaster>(std::move(rows));
         },
         "SkinMaster row 1 (ID 2) ResourceAddressablsName: 'Skins/Face_Missing' names no shipped skin "
         "object"},
        {"stage",
         [](MasterTables& t) {
             auto rows = t.World->Rows();
             rows[0].StageAddressName = "Stage_0_1";
             t.World = std::make_shared<const WorldMaster>(std::move(rows));
         },
         "WorldMaster row 0 (ID 1) StageAddressName: 'Stage_0_1' names no shipped stage object"},
    };
    const ShippedNames names = ShippedNames::FromAssets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so one case's broken row does not carry over into the next.
        // Swapping a table pointer in the copy leaves the loaded tables as they were.
        MasterTables tables = masters.Tables();
        c.breakIt(tables);
        std::vector<std::string> found;
        for (const MasterViolation& v : MasterContentCheck::Check(tables, names))
            found.push_back(v.ToString());
        // Compares the whole list, so a second violation fails the test just as a missing or
        // differently worded one does.
        EXPECT_EQ(found, std::vector<std::string>{c.violation});
    }
}

} // namespace
