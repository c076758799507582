#pragma once
// Engine-internal: gives the local ads services their per-frame turn, in the
// update-phase continuations of the engine that made the driver. Targets are held
// weakly, so a service may die before or after the engine.

#include "engine/core/Engine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::platform {

class AdsFrameTarget {
public:
    virtual ~AdsFrameTarget() = default;
    virtual void Tick() = 0;
};

class AdsFrameDriver final : public EngineModule {
public:
    explicit AdsFrameDriver(Engine& engine);
    // The driver of the running engine (InvalidOperationError when none runs).
    static AdsFrameDriver& Get();

    // Ticks the target once a frame from this frame's update phase on (when it has not
    // passed yet), until the target is gone. Adding it twice ticks it twice.
    void Add(std::weak_ptr<AdsFrameTarget> target);
    // Never reused, so a service can tell a new engine from the one it registered with.
    uint64_t Serial() const { return _serial; }

private:
    void Tick();

    uint64_t _serial;
    std::vector<std::weak_ptr<AdsFrameTarget>> _targets;
};

} // namespace engine::platform
