/*
 * Turns numbers, bools and ids into text and reads numbers back, using std::to_chars and
 * std::from_chars so the locale plays no part. Composite formatting scans the format once and lets
 * the arguments append themselves, with floats going through the same helper as the public
 * ToString. The parsers share one integer and one floating template behind thin wrappers that
 * return false or throw. Nothing is kept between calls.
 */
#include "engine/core/Format.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Utf8.h"

#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {
namespace {

constexpr bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

template <class F> std::string NonFiniteText(F v) {
    // NaN is tested first because v > 0 is false for it, so it would otherwise come out as
    // "-Infinity".
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

template <class F> std::string ShortestText(F v) {
    // F must stay the caller's own type: 0.1f gives "0.1", but widened to double it would give
    // "0.10000000149011612".
    if (!std::isfinite(v)) return NonFiniteText(v);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Unicode white space.
constexpr bool IsUnicodeSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Length of the white-space code point starting at i, or 0.
std::size_t SpaceAt(std::string_view s, std::size_t i) {
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8(s, i, cp);
    return n != 0 && IsUnicodeSpace(cp) ? n : 0;
}

// Length of the white-space code point ending at end (exclusive), or 0.
std::size_t SpaceBefore(std::string_view s, std::size_t end) {
    // Steps back over continuation bytes (10xxxxxx) to a lead byte, at most four bytes. For
    // U+3000, stored as E3 80 80, start ends up three bytes before end.
    std::size_t start = end;
    for (int k = 0; k < 4 && start > 0; ++k) {
        --start;
        if ((static_cast<unsigned char>(s[start]) & 0xC0) != 0x80) break;
    }
    char32_t cp = 0;
    const std::size_t n = DecodeUtf8(s, start, cp);
    // The decoded length must reach exactly to end. In a space followed by a stray 0x80 the walk
    // stops at the space, one byte long and not two, so nothing is trimmed.
    return n != 0 && start + n == end && IsUnicodeSpace(cp) ? n : 0;
}

// Keeps malformed text apart from a number out of range, so ParseInt and ParseInt64 can throw
// different errors; the Try forms turn both into false.
enum class IntParse { Ok, Format, Overflow };

// Builds the magnitude in the unsigned type and applies the sign last. out is written only just
// before Ok, so a failed parse leaves the caller's value as it was.
template <class I> IntParse ParseInteger(std::string_view s, I& out) {
    static_assert(std::is_signed_v<I>);
    s = TrimAscii(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return IntParse::Format;
    using U = std::make_unsigned_t<I>;
    // The negative side reaches one further: for int32_t the limit is 2147483647, or 2147483648
    // after a minus sign.
    const U limit = negative ? U(U(std::numeric_limits<I>::max()) + 1U) : U(std::numeric_limits<I>::max());
    U value = 0;
    bool overflow = false;
    for (char c : s) {
        if (c < '0' || c > '9') return IntParse::Format;
        const U digit = static_cast<U>(c - '0');
        // Tested before multiplying, so value never wraps. At the last digit of "2147483648" value
        // is 214748364 and the bound (2147483647 - 8) / 10 is 214748363, so it overflows; after a
        // minus sign the bound is 214748364 and it fits. Scanning goes on after an overflow so
        // that a later bad character still gives Format.
        if (!overflow && (value > (limit - digit) / 10U)) overflow = true;
        if (!overflow) value = static_cast<U>(value * 10U + digit);
    }
    if (overflow) return IntParse::Overflow;
    // For a magnitude of 2147483648 this negates 2147483647 and subtracts 1, so no step leaves the
    // int32_t range. Zero is split off because value - 1 would wrap.
    if (negative) {
        // Two's complement negation of the magnitude; value <= |min| here.
        out = value == 0 ? I(0) : static_cast<I>(-static_cast<I>(value - 1U) - 1);
    } else {
        out = static_cast<I>(value);
    }
    return IntParse::Ok;
}

template <class F> bool ParseFloating(std::string_view s, F& out) {
    s = TrimAscii(s);
    // std::from_chars takes a leading minus but no plus, so the plus is dropped here.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false; // "+-1"
    }
    if (s.empty()) return false;
    F value{};
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto r = std::from_chars(first, last, value, std::chars_format::general);
    // Stopping short of last means trailing text, as in "1.5x", and fails just as a range error
    // does. out keeps its old value.
    if (r.ec != std::errc() || r.ptr != last) return false;
    out = value;
    return true;
}

[[noreturn]] void ThrowIntParse(IntParse r, std::string_view s) {
    (void)s; // the text may be data: it is not put in the message
    if (r == IntParse::Overflow)
        throw OverflowError("Value was either too large or too small for the integer type.");
    throw FormatError("The input string was not in a correct format.");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// FormatArg, Format

void FormatArg::AppendTo(std::string& out) const {
    char buf[32];
    switch (_kind) {
    case Kind::Int: {
        auto r = std::to_chars(buf, buf + sizeof buf, _int);
        out.append(buf, r.ptr);
        break;
    }
    case Kind::UInt: {
        auto r = std::to_chars(buf, buf + sizeof buf, _uint);
        out.append(buf, r.ptr);
        break;
    }
    case Kind::Float:
        // The engine:: prefix is needed: inside the class a plain ToString finds the member, which
        // takes no argument.
        out += engine::ToString(_float);
        break;
    case Kind::Double:
        out += engine::ToString(_double);
        break;
    case Kind::Bool:
        out += _bool ? "True" : "False";
        break;
    case Kind::Char:
        out += _char;
        break;
    case Kind::Text:
        out.append(_text);
        break;
    }
}

std::string FormatArg::ToString() const {
    std::string s;
    AppendTo(s);
    return s;
}

// Copies literal runs and expands items in one left-to-right pass. With arguments 3 and 5,
// "{{{0}}} of {1}" gives "{3} of 5".
std::string FormatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    // Each error path returns through here and drops what out holds so far, so the caller gets the
    // raw format and not half-filled text.
    auto fail = [&](std::string_view why) {
        std::string message = "Format: ";
        message += why;
        message += " in format \"";
        message += fmt;
        message += "\"";
        Debug::LogError(message);
        return std::string(fmt);
    };

    std::string out;
    out.reserve(fmt.size() + 16 * args.size());
    const std::size_t n = fmt.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = fmt[i];
        if (c == '{') {
            if (i + 1 < n && fmt[i + 1] == '{') {
                out += '{';
                i += 2;
                continue;
            }
            std::size_t j = i + 1;
            if (j >= n) return fail("unclosed format item");
            if (fmt[j] < '0' || fmt[j] > '9') return fail("format item without an argument index");
            std::size_t index = 0;
            while (j < n && fmt[j] >= '0' && fmt[j] <= '9') {
                index = index * 10 + static_cast<std::size_t>(fmt[j] - '0');
                // Checked at each digit, so a long run of digits stops before index can wrap.
                if (index >= 1000000) return fail("argument index too large");
                ++j;
            }
            while (j < n && fmt[j] == ' ')
                ++j; // "{0 }" is accepted
            if (j >= n) return fail("unclosed format item");
            if (fmt[j] == ',' || fmt[j] == ':') return fail("alignment and format strings are not supported");
            if (fmt[j] != '}') return fail("malformed format item");
            if (index >= args.size()) {
                return fail("argument index " + std::to_string(index) + " is out of range (" +
                            std::to_string(args.size()) + " arguments)");
            }
            args[index].AppendTo(out);
            i = j + 1;
        } else if (c == '}') {
            if (i + 1 < n && fmt[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("unescaped '}'");
        } else {
            std::size_t j = i;
            while (j < n && fmt[j] != '{' && fmt[j] != '}')
                ++j;
            out.append(fmt.substr(i, j - i));
            i = j;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Number to text

std::string ToString(float v) {
    return ShortestText(v);
}
std::string ToString(double v) {
    return ShortestText(v);
}
std::string ToString(bool v) {
    return v ? "True" : "False";
}

std::string ToStringGeneral(double v, int significantDigits) {
    if (significantDigits < 1 || significantDigits > 767) {
        throw ArgumentOutOfRangeError("ToStringGeneral: significantDigits must be in 1..767");
    }
    if (!std::isfinite(v)) return NonFiniteText(v);

    // d.ddddde±XX, correctly rounded to significantDigits digits.
    std::string buf(static_cast<std::size_t>(significantDigits) + 32, '\0');
    // One digit stands before the point, so the precision is one less than the significant digits.
    // The 32 spare bytes hold the sign, the point and the exponent.
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::scientific,
                           significantDigits - 1);
    std::string_view sci(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));

    bool negative = false;
    if (!sci.empty() && sci.front() == '-') {
        negative = true;
        sci.remove_prefix(1);
    }
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos)) {
        if (c != '.') digits += c;
    }
    // The exponent is read from the rounded text, so a carry counts: 9999999.9 with 7 digits
    // becomes "1.000000e+07", which gives 7 and prints as "1E+07".
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    // std::from_chars would reject the plus and leave exponent at 0.
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (negative) out += '-';
    if (exponent >= significantDigits || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int absExp = exponent < 0 ? -exponent : exponent;
        if (absExp < 10) out += '0';
        out += std::to_string(absExp);
    } else if (exponent >= 0) {
        const auto intDigits = static_cast<std::size_t>(exponent) + 1;
        // Zeros cut above may belong to the integer part: 1200 has digits "12" and exponent 3, so
        // two zeros go back. 62.5 has "625" and exponent 1, so the point follows the second digit.
        if (digits.size() <= intDigits) {
            out += digits;
            out.append(intDigits - digits.size(), '0');
        } else {
            out.append(digits, 0, intDigits);
            out += '.';
            out.append(digits, intDigits, std::string::npos);
        }
    } else {
        // Exponents -4 to -1 come here: 0.00012 has digits "12" and exponent -4, so three zeros
        // follow the point.
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Parsing

bool TryParseInt(std::string_view s, int32_t& out) {
    return ParseInteger(s, out) == IntParse::Ok;
}
bool TryParseInt64(std::string_view s, int64_t& out) {
    return ParseInteger(s, out) == IntParse::Ok;
}

int32_t ParseInt(std::string_view s) {
    int32_t v = 0;
    const IntParse r = ParseInteger(s, v);
    if (r != IntParse::Ok) ThrowIntParse(r, s);
    return v;
}

int64_t ParseInt64(std::string_view s) {
    int64_t v = 0;
    const IntParse r = ParseInteger(s, v);
    if (r != IntParse::Ok) ThrowIntParse(r, s);
    return v;
}

bool TryParseFloat(std::string_view s, float& out) {
    return ParseFloating(s, out);
}
bool TryParseDouble(std::string_view s, double& out) {
    return ParseFloating(s, out);
}

// ---------------------------------------------------------------------------------------------
// Strings

std::vector<std::string> Split(std::string_view s, char sep, bool keepEmpty) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = s.find(sep, start);
        const std::string_view part =
            s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
        if (keepEmpty || !part.empty()) parts.emplace_back(part);
        if (pos == std::string_view::npos) break;
        // After a separator at the very end start equals s.size(), which find and substr accept,
        // so "a," yields a last empty part.
        start = pos + 1;
    }
    return parts;
}

bool IsNullOrWhiteSpace(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t n = SpaceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool IsNullOrWhiteSpace(const std::optional<std::string>& s) {
    return !s || IsNullOrWhiteSpace(std::string_view(*s));
}
bool IsNullOrWhiteSpace(const std::string& s) {
    // The explicit view picks the other overload; passing s itself would call this function again
    // without end.
    return IsNullOrWhiteSpace(std::string_view(s));
}
bool IsNullOrWhiteSpace(const char* s) {
    return s == nullptr || IsNullOrWhiteSpace(std::string_view(s));
}
bool IsNullOrEmpty(const std::optional<std::string>& s) {
    return !s || s->empty();
}

bool OrdinalEquals(std::string_view a, std::string_view b) {
    return a == b;
}

bool OrdinalEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Returns a view into s, valid only as long as its text. If s is all white space, the first loop
// reaches the end and the second does not run.
std::string_view Trim(std::string_view s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end) {
        const std::size_t n = SpaceAt(s, begin);
        if (n == 0) break;
        begin += n;
    }
    while (end > begin) {
        const std::size_t n = SpaceBefore(s, end);
        if (n == 0) break;
        end -= n;
    }
    return s.substr(begin, end - begin);
}

std::string_view TrimAscii(std::string_view s) {
    while (!s.empty() && IsAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
}
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.ends_with(suffix);
}
bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

std::string ToLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        // An explicit range leaves bytes outside A to Z alone, so multi-byte UTF-8 text passes
        // through unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Ids

std::string NewGuid() {
    std::array<unsigned char, 16> b{};
    // b starts zeroed, so carrying on after a failure could hand out the same id twice.
    if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) {
        throw InvalidOperationError("NewGuid: the system random source failed");
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // variant 10xx (RFC 4122)
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // i counts bytes, two characters each, which gives groups of 8, 4, 4, 4 and 12.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += hex[b[i] >> 4];
        out += hex[b[i] & 0x0F];
    }
    return out;
}

} // namespace engine
