#pragma once
// The engine's JSON value type and its text form. The tree is nlohmann's ordered_json (objects
// keep member order); the text is written by the engine's own writer so that it is compact,
// deterministic and locale-free:
//   - numbers: integers as they are; doubles in their shortest round-trip form (std::to_chars):
//     0.1 -> 0.1, 16.0 -> 16, 1e20 -> 1e+20; -0.0 -> -0.0 (so that the sign survives a read);
//     NaN and infinities (not JSON numbers) are written as the strings "NaN", "Infinity" and
//     "-Infinity", which the serialiser reads back into floats and doubles;
//   - strings: UTF-8 as is, with '"', '\\' and control characters escaped; each ill-formed UTF-8
//     subsequence is replaced by U+FFFD, so the output is always valid JSON;
//   - no white space.
// Parsing never throws a library exception: malformed text (including invalid UTF-8, text after
// the value, nesting deeper than kMaxJsonDepth) gives a SerializationError with the line and
// column, never the text itself (saves hold player data).

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

inline constexpr int kMaxJsonDepth = 512;

std::string DumpJson(const Json& value); // throws SerializationError only for binary/discarded values
void AppendJson(std::string& out, const Json& value);
Json ParseJson(std::string_view text); // throws SerializationError
bool TryParseJson(std::string_view text, Json& out, std::string* error = nullptr);

// Pieces of the writer, for code that emits JSON text directly.
void AppendJsonString(std::string& out, std::string_view utf8);
void AppendJsonNumber(std::string& out, double value);

} // namespace engine
