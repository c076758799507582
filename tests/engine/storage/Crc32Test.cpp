/*
 * Checks the checksum against known values, then checks that feeding a text in two pieces gives
 * the same result as hashing it whole.
 */
#include "engine/storage/Crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Crc32Case {
    std::string Input;
    std::uint32_t Expected;
};

// Reference values of CRC-32/ISO-HDLC, the checksum of zlib, PNG and gzip.
TEST(Crc32Test, MatchesTheReferenceValues) {
    // The NUL and 0xFF inputs are built with explicit counts, since a literal holding only a NUL
    // would convert to an empty string.
    const Crc32Case cases[] = {
        {"", 0x00000000U},
        {"a", 0xE8B7BE43U},
        {"abc", 0x352441C2U},
        {"123456789", 0xCBF43926U},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339U},
        {std::string(1, '\0'), 0xD202EF8DU},
        {std::string(32, '\xFF'), 0xFF6CAB0BU},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(engine::Crc32(c.Input), c.Expected);
    }
}

TEST(Crc32Test, UpdateContinuesARunningChecksum) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    // The bounds include 0 and the full length, so an empty head and an empty tail are both
    // covered.
    for (std::size_t split = 0; split <= text.size(); ++split) {
        const std::string_view head = std::string_view(text).substr(0, split);
        const std::string_view tail = std::string_view(text).substr(split);
        const auto running =
            engine::Crc32Update(engine::Crc32(head), std::as_bytes(std::span(tail.data(), tail.size())));
        EXPECT_EQ(running, engine::Crc32(text)) << "split at " << split;
    }
}

} // namespace
