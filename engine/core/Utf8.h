#pragma once
// Well-formed UTF-8 as Unicode defines it (table 3-7): no overlong forms, no surrogates, nothing
// above U+10FFFF. The text helpers, the JSON writer and the save store all judge bytes here, so
// they agree on what is valid. Every position i must be inside s (i < s.size()).

#include <cstddef>
#include <string_view>

namespace engine {

// The sequence at s[i]: its length (1..4) with its code point in cp, or 0 when it is ill-formed
// or cut off by the end of s (cp is then left as it was).
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp);

// Length of the maximal well-formed prefix at s[i], at least 1: the bytes one U+FFFD stands for
// when complete is false. complete is true when they are a whole sequence.
std::size_t Utf8MaximalPrefix(std::string_view s, std::size_t i, bool& complete);

bool IsValidUtf8(std::string_view s);

} // namespace engine
