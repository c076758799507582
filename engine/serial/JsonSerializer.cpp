/*
 * Holds the untemplated part of the JSON reader and writer: error messages that carry the member
 * path, and conversions between JSON numbers and C++ ones. The read templates keep the path in a
 * JsonReadContext while they descend, and Fail turns it into the exception text. The writers store
 * non-finite numbers in the tree as strings and the readers accept the same strings, so a tree can
 * be read back with or without going through text.
 */
#include "engine/serial/JsonSerializer.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

// The segments "stages", index 2 and "_score" give stages[2]._score: a dot goes before a name
// unless it comes first, and never before an index.
std::string JsonReadContext::Path() const {
    std::string path;
    for (const auto& s : _path) {
        if (s.isIndex) {
            path += '[';
            path += std::to_string(s.index);
            path += ']';
        } else {
            if (!path.empty()) path += '.';
            path += s.name;
        }
    }
    return path;
}

void JsonReadContext::Fail(std::string_view message) const {
    const std::string path = Path();
    std::string text = path.empty() ? std::string("JSON root: ") : "JSON member \"" + path + "\": ";
    text += message;
    throw SerializationError(text);
}

// The scope puts name on the path while Fail builds the text, and takes it off again as the
// exception unwinds.
void JsonReadContext::FailMember(std::string_view name, std::string_view message) {
    Scope scope(*this, name, 0, false);
    Fail(message);
}

// Must run after VisitFields, since _visited is filled by the Field calls, and only in exact
// reading. A missing member throws from Field, so it is reported before an unknown one.
void JsonReadVisitor::RejectUnvisitedMembers() {
    if (!_exact) return;
    for (const auto& kv : *_object->get_ptr<const Json::object_t*>()) {
        bool named = false;
        for (const std::string& visited : _visited)
            named = named || visited == kv.first;
        if (!named) _ctx->FailMember(kv.first, "is unknown");
    }
}

void JsonReadContext::FailType(std::string_view expected, const Json& found) const {
    std::string message = "expected ";
    message += expected;
    message += ", found ";
    message += detail::JsonTypeWithArticle(found);
    Fail(message);
}

namespace detail {

std::string_view JsonTypeWithArticle(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::binary:
        return "binary data";
    case Json::value_t::discarded:
        break;
    }
    return "a discarded value";
}

// Writes s for Signed, u for Unsigned and neither otherwise. 5.0 gives Signed, 5.5 Fraction, 1e19
// Unsigned and -1e19 OutOfRange.
IntegralFromDouble SplitIntegralDouble(double d, int64_t& s, uint64_t& u) {
    // Comes first because infinity equals its own trunc and NaN would be reported as a fraction.
    if (!std::isfinite(d)) return IntegralFromDouble::OutOfRange;
    if (std::trunc(d) != d) return IntegralFromDouble::Fraction;
    // Both powers of two are exact doubles, while the largest int64 and uint64 are not, hence the
    // strict upper bounds. A cast from outside the range would be undefined.
    constexpr double two63 = 9223372036854775808.0;
    constexpr double two64 = 18446744073709551616.0;
    if (d >= -two63 && d < two63) {
        s = static_cast<int64_t>(d);
        return IntegralFromDouble::Signed;
    }
    if (d >= 0 && d < two64) {
        u = static_cast<uint64_t>(d);
        return IntegralFromDouble::Unsigned;
    }
    return IntegralFromDouble::OutOfRange;
}

namespace {

// Matches exact spelling only; for any other string it returns false, out stays untouched and the
// caller reports a type error.
bool NonFiniteFromString(const Json& in, double& out) {
    const auto* s = in.get_ptr<const Json::string_t*>();
    if (s == nullptr) return false;
    if (*s == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
    } else if (*s == "Infinity") {
        out = std::numeric_limits<double>::infinity();
    } else if (*s == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
    } else {
        return false;
    }
    return true;
}

} // namespace

void WriteJsonFloat(Json& out, float v) {
    if (!std::isfinite(v)) {
        WriteJsonDouble(out, static_cast<double>(v));
        return;
    }
    // The float's shortest text, then the double of that text: 0.1f is stored (and written) as 0.1.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // Widening 0.1f directly would store 0.10000000149011612, and all those digits would reach the
    // text.
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    out = d;
}

void WriteJsonDouble(Json& out, double v) {
    if (std::isnan(v)) {
        out = "NaN";
    } else if (std::isinf(v)) {
        out = v > 0 ? "Infinity" : "-Infinity";
    } else {
        out = v;
    }
}

void ReadJsonDouble(const Json& in, double& out, JsonReadContext& ctx) {
    if (const auto* d = in.get_ptr<const Json::number_float_t*>()) {
        out = *d;
    } else if (in.is_number_unsigned()) {
        out = static_cast<double>(*in.get_ptr<const Json::number_unsigned_t*>());
    } else if (in.is_number_integer()) {
        out = static_cast<double>(*in.get_ptr<const Json::number_integer_t*>());
    } else if (double special = 0; NonFiniteFromString(in, special)) {
        out = special;
    } else {
        ctx.FailType("a number", in);
    }
}

void ReadJsonFloat(const Json& in, float& out, JsonReadContext& ctx) {
    if (const auto* d = in.get_ptr<const Json::number_float_t*>()) {
        // Round the decimal the double came from, not the double (no double rounding): the
        // double's shortest text is that decimal for any text of up to 15 significant digits.
        char buf[32];
        auto w = std::to_chars(buf, buf + sizeof buf, *d);
        float f = 0;
        auto r = std::from_chars(buf, w.ptr, f);
        // from_chars gives this one code for too large and too small and leaves f alone, so the
        // size of the double decides: 1e-60 becomes 0, -1e-60 becomes -0.0 and 1e60 fails.
        if (r.ec == std::errc::result_out_of_range) {
            if (std::fabs(*d) < 1.0) {
                f = std::signbit(*d) ? -0.0f : 0.0f; // underflow: the nearest float is zero
            } else {
                ctx.Fail("number out of range for float");
            }
        }
        out = f;
    } else if (in.is_number_unsigned()) {
        // Needs no range check, as even the largest uint64 is far below the float maximum; large
        // values are rounded.
        out = static_cast<float>(*in.get_ptr<const Json::number_unsigned_t*>());
    } else if (in.is_number_integer()) {
        out = static_cast<float>(*in.get_ptr<const Json::number_integer_t*>());
    } else if (double special = 0; NonFiniteFromString(in, special)) {
        out = static_cast<float>(special);
    } else {
        ctx.FailType("a number", in);
    }
}

} // namespace detail
} // namespace engine
