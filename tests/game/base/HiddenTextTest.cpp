#include "game/base/HiddenText.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr auto kKey = game::Hide("user.money.value");
constexpr auto kEmpty = game::Hide("");

// A text longer than any the game hides, so every position of the mask is seen.
struct LongText {
    char text[1025];
};
constexpr LongText MakeLongText() {
    LongText t{};
    for (int i = 0; i < 1024; ++i)
        t.text[i] = static_cast<char>('a' + i % 26);
    t.text[1024] = '\0';
    return t;
}
constexpr LongText kLongPlain = MakeLongText();
constexpr auto kLong = game::Hide(kLongPlain.text);

// The bytes the object holds, as they stand in the binary.
template <std::size_t N> std::string StoredBytes(const game::HiddenText<N>& hidden) {
    static_assert(sizeof(hidden) == N - 1, "the object is its masked bytes");
    std::string bytes(N - 1, '\0');
    std::memcpy(bytes.data(), &hidden, N - 1);
    return bytes;
}

TEST(HiddenTextTest, RevealsTheTextAndKeepsEveryByteOfItOutOfTheStoredBytes) {
    EXPECT_EQ(kKey.Reveal(), "user.money.value");
    EXPECT_EQ(kEmpty.Reveal(), "");
    EXPECT_EQ(kLong.Reveal(), std::string_view(kLongPlain.text));

    const std::string key = StoredBytes(kKey);
    const std::string_view plainKey = "user.money.value";
    for (std::size_t i = 0; i < plainKey.size(); ++i)
        EXPECT_NE(key[i], plainKey[i]) << "byte " << i << " is stored plain";
    const std::string stored = StoredBytes(kLong);
    int plainBytes = 0;
    for (std::size_t i = 0; i < stored.size(); ++i)
        plainBytes += stored[i] == kLongPlain.text[i] ? 1 : 0;
    EXPECT_EQ(plainBytes, 0);
}

} // namespace
