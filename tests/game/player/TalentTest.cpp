/*
 * Checks how a talent turns its level into a rate, a price and a published value, and how that
 * level is stored and reset. Arithmetic and bounds are tested on TableTalent, whose rows are
 * written in the test; table choice and scales are tested on the real talents with the shipped
 * masters. A talent's level lives both in memory and under a save key, and several tests rely on
 * the two differing until the next Load or Save. The table type depends on the static ad and
 * remote configuration services, which the fixture clears between tests.
 */
#include "game/player/Talent.h"

#include "engine/core/Errors.h"
#include "framework/core/SaveStore.h"
#include "game/save/TalentSection.h"
#include "game/save/UserData.h"
#include "game/services/AdServices.h"
#include "tests/game/player/SlimeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::LogType;
using framework::SaveStore;
using game::Talent;
using game::TalentKind;
using game::TalentLevelEntry;
using game::UserDataEvent;

// A talent with the scale and table a test asks for.
class TableTalent final : public Talent {
public:
    // The kind decides the save key, so with the default a TableTalent shares its stored level
    // with the real walk speed talent.
    TableTalent(float scale, std::vector<TalentLevelEntry> table, TalentKind kind = TalentKind::WalkSpeed)
        : Talent(kind, scale), _table(std::move(table)) {}
    const std::vector<TalentLevelEntry>& GetLevelTable() const override { return _table; }

private:
    std::vector<TalentLevelEntry> _table;
};

// Every row holds a rate and then a price. Level n uses row n - 1, so level 2 has rate 1.1 and
// price 120.
std::vector<TalentLevelEntry> FiveRows() {
    return {{1.0f, 100}, {1.1f, 120}, {1.25f, 150}, {1.4f, 180}, {1.6f, 220}};
}

class TalentTest : public player_test::SlimeFixture {};

TEST_F(TalentTest, LevelTableBoundsAndPrices) {
    TableTalent talent(1, FiveRows());
    EXPECT_EQ(talent.GetMaxLevel(), 5);
    EXPECT_EQ(talent.GetLevel(), 1);

    talent.SetLevel(2);
    EXPECT_EQ(talent.GetLevelUpCost(), 120.0f);        // the current (second) row
    EXPECT_FLOAT_EQ(talent.GetNextLevelRate(), 1.25f); // the third row
    EXPECT_FLOAT_EQ(talent.GetBaseRate(), 1.1f);

    talent.SetLevel(5);
    // At the top level there is no next row, so price and next rate are 0 even though the fifth
    // row carries 220, and LevelUp changes nothing.
    EXPECT_EQ(talent.GetLevelUpCost(), 0.0f);
    EXPECT_EQ(talent.GetNextLevelRate(), 0.0f);
    talent.LevelUp();
    EXPECT_EQ(talent.GetLevel(), 5);

    // Levels above the table are clamped to the last row, both when set and when only asked for:
    // level 9 gives the fifth row's 1.6.
    talent.SetLevel(99);
    EXPECT_EQ(talent.GetLevel(), 5);
    EXPECT_FLOAT_EQ(talent.GetRateAt(9), 1.6f);
    EXPECT_FLOAT_EQ(talent.GetRateAt(1), 1.0f);
    // No level 0: asking for its rate is an error, not a stray read.
    EXPECT_THROW(talent.GetRateAt(0), engine::IndexOutOfRangeError);
}

