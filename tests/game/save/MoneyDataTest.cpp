/*
 * Checks a fractional money balance whose whole-number view is rounded up. Changes stay in memory
 * until Save or a StageClear event writes the rounded value, and Load turns a stored value that is
 * not finite into zero. Adding respects the bound that the change moves towards, while setting
 * just keeps the balance from going below zero.
 */
#include "game/save/MoneyData.h"

#include "framework/core/SaveStore.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::LogType;
using framework::SaveStore;
using game::MoneyData;
using game::UserDataEvent;

constexpr const char* kKey = "user.money";

class MoneyDataTest : public save_test::SaveFixture {};

TEST_F(MoneyDataTest, AFractionIsSavedRoundedUpAndReloadsAsThatWholeNumber) {
    struct Case {
        float balance;
        int32_t reads;
    };
    // Rounding up makes even 0.0001 read as 1. Save writes the rounded value, so 10.2 comes back
    // as 11 and the fraction is gone after a restart.
    for (const Case c : {Case{10.2f, 11}, Case{0.0001f, 1}, Case{5.0f, 5}, Case{0.0f, 0}}) {
        SCOPED_TRACE(c.balance);
        MoneyData money;
        money.Load();
        money.SetAmount(c.balance);
        EXPECT_EQ(money.GetMoney(), c.reads);
        money.Save();
        ASSERT_TRUE(SaveStore::Save());
        Restart();
        MoneyData next;
        next.Load();
        EXPECT_FLOAT_EQ(next.Amount(), static_cast<float>(c.reads));
    }
}

TEST_F(MoneyDataTest, AddingStopsAtTheBoundInTheDirectionOfTheChange) {
    struct Case {
        float start, add, result;
    };
    // The bounds are 0 and 9999999. From 12000000, adding 5 cuts the balance to 9999999, but
    // taking 5 away gives 11999995, because the upper bound does not apply to a decrease. A change
    // of 0 touches nothing.
    const Case cases[] = {
        {9999950, 100, 9999999},  {40, -100, 0},         {123.5f, 0, 123.5f}, {12000000, 5, 9999999},
        {12000000, -5, 11999995}, {0, 9999999, 9999999}, {10, 20, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.add);
        MoneyData money;
        money.SetAmount(c.start);
        money.AddMoney(c.add);
        EXPECT_FLOAT_EQ(money.Amount(), c.result);
        EXPECT_FLOAT_EQ(money.Money()->Value(), c.result);
    }
}

TEST_F(MoneyDataTest, SettingHasNoUpperBoundAndNothingBelowZero) {
    MoneyData money;
    money.SetAmount(-5);
    EXPECT_EQ(money.GetMoney(), 0);
    money.SetAmount(12000000);
    EXPECT_EQ(money.GetMoney(), 12000000);
    money.Save();
    MoneyData next;
    next.Load();
    EXPECT_EQ(next.GetMoney(), 12000000) << "a finite stored value loads unchanged";
}

TEST_F(MoneyDataTest, AffordabilityComparesRoundedUpWholeNumbers) {
    MoneyData money;
    // Both 9.01 and the price count as 10, so the purchase is allowed although 9.01 - 10 is
    // negative.
    money.SetAmount(9.01f);
    EXPECT_TRUE(money.CanAfford(10));
    money.AddMoney(-10);
    EXPECT_EQ(money.Amount(), 0.0f) << "clamped at 0";
    // Both sides round up to 10, but the subtraction uses the exact values: about 0.4 remains,
    // which reads as 1. A price of 1.5 counts as 2 and is refused.
    money.SetAmount(9.5f);
    EXPECT_TRUE(money.CanAfford(9.1f));
    money.AddMoney(-9.1f);
    EXPECT_EQ(money.GetMoney(), 1);
    EXPECT_FALSE(money.CanAfford(1.5f));
}

TEST_F(MoneyDataTest, AStoredValueThatIsNotFiniteLoadsAsZeroWithAnError) {
    for (float stored : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(stored);
        SaveStore::SetFloat(kKey, stored);
        engine::ScopedLogCapture capture;
        MoneyData money;
        money.Load();
        EXPECT_EQ(money.Amount(), 0.0f);
        EXPECT_EQ(money.GetMoney(), 0);
        EXPECT_EQ(capture.Count(LogType::Error), 1);
    }
}

TEST_F(MoneyDataTest, AHugeFiniteBalanceReadsSaturated) {
    // This is below the largest float, so it loads, but it is far above int32_t. Converting such a
    // float directly is undefined in C++, so the whole-number view has to saturate first.
    SaveStore::SetFloat(kKey, 3.0e38f);
    MoneyData money;
    money.Load();
    EXPECT_FLOAT_EQ(money.Amount(), 3.0e38f);
    EXPECT_EQ(money.GetMoney(), std::numeric_limits<int32_t>::max());
}

TEST_F(MoneyDataTest, OnlyAStageClearWritesAndTheResetStoresZero) {
    MoneyData money;
    money.Load();
    money.SetAmount(42.3f);
    money.OnEvent(UserDataEvent::WorldStart);
    money.OnEvent(UserDataEvent::WorldClear);
    EXPECT_FALSE(SaveStore::HasKey(kKey));
    money.OnEvent(UserDataEvent::StageClear);
    EXPECT_FLOAT_EQ(SaveStore::GetFloat(kKey), 43.0f);

    MoneyData::ResetStoredMoney();
    MoneyData next;
    next.Load();
    EXPECT_EQ(next.GetMoney(), 0);
}

TEST_F(MoneyDataTest, WatchersSeeEveryChangeAndDisposeEndsThem) {
    engine::CompositeDisposable subs;
    MoneyData money;
    std::vector<float> seen;
    bool completed = false;
    money.Money()
        ->Subscribe([&](const float& v) { seen.push_back(v); }, [&] { completed = true; })
        .AddTo(subs);
    money.AddMoney(5);
    money.AddMoney(-2);
    // The leading 0 is the current value, delivered on subscription.
    EXPECT_EQ(seen, (std::vector<float>{0, 5, 3}));
    // Dispose completes the observable and drops it, so Money() must not be dereferenced
    // afterwards. The balance does not depend on it: 3 + 1 gives 4.
    money.Dispose();
    EXPECT_TRUE(completed);
    EXPECT_EQ(money.Money(), nullptr);
    money.Dispose(); // a second call does nothing
    money.AddMoney(1);
    EXPECT_FLOAT_EQ(money.Amount(), 4) << "the balance stays usable";
}

} // namespace
