#include "game/data/HiddenText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr auto kKey = game::Hide("user.money.value");
constexpr auto kEmpty = game::Hide("");

TEST(HiddenTextTest, RevealsTheTextAndKeepsItOutOfTheStoredBytes) {
    EXPECT_EQ(kKey.Reveal(), "user.money.value");
    EXPECT_EQ(kEmpty.Reveal(), "");
    // The stored bytes are not the plain text.
    static_assert(sizeof(kKey) == 16);
    EXPECT_NE(std::memcmp(&kKey, "user.money.value", 16), 0);
}

} // namespace
