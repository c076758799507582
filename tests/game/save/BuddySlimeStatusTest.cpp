/*
 * Checks how a buddy's size, speeds and capacity are computed from talents. Each update method
 * gets a fake talent with a short rate table, so the expected numbers can be worked out by hand,
 * and the results are read back from the reactive values. Speeds and size take their bonuses from
 * the call's arguments, while capacity takes the ones set on the talent.
 */
#include "game/save/BuddySlimeStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using game::BuddySlimeStatus;
using game::ITalent;
using game::TalentKind;

// A talent with a small level table: value = multiplier x (scale x (rate of the clamped level + a + b)).
class FakeTalent final : public ITalent {
public:
    FakeTalent(std::vector<float> rates, float scale, float multiplier, int32_t level)
        : _rates(std::move(rates)), _scale(scale), _multiplier(multiplier), _level(level) {}

    void Load() override {}
    void Save() override {}
    void OnEvent(game::UserDataEvent) override {}
    void Dispose() override {}
    TalentKind Kind() const override { return TalentKind::WalkSpeed; }
    int32_t GetLevel() const override { return _level; }
    float GetValue() const override { return _value.Value(); }
    const engine::ReadOnlyReactiveProperty<float>& Value() const override { return _value; }
    void SetTownStatusRate(float rate) override { _townRate = rate; }
    void SetBonus(float bonus) override { _bonus = bonus; }
    // Leaves out _bonus and _townRate, which only ComputeValueAt adds. A test that sets those
    // fields can therefore tell which path the status took.
    float ComputeValueWithBonus(int32_t level, float a) const override {
        return _multiplier * (_scale * (Rate(level) + a));
    }
    float ComputeValueWithBonuses(int32_t level, float a, float b) const override {
        return _multiplier * (_scale * (Rate(level) + a + b));
    }
    float ComputeValueAt(int32_t level) const override {
        return _multiplier * (_scale * (Rate(level) + _bonus + _townRate));
    }

private:
    // Levels are 1-based and clamped to the table: with four rates, level 6 reads the fourth and
    // level 0 the first. The table must not be empty, because std::clamp needs an upper bound of
    // at least 1.
    float Rate(int32_t level) const {
        const auto last = static_cast<int32_t>(_rates.size());
        return _rates[static_cast<std::size_t>(std::clamp(level, 1, last) - 1)];
    }
    std::vector<float> _rates;
    float _scale;
    float _multiplier;
    int32_t _level;
    float _bonus = 0.0f;
    float _townRate = 0.0f;
    engine::ReactiveProperty<float> _value{0.0f};
};

TEST(BuddySlimeStatusTest, AllValuesAreOneUntilTheFirstComputation) {
    BuddySlimeStatus status;
    EXPECT_EQ(status.Size().Value(), 1.0f);
    EXPECT_EQ(status.MoveSpeed().Value(), 1.0f);
    EXPECT_EQ(status.TargetSpeed().Value(), 1.0f);
    EXPECT_EQ(status.Capacity().Value(), 1.0f);
}

TEST(BuddySlimeStatusTest, SpeedsFollowTheWalkSpeedLevelAndTheTargetSpeedRunsTwoLevelsAhead) {
    engine::CompositeDisposable subs;
    const std::vector<float> rates = {1.0f, 1.5f, 2.0f, 3.0f};
    struct Case {
        int32_t level;
        float moveRate;
        float targetRate;
    };
    // Level 1 moves at rate 1.0 and targets level 3, rate 2.0; from level 2 on the target stays at
    // the last rate, 3.0. The largest int32 level must give 3.0 too, so running two levels ahead
    // must not wrap to a negative level, which would clamp to the first rate.
    for (const Case c : {Case{1, 1.0f, 2.0f}, Case{2, 1.5f, 3.0f}, Case{3, 2.0f, 3.0f}, Case{4, 3.0f, 3.0f},
                         Case{std::numeric_limits<int32_t>::max(), 3.0f, 3.0f}}) {
        FakeTalent walk(rates, 2.0f, 0.5f, c.level);
        walk.SetBonus(9.0f); // the talent's own bonus is not used for the buddies
        BuddySlimeStatus status;
        std::vector<float> moves;
        std::vector<float> targets;
        status.MoveSpeed().Subscribe([&](float v) { moves.push_back(v); }).AddTo(subs);
        status.TargetSpeed().Subscribe([&](float v) { targets.push_back(v); }).AddTo(subs);
        status.UpdateSpeeds(walk, 0.25f);
        // For level 1 this is 0.5 x (2 x 1.25) x 0.4 = 0.5, and the target speed is 0.5 x (2 x
        // 2.25) x 0.8 = 1.8.
        EXPECT_FLOAT_EQ(status.MoveSpeed().Value(), 0.5f * (2.0f * (c.moveRate + 0.25f)) * 0.4f) << c.level;
        EXPECT_FLOAT_EQ(status.TargetSpeed().Value(), 0.5f * (2.0f * (c.targetRate + 0.25f)) * 0.8f)
            << c.level;
        // One entry is the initial 1.0 delivered on subscribing, the other comes from
        // UpdateSpeeds.
        EXPECT_EQ(moves.size(), 2u) << "changed together in one call";
        EXPECT_EQ(targets.size(), 2u);
    }
}

TEST(BuddySlimeStatusTest, SizeTakesTheBuddyBonusesAndCapacityTheTalentsOwn) {
    FakeTalent body({1.0f, 1.2f}, 1.0f, 1.0f, 2);
    body.SetBonus(5.0f);
    body.SetTownStatusRate(5.0f);
    FakeTalent capacity({10.0f, 20.0f, 30.0f}, 1.0f, 2.0f, 3);
    capacity.SetBonus(1.0f);
    capacity.SetTownStatusRate(0.5f);

    BuddySlimeStatus status;
    status.UpdateSize(body, 0.1f, 0.2f);
    status.UpdateCapacity(capacity);
    // 1.5 x 0.35 = 0.525, without the talent's own two fives; the capacity is 2 x 31.5 x 0.2 =
    // 12.6.
    EXPECT_FLOAT_EQ(status.Size().Value(), (1.2f + 0.1f + 0.2f) * 0.35f);
    EXPECT_FLOAT_EQ(status.Capacity().Value(), 2.0f * (30.0f + 1.0f + 0.5f) * 0.2f);
}

TEST(BuddySlimeStatusTest, DisposeCompletesTheFourValues) {
    engine::CompositeDisposable subs;
    BuddySlimeStatus status;
    int completed = 0;
    status.Size().Subscribe([](float) {}, [&] { ++completed; }).AddTo(subs);
    status.MoveSpeed().Subscribe([](float) {}, [&] { ++completed; }).AddTo(subs);
    status.TargetSpeed().Subscribe([](float) {}, [&] { ++completed; }).AddTo(subs);
    status.Capacity().Subscribe([](float) {}, [&] { ++completed; }).AddTo(subs);
    status.Dispose();
    // A repeated Dispose must not complete a stream again, or the count would pass four.
    status.Dispose();
    EXPECT_EQ(completed, 4);
}

} // namespace
