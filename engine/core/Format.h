#pragma once
// Text and number formatting, parsing and ids. Everything here is
// locale-free and deterministic: the same value gives the same text on every machine.
//
// Formatting
//   Format("{0} / {1}", a, b)   Composite format with indexed placeholders only. "{{" and
//                               "}}" are literal braces. Alignment and format strings ("{0,5}",
//                               "{0:N0}") are not supported. A bad format (index out of range, an
//                               unclosed or malformed item, a lone '}', or an unsupported item) logs
//                               one error through Debug::LogError and returns fmt unchanged.
//                               Arguments: integers of any width, float, double, bool, char,
//                               std::string, std::string_view, const char* (null prints nothing).
//                               Floats and doubles print as ToString; bools print "True"/"False"
//                               ("True"/"False"); a char prints as the character.
//   ToString(float|double)      shortest round-trip text via std::to_chars: "62.5", "16",
//                               "0.99902344", "0.1", "1e-07", "1e+20", "-0". Non-finite values print
//                               "NaN", "Infinity" and "-Infinity" (the invariant-culture texts).
//   ToStringGeneral(v, n)       the invariant "Gn" format: n significant digits (correctly rounded,
//                               ties to even), trailing zeros removed, scientific notation
//                               ("1.234568E+07", "1E-05") when the decimal exponent is >= n or
//                               <= -5, fixed notation otherwise. Only the cost text uses it.
//
// Parsing (never std::stoi, never the locale)
//   TryParseInt / TryParseInt64 trim ASCII white space (space, \t \n \v \f \r), accept one
//   optional '+' or '-', then decimal digits only. Empty text, other characters and values out
//   of range fail. ParseInt / ParseInt64 throw FormatError for text that is not an integer and
//   OverflowError for an integer out of range.
//   TryParseFloat / TryParseDouble trim ASCII white space, accept one optional leading '+' or
//   '-', then std::from_chars general syntax ("1.5", "1e3", ".5", "nan", "inf", "Infinity").
//   Hex floats are rejected. A value out of the type's range (overflow or underflow to zero)
//   fails.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// One argument of Format. It may refer to the text it was made from, so it must not outlive
// the full expression it is made in (Format's own arguments always satisfy this).
class FormatArg {
public:
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>)
        FormatArg(I v) { // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<I>) {
            _kind = Kind::Int;
            _int = static_cast<int64_t>(v);
        } else {
            _kind = Kind::UInt;
            _uint = static_cast<uint64_t>(v);
        }
    }
    FormatArg(bool v) : _kind(Kind::Bool), _bool(v) {}               // NOLINT
    FormatArg(char c) : _kind(Kind::Char), _char(c) {}               // NOLINT
    FormatArg(float v) : _kind(Kind::Float), _float(v) {}            // NOLINT
    FormatArg(double v) : _kind(Kind::Double), _double(v) {}         // NOLINT
    FormatArg(std::string_view s) : _kind(Kind::Text), _text(s) {}   // NOLINT
    FormatArg(const std::string& s) : _kind(Kind::Text), _text(s) {} // NOLINT
    FormatArg(const char* s)
        : _kind(Kind::Text), _text(s != nullptr ? std::string_view(s) : std::string_view()) {} // NOLINT

    void AppendTo(std::string& out) const;
    std::string ToString() const;

private:
    enum class Kind : uint8_t { Int, UInt, Float, Double, Bool, Char, Text };
    Kind _kind;
    union {
        int64_t _int;
        uint64_t _uint;
        float _float;
        double _double;
        bool _bool;
        char _char;
    };
    std::string_view _text;
};

// Format over a run-time list of arguments (e.g. parameters of a localised text).
std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args);

template <class... Args>
requires(std::is_constructible_v<FormatArg, const Args&>&&...) std::string
    Format(std::string_view fmt, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(fmt, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(fmt, std::span<const FormatArg>(list, sizeof...(Args)));
    }
}

// Shortest round-trip text.
std::string ToString(float v);
std::string ToString(double v);
std::string ToString(bool v); // "True" / "False"
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) std::string ToString(I v) {
    return FormatArg(static_cast<std::conditional_t<std::is_signed_v<I>, int64_t, uint64_t>>(v)).ToString();
}

// Invariant "G<significantDigits>" (1 <= significantDigits <= 767, else ArgumentOutOfRangeError).
std::string ToStringGeneral(double v, int significantDigits);

bool TryParseInt(std::string_view s, int32_t& out);
bool TryParseInt64(std::string_view s, int64_t& out);
int32_t ParseInt(std::string_view s);   // FormatError / OverflowError
int64_t ParseInt64(std::string_view s); // FormatError / OverflowError
bool TryParseFloat(std::string_view s, float& out);
bool TryParseDouble(std::string_view s, double& out);

// Split on sep, keeping empty parts (keepEmpty) or dropping them. "" splits into {""}
// when keepEmpty, into {} otherwise.
std::vector<std::string> Split(std::string_view s, char sep, bool keepEmpty = true);

// Join: every element of parts printed as a Format argument, separated by sep.
template <class Range> std::string Join(std::string_view sep, const Range& parts) {
    std::string out;
    bool first = true;
    for (const auto& p : parts) {
        if (!first) out.append(sep);
        first = false;
        FormatArg(p).AppendTo(out);
    }
    return out;
}

// "Blank": none, empty, or only white space. White space is the Unicode white-space set, read
// as UTF-8 (ASCII white space, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000).
bool IsNullOrWhiteSpace(const std::optional<std::string>& s);
bool IsNullOrWhiteSpace(std::string_view s);
bool IsNullOrWhiteSpace(const std::string& s);
bool IsNullOrWhiteSpace(const char* s); // null counts as blank
bool IsNullOrEmpty(const std::optional<std::string>& s);

// Ordinal (byte-wise) comparison: scene names, GUIDs.
bool OrdinalEquals(std::string_view a, std::string_view b);
bool OrdinalEqualsIgnoreCase(std::string_view a, std::string_view b); // ASCII case folding only

// Trim: removes the white space of IsNullOrWhiteSpace from both ends (UTF-8 aware).
std::string_view Trim(std::string_view s);
// Removes ASCII white space only (space, \t \n \v \f \r), as the number parsers do.
std::string_view TrimAscii(std::string_view s);

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
bool Contains(std::string_view s, std::string_view part);
std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);

// Version 4 (random) UUID, 36 characters, lower case, hyphenated:
// "xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx" with V in 8..b. From OpenSSL's RAND_bytes; throws
// InvalidOperationError if the system random source fails.
std::string NewGuid();

} // namespace engine
