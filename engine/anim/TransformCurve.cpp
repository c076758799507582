/*
 * Samples keyframe lists at a time and writes the results to a transform found by its path.
 * Validate establishes the time order that the sampling's binary search and EndTime's use of the
 * last key rely on, so it belongs before either. Apply looks its target up afresh on every call
 * and keeps no pointer between frames.
 */
#include "engine/anim/TransformCurve.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 SampleKeyframes(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) return Vector3::Zero();
    // Written as a negation so that a NaN time also lands on the first key instead of reaching the
    // search.
    if (!(time > keys.front().Time)) return keys.front().Value();
    if (time >= keys.back().Time) return keys.back().Value();
    // The first key after time; keys are few, and sorted by Validate.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    // The two checks above put time at or after the first key and before the last, so next is
    // neither begin nor end and next - 1 exists. Of several keys at the same time, the last one
    // becomes a.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.Time - a.Time;
    // With keys at 1 and 3, a time of 1.5 gives u = 0.25.
    const float u = span > 0 ? (time - a.Time) / span : 1.0f;
    return Vector3::LerpUnclamped(a.Value(), b.Value(), u);
}

float TransformCurve::EndTime() const {
    float end = 0;
    for (const auto* keys : {&LocalPosition, &LocalEulerAngles, &LocalScale}) {
        if (!keys->empty()) end = std::max(end, keys->back().Time);
    }
    return end;
}

void TransformCurve::Apply(Transform& root, float time) const {
    if (IsEmpty()) return;
    Transform* target = FindTransformPath(root, Path);
    if (target == nullptr) return;
    if (!LocalPosition.empty()) target->SetLocalPosition(SampleKeyframes(LocalPosition, time));
    // The angles are interpolated before the conversion: halfway from 0 to 360 is 180, whereas
    // quaternions made from the two keys would be the same rotation and show no turn.
    if (!LocalEulerAngles.empty())
        target->SetLocalRotation(Quaternion::Euler(SampleKeyframes(LocalEulerAngles, time)));
    if (!LocalScale.empty()) target->SetLocalScale(SampleKeyframes(LocalScale, time));
}

void TransformCurve::Validate(std::string_view owner) const {
    for (const auto* keys : {&LocalPosition, &LocalEulerAngles, &LocalScale}) {
        float previous = 0;
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const Keyframe& k = (*keys)[i];
            const bool finite =
                std::isfinite(k.Time) && std::isfinite(k.X) && std::isfinite(k.Y) && std::isfinite(k.Z);
            // Equal times pass, which allows an instant jump between two values.
            if (!finite || k.Time < 0 || (i > 0 && k.Time < previous)) {
                throw ArgumentError(std::string(owner) + ": curve \"" + Path +
                                    "\" has keys that are not finite, negative or out of time order");
            }
            previous = k.Time;
        }
    }
}

Transform* FindTransformPath(Transform& root, std::string_view path) {
    Transform* current = &root;
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // Empty names are skipped, so "a//b" finds the same child as "a/b". A name that is not
        // found ends the loop with null.
        if (!name.empty()) current = current->Find(name);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

} // namespace engine
