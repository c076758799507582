#include "engine/core/Utf8.h"

namespace engine {
namespace {

// What a lead byte allows: the sequence length (0: it cannot start one) and the range of the
// second byte, which is where overlong forms, surrogates and values above U+10FFFF are cut off.
struct Lead {
    std::size_t Length;
    unsigned char Lo, Hi;
};

constexpr Lead LeadOf(unsigned char b) {
    if (b < 0x80) return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF}; // below U+0800 is overlong
    if (b == 0xED) return {3, 0x80, 0x9F}; // U+D800..U+DFFF are surrogates
    if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF}; // below U+10000 is overlong
    if (b == 0xF4) return {4, 0x80, 0x8F}; // nothing above U+10FFFF
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    return {0, 0, 0}; // a continuation byte, C0, C1 (always overlong) or F5..FF
}

} // namespace

std::size_t Utf8MaximalPrefix(std::string_view s, std::size_t i, bool& complete) {
    const Lead lead = LeadOf(static_cast<unsigned char>(s[i]));
    if (lead.Length <= 1) {
        complete = lead.Length == 1;
        return 1;
    }
    std::size_t k = 1;
    for (; k < lead.Length && i + k < s.size(); ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        const unsigned char lo = k == 1 ? lead.Lo : 0x80;
        const unsigned char hi = k == 1 ? lead.Hi : 0xBF;
        if (b < lo || b > hi) break;
    }
    complete = k == lead.Length;
    return k;
}

std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    bool complete = false;
    const std::size_t n = Utf8MaximalPrefix(s, i, complete);
    if (!complete) return 0;
    static constexpr unsigned char LeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = static_cast<unsigned char>(s[i]) & LeadBits[n];
    for (std::size_t k = 1; k < n; ++k)
        value = (value << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    cp = value;
    return n;
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i; // most text is ASCII
            continue;
        }
        bool complete = false;
        i += Utf8MaximalPrefix(s, i, complete);
        if (!complete) return false;
    }
    return true;
}

} // namespace engine