TEST_F(TalentTest, ValueMultipliesScaleMultiplierBonusesAndBoost) {
    TableTalent talent(2, {{1.0f, 0}, {1.2f, 0}});
    talent.SetMultiplier(1.5f);
    talent.SetBonus(0.1f);
    talent.SetTownStatusRate(0.2f);
    // The bonuses are added to the rate and the sum is then multiplied: (1.0 + 0.1 + 0.2) × 1.5 ×
    // 2 = 3.9.
    EXPECT_NEAR(talent.ObserveValue().Value(), 3.9f, 1e-5f);
    EXPECT_NEAR(talent.Value().Value(), 3.9f, 1e-5f);
    talent.SetFinalMultiplier(1.2f);
    // The final multiplier enters GetValue only: 3.9 × 1.2 = 4.68. The observable value keeps 3.9,
    // so observers do not see the boost through it.
    EXPECT_NEAR(talent.GetValue(), 4.68f, 1e-5f);
    EXPECT_NEAR(talent.Value().Value(), 3.9f, 1e-5f); // before the final multiplier
    // The percentage covers rate and bonuses alone, (1.0 + 0.1 + 0.2) × 100, without scale or
    // multipliers.
    EXPECT_EQ(talent.GetValuePercent(), 130);
    // The next level: (1.2 + 0.1 + 0.2) × 100.
    EXPECT_EQ(talent.GetNextValuePercent(), 150);
    // The leading 1.2 is the final multiplier, not the second row's rate. That rate is inside the
    // sum 1.2 + 0.1 + 0.2 = 1.5, and the whole gives 5.4.
    EXPECT_NEAR(talent.ComputeEffectiveValueAt(2), 1.2f * 1.5f * 2 * 1.5f, 1e-5f);
    // The buddy stats' forms leave the talent's own bonuses out.
    EXPECT_NEAR(talent.ComputeValueWithBonus(1, 0.3f), 1.5f * 2 * 1.3f, 1e-5f);
    // The final multiplier is left out here as well: (1.2 + 0.1 + 0.2) × 1.5 × 2 = 4.5, against
    // 5.4 from the effective value above.
    EXPECT_NEAR(talent.ComputeValueWithBonuses(2, 0.1f, 0.2f), 1.5f * 2 * 1.5f, 1e-5f);
}

TEST_F(TalentTest, PercentRoundsDownAfterASmallNudge) {
    struct Case {
        float rate;
        int32_t percent;
    };
    // 0.29f is stored slightly below 0.29, so plain truncation could show 28. The nudge must stay
    // small, though: 0.999 is 99.9 percent and has to remain 99, not round up to 100.
    for (const Case c :
         {Case{0.53f, 53}, Case{0.29f, 29}, Case{1.0f, 100}, Case{1.15f, 115}, Case{0.999f, 99}}) {
        TableTalent talent(1, {{c.rate, 0}});
        talent.SetLevel(1);
        EXPECT_EQ(talent.GetValuePercent(), c.percent) << c.rate;
    }
}

TEST_F(TalentTest, ValuesStartAtOneAndPublishOnlyChanges) {
    TableTalent talent(3, {{2.0f, 0}, {2.0f, 0}, {3.0f, 0}});
    EXPECT_EQ(talent.GetValue(), 1.0f); // until the first level or setter
    std::vector<float> effective;
    std::vector<int32_t> levels;
    // Subscribing delivers the current value at once, which is why both expected lists begin with
    // 1.
    auto a = talent.ObserveValue().Subscribe([&](const float& v) { effective.push_back(v); });
    auto b = talent.ObserveLevel().Subscribe([&](const int32_t& v) { levels.push_back(v); });
    // The level is 1 already, so no level is published, but the value is worked out for the first
    // time: 2.0 × 3 = 6. Level 2 has the same rate and publishes only its level; level 3 gives 3.0
    // × 3 = 9.
    talent.SetLevel(1);
    talent.SetLevel(2); // the same rate: no new value
    talent.LevelUp();
    EXPECT_EQ(effective, (std::vector<float>{1.0f, 6.0f, 9.0f}));
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3}));
    a.Dispose();
    b.Dispose();
}

TEST_F(TalentTest, StoredLevelLoadsClampedAndEventsWriteTheSameKey) {
    const std::string key = game::TalentLevelStore::LevelKey(TalentKind::WalkSpeed);
    TableTalent talent(1, FiveRows());
    EXPECT_EQ(talent.GetSaveKey(), key);
    talent.Load();
    EXPECT_EQ(talent.GetLevel(), 1); // nothing stored
    // Pairs of stored and loaded level: anything below 1 loads as 1, anything above the five rows
    // as 5.
    for (const auto& [stored, loaded] : std::vector<std::pair<int, int>>{{0, 1}, {-4, 1}, {3, 3}, {40, 5}}) {
        SaveStore::SetInt(key, stored);
        talent.Load();
        EXPECT_EQ(talent.GetLevel(), loaded) << stored;
    }
    talent.SetLevel(4);
    talent.Save();
    EXPECT_EQ(SaveStore::GetInt(key), 4);

    // WorldStart writes level 1 to the store and leaves the object alone. StageClear then writes
    // the level in memory, so the 4 comes back over the 1.
    talent.OnEvent(UserDataEvent::WorldStart);
    EXPECT_EQ(SaveStore::GetInt(key), 1);
    EXPECT_EQ(talent.GetLevel(), 4); // memory keeps its level until the next load
    talent.OnEvent(UserDataEvent::StageClear);
    EXPECT_EQ(SaveStore::GetInt(key), 4);
    talent.OnEvent(UserDataEvent::WorldClear);
    EXPECT_EQ(SaveStore::GetInt(key), 4);

    // The static reset needs no talent object. It changes only the store, so the level in memory
    // follows at the next Load.
    game::WalkSpeedTalent::ResetStoredLevel();
    talent.Load();
    EXPECT_EQ(talent.GetLevel(), 1);
}

