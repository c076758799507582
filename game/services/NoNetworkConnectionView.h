#pragma once
// Blocks play while the device is offline: once the game has started it checks the
// connection, again whenever the application resumes and then once a second; a failing
// check shows the dialog and pauses the game clock once, the first success hides it and
// gives that pause back, and asks the ad manager to load again the ad formats left without
// an ad while the device was offline. A remote switch decides whether the view takes part
// at all. Says in the log when the connection goes and comes back.
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Text.h"
#include "game/services/NetworkConnectionChecker.h"

namespace game {

class NoNetworkConnectionView final : public engine::Behaviour {
public:
    static constexpr float CheckIntervalSeconds = 1.0f;

    // The dialog's root, shown while offline; required.
    void SetRoot(engine::GameObject* root) { _root = root; }
    engine::GameObject* Root() const { return _root.Get(); }
    // The dialog's title and message, filled with the localised texts when it shows; optional.
    void SetTexts(engine::Text* title, engine::Text* message);

    void HandleCheckResult(ConnectionCheckReason reason, ConnectionCheckResult result);
    // One check a second, in engine time (it goes on while the game clock is paused),
    // until the token is cancelled.
    static engine::Task<> PollConnectionAsync(engine::CancellationToken ct);

    bool IsConnected() const { return _isConnected; }
    bool IsListening() const { return _listener.IsValid() && !_listener.IsDisposed(); }

    void OnApplicationPause(bool paused) override;

protected:
    void Start() override;
    // Takes its pause again when a scene's start cleared every pause while offline.
    void Update() override;
    void OnDestroy() override;

private:
    engine::Task<> StartupAsync(engine::CancellationToken ct);

    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _message;
    bool _isConnected = true;
    bool _holdsPause = false;
    engine::Subscription _listener;
};

} // namespace game
