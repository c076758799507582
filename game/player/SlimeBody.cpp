/*
 * Gives the slime's body and cameras their working parts. The ids name the shader properties and
 * animator parameters; the body director finds the renderer and bones, swaps the colour material
 * and pauses the spring bones by count; the camera record follows an aim from a fixed direction
 * and shakes on request. References may be empty: each is checked before use, and the method then
 * falls back or does nothing. ApplySettings has to run before FollowAim moves anything.
 */
#include "game/player/SlimeBody.h"

#include "engine/anim/AnimatorHash.h"
#include "engine/anim/SpringBone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/base/HiddenText.h"
#include "game/base/ProgressTimer.h"
#include "game/common/ComponentExtensions.h"

#include <vector>

namespace game {

namespace {

constexpr auto kMaterialSwitch = Hide("_MaterialSwitch");
constexpr auto kDirtAmount = Hide("_DirtAmount");
constexpr auto kDirtVisible = Hide("_DirtVisible");
constexpr auto kBodyHeight = Hide("_BodyHeight");
constexpr auto kMoveSpeed = Hide("MoveSpeed");
constexpr auto kCleaning = Hide("Cleaning");
constexpr auto kCelebrate = Hide("Celebrate");

constexpr auto kMarker = Hide("SlimeBody");
constexpr auto kSpine = Hide("Spine_A");
constexpr auto kTail = Hide("Tail");
constexpr auto kHead = Hide("Head");
constexpr auto kHeadParts = Hide("HeadParts");

// A direction shorter than this counts as none.
constexpr float kMinDirection = 1e-5f;
constexpr float kFollowRate = 5.0f;

int PropertyId(const std::string& name) {
    return engine::Material::PropertyToID(name);
}

} // namespace

// Each id is made once, on first use.
int AnimatorParams::MaterialSwitch() {
    static const int id = PropertyId(kMaterialSwitch.Reveal());
    return id;
}
int AnimatorParams::DirtAmount() {
    static const int id = PropertyId(kDirtAmount.Reveal());
    return id;
}
int AnimatorParams::DirtVisible() {
    static const int id = PropertyId(kDirtVisible.Reveal());
    return id;
}
int AnimatorParams::BodyHeight() {
    static const int id = PropertyId(kBodyHeight.Reveal());
    return id;
}
// From here on the ids are animator name hashes, while those above are material property ids; the
// two kinds cannot stand in for each other.
int AnimatorParams::MoveSpeed() {
    static const int id = engine::AnimatorNameHash(kMoveSpeed.Reveal());
    return id;
}
int AnimatorParams::Cleaning() {
    static const int id = engine::AnimatorNameHash(kCleaning.Reveal());
    return id;
}
int AnimatorParams::Celebrate() {
    static const int id = engine::AnimatorNameHash(kCelebrate.Reveal());
    return id;
}

std::string SlimeBodyDirector::ColorMaterialMarker() {
    return kMarker.Reveal();
}
std::string SlimeBodyDirector::SpineName() {
    return kSpine.Reveal();
}
std::string SlimeBodyDirector::TailName() {
    return kTail.Reveal();
}
std::string SlimeBodyDirector::HeadName() {
    return kHead.Reveal();
}
std::string SlimeBodyDirector::HeadPartsName() {
    return kHeadParts.Reveal();
}

void SlimeBodyDirector::SetReferences(engine::Renderer* meshRenderer, engine::SpringBone* springBones,
                                      engine::Transform* spineA, engine::Transform* tail,
                                      engine::Transform* head, engine::Transform* headParts) {
    _meshRenderer = meshRenderer;
    _springBones = springBones;
    _spineATransform = spineA;
    _tailTransform = tail;
    _headTransform = head;
    _headPartsTransform = headParts;
}

// Finds by type and name what SetReferences would otherwise hand in, so the body's children must
// carry exactly the names above.
void SlimeBodyDirector::Reset() {
    engine::GameObject& self = GetGameObject();
    _meshRenderer = self.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    _springBones = self.GetComponent<engine::SpringBone>();
    const engine::Transform& root = GetTransform();
    _spineATransform = ComponentExtensions::FindChildRecursive(root, SpineName());
    _tailTransform = ComponentExtensions::FindChildRecursive(root, TailName());
    _headTransform = ComponentExtensions::FindChildRecursive(root, HeadName());
    _headPartsTransform = ComponentExtensions::FindChildRecursive(root, HeadPartsName());
}

engine::Vector3 SlimeBodyDirector::CenterLocation() const {
    if (engine::Transform* spine = _spineATransform.Get()) return spine->Position();
    return GetTransform().Position();
}

float SlimeBodyDirector::BoundsY() const {
    // This is the height of the top edge of the mesh, not its size; without a renderer the
    // object's own height stands in.
    if (engine::Renderer* renderer = _meshRenderer.Get()) return renderer->GetBounds().Max().y;
    return GetTransform().Position().y;
}

void SlimeBodyDirector::SetColorMaterial(engine::Material* material) {
    engine::Renderer* renderer = _meshRenderer.Get();
    if (renderer == nullptr) return;
    std::vector<engine::Material*> materials = renderer->SharedMaterials();
    const std::string marker = ColorMaterialMarker();
    for (engine::Material*& slot : materials) {
        // Only the first slot whose material name contains the marker is replaced, so eyes or
        // other extra materials keep their place. The new material needs the marker in its name
        // too if a later call is to find this slot again.
        if (slot != nullptr && slot->Name().find(marker) != std::string::npos) {
            slot = material;
            renderer->SharedMaterials() = materials;
            return;
        }
    }
    // No slot is marked, so the whole list gives way to this one material.
    renderer->SharedMaterials() = {material};
}

void SlimeBodyDirector::PauseSpringBones() {
    engine::SpringBone* bones = _springBones.Get();
    if (bones == nullptr) return;
    // Only the first of several nested pauses switches the bones off; each pause needs its own
    // resume.
    if (_pauseCount++ == 0) bones->SetEnabled(false);
}

void SlimeBodyDirector::ResumeSpringBones() {
    engine::SpringBone* bones = _springBones.Get();
    if (bones == nullptr) return;
    // With two pauses open the first resume leaves a count of 1 and stops here. The reset below
    // also brings a resume without a pause back from -1 to 0.
    if (--_pauseCount > 0) return;
    _pauseCount = 0;
    // The bones take the present pose as their start before they run again; otherwise they would
    // swing from the pose they had when paused.
    bones->ReinitializeFromCurrentPose();
    bones->SetEnabled(true);
}

void SlimeCameraParam::SetReferences(engine::VirtualCamera* camera, engine::Transform* aim,
                                     engine::Transform* view) {
    _vcCamera = camera;
    _aimTransform = aim;
    _viewTransform = view;
}

void SlimeCameraParam::ApplySettings(SlimeCameraSettings settings) {
    _defaultDistance = settings.Distance;
    _defaultAngleY = settings.AngleY;
    engine::Vector3 direction = engine::Vector3::Zero();
    // The direction runs from the camera to the aim as they stand now, so both must be in their
    // starting places. If one is missing or they coincide it stays zero, and the follow target is
    // then the aim itself.
    if (_aimTransform && _viewTransform) {
        const engine::Vector3 offset = _aimTransform->Position() - _viewTransform->Position();
        if (offset.Magnitude() > kMinDirection) direction = offset.Normalized();
    }
    _camDirection = engine::Quaternion::AngleAxis(_defaultAngleY, engine::Vector3::Up()) * direction;
    if (engine::VirtualCamera* camera = _vcCamera.Get()) camera->SetFieldOfView(settings.FieldOfView);
    _isInitialized = true;
}

engine::Vector3 SlimeCameraParam::FollowTarget() const {
    if (!_aimTransform) return engine::Vector3::Zero();
    // Steps back from the aim against the view direction. With the aim at (0, 0.5, 0), the camera
    // at (0, 7, -7), no turn, no zoom, a ratio of 1 and a distance of 10, the target is about (0,
    // 7.3, -7.3).
    return _aimTransform->Position() - _camDirection * (_distanceRatio * (_defaultDistance + _zoomDistance));
}

void SlimeCameraParam::FollowAim() {
    if (!_isInitialized || !_aimTransform || !_viewTransform) return;
    const engine::Vector3 target = FollowTarget();
    // Covers a share of the remaining way each frame: 0.1 of it at 0.02 s. The clamp makes a frame
    // of 0.2 s or longer land on the target instead of overshooting.
    const float t = engine::Mathf::Clamp01(engine::Time::DeltaTime() * kFollowRate);
    _viewTransform->SetPosition(engine::Vector3::Lerp(_viewTransform->Position(), target, t));
}

void SlimeCameraParam::Shake(float amplitude, float duration, engine::CancellationToken token) {
    if (!_perlinNoise) _perlinNoise = _vcCamera.Get();
    engine::VirtualCamera* noise = _perlinNoise.Get();
    if (noise == nullptr) return;
    noise->SetNoiseAmplitudeGain(amplitude);
    // Shakes do not stack: the new amplitude has already replaced the old one, and the running
    // timer just gets the new duration.
    if (_shakeTimer) {
        _shakeTimer->SetRemainingTime(duration);
        return;
    }
    // The token is the owner's destroy token: a cancelled timer calls nothing, so the
    // callback never reaches a record whose owner is gone.
    _shakeTimer = ProgressTimer::Start(
        duration, token,
        [this] {
            // The callback holds this record's address, so the record must not be moved while a
            // shake runs. Dropping the timer lets the next shake start a fresh one.
            if (engine::VirtualCamera* camera = _perlinNoise.Get()) camera->SetNoiseAmplitudeGain(0);
            _shakeTimer.reset();
        },
        false);
}

// FollowTarget reads the aim afresh, so the camera eases over to the new spot while its direction
// stays as set.
void SlimeCameraParam::SetAimLocalPosition(engine::Vector3 position) {
    if (engine::Transform* aim = _aimTransform.Get()) aim->SetLocalPosition(position);
}

// Switches only the camera; FollowAim does not look at this and can go on moving the view
// transform.
void SlimeCameraParam::SetEnabled(bool enabled) {
    if (engine::VirtualCamera* camera = _vcCamera.Get()) camera->SetEnabled(enabled);
}

} // namespace game
