/*
 * Converts colours between sRGB and linear light, between RGB and HSV, and to and from hex text.
 * The transfer curves and the HSV maths work on floats, while the text functions go through
 * Color32, so written text holds clamped, rounded bytes and parsed text becomes byte / 255. The
 * helpers above the members hold no state.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

namespace {

// Near black the curve is a straight line. Negative channels take that branch too, so pow never
// sees a negative base.
float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToGamma(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// The -1 for a non-hex character is what TryParseHtmlString tests to reject the string.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendHexByte(std::string& out, uint8_t v) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[v >> 4]);
    out.push_back(kDigits[v & 0xF]);
}

void RGBToHSVHelper(float offset, float dominant, float c1, float c2, float& h, float& s, float& v) {
    v = dominant;
    // Black has no hue or saturation; leaving here also avoids dividing by v.
    if (v == 0.0f) {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    float smallest = c1 > c2 ? c2 : c1;
    float chroma = v - smallest;
    if (chroma != 0.0f) {
        s = chroma / v;
        h = offset + (c1 - c2) / chroma;
    } else {
        s = 0.0f;
        h = offset + (c1 - c2);
    }
    h /= 6.0f;
    // Only red with more blue than green gets here: (1, 0, 1) gives -1 / 6, which wraps to 5 / 6.
    if (h < 0.0f) h += 1.0f;
}

} // namespace

Color Color::Linear() const {
    return {ToLinear(r), ToLinear(g), ToLinear(b), a};
}
Color Color::Gamma() const {
    return {ToGamma(r), ToGamma(g), ToGamma(b), a};
}

// For h 0.75, s 1, v 1: h6 is 4.5, so sector 4 with f 0.5 picks {t, p, v} = (0.5, 0, 1).
Color Color::HSVToRGB(float h, float s, float v) {
    if (s == 0.0f) return {v, v, v, 1.0f};
    if (v == 0.0f) return Black();
    float h6 = (h - std::floor(h)) * 6.0f; // hue wraps into [0, 1)
    float sector = std::floor(h6);
    float f = h6 - sector;
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    Color c;
    switch (Mathf::FloorToInt(sector)) {
    case 1:
        c = {q, v, p};
        break;
    case 2:
        c = {p, v, t};
        break;
    case 3:
        c = {p, q, v};
        break;
    case 4:
        c = {t, p, v};
        break;
    case 5:
        c = {v, p, q};
        break;
    default:
        c = {v, t, p};
        break; // 0 (and 6 from rounding)
    }
    return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), 1.0f};
}

// The strict comparisons send greys to the red case, where c1 - c2 is 0 and the hue comes out as
// 0.
void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    if (c.b > c.g && c.b > c.r)
        RGBToHSVHelper(4.0f, c.b, c.r, c.g, h, s, v);
    else if (c.g > c.r)
        RGBToHSVHelper(2.0f, c.g, c.b, c.r, h, s, v);
    else
        RGBToHSVHelper(0.0f, c.r, c.g, c.b, h, s, v);
}

bool Color::TryParseHtmlString(std::string_view s, Color& out) {
    // These lengths also keep s[0] and the eight-entry digits array in bounds.
    if (s.size() != 4 && s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    int digits[8] = {};
    for (size_t i = 1; i < s.size(); ++i) {
        digits[i - 1] = HexValue(s[i]);
        if (digits[i - 1] < 0) return false;
    }
    // Alpha stays 255 unless the nine-character form supplies it.
    int bytes[4] = {0, 0, 0, 255};
    if (s.size() == 4) {
        for (int i = 0; i < 3; ++i)
            bytes[i] = digits[i] * 17; // 0xF -> 0xFF
    } else {
        int n = s.size() == 7 ? 3 : 4;
        for (int i = 0; i < n; ++i)
            bytes[i] = digits[2 * i] * 16 + digits[2 * i + 1];
    }
    out = Color32(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                  static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    return true;
}

std::string Color::ToHtmlStringRGB(Color c) {
    Color32 b(c);
    std::string out;
    out.reserve(6);
    AppendHexByte(out, b.r);
    AppendHexByte(out, b.g);
    AppendHexByte(out, b.b);
    return out;
}

std::string Color::ToHtmlStringRGBA(Color c) {
    Color32 b(c);
    std::string out = ToHtmlStringRGB(c);
    AppendHexByte(out, b.a);
    return out;
}

} // namespace engine
