#pragma once
// Keyframed local position, rotation and scale of one transform, sampled by time. Animator
// states and timeline animation clips carry these to move objects without a skeleton.

#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

// One key: a time in seconds and a vector value.
struct Keyframe {
    float Time = 0;
    float X = 0;
    float Y = 0;
    float Z = 0;

    Vector3 Value() const { return {X, Y, Z}; }
    template <class V> void VisitFields(V& v) {
        v.Field("t", Time);
        v.Field("x", X);
        v.Field("y", Y);
        v.Field("z", Z);
    }
};

// Linear between keys (sorted by time), held before the first and after the last key.
// An empty list has no value.
Vector3 SampleKeyframes(const std::vector<Keyframe>& keys, float time);

struct TransformCurve {
    // Child path below the animated object, names separated by '/'; empty: the object itself.
    std::string Path;
    std::vector<Keyframe> LocalPosition;
    // Euler angles in degrees, interpolated per component as authored (0 to 360 turns once).
    std::vector<Keyframe> LocalEulerAngles;
    std::vector<Keyframe> LocalScale;

    bool IsEmpty() const { return LocalPosition.empty() && LocalEulerAngles.empty() && LocalScale.empty(); }
    // The time of the last key over all three lists; 0 when empty.
    float EndTime() const;
    // Writes the non-empty lists to the target found from root; a missing path writes nothing.
    void Apply(Transform& root, float time) const;
    // Throws ArgumentError when a time is negative, not finite or out of order.
    void Validate(std::string_view owner) const;

    template <class V> void VisitFields(V& v) {
        v.Field("path", Path);
        v.Field("position", LocalPosition);
        v.Field("euler", LocalEulerAngles);
        v.Field("scale", LocalScale);
    }
};

// The transform at a '/'-separated child path below root; root itself for an empty path.
Transform* FindTransformPath(Transform& root, std::string_view path);

} // namespace engine