TEST_F(TalentTest, EachStaticResetReachesTheKeyItsTalentLoads) {
    // Without masters a talent has one row, level 3 would be clamped to 1, and the check after
    // Load would pass whatever the reset did.
    LoadMasters();
    for (int k = 0; k < game::kTalentKindCount; ++k) {
        const auto kind = static_cast<TalentKind>(k);
        std::unique_ptr<Talent> talent = game::MakeTalent(kind);
        talent->SetLevel(3);
        talent->Save();
        // Level 3 is in the store at this point. A reset that wrote to another kind's key would
        // leave it there and Load would bring back 3. A new kind needs its own case for the same
        // reason.
        switch (kind) {
        case TalentKind::BodySize:
            game::BodySizeTalent::ResetStoredLevel();
            break;
        case TalentKind::WalkSpeed:
            game::WalkSpeedTalent::ResetStoredLevel();
            break;
        case TalentKind::CleanCapacity:
            game::CleanCapacityTalent::ResetStoredLevel();
            break;
        case TalentKind::Buddy:
            game::BuddyTalent::ResetStoredLevel();
            break;
        }
        talent->Load();
        EXPECT_EQ(talent->GetLevel(), 1) << k;
        EXPECT_EQ(talent->GetKind(), kind);
    }
}

TEST_F(TalentTest, DisposedTalentFailsByName) {
    TableTalent talent(1, FiveRows());
    // After Dispose, reading, writing and observing all throw the engine's null reference error.
    talent.Dispose();
    EXPECT_THROW(talent.GetLevel(), engine::NullReferenceError);
    EXPECT_THROW(talent.SetLevel(2), engine::NullReferenceError);
    EXPECT_THROW(talent.ObserveValue(), engine::NullReferenceError);
}

TEST_F(TalentTest, ShippedTablesScalesAndTableTypes) {
    LoadMasters();
    const auto* settings = masters->PlayerSettings()->GetRow(0);
    game::WalkSpeedTalent speed(masters.get());
    game::CleanCapacityTalent capacity(masters.get());
    game::BuddyTalent buddy(masters.get());
    game::BodySizeTalent size(masters.get());
    EXPECT_EQ(speed.Scale(), settings->BaseSpeed);
    EXPECT_EQ(capacity.Scale(), settings->BaseCapacity);
    EXPECT_EQ(buddy.Scale(), 1.0f);
    EXPECT_EQ(size.Scale(), 1.0f); // no remote configuration
    // With neither a remote configuration nor movie capturing the table type is 2.
    EXPECT_EQ(Talent::GetLevelTableType(), 2);

    // Type 2 rows, in table order.
    std::vector<float> rates;
    for (const auto& row : masters->PlayerSize()->Rows())
        if (row.TableType == 2) rates.push_back(row.Rate);
    ASSERT_EQ(size.GetMaxLevel(), static_cast<int32_t>(rates.size()));
    for (int level = 1; level <= size.GetMaxLevel(); ++level)
        EXPECT_EQ(size.GetRateAt(level), rates[static_cast<std::size_t>(level - 1)]);

    // Buddy: its value is the rate plus the bonuses times the multipliers.
    buddy.SetLevel(2);
    buddy.SetBonus(0.5f);
    buddy.SetMultiplier(2);
    EXPECT_NEAR(buddy.GetValue(), 2 * (buddy.GetBaseRate() + 0.5f), 1e-5f);

    // Capturing switches the type from 2 to 1. A new talent is built afterwards so that it picks
    // its rows under the new type.
    game::AdServices::SetMovieCapturing(true);
    EXPECT_EQ(Talent::GetLevelTableType(), 1);
    game::BodySizeTalent captured(masters.get());
    std::size_t typeOne = 0;
    for (const auto& row : masters->PlayerSize()->Rows())
        typeOne += row.TableType == 1 ? 1 : 0;
    EXPECT_EQ(captured.GetMaxLevel(), static_cast<int32_t>(typeOne));
}

