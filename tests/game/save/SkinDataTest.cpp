/*
 * Checks the equipped skins, the owned lists and the reward that a filling gauge leads to. Owned
 * ids are stored as comma-separated text for each category, and static helpers work on them
 * without an object. The reward's sequence and gauge are loaded into the object and stored again
 * when they change. The next reward is chosen among the table rows whose skin is not owned, so the
 * tests prepare the table and the lists first.
 */
#include "game/save/SkinData.h"

#include "engine/core/Format.h"
#include "framework/core/SaveStore.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using engine::LogType;
using framework::SaveStore;
using game::SkinCategoryKind;
using game::SkinData;

// Reward rows of sequences 1 to 5: Face 2, Body 2, Topping 2, Color 2, Face 3.
class SkinDataTest : public save_test::SaveFixture {
protected:
    // A table of its own keeps the expected sequences independent of the shipped rows. SkinType is
    // the category's number, from 0 for Face to 3 for Color.
    void SetUp() override {
        WriteTable(
            game::MasterKind::ResultReward, "ResultRewardMaster",
            R"([{"ID":1,"Sequence":1,"SkinType":0,"SkinId":2},{"ID":2,"Sequence":2,"SkinType":1,"SkinId":2},)"
            R"({"ID":3,"Sequence":3,"SkinType":2,"SkinId":2},{"ID":4,"Sequence":4,"SkinType":3,"SkinId":2},)"
            R"({"ID":5,"Sequence":5,"SkinType":0,"SkinId":3}])");
        LoadMasters();
    }
    static void Own(SkinCategoryKind category, std::initializer_list<int32_t> ids) {
        SaveStore::SetString(SkinData::GetOwnedSkinsKey(category),
                             engine::Join(",", std::vector<int32_t>(ids)));
    }
    // Load itself chooses a reward when the stored sequence is -1 or the gauge is full, so the
    // store has to be prepared before this call.
    static std::unique_ptr<SkinData> Loaded() {
        auto skins = std::make_unique<SkinData>();
        skins->Load();
        return skins;
    }
    // Reads the store afresh, so it shows what was saved and not what an object holds.
    static std::vector<int32_t> Owned(SkinCategoryKind category) {
        SkinData::OwnedSet owned;
        SkinData::LoadOwnedSkins(category, owned);
        return owned.ToVector();
    }
};

