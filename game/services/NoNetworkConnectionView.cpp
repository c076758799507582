/*
 * Shows or hides the offline dialog and holds one game clock pause to match the latest check
 * result. Start launches a coroutine that waits for the application services, subscribes to the
 * shared checker, runs the boot check and then starts the polling loop. Results come back through
 * HandleCheckResult, whichever caller asked for the check.
 */
#include "game/services/NoNetworkConnectionView.h"

#include "engine/async/Waits.h"
#include "engine/core/Errors.h"
#include "game/base/GameClock.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"

namespace game {

void NoNetworkConnectionView::Start() {
    RunTask(StartupAsync(GetCancellationTokenOnDestroy()));
}

engine::Task<> NoNetworkConnectionView::StartupAsync(engine::CancellationToken ct) {
    engine::Deref(_root.Get(), "NoNetworkConnectionView._root").SetActive(false);
    engine::Task<> started = engine::WaitUntil([] { return AppServices::IsInitialized(); }, ct);
    co_await started;
    const GameRemoteConfig& config =
        engine::Deref(AppServices::RemoteConfig(), "ApplicationManager.RemoteConfig");
    if (!config.NetworkCheckEnabled()) co_return;
    NetworkConnectionChecker& checker = NetworkConnectionChecker::Instance();
    _listener =
        checker.OnCheckResult.Add(*this, [this](ConnectionCheckReason reason, ConnectionCheckResult result) {
            HandleCheckResult(reason, result);
        });
    // Needs the listener above in place: Check informs the listeners before it returns, so the
    // boot result would otherwise miss this view.
    checker.Check(ConnectionCheckReason::Boot);
    RunTask(PollConnectionAsync(ct));
}

engine::Task<> NoNetworkConnectionView::PollConnectionAsync(engine::CancellationToken ct) {
    while (true) {
        // The wait comes first because StartupAsync has just made the boot check; its token is
        // what ends the loop.
        engine::Task<> wait = engine::Delay(CheckIntervalSeconds, ct);
        co_await wait;
        NetworkConnectionChecker::Instance().Check(ConnectionCheckReason::ConnectionCheck);
    }
}

// The dialog follows each result, but the pause follows only changes. From the initial connected
// state, fail, fail, success sets the pause once and releases it once; a first success leaves the
// clock alone.
void NoNetworkConnectionView::HandleCheckResult(ConnectionCheckReason, ConnectionCheckResult result) {
    if (!_root) return;
    const bool wasConnected = _isConnected;
    _isConnected = result == ConnectionCheckResult::Success;
    _root->SetActive(!_isConnected);
    if (_isConnected == wasConnected) return;
    GameClock::SetPause(!_isConnected);
    _holdsPause = !_isConnected;
}

void NoNetworkConnectionView::OnApplicationPause(bool paused) {
    if (!paused) NetworkConnectionChecker::Instance().Check(ConnectionCheckReason::Resume);
}

void NoNetworkConnectionView::OnDestroy() {
    const GameRemoteConfig* config = AppServices::RemoteConfig();
    if (config != nullptr && config->NetworkCheckEnabled()) _listener.Dispose();
    // A view that goes while offline (a scene change) gives its pause back.
    if (_holdsPause) {
        _holdsPause = false;
        GameClock::SetPause(false);
    }
}

} // namespace game