TEST_F(TalentTest, RemoteTableTypeAndBodySizeScale) {
    LoadMasters();
    auto source = std::make_shared<player_test::ScriptedRemoteSource>();
    // The remote number is not the type itself: 2 is added, so 1 selects type 3 and the 40 used in
    // the next test selects 42.
    source->longs["talent_table_type"] = 1;
    // The scale is supplied as text and parsed. 1.25 is exact in binary, so it can be compared for
    // equality.
    source->strings["body_size_base_value"] = "1.25";
    UseRemoteConfig(source);
    EXPECT_EQ(Talent::GetLevelTableType(), 3);
    game::BodySizeTalent size(masters.get());
    EXPECT_EQ(size.Scale(), 1.25f);
    std::vector<float> rates;
    for (const auto& row : masters->PlayerSize()->Rows())
        if (row.TableType == 3) rates.push_back(row.Rate);
    ASSERT_EQ(size.GetMaxLevel(), static_cast<int32_t>(rates.size()));
    EXPECT_EQ(size.GetRateAt(2), rates[1]);
}

TEST_F(TalentTest, TableTypeWithoutRowsGivesTheOneRowTableWithAnError) {
    LoadMasters();
    auto source = std::make_shared<player_test::ScriptedRemoteSource>();
    source->longs["talent_table_type"] = 40;
    UseRemoteConfig(source);
    const int errorsBefore = log.Count(LogType::Error);
    game::WalkSpeedTalent speed(masters.get());
    // Building the talent logs exactly one error, and the talent remains usable with a single row
    // of rate 1 and price 0.
    EXPECT_EQ(log.Count(LogType::Error), errorsBefore + 1);
    bool named = false;
    for (const auto& entry : log.Entries())
        named = named || (entry.Type == LogType::Error && entry.Message.find("42") != std::string::npos);
    EXPECT_TRUE(named) << "the error names the table type";
    EXPECT_EQ(speed.GetMaxLevel(), 1);
    EXPECT_EQ(speed.GetRateAt(1), 1.0f);
    EXPECT_EQ(speed.GetLevelUpCost(), 0.0f);
}

TEST_F(TalentTest, WithoutMastersTheOneRowTableAndNoError) {
    const int errorsBefore = log.Count(LogType::Error);
    // Null masters are an accepted input, unlike a type without rows: the same one-row table
    // results, with scale 1 and nothing logged.
    game::BodySizeTalent size(nullptr);
    game::WalkSpeedTalent speed(nullptr);
    EXPECT_EQ(log.Count(LogType::Error), errorsBefore);
    EXPECT_EQ(size.GetMaxLevel(), 1);
    EXPECT_EQ(speed.Scale(), 1.0f);
    size.SetLevel(1);
    EXPECT_EQ(size.GetValue(), 1.0f);
}

TEST_F(TalentTest, UserDataMakesTheFourTalentsInKindOrder) {
    LoadMasters();
    game::UserData& user = User();
    ASSERT_EQ(user.Talents().size(), 4u);
    // Code may index Talents() by kind, so the position and the kind have to agree.
    for (int k = 0; k < game::kTalentKindCount; ++k)
        EXPECT_EQ(user.Talents()[static_cast<std::size_t>(k)]->Kind(), static_cast<TalentKind>(k));
    EXPECT_NE(dynamic_cast<game::CleanCapacityTalent*>(user.CleanCapacityTalent()), nullptr);
    // The tank follows the capacity talent's value.
    EXPECT_EQ(user.DirtTankData().GetCapacity(), user.CleanCapacityTalent()->GetValue());
}

} // namespace
