/*
 * Derives a short key by hashing password and salt together and then rehashing the result, wiping
 * the intermediate buffers before returning. The caller owns the returned key and its wiping.
 */
#include "framework/toolkit/KeyDerivation.h"

#include "engine/core/Errors.h"
#include "framework/toolkit/CryptoDigests.h"

#include <openssl/crypto.h>

namespace framework {

std::vector<std::uint8_t> Pbkdf1Sha1(std::span<const std::uint8_t> password,
                                     std::span<const std::uint8_t> salt, int32_t iterations,
                                     std::size_t length) {
    if (iterations < 1)
        throw engine::ArgumentOutOfRangeError("Pbkdf1Sha1: the iteration count must be 1 or more");
    if (length < 1 || length > Sha1Bytes().size())
        throw engine::ArgumentOutOfRangeError("Pbkdf1Sha1: the key length must be 1 to 20 bytes");
    std::vector<std::uint8_t> input(password.begin(), password.end());
    input.insert(input.end(), salt.begin(), salt.end());
    Sha1Bytes t = Sha1(input);
    OPENSSL_cleanse(input.data(), input.size());
    // Starts at 1 because the hash of password and salt counts as the first iteration: a count of
    // 1 skips the loop, 3 rehashes twice.
    for (int32_t i = 1; i < iterations; ++i)
        t = Sha1(t);
    // The key is copied out before t is wiped.
    std::vector<std::uint8_t> key(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(length));
    OPENSSL_cleanse(t.data(), t.size());
    return key;
}

} // namespace framework
