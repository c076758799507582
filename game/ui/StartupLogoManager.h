#pragma once
// The start-up logo: a full-screen canvas showing the game's name and version, kept up while
// the game moves from the logo scene into its first play scene, and the forced-update check
// the application manager asks once near the end of its start-up. A manager of the context;
// its template is registered by RegisterStartupLogoManager.

#include "engine/core/Ref.h"
#include "framework/core/ManagerBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

class AppVersionForceUpdateChecker;

class StartupLogoManager final : public framework::ManagerBase {
public:
    static constexpr std::string_view TemplateAddress = "StartupLogoManager";

    // Each may be none.
    void SetFields(engine::GameObject* canvasObject, AppVersionForceUpdateChecker* checker,
                   engine::Text* appVersionText);

    std::vector<framework::ManagerType> GetInstanceTypes() override;
    // Hides the canvas and writes the version line.
    void Initialize(framework::Context& context) override;

    void Show();
    void Hide();
    // True when the running version is older than required and the update dialog is open;
    // false without a checker.
    bool CheckForceUpdate(std::string requiredVersion);

    bool IsShown() const;

private:
    engine::Ref<engine::GameObject> _canvasObject;
    engine::Ref<AppVersionForceUpdateChecker> _appVersionForceUpdateChecker;
    engine::Ref<engine::Text> _appVersionText;
};

// The template: the logo canvas, the version line and the update dialog with its checker.
void RegisterStartupLogoManager();

} // namespace game