TEST_F(SkinDataTest, TheNextRewardFollowsTheCurrentSequenceAndWrapsAround) {
    Own(SkinCategoryKind::Body, {1, 2});
    Own(SkinCategoryKind::Color, {1, 2}); // sequences 2 and 4 are owned
    struct Case {
        int32_t current, chosen;
    };
    // Rows 1, 3 and 5 are left. The search goes upwards and wraps around: 3 skips the owned 4 and
    // gives 5, and 5 gives 1. Ordering by (sequence - current - 1) mod 5 reproduces the table:
    // from -1, sequence 5 gets 0 and comes first, while 1 gets 1.
    for (const Case c : {Case{2, 3}, Case{-1, 5}, Case{3, 5}, Case{5, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.current);
        SaveStore::SetInt("user.skin.reward_sequence", c.current);
        // 40 is not a full gauge, so it does not trigger a selection at load, and the 0 below
        // shows that selecting empties it.
        SaveStore::SetInt("user.skin.reward_gauge", 40);
        auto skins = std::make_unique<SkinData>();
        skins->Load(); // a sequence of -1 selects at once, from -1
        // After -1 the load has already chosen 5; selecting again would move on to 1.
        if (c.current != -1) skins->SelectNextResultRewardSkin();
        EXPECT_EQ(skins->RewardSequence(), c.chosen);
        EXPECT_EQ(skins->RewardGauge(), 0);
        EXPECT_EQ(SaveStore::GetInt("user.skin.reward_sequence"), c.chosen);
        EXPECT_EQ(SaveStore::GetInt("user.skin.reward_gauge"), 0);
    }
}

TEST_F(SkinDataTest, AFreshInstallEquipsSkinOneOwnsSkinOneAndPicksTheFirstReward) {
    auto skins = Loaded();
    EXPECT_EQ(skins->BodySkinId()->Value(), 1);
    EXPECT_EQ(skins->FaceSkinId()->Value(), 1);
    EXPECT_EQ(skins->ToppingSkinId()->Value(), 1);
    EXPECT_EQ(skins->ColorSkinId()->Value(), 1);
    for (auto category :
         {SkinCategoryKind::Face, SkinCategoryKind::Body, SkinCategoryKind::Topping, SkinCategoryKind::Color})
        EXPECT_EQ(Owned(category), std::vector<int32_t>{1});
    EXPECT_EQ(skins->RewardSequence(), 5) << "from -1 the keys put the last sequence first";
    EXPECT_EQ(skins->RewardGauge(), 0);
}

TEST_F(SkinDataTest, TheGaugeFillsToAFullGaugeAndAnswersTheRemainder) {
    auto skins = Loaded();
    struct Case {
        int32_t gauge, add, now, result;
    };
    // The answer is gauge + add - 100: 80 + 30 leaves 10 over, and 20 + 5 is 75 short. 99 +
    // INT32_MAX does not fit in int32_t although the answer does, so the sum must not wrap.
    for (const Case c : {Case{80, 30, 100, 10}, Case{20, 5, 25, -75}, Case{0, 100, 100, 0},
                         Case{99, INT32_MAX, 100, INT32_MAX - 1}}) {
        SCOPED_TRACE(testing::Message() << c.gauge << " + " << c.add);
        // Brings the gauge to its starting value by adding the difference. The selection that ends
        // each pass empties the gauge, so the difference is not negative.
        skins->AddSkinGauge(c.gauge - skins->RewardGauge());
        EXPECT_EQ(skins->AddSkinGauge(c.add), c.result);
        EXPECT_EQ(skins->RewardGauge(), c.now);
        EXPECT_EQ(skins->PreviousRewardGauge(), c.gauge);
        EXPECT_EQ(SaveStore::GetInt("user.skin.reward_gauge"), c.now);
        skins->SelectNextResultRewardSkin();
    }
}

TEST_F(SkinDataTest, AFullGaugeAtLoadSelectsTheNextRewardAndEveryOwnedRewardGivesNone) {
    SaveStore::SetInt("user.skin.reward_sequence", 3);
    SaveStore::SetInt("user.skin.reward_gauge", 100);
    auto skins = Loaded();
    EXPECT_EQ(skins->RewardSequence(), 4);
    EXPECT_EQ(SaveStore::GetInt("user.skin.reward_gauge"), 0);

    Own(SkinCategoryKind::Face, {1, 2, 3});
    Own(SkinCategoryKind::Body, {2});
    Own(SkinCategoryKind::Topping, {2});
    Own(SkinCategoryKind::Color, {2});
    // The five reward skins are owned now, so no candidate is left. The stored -1 makes each later
    // load search again, and it has to end at -1 once more.
    skins->SelectNextResultRewardSkin();
    EXPECT_EQ(skins->RewardSequence(), -1);
    for (int load = 0; load < 2; ++load)
        EXPECT_EQ(Loaded()->RewardSequence(), -1);
}

TEST_F(SkinDataTest, ClaimingEquipsAndOwnsTheRewardSkinAndFlushes) {
    auto skins = Loaded();
    ASSERT_EQ(skins->RewardSequence(), 5);
    // Row 5 is Face skin 3. The claim changes the stored list and the stored selection, but the
    // observable keeps 1 until RestoreEquippedSkins reads the store.
    skins->ClaimResultRewardSkin();
    Restart(); // the claim reached the file by itself
    EXPECT_EQ(Owned(SkinCategoryKind::Face), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(SaveStore::GetInt(SkinData::GetSelectedSkinKey(SkinCategoryKind::Face)), 3);
    EXPECT_EQ(skins->FaceSkinId()->Value(), 1) << "equipped at the next restore";
    skins->RestoreEquippedSkins();
    EXPECT_EQ(skins->FaceSkinId()->Value(), 3);
    EXPECT_EQ(skins->RewardSequence(), 5) << "left for the next full gauge";
}

TEST_F(SkinDataTest, OwnedTextsKeepWhatParses) {
    struct Case {
        std::optional<std::string> text;
        std::vector<int32_t> owned;
        int errors;
    };
    // Ids keep the order of their first appearance, so "4,2,4" gives 4, 2. An entry that is no
    // number is skipped with an error, and so is the empty one after the comma in "7,". When no id
    // results, skin 1 is the fallback. Negative numbers are kept.
    const Case cases[] = {{std::nullopt, {1}, 0}, {"", {1}, 0},  {"3", {3}, 0},  {"4,2,4", {4, 2}, 0},
                          {"2,x,5", {2, 5}, 1},   {"x", {1}, 1}, {"7,", {7}, 1}, {"-3", {-3}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        // The first case needs a missing key, which is not the same as an empty text.
        SaveStore::DeleteKey(SkinData::GetOwnedSkinsKey(SkinCategoryKind::Topping));
        if (c.text) SaveStore::SetString(SkinData::GetOwnedSkinsKey(SkinCategoryKind::Topping), *c.text);
        engine::ScopedLogCapture capture;
        EXPECT_EQ(Owned(SkinCategoryKind::Topping), c.owned);
        EXPECT_EQ(capture.Count(LogType::Error), c.errors);
    }
}

TEST_F(SkinDataTest, OwnedSetsRoundTripAndShuffleWithTheExtraIds) {
    SkinData::OwnedSet owned{5, 1, 9};
    SkinData::SaveOwnedSkins(SkinCategoryKind::Color, owned);
    Restart();
    EXPECT_EQ(Owned(SkinCategoryKind::Color), (std::vector<int32_t>{5, 1, 9}));
    const std::vector<int32_t> extra{9, 12};
    SkinData::OwnedSet withExtra;
    // 9 is owned already and is not added twice; 12 goes to the end.
    SkinData::LoadOwnedSkinsWithExtra(SkinCategoryKind::Color, &extra, withExtra);
    EXPECT_EQ(withExtra.ToVector(), (std::vector<int32_t>{5, 1, 9, 12}));
    std::vector<int32_t> shuffled;
    SkinData::GetShuffledOwnedSkins(SkinCategoryKind::Color, &extra, shuffled);
    // The shuffled order is not predictable, so sorting leaves the contents to compare.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int32_t>{1, 5, 9, 12}));
}

TEST_F(SkinDataTest, KeysExistOnlyForTheFourCategories) {
    // These lie just outside the valid categories on either side.
    for (auto bad : {SkinCategoryKind::Count, static_cast<SkinCategoryKind>(-1)}) {
        EXPECT_EQ(SkinData::GetOwnedSkinsKey(bad), "");
        EXPECT_EQ(SkinData::GetSelectedSkinKey(bad), "");
        EXPECT_EQ(SkinData::GetPurchaseCountKey(bad), "");
    }
    std::set<std::string> keys;
    for (int c = 0; c < 4; ++c) {
        const auto category = static_cast<SkinCategoryKind>(c);
        keys.insert(SkinData::GetOwnedSkinsKey(category));
        keys.insert(SkinData::GetSelectedSkinKey(category));
        keys.insert(SkinData::GetPurchaseCountKey(category));
    }
    // Four categories with three keys each: a smaller set would mean that two of them overwrite
    // each other's value.
    EXPECT_EQ(keys.size(), 12u);
}

TEST_F(SkinDataTest, TheExpressionIsWatchedAndNotStored) {
    engine::CompositeDisposable subs;
    SkinData skins;
    std::vector<game::SlimeExpression> seen;
    skins.Expression()->Subscribe([&](const game::SlimeExpression& e) { seen.push_back(e); }).AddTo(subs);
    skins.SetExpression(game::SlimeExpression::Sad);
    skins.SetExpression(game::SlimeExpression::Normal);
    EXPECT_EQ(seen,
              (std::vector<game::SlimeExpression>{game::SlimeExpression::Normal, game::SlimeExpression::Sad,
                                                  game::SlimeExpression::Normal}));
    skins.Dispose();
    EXPECT_EQ(skins.Expression(), nullptr);
    // The getter has to work without the observable, which Dispose has dropped.
    EXPECT_EQ(skins.GetExpression(), game::SlimeExpression::Normal);
}

} // namespace
