#pragma once
// Random texts and printable digests. RandomString draws from the system's cryptographic random
// source, so its texts can serve as one-off tokens; the digests are lower-case hexadecimal, two digits
// per byte.

#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

class CryptoHelpers {
public:
    // The characters RandomString chooses from.
    static constexpr std::string_view kRandomAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    // length characters, each uniform over the alphabet; the empty text for 0 or less.
    static std::string RandomString(int32_t length);
    // SHA-256 of the text's bytes.
    static std::string Sha256Hex(std::string_view text);
    // HMAC-SHA256 of message under key (the key's bytes as they are).
    static std::string HmacSha256Hex(std::string_view message, std::string_view key);
};

} // namespace framework
