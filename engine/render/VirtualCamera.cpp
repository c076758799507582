/*
 * Keeps the enabled virtual cameras in a shared list, picks the live one from it, and computes
 * where that camera should stand, how it should turn and how far it shakes. Enabling enters the
 * list and disabling or destruction leaves it. Position, rotation and noise are computed on
 * request from the current targets and settings, and none of these calls changes the camera.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/EnabledList.h"
#include "engine/math/Random.h"

namespace engine {

using EnabledCameras = EnabledList<VirtualCamera>;

VirtualCamera::~VirtualCamera() {
    EnabledCameras::Leave(this);
}

const std::vector<VirtualCamera*>& VirtualCamera::AllEnabled() {
    return EnabledCameras::All();
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : EnabledCameras::All()) {
        // The >= lets a later camera replace an equal one: priorities 10, 20, 20 give the third.
        // With nothing enabled the result stays null.
        if (best == nullptr || v->_priority >= best->_priority) best = v;
    }
    return best;
}

void VirtualCamera::OnEnable() {
    // Re-enabling moves the camera to the end: it wins ties from then on.
    EnabledCameras::Enter(this);
}

void VirtualCamera::OnDisable() {
    EnabledCameras::Leave(this);
}

Vector2 VirtualCamera::NoiseOffset(int64_t frame) const {
    const float scale = _noiseGain * _noiseAmplitude;
    if (scale == 0) return Vector2::Zero();
    // One generator per frame: the offset depends on nothing but the seed and the frame.
    SplitMix64 mix(_noiseSeed ^ (static_cast<uint64_t>(frame) * 0x9E3779B97F4A7C15ull));
    RandomGenerator rng(mix.Next());
    // Two statements fix the order of the draws, so u and v cannot swap.
    const float u = rng.Range(-1.0f, 1.0f);
    const float v = rng.Range(-1.0f, 1.0f);
    return {u * scale, v * scale};
}

Vector3 VirtualCamera::DesiredPosition() const {
    if (const Transform* target = _follow.Get()) return target->Position() + _followOffset;
    return GetTransform().Position();
}

Quaternion VirtualCamera::DesiredRotation() const {
    if (const Transform* target = _lookAt.Get()) {
        // Measured from the desired position, because the object's own transform may be elsewhere
        // while following.
        const Vector3 toward = target->Position() - DesiredPosition();
        if (!toward.IsNearlyZero()) return Quaternion::LookRotation(toward.Normalized());
    }
    return GetTransform().Rotation();
}

} // namespace engine
