/*
 * Computes SHA-1, SHA-256 and HMAC-SHA256 in one call each and prints bytes as hexadecimal. Sha1
 * and Sha256 share the Digest template, which fixes the output size at compile time; HmacSha256
 * makes its own library call but follows the same rule, that a failed call or an unexpected output
 * length throws and no partial result is returned.
 */
#include "framework/toolkit/CryptoDigests.h"

#include "engine/core/Errors.h"

#include <openssl/evp.h>

namespace framework {

namespace {

// EVP wants a pointer even for empty input.
const std::uint8_t* DataOrEmpty(std::span<const std::uint8_t> bytes) {
    static const std::uint8_t kEmpty = 0;
    return bytes.empty() ? &kEmpty : bytes.data();
}

// N must be the digest size of md: the library writes that many bytes into out without being told
// how large it is, and the length test comes only afterwards.
template <std::size_t N>
std::array<std::uint8_t, N> Digest(const EVP_MD* md, std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, N> out{};
    unsigned int length = 0;
    if (md == nullptr || EVP_Digest(DataOrEmpty(data), data.size(), out.data(), &length, md, nullptr) != 1 ||
        length != N) {
        throw engine::InvalidOperationError("Digest: the crypto library failed");
    }
    return out;
}

} // namespace

Sha1Bytes Sha1(std::span<const std::uint8_t> data) {
    return Digest<20>(EVP_sha1(), data);
}

Sha256Bytes Sha256(std::span<const std::uint8_t> data) {
    return Digest<32>(EVP_sha256(), data);
}

Sha256Bytes HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> message) {
    Sha256Bytes out{};
    std::size_t length = 0;
    char digestName[] = "SHA256";
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, digestName, nullptr, DataOrEmpty(key), key.size(),
                  DataOrEmpty(message), message.size(), out.data(), out.size(), &length) == nullptr ||
        length != out.size()) {
        throw engine::InvalidOperationError("HmacSha256: the crypto library failed");
    }
    return out;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first: 0xA7 gives 'a' and then '7'.
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0F];
    }
    return out;
}

} // namespace framework
