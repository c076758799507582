/*
 * Builds random texts by rejection sampling over a fixed alphabet, and turns texts into
 * hexadecimal digests by passing their raw bytes through the functions of CryptoDigests. No state
 * is kept between calls.
 */
#include "framework/toolkit/CryptoHelpers.h"

#include "engine/core/Errors.h"
#include "framework/toolkit/CryptoDigests.h"

#include <openssl/rand.h>

#include <array>
#include <cstddef>

namespace framework {

std::string CryptoHelpers::RandomString(int32_t length) {
    if (length <= 0) return {};
    constexpr std::size_t kAlphabetSize = kRandomAlphabet.size();
    // Bytes at or above the largest multiple of the alphabet size are drawn again, so that every
    // character is equally likely.
    constexpr unsigned kAccepted = 256u - 256u % kAlphabetSize;
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    std::array<unsigned char, 64> pool{};
    while (out.size() < static_cast<std::size_t>(length)) {
        // The pool is refilled as a whole, and bytes left over when the text is complete are
        // discarded.
        if (RAND_bytes(pool.data(), static_cast<int>(pool.size())) != 1) {
            throw engine::InvalidOperationError("RandomString: the system random source failed");
        }
        for (unsigned char b : pool) {
            // With 62 characters, 256 % 62 is 8, so kAccepted is 248 and the bytes 248 to 255 are
            // skipped; 130 is accepted and picks index 6, 'G'.
            if (b >= kAccepted) continue;
            out += kRandomAlphabet[b % kAlphabetSize];
            if (out.size() == static_cast<std::size_t>(length)) break;
        }
    }
    return out;
}

std::string CryptoHelpers::Sha256Hex(std::string_view text) {
    return ToHex(Sha256(TextBytes(text)));
}

// The message comes first here but the key comes first in HmacSha256; both have the same type, so
// the compiler would not notice a swap.
std::string CryptoHelpers::HmacSha256Hex(std::string_view message, std::string_view key) {
    return ToHex(HmacSha256(TextBytes(key), TextBytes(message)));
}

} // namespace framework
