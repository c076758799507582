// The start-up logo manager: the canvas hidden at initialisation and shown or hidden on
// request, the version line, and the forced-update check with and without a checker.

#include "game/ui/StartupLogoManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Context.h"
#include "game/services/AppVersionForceUpdateChecker.h"
#include "game/services/AppVersionForceUpdateView.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using game::StartupLogoManager;

// The constructor only creates the manager and, under it, the canvas object. Nothing is wired yet,
// so a test that needs the canvas, the checker or the version text passes them through SetFields
// before it calls Initialize or the update check, with null for the parts it leaves out.
class StartupLogoManagerTest : public testing_support::EngineFixture {
protected:
    StartupLogoManagerTest() {
        manager = engine::GameObject::Create("StartupLogoManager")->AddComponent<StartupLogoManager>();
        canvas = engine::CreateUIObject("LogoCanvas", &manager->GetTransform());
    }
    // Initialize takes the context but does not read it.
    void Initialize() {
        auto* contextObject = engine::GameObject::Create("Context");
        // Switched off before the Context component is added, so that component is never attached
        // to an active object. The test needs it only as a reference to hand over.
        contextObject->SetActive(false);
        manager->Initialize(*contextObject->AddComponent<framework::Context>());
    }
    // Button, view and checker share one dialog object, so the view's own game object is the
    // dialog whose active state the update test reads. The running version is set by hand, which
    // keeps the comparison independent of the application's real version.
    game::AppVersionForceUpdateChecker* MakeChecker(const std::string& running) {
        auto* dialog = engine::CreateUIObject("Dialog");
        auto* button = dialog->AddComponent<engine::Button>();
        auto* view = dialog->AddComponent<game::AppVersionForceUpdateView>();
        view->SetFields(button, nullptr, nullptr);
        auto* checker = dialog->AddComponent<game::AppVersionForceUpdateChecker>();
        checker->SetView(view);
        checker->SetRunningVersion(running);
        return checker;
    }

    StartupLogoManager* manager = nullptr;
    engine::GameObject* canvas = nullptr;
};

TEST_F(StartupLogoManagerTest, InitializeHidesTheCanvasAndWritesTheVersion) {
    auto* version = engine::CreateUIObject("Version", &canvas->GetTransform())->AddComponent<engine::Text>();
    manager->SetFields(canvas, nullptr, version);
    Initialize();
    EXPECT_FALSE(manager->IsShown());
    EXPECT_EQ(version->GetText(), "Ver. " + engine::Application::Version());
}

TEST_F(StartupLogoManagerTest, WithoutAVersionTextInitializeStillHidesTheCanvas) {
    manager->SetFields(canvas, nullptr, nullptr);
    Initialize();
    EXPECT_FALSE(canvas->ActiveSelf());
}

TEST_F(StartupLogoManagerTest, ShowAndHideAnyNumberOfTimesAndNothingWithoutACanvas) {
    manager->SetFields(canvas, nullptr, nullptr);
    Initialize();
    // Hiding a canvas that Initialize has already hidden must change nothing. Below, two Show
    // calls are undone by a single Hide, so requests are not counted.
    manager->Hide();
    EXPECT_FALSE(manager->IsShown());
    manager->Show();
    manager->Show();
    EXPECT_TRUE(manager->IsShown());
    manager->Hide();
    EXPECT_FALSE(manager->IsShown());
    manager->SetFields(nullptr, nullptr, nullptr);
    manager->Show();
    EXPECT_FALSE(manager->IsShown());
}

TEST_F(StartupLogoManagerTest, TheForcedUpdateCheck) {
    manager->SetFields(canvas, nullptr, nullptr);
    EXPECT_FALSE(manager->CheckForceUpdate("99.0.0")); // no checker: the start-up goes on
    manager->SetFields(canvas, MakeChecker("1.4.2"), nullptr);
    EXPECT_FALSE(manager->CheckForceUpdate("1.4.2"));
    EXPECT_FALSE(manager->CheckForceUpdate(""));
    // Against the running 1.4.2, an equal or empty required version lets the start-up go on, and
    // 1.4.3 is the first to stop it. It comes last because it also opens the dialog looked up
    // next.
    EXPECT_TRUE(manager->CheckForceUpdate("1.4.3"));
    auto* view = engine::Object::FindFirstObjectByType<game::AppVersionForceUpdateView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
}

} // namespace

namespace {

TEST_F(StartupLogoManagerTest, FiledUnderItsOwnTypeOnly) {
    const std::vector<framework::ManagerType> types = manager->GetInstanceTypes();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].Type, std::type_index(typeid(StartupLogoManager)));
    // Compared as an untyped address, so the entry must hold the pointer of the manager type
    // itself.
    EXPECT_EQ(types[0].Instance, static_cast<void*>(manager));
}

} // namespace
