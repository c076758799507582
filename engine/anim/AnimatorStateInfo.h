#pragma once
// A snapshot of an animator layer's current state, as returned by GetCurrentStateInfo. It holds
// name ids rather than texts, so it stays valid when the controller changes.

#include "engine/anim/AnimatorHash.h"

#include <cstdint>
#include <string_view>

namespace engine {

class AnimatorStateInfo {
public:
    AnimatorStateInfo() = default;
    AnimatorStateInfo(int32_t shortNameHash, int32_t fullPathHash, float normalizedTime, float length,
                      float speed, bool loop)
        : _shortNameHash(shortNameHash), _fullPathHash(fullPathHash), _normalizedTime(normalizedTime),
          _length(length), _speed(speed), _loop(loop), _valid(true) {}

    // The state's name, or "Layer.State".
    bool IsName(std::string_view name) const {
        if (!_valid) return false;
        const int32_t h = AnimatorNameHash(name);
        return h == _shortNameHash || h == _fullPathHash;
    }
    int32_t ShortNameHash() const { return _shortNameHash; }
    int32_t FullPathHash() const { return _fullPathHash; }
    // Time in the state over its length; the integer part counts completed loops, and it keeps
    // growing past 1 for a state that does not loop (which then holds its last pose).
    float NormalizedTime() const { return _normalizedTime; }
    // The state's length in seconds at speed 1.
    float Length() const { return _length; }
    float Speed() const { return _speed; }
    bool Loop() const { return _loop; }
    // False for the empty info of an animator without a controller or a bad layer index.
    bool IsValid() const { return _valid; }

private:
    int32_t _shortNameHash = 0;
    int32_t _fullPathHash = 0;
    float _normalizedTime = 0;
    float _length = 0;
    float _speed = 0;
    bool _loop = false;
    bool _valid = false;
};

} // namespace engine
