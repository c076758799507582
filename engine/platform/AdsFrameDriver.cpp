/*
 * Hooks into the engine's UpdateContinuations phase and ticks its live targets in the order they
 * were added, then drops the expired ones. An exception from one target is logged and the others
 * still run.
 */
#include "engine/platform/AdsFrameDriver.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <atomic>

namespace engine::platform {

namespace {
// Shared by all drivers in the process, so each gets a different serial.
std::atomic<uint64_t> g_nextSerial{1};
}

AdsFrameDriver::AdsFrameDriver(Engine& engine) : _serial(g_nextSerial++) {
    engine.AddPhaseCallback(LoopPhase::UpdateContinuations, [this] { Tick(); });
}

AdsFrameDriver& AdsFrameDriver::Get() {
    return Engine::Get().Module<AdsFrameDriver>();
}

void AdsFrameDriver::Add(std::weak_ptr<AdsFrameTarget> target) {
    _targets.push_back(std::move(target));
}

void AdsFrameDriver::Tick() {
    // Targets added during the walk get their first turn next frame.
    const std::size_t n = _targets.size();
    // Indexed because Add during a tick may reallocate the vector.
    for (std::size_t i = 0; i < n; ++i) {
        auto target = _targets[i].lock(); // held: a callback may destroy the service
        if (!target) continue;
        try {
            target->Tick();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    std::erase_if(_targets, [](const std::weak_ptr<AdsFrameTarget>& t) { return t.expired(); });
}

} // namespace engine::platform
