#pragma once
// Message digests and keyed digests on OpenSSL's EVP interfaces: the building blocks of the crypto
// helpers and of the counter-mode stream's key derivation. Every function is stateless; a failure of
// the library raises engine::InvalidOperationError.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace framework {

using Sha1Bytes = std::array<std::uint8_t, 20>;
using Sha256Bytes = std::array<std::uint8_t, 32>;

Sha1Bytes Sha1(std::span<const std::uint8_t> data);
Sha256Bytes Sha256(std::span<const std::uint8_t> data);
// HMAC (RFC 2104) with SHA-256; any key length, the empty key included.
Sha256Bytes HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message);

// The bytes of a text as they are (texts are UTF-8 throughout the program).
inline std::span<const std::uint8_t> TextBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Two lower-case hexadecimal digits per byte, in order.
std::string ToHex(std::span<const std::uint8_t> bytes);

} // namespace framework
