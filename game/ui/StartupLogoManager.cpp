/*
 * Shows and hides the logo canvas, writes the version line and passes the forced-update question
 * on to a checker. The template supplies the parts through SetFields, which has to come before
 * Initialize, or there would be no canvas to hide and no text to fill. A part that is absent turns
 * its call into a no-op or a false result.
 */
#include "game/ui/StartupLogoManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/services/AppVersionForceUpdateChecker.h"
#include "game/services/AppVersionForceUpdateView.h"

namespace game {

namespace {
constexpr auto kVersionPrefix = game::Hide("Ver. ");
}

void StartupLogoManager::SetFields(engine::GameObject* canvasObject, AppVersionForceUpdateChecker* checker,
                                   engine::Text* appVersionText) {
    _canvasObject = canvasObject;
    _appVersionForceUpdateChecker = checker;
    _appVersionText = appVersionText;
}

std::vector<framework::ManagerType> StartupLogoManager::GetInstanceTypes() {
    return {framework::ManagerType::Of<StartupLogoManager>(this)};
}

void StartupLogoManager::Initialize(framework::Context&) {
    // The canvas stays hidden after initialization until Show is called.
    Hide();
    if (engine::Text* text = _appVersionText.Get())
        text->SetText(kVersionPrefix.Reveal() + engine::Application::Version());
}

void StartupLogoManager::Show() {
    if (engine::GameObject* canvas = _canvasObject.Get()) canvas->SetActive(true);
}

void StartupLogoManager::Hide() {
    if (engine::GameObject* canvas = _canvasObject.Get()) canvas->SetActive(false);
}

bool StartupLogoManager::CheckForceUpdate(std::string requiredVersion) {
    AppVersionForceUpdateChecker* checker = _appVersionForceUpdateChecker.Get();
    // False therefore covers both "no update needed" and "nothing to ask".
    if (checker == nullptr) return false;
    return checker->Check(std::move(requiredVersion));
}

bool StartupLogoManager::IsShown() const {
    const engine::GameObject* canvas = _canvasObject.Get();
    return canvas != nullptr && canvas->ActiveSelf();
}

} // namespace game
