#pragma once
// Puts the camera on its object where the live virtual camera says, every frame after
// LateUpdate: position (plus the noise of the frame), rotation and lens (field of view,
// or orthographic size for an orthographic camera). Switching the live virtual camera
// cuts at once; there is no blending. With no enabled virtual camera the camera stays
// where it is.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/VirtualCamera.h"

#include <vector>

namespace engine {

class Camera;

class CameraBrain final : public Behaviour {
public:
    ~CameraBrain() override;

    // The virtual camera applied in the last update, or null.
    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    // Applies the live virtual camera now (the brain module calls this once per frame).
    void ManualUpdate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrainModule;
    Ref<VirtualCamera> _active;
    class CameraBrainModule* _module = nullptr;
};

class CameraBrainModule final : public EngineModule {
public:
    explicit CameraBrainModule(Engine& engine);
    ~CameraBrainModule() override;
    CameraBrainModule(const CameraBrainModule&) = delete;
    CameraBrainModule& operator=(const CameraBrainModule&) = delete;

    void Register(CameraBrain& brain);
    void Unregister(CameraBrain& brain);
    void UpdateBrains();

private:
    std::vector<CameraBrain*> _brains; // enabled brains; each unregisters itself
};

} // namespace engine
