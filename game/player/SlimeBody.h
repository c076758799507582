#pragma once
// What a slime's skin and view build on:
//   - AnimatorParams: the ids of the slime material's properties and of its animator
//     parameters, and the shared numbers that size the slime's colliders and tools;
//   - SlimeBodyDirector: on every body model; it names the body's attach points, swaps the
//     colour material of the body mesh and pauses the spring bones while parts are attached;
//   - SlimeCameraParam: drives one virtual camera that follows an aim point at a distance
//     that grows with the body, and shakes it.

#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Material;
class Renderer;
class SpringBone;
class Transform;
class VirtualCamera;
} // namespace engine

namespace game {

class ProgressTimer;

struct AnimatorParams {
    // Material property ids.
    static int MaterialSwitch();
    static int DirtAmount();
    static int DirtVisible();
    static int BodyHeight();
    // Animator parameter ids.
    static int MoveSpeed();
    static int Cleaning();
    static int Celebrate();
    // Their names, for the animator controller that declares them.
    static std::string MoveSpeedName();
    static std::string CleaningName();
    static std::string CelebrateName();

    // Main sphere radius per body scale.
    static constexpr float SphereRadiusRate = 0.6f;
    // Character-controller radius, centre height and height per body scale (capped).
    static constexpr float ControllerRadiusRate = 0.44f;
    static constexpr float ControllerCenterRate = 0.55f;
    static constexpr float ControllerHeightRate = 1.1f;
    // Floor-cleaner and item-catcher radius per body-size value.
    static constexpr float CleanerRadiusRate = 0.5f;
    static constexpr float CatcherRadiusRate = 0.8f;
    // The dirt-visible value while dirt is carried.
    static constexpr float DirtVisibleValue = 0.1f;
    // Gaze-camera aim height per body scale.
    static constexpr float GazeAimHeightRate = 0.5f;
};

class SlimeBodyDirector final : public engine::Behaviour {
public:
    // The text a body material's name carries to be the one the colour replaces.
    static std::string ColorMaterialMarker();
    // The names of the attach transforms that Reset looks for.
    static std::string SpineName();
    static std::string TailName();
    static std::string HeadName();
    static std::string HeadPartsName();

    // Object-template data.
    void SetReferences(engine::Renderer* meshRenderer, engine::SpringBone* springBones,
                       engine::Transform* spineA, engine::Transform* tail, engine::Transform* head,
                       engine::Transform* headParts);
    // Fills the references from the object: the first skinned mesh renderer among its
    // children, its own spring bones and the attach transforms found by name.
    void Reset();

    // The spine's world position (the director's own without a spine).
    engine::Vector3 CenterLocation() const;
    engine::Transform* BodyAttachTransform() const { return _spineATransform.Get(); }
    engine::Transform* FaceAttachTransform() const { return _spineATransform.Get(); }
    engine::Transform* HeadAttachTransform() const { return _headPartsTransform.Get(); }
    engine::Transform* TailAttachTransform() const { return _tailTransform.Get(); }
    engine::Transform* HeadTransform() const { return _headTransform.Get(); }
    engine::SpringBone* SpringBones() const { return _springBones.Get(); }
    engine::Renderer* MeshRenderer() const { return _meshRenderer.Get(); }
    // The top of the renderer's world bounds; the director's own height without one.
    float BoundsY() const;

    // Replaces the first shared material whose name carries the marker; without one the
    // material becomes the only shared material. Nothing without a renderer.
    void SetColorMaterial(engine::Material* material);
    // Nested: as many resumes as pauses turn the bones on again (re-initialised from the
    // current pose). Nothing without spring bones.
    void PauseSpringBones();
    void ResumeSpringBones();
    int PauseCount() const { return _pauseCount; }

private:
    engine::Ref<engine::Renderer> _meshRenderer;
    engine::Ref<engine::SpringBone> _springBones;
    engine::Ref<engine::Transform> _spineATransform;
    engine::Ref<engine::Transform> _tailTransform;
    engine::Ref<engine::Transform> _headTransform;
    engine::Ref<engine::Transform> _headPartsTransform;
    int _pauseCount = 0;
};

struct SlimeCameraSettings {
    SlimeCameraSettings(float distance, float angleY, float fieldOfView)
        : Distance(distance), AngleY(angleY), FieldOfView(fieldOfView) {}
    float Distance;
    float AngleY;
    float FieldOfView;
};

// Held by value by its owner component; the owner calls FollowAim every frame.
class SlimeCameraParam {
public:
    // Object-template data.
    void SetReferences(engine::VirtualCamera* camera, engine::Transform* aim, engine::Transform* view);

    // Distance and angle from the settings, the direction from the view to the aim turned by
    // the angle about the world's up axis, the camera's field of view; follows from then on.
    void ApplySettings(SlimeCameraSettings settings);
    // One step toward aim − direction × ratio × (distance + zoom), a fraction of frame time × 5.
    void FollowAim();
    // The camera's noise gain is amplitude for duration seconds of engine time; a shake during
    // a running one restarts its remaining time.
    void Shake(float amplitude, float duration, engine::CancellationToken token);

    void SetAimLocalPosition(engine::Vector3 position);
    void SetDistanceRatio(float ratio) { _distanceRatio = ratio; }
    void SetZoomDistance(float distance) { _zoomDistance = distance; }
    void SetEnabled(bool enabled);
    engine::VirtualCamera* VcCamera() const { return _vcCamera.Get(); }

    float DefaultDistance() const { return _defaultDistance; }
    float DefaultAngleY() const { return _defaultAngleY; }
    float DistanceRatio() const { return _distanceRatio; }
    float ZoomDistance() const { return _zoomDistance; }
    engine::Vector3 CamDirection() const { return _camDirection; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsShaking() const { return _shakeTimer != nullptr; }
    // Where FollowAim heads.
    engine::Vector3 FollowTarget() const;

private:
    engine::Ref<engine::VirtualCamera> _vcCamera;
    engine::Ref<engine::Transform> _aimTransform;
    engine::Ref<engine::Transform> _viewTransform;
    float _defaultDistance = 10;
    float _defaultAngleY = 0;
    float _distanceRatio = 1;
    float _zoomDistance = 0;
    engine::Vector3 _camDirection{1, 1, 1};
    // The camera's own noise, found on the first shake.
    engine::Ref<engine::VirtualCamera> _perlinNoise;
    std::shared_ptr<ProgressTimer> _shakeTimer;
    bool _isInitialized = false;
};

} // namespace game
