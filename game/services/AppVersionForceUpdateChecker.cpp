/*
 * Parses the running and the required version, keeps both for later reading, and compares their
 * packed numbers; a lower running number opens the view.
 */
#include "game/services/AppVersionForceUpdateChecker.h"

#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/platform/Platform.h"
#include "game/services/AppVersionForceUpdateView.h"

namespace game {

bool AppVersionForceUpdateChecker::Check(std::string required) {
    AppVersionForceUpdateView& view = engine::Deref(_view.Get(), "AppVersionForceUpdateChecker._view");
    // Each press opens the store page again; the dialog itself never closes.
    view.OnUpdate().Add(*this, [this] { OpenStorePage(); });
    _current = AppVersion(_runningVersion.value_or(engine::Application::Version()));
    _required = AppVersion(required);
    // Equal versions pass: with 1.2.0 on both sides the packed numbers match, so this returns
    // false and the dialog stays hidden.
    if (_current.Packed() >= _required.Packed()) return false;
    view.Open();
    return true;
}

void AppVersionForceUpdateChecker::OpenStorePage() const {
    engine::platform::Platform::Urls().OpenStorePage(_appId.value_or(engine::Application::Identifier()));
}

} // namespace game
