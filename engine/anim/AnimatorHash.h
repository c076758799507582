#pragma once
// The id of an animator parameter or state name: a stable 32-bit hash of its text, the same on
// every platform and run, so ids can be computed once and kept in constants.

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int32_t AnimatorNameHash(std::string_view name) {
    uint32_t h = 2166136261u; // FNV-1a
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

} // namespace engine
