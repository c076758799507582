/*
 * Copies the live virtual camera's pose and lens onto each enabled brain's object in the
 * PostLateUpdate phase. Enabling a brain lists it in the module, and disabling or destroying it
 * takes it out; its back pointer tells whether it is listed. Brain and module may be destroyed in
 * either order, because each clears what the other holds.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

CameraBrain::~CameraBrain() {
    if (_module != nullptr) _module->Unregister(*this);
}

void CameraBrain::OnEnable() {
    Engine::Get().Module<CameraBrainModule>().Register(*this);
}

void CameraBrain::OnDisable() {
    if (_module != nullptr) _module->Unregister(*this);
}

void CameraBrain::ManualUpdate() {
    VirtualCamera* live = VirtualCamera::Live();
    // Set before the null check, so ActiveVirtualCamera turns null when no virtual camera is live.
    _active = live;
    if (live == nullptr) return;
    Transform& t = GetTransform();
    const Quaternion rotation = live->DesiredRotation();
    const Vector2 noise = live->NoiseOffset(Time::FrameCount());
    // Rotating the noise makes the shake run along the camera's own right and up axes, whichever
    // way it faces.
    const Vector3 shake = rotation * Vector3(noise.x, noise.y, 0);
    t.SetPositionAndRotation(live->DesiredPosition() + shake, rotation);
    if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
        if (camera->Orthographic()) {
            camera->SetOrthographicSize(live->OrthographicSize());
        } else {
            camera->SetFieldOfView(live->FieldOfView());
        }
    }
}

CameraBrainModule::CameraBrainModule(Engine& engine) {
    engine.AddPhaseCallback(LoopPhase::PostLateUpdate, [this] { UpdateBrains(); });
}

CameraBrainModule::~CameraBrainModule() {
    // A brain that outlives the module would otherwise call Unregister on a destroyed object.
    for (CameraBrain* b : _brains)
        b->_module = nullptr;
}

void CameraBrainModule::Register(CameraBrain& brain) {
    if (brain._module == this) return;
    brain._module = this;
    _brains.push_back(&brain);
}

void CameraBrainModule::Unregister(CameraBrain& brain) {
    if (brain._module != this) return;
    brain._module = nullptr;
    std::erase(_brains, &brain);
}

void CameraBrainModule::UpdateBrains() {
    // Index loop: a brain's update touches only transforms, but stay safe if one disables itself.
    for (std::size_t i = 0; i < _brains.size(); ++i) {
        CameraBrain* b = _brains[i];
        Lifecycle::Guarded(*b, [b] { b->ManualUpdate(); });
    }
}

} // namespace engine
