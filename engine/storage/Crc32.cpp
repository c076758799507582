#include "engine/storage/Crc32.h"

#include <array>

namespace engine {
namespace {

// Slicing-by-8: Tables[0] is the classic byte table; Tables[k][b] is the CRC of byte b followed
// by k zero bytes, so eight bytes are folded in per step.
using Table = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Table MakeTables() {
    Table t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::size_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFU];
    }
    return t;
}

constexpr Table Tables = MakeTables();

std::uint32_t Byte(std::byte b) {
    return std::to_integer<std::uint32_t>(b);
}

} // namespace

std::uint32_t Crc32Update(std::uint32_t crc, std::span<const std::byte> bytes) {
    crc = ~crc;
    const std::byte* p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        const std::uint32_t lo = crc ^ (Byte(p[0]) | Byte(p[1]) << 8 | Byte(p[2]) << 16 | Byte(p[3]) << 24);
        crc = Tables[7][lo & 0xFFU] ^ Tables[6][(lo >> 8) & 0xFFU] ^ Tables[5][(lo >> 16) & 0xFFU] ^
              Tables[4][lo >> 24] ^ Tables[3][Byte(p[4])] ^ Tables[2][Byte(p[5])] ^ Tables[1][Byte(p[6])] ^
              Tables[0][Byte(p[7])];
    }
    for (; n > 0; --n, ++p)
        crc = Tables[0][(crc ^ Byte(*p)) & 0xFFU] ^ (crc >> 8);
    return ~crc;
}

} // namespace engine
