/*
 * Checks a gem balance that is read from one integer key, changed in memory and written back by
 * just one kind of event. Each test starts on the fixture's empty store and compares the getter,
 * the observable or the stored value.
 */
#include "game/save/GemData.h"

#include "framework/core/SaveStore.h"
#include "tests/game/save/SaveFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using framework::SaveStore;
using game::GemData;
using game::UserDataEvent;

constexpr const char* kKey = "user.gems";

class GemDataTest : public save_test::SaveFixture {};

TEST_F(GemDataTest, AddingClampsTheSumToTheGemRange) {
    struct Case {
        int32_t stored, add, result;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The sum is clamped, not the loaded value: 2000000 loads as it is and adding 0 brings it to
    // 999999. kMax + kMax does not fit in int32_t, so the addition must not wrap before the clamp.
    const Case cases[] = {{999950, 100, 999999}, {250, -300, 0},        {10, 5, 15},
                          {2000000, 0, 999999},  {kMax, kMax, 999999},  {kMax - 1, 10, 999999},
                          {-50, kMin, 0},        {5000000, -10, 999999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " + " << c.add);
        SaveStore::SetInt(kKey, c.stored);
        GemData gems;
        gems.Load();
        EXPECT_EQ(gems.GetGems(), c.stored) << "a stored value loads unchanged";
        gems.AddGems(c.add);
        EXPECT_EQ(gems.GetGems(), c.result);
        EXPECT_EQ(gems.Gems()->Value(), c.result);
    }
}

TEST_F(GemDataTest, AFreshStoreHasNoGemsAndOnlyAStageClearWrites) {
    GemData gems;
    gems.Load();
    EXPECT_EQ(gems.GetGems(), 0);
    gems.AddGems(7);
    gems.OnEvent(UserDataEvent::WorldStart);
    gems.OnEvent(UserDataEvent::WorldClear);
    // HasKey tells a key that was never written from a stored 0.
    EXPECT_FALSE(SaveStore::HasKey(kKey));
    gems.OnEvent(UserDataEvent::StageClear);
    EXPECT_EQ(SaveStore::GetInt(kKey), 7);
}

} // namespace
