#include "game/services/NoNetworkConnectionView.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "game/base/GameClock.h"
#include "game/base/HiddenText.h"
#include "game/services/AdManager.h"
#include "game/services/AdServices.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/LocalizedText.h"

namespace game {

namespace {

constexpr auto kTitleKey = Hide("NoNetworkTitle");
constexpr auto kMessageKey = Hide("NoNetworkMessage");
constexpr auto kLost = Hide("network lost: play paused behind the no-network dialog");
constexpr auto kBack = Hide("network back: the no-network dialog is hidden");

} // namespace

void NoNetworkConnectionView::SetTexts(engine::Text* title, engine::Text* message) {
    _title = title;
    _message = message;
}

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
    checker.Check(ConnectionCheckReason::Boot);
    RunTask(PollConnectionAsync(ct));
}

engine::Task<> NoNetworkConnectionView::PollConnectionAsync(engine::CancellationToken ct) {
    while (true) {
        engine::Task<> wait = engine::Delay(CheckIntervalSeconds, ct);
        co_await wait;
        NetworkConnectionChecker::Instance().Check(ConnectionCheckReason::ConnectionCheck);
    }
}

void NoNetworkConnectionView::HandleCheckResult(ConnectionCheckReason, ConnectionCheckResult result) {
    if (!_root) return;
    const bool wasConnected = _isConnected;
    _isConnected = result == ConnectionCheckResult::Success;
    if (!_isConnected) {
        if (engine::Text* title = _title.Get()) title->SetText(LocalizedText::GetByKey(kTitleKey.Reveal()));
        if (engine::Text* message = _message.Get())
            message->SetText(LocalizedText::GetByKey(kMessageKey.Reveal()));
    }
    _root->SetActive(!_isConnected);
    if (_isConnected == wasConnected) return;
    GameClock::SetPause(!_isConnected);
    _holdsPause = !_isConnected;
    engine::Debug::Log(_isConnected ? kBack.Reveal() : kLost.Reveal(), this);
    // A load that failed while offline is not asked for again by the ads service itself.
    if (_isConnected)
        if (AdManager* ads = AdServices::GetAdManager()) ads->OnNetworkReturn();
}

void NoNetworkConnectionView::Update() {
    // A play scene starts with no pause left over; the dialog's pause is no leftover, and play
    // must not go on behind it.
    if (_holdsPause && !GameClock::IsPaused()) GameClock::SetPause(true);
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
