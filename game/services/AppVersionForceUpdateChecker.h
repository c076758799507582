#pragma once
// Decides at start-up whether the running build is older than the lowest version remote
// configuration still accepts, and if so opens the blocking update dialog, whose button
// opens the app's store page. Versions compare by their packed number, so a required
// version that is missing, too short or malformed never forces an update.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/save/AppVersion.h"

#include <optional>
#include <string>

namespace game {

class AppVersionForceUpdateView;

class AppVersionForceUpdateChecker final : public engine::Behaviour {
public:
    void SetView(AppVersionForceUpdateView* view) { _view = view; }

    // True when the dialog was opened (the update is forced). Throws NullReferenceError
    // without a view.
    bool Check(std::string required);

    // The running build's version; the application's own unless set (tests, tools).
    void SetRunningVersion(std::optional<std::string> version) { _runningVersion = std::move(version); }
    // The store identifier the button opens; the application's own unless set.
    void SetAppId(std::optional<std::string> appId) { _appId = std::move(appId); }

    const AppVersion& CurrentVersion() const { return _current; }
    const AppVersion& RequiredVersion() const { return _required; }

private:
    void OpenStorePage() const;

    engine::Ref<AppVersionForceUpdateView> _view;
    AppVersion _current;
    AppVersion _required;
    std::optional<std::string> _runningVersion;
    std::optional<std::string> _appId;
};

} // namespace game
