/*
 * Runs one coroutine that pings the primary host, turns to the fallback when that fails, and
 * records the outcome as a connected flag and two bounded histories. The getters average those
 * histories on request, so they never wait for a probe. The destructor ends the lifetime whose
 * token the loop's waits carry.
 */
#include "framework/core/NetworkManager.h"

#include "engine/async/Waits.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

#include <memory>

namespace framework {

using engine::platform::PingProbe;
using engine::platform::Platform;

NetworkManager::NetworkManager(NetworkManagerSettings settings) : _settings(std::move(settings)) {}

NetworkManager::~NetworkManager() {
    _lifetime.End();
}

void NetworkManager::Initialize() {
    PingLoop().Forget();
}

engine::Task<> NetworkManager::PingLoop() {
    while (!_lifetime.IsEnded()) {
        std::unique_ptr<PingProbe> probe = Platform::Ping().Start(_settings.primaryTarget);
        double startTime = engine::Time::ScaledTime();
        // Answer and time limit are checked once a frame. The limit is measured in scaled time, so
        // it stretches while game time runs slowly.
        while (!probe->IsDone() && engine::Time::ScaledTime() - startTime <= ProbeTimeoutSeconds) {
            engine::Task<> frame = engine::WaitForEndOfFrame(_lifetime.Token());
            co_await frame;
        }
        // A finished probe with a negative time counts as failed, like one that timed out. The
        // start time is taken again so that the fallback gets its own full 4 seconds.
        if (!probe->IsDone() || probe->TimeMs() < 0) {
            probe = Platform::Ping().Start(_settings.fallbackTarget);
            startTime = engine::Time::ScaledTime();
            while (!probe->IsDone() && engine::Time::ScaledTime() - startTime <= ProbeTimeoutSeconds) {
                engine::Task<> frame = engine::WaitForEndOfFrame(_lifetime.Token());
                co_await frame;
            }
        }

        const bool done = probe->IsDone();
        const int timeMs = probe->TimeMs();
        // A failed cycle adds 0 here and nothing to the confirmed history: cycles of 30, failed,
        // 60 give a measured mean of 30 and a confirmed mean of 45.
        Enqueue(_measuredPings, MeasuredCapacity, done && timeMs >= 0 ? static_cast<float>(timeMs) : 0.0f);
        _isNetworkConnected = done && timeMs >= 0;
        if (_isNetworkConnected) Enqueue(_confirmedPings, ConfirmedCapacity, static_cast<float>(timeMs));

        engine::Task<> pause = engine::Delay(CyclePauseSeconds, engine::Time::Scaled(), _lifetime.Token());
        co_await pause;
    }
}

void NetworkManager::Enqueue(std::deque<float>& queue, std::size_t capacity, float value) {
    queue.push_back(value);
    while (queue.size() > capacity)
        queue.pop_front();
}

float NetworkManager::Mean(const std::deque<float>& queue) {
    // Stored times are never negative, so -1 cannot be mistaken for a real mean.
    if (queue.empty()) return -1.0f;
    double sum = 0;
    for (float v : queue)
        sum += v;
    return static_cast<float>(sum / static_cast<double>(queue.size()));
}

float NetworkManager::ConfirmedPing() const {
    return Mean(_confirmedPings);
}

float NetworkManager::MeasuredPing() const {
    return Mean(_measuredPings);
}

} // namespace framework
