/*
 * Holds colours in two forms: Color for arithmetic on floats, and Color32 for compact storage in
 * bytes. Color32 turns into Color implicitly, but the way back must be spelled out because it
 * clamps and rounds. Color arithmetic leaves its results unclamped, so intermediate values may
 * leave 0..1 until they are converted to bytes. Both types interpolate through a clamped Lerp that
 * forwards to LerpUnclamped.
 */
#pragma once
// RGBA colours: Color with float channels (nominally 0..1, not clamped), Color32 with bytes.

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // (0, 0, 0, 0) by default.
    constexpr Color() = default;
    // Alpha defaults to opaque here, while a default-constructed Color has alpha 0.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    explicit constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    // Yellow is not (1, 1, 0).
    static constexpr Color Yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }

    // Alpha is added like the other channels, so the sum of two opaque colours has alpha 2.
    constexpr Color& operator+=(Color o) {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    constexpr Color& operator-=(Color o) {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    // Scales alpha as well; to dim a colour and keep its opacity, restore alpha with WithAlpha.
    constexpr Color& operator*=(float s) {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Component-wise (tinting).
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend constexpr Color operator*(float s, Color x) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    // There is no check for zero: under IEEE rules a zero s gives infinities, or NaN for channels
    // that are 0.
    friend constexpr Color operator/(Color x, float s) { return {x.r / s, x.g / s, x.b / s, x.a / s}; }
    // Exact.
    friend constexpr bool operator==(Color x, Color y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }

    // t outside [0, 1] extrapolates: from 0.2 to 0.6 with t = 2 a channel becomes 1.0.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Clamp01 lets NaN through, so a NaN t gives NaN channels.
    static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // The weights add up to 1, so a grey keeps its own value up to rounding. They apply to the
    // channels as stored, with no transfer conversion first.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha takes no part. The result can exceed 1, since channels are not clamped.
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    // sRGB <-> linear transfer of r, g and b (alpha unchanged).
    Color Linear() const;
    // The inverse of Linear, up to float rounding.
    Color Gamma() const;

    // h, s, v in [0, 1] (hue wraps).
    static Color HSVToRGB(float h, float s, float v);
    // Alpha is not reported, and HSVToRGB returns alpha 1, so a caller doing a round trip has to
    // carry alpha itself. Greys give s = 0 and h = 0.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);

    // "#RGB", "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); anything else returns false and leaves
    // out unchanged. Channels are byte / 255.
    static bool TryParseHtmlString(std::string_view s, Color& out);
    // "RRGGBB" and "RRGGBBAA", upper case, no '#'.
    static std::string ToHtmlStringRGB(Color c);
    // Channels are converted as in Color32(Color), so values outside 0..1 are written as 00 or FF.
    static std::string ToHtmlStringRGBA(Color c);
};

// Four bytes in r, g, b, a order. Its arithmetic is limited to interpolation; for anything else,
// convert to Color and back.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to [0, 1], scaled by 255 and rounded (NaN reads 0).
    explicit Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    // byte / 255.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    friend constexpr bool operator==(Color32 x, Color32 y) = default;

    // Truncates towards zero per channel, t clamped.
    static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // With t = 2, going from 200 to 250 gives 300, which the byte mask turns into 44.
    static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
        return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
    }

private:
    // Clamping first keeps the rounded value within 0..255, so the cast loses nothing. Ties go to
    // the even byte: 0.5 * 255 = 127.5 becomes 128. NaN passes through Clamp and is turned into 0
    // by RoundToInt.
    static uint8_t ToByte(float f) {
        return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp(f, 0.0f, 1.0f) * 255.0f));
    }
    // y - x is computed as int, so a falling channel gives a negative difference instead of
    // wrapping: from 10 to 5 at t = 0.5 gives 7.5, truncated to 7.
    static uint8_t LerpByte(uint8_t x, uint8_t y, float t) {
        // Wraps like a byte cast for t outside [0, 1], without UB.
        return static_cast<uint8_t>(Mathf::TruncToInt(static_cast<float>(x) + static_cast<float>(y - x) * t) &
                                    0xFF);
    }
};

} // namespace engine
