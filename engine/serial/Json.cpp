/*
 * Writes a Json tree as compact text and parses text back into a tree under a depth limit.
 * DumpValue walks the tree recursively and appends to one string, handing strings and doubles to
 * the same AppendJsonString and AppendJsonNumber that other code can call directly. Reading goes
 * through TryParseJson, which checks the bracket depth, then parses with exceptions off, and
 * parses a second time to find the position only when that fails and the caller wants a message.
 * ParseJson turns its false result into a SerializationError. No state is kept between calls.
 */
#include "engine/serial/Json.h"

#include "engine/core/Errors.h"
#include "engine/core/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

void AppendReplacement(std::string& out) {
    out += "\xEF\xBF\xBD";
}

// Recurses once per nesting level. A throw deep in the tree leaves the text written so far in out.
// Each get_ptr is dereferenced unchecked because its case has already settled the type.
void DumpValue(std::string& out, const Json& j) {
    using T = Json::value_t;
    switch (j.type()) {
    case T::null:
        out += "null";
        return;
    case T::boolean:
        out += *j.get_ptr<const Json::boolean_t*>() ? "true" : "false";
        return;
    case T::number_integer: {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot
        // run out of room.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, *j.get_ptr<const Json::number_integer_t*>());
        out.append(buf, r.ptr);
        return;
    }
    // Separate from the signed case so that values above 9223372036854775807 are not printed as
    // negative numbers.
    case T::number_unsigned: {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, *j.get_ptr<const Json::number_unsigned_t*>());
        out.append(buf, r.ptr);
        return;
    }
    case T::number_float:
        AppendJsonNumber(out, *j.get_ptr<const Json::number_float_t*>());
        return;
    case T::string:
        AppendJsonString(out, *j.get_ptr<const Json::string_t*>());
        return;
    case T::array: {
        out += '[';
        bool first = true;
        for (const auto& e : *j.get_ptr<const Json::array_t*>()) {
            if (!first) out += ',';
            first = false;
            DumpValue(out, e);
        }
        out += ']';
        return;
    }
    case T::object: {
        out += '{';
        bool first = true;
        for (const auto& kv : *j.get_ptr<const Json::object_t*>()) {
            if (!first) out += ',';
            first = false;
            AppendJsonString(out, kv.first);
            out += ':';
            DumpValue(out, kv.second);
        }
        out += '}';
        return;
    }
    case T::binary:
        throw SerializationError("JSON: binary values cannot be written as text");
    case T::discarded:
        break;
    }
    throw SerializationError("JSON: a discarded value cannot be written as text");
}

// Nesting depth of the text, counting brackets outside strings; stops early past the limit.
bool DepthWithinLimit(std::string_view text) {
    // With the limit at 512, the 512th open bracket passes and the 513th returns false. Stray
    // closing brackets may take the count below zero; rejecting such text is left to the parser.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the string
                // and a bracket after it stays uncounted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Records where the parser failed; every other event is accepted and dropped.
struct ErrorLocator {
    // Meaningful only once failed is set.
    std::size_t position = 0;
    bool failed = false;

    // The parser stops when a handler returns false, so these must return true for it to get as
    // far as the error.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
    bool string(Json::string_t&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(Json::string_t&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception&) {
        failed = true;
        position = pos;
        return false;
    }
};

std::string ParseErrorMessage(std::string_view text) {
    // Text of white space only gets past the empty check in TryParseJson and gets the same message
    // here.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "JSON parse error: empty text";
    ErrorLocator locator;
    Json::sax_parse(text.data(), text.data() + text.size(), &locator);
    std::size_t pos = locator.failed ? locator.position : text.size();
    // nlohmann counts the failing character as read; report the character itself.
    if (pos > 0) --pos;
    // Keeps the loop below inside the text. A position equal to the size means that the text ended
    // too early.
    if (pos > text.size()) pos = text.size();
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < pos; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string message = "JSON parse error";
    if (pos >= text.size()) message += ": unexpected end of text";
    message += " at line " + std::to_string(line) + ", column " + std::to_string(column);
    return message;
}

} // namespace

void AppendJsonString(std::string& out, std::string_view s) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // pass the ASCII test.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0x0F];
                } else {
                    out += static_cast<char>(c);
                }
            }
            ++i;
            continue;
        }
        bool complete = false;
        // The loop moves on by n in both cases, so it relies on n being at least 1. An incomplete
        // sequence yields one replacement however many bytes it spans.
        const std::size_t n = Utf8MaximalPrefix(s, i, complete);
        if (complete) {
            out.append(s.substr(i, n));
        } else {
            AppendReplacement(out);
        }
        i += n;
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, double v) {
    if (std::isnan(v)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    // -0.0 compares equal to 0, so only signbit tells them apart. A bare -0 would be parsed as an
    // integer and lose its sign.
    if (v == 0) {
        out += std::signbit(v) ? "-0.0" : "0";
        return;
    }
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308. A
    // whole number such as 16.0 is parsed back as an integer, which the float and double readers
    // accept.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendJson(std::string& out, const Json& value) {
    DumpValue(out, value);
}

std::string DumpJson(const Json& value) {
    std::string out;
    DumpValue(out, value);
    return out;
}

bool TryParseJson(std::string_view text, Json& out, std::string* error) {
    if (text.empty()) {
        if (error != nullptr) *error = "JSON parse error: empty text";
        return false;
    }
    // Runs before the parse, so no tree deeper than the limit is built from text, and DumpValue's
    // recursion over a parsed tree is bounded too.
    if (!DepthWithinLimit(text)) {
        if (error != nullptr)
            *error = "JSON parse error: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    // The last argument turns exceptions off: malformed text comes back as a discarded value.
    Json parsed = Json::parse(text.data(), text.data() + text.size(), nullptr, false);
    if (parsed.is_discarded()) {
        if (error != nullptr) *error = ParseErrorMessage(text);
        return false;
    }
    // The only write to out, so a failed call leaves it as it was.
    out = std::move(parsed);
    return true;
}

Json ParseJson(std::string_view text) {
    Json out;
    std::string error;
    if (!TryParseJson(text, out, &error)) throw SerializationError(error);
    return out;
}

} // namespace engine
