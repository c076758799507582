#pragma once
// CRC-32 (IEEE 802.3, the zlib/PNG polynomial, reflected): the checksum in the
// header of the key-value store's file. Crc32("123456789") == 0xCBF43926.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// Continues a running checksum: Crc32(a + b) == Crc32Update(Crc32(a), b).
// Start with crc = 0.
std::uint32_t Crc32Update(std::uint32_t crc, std::span<const std::byte> bytes);

inline std::uint32_t Crc32(std::span<const std::byte> bytes) {
    return Crc32Update(0, bytes);
}
inline std::uint32_t Crc32(std::string_view text) {
    return Crc32(std::as_bytes(std::span(text.data(), text.size())));
}

} // namespace engine
