#pragma once
// A camera placement that a CameraBrain can take over: where the camera sits (its own
// transform, or a followed target plus an offset), its lens, its priority, and a noise
// gain for camera shake. The enabled virtual camera with the highest priority is live.
//
// Noise: each frame the camera is offset along its own right and up axes by
//   NoiseAmplitudeGain × NoiseAmplitude × (u, v), u and v in [−1, 1],
// drawn from a generator seeded by NoiseSeed and the frame number, so a run repeats.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class VirtualCamera final : public Behaviour {
public:
    ~VirtualCamera() override;

    // Enabled virtual cameras, in the order they were (last) enabled.
    static const std::vector<VirtualCamera*>& AllEnabled();
    // The highest priority among the enabled ones; a tie goes to the one enabled last.
    static VirtualCamera* Live();

    int Priority() const { return _priority; }
    void SetPriority(int p) { _priority = p; }
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }

    // Null: the camera sits at this object's transform.
    Transform* Follow() const { return _follow.Get(); }
    void SetFollow(Transform* target) { _follow = target; }
    Vector3 FollowOffset() const { return _followOffset; }
    void SetFollowOffset(Vector3 offset) { _followOffset = offset; }
    // Null: the camera takes this object's rotation; else it turns to face the target.
    Transform* LookAt() const { return _lookAt.Get(); }
    void SetLookAt(Transform* target) { _lookAt = target; }

    float NoiseAmplitudeGain() const { return _noiseGain; }
    void SetNoiseAmplitudeGain(float gain) { _noiseGain = gain; }
    // World units at gain 1.
    float NoiseAmplitude() const { return _noiseAmplitude; }
    void SetNoiseAmplitude(float units) { _noiseAmplitude = units; }
    uint64_t NoiseSeed() const { return _noiseSeed; }
    void SetNoiseSeed(uint64_t seed) { _noiseSeed = seed; }

    // The shake of a frame in the camera's own axes (x right, y up).
    Vector2 NoiseOffset(int64_t frame) const;
    // Where the camera goes, before noise: the followed target plus the offset, or this
    // object's position.
    Vector3 DesiredPosition() const;
    // How the camera turns: toward the look-at target from the desired position (up the
    // world's up), or this object's rotation without a target or when it sits on it.
    Quaternion DesiredRotation() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int _priority = 10;
    float _fieldOfView = 60;
    float _orthographicSize = 5;
    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    Vector3 _followOffset;
    float _noiseGain = 0;
    float _noiseAmplitude = 0.1f;
    uint64_t _noiseSeed = 0;
};

} // namespace engine
