/*
 * Builds the force-update dialog and its checker as live objects, then compares the dialog's
 * active flag, its label texts and the URLs recorded by the local opener. The checker is given its
 * view, running version and app id first; Check then takes a required version, returns whether the
 * update is forced and opens the dialog in that case.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/AppVersionForceUpdateChecker.h"
#include "game/services/AppVersionForceUpdateView.h"
#include "game/services/LocalizedText.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

using namespace game;

namespace {

engine::GameObject* UiObject(const char* name, engine::Transform* parent) {
    return engine::GameObject::CreateWithTransform(name, parent, std::make_unique<engine::RectTransform>());
}

// The start-up screen's dialog: a button with a caption, a title, and the checker.
class ForceUpdateTest : public services_test::ServicesFixture {
protected:
    ForceUpdateTest() {
        StringTables::LoadFromAssets();
        dialog = UiObject("ForceUpdate", nullptr);
        button = UiObject("Button", &dialog->GetTransform())->AddComponent<engine::Button>();
        caption = UiObject("Caption", &button->GetTransform())->AddComponent<engine::Text>();
        title = UiObject("Title", &dialog->GetTransform())->AddComponent<engine::Text>();
        view = dialog->AddComponent<AppVersionForceUpdateView>();
        // Title comes before caption here, the reverse of the field order below. Both are
        // engine::Text pointers, so a swap would compile and only the label checks would show it.
        view->SetFields(button, title, caption);
        checker = engine::GameObject::Create("Checker")->AddComponent<AppVersionForceUpdateChecker>();
        checker->SetView(view);
        checker->SetRunningVersion("1.4.2");
        checker->SetAppId("dev.slime.cleaner");
    }
    // The cast is unchecked, so it holds only while the platform in use supplies the local opener,
    // whose Opened list the button test reads.
    auto& Urls() {
        return static_cast<engine::platform::LocalUrlOpener&>(engine::platform::Platform::Urls());
    }

    engine::GameObject* dialog = nullptr;
    engine::Button* button = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* title = nullptr;
    AppVersionForceUpdateView* view = nullptr;
    AppVersionForceUpdateChecker* checker = nullptr;
};

TEST_F(ForceUpdateTest, TheDialogIsHiddenUntilOpened) {
    EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(ForceUpdateTest, ARemoteRequiredVersionAboveTheRunningOneBlocksWithTheLocalisedDialog) {
    auto source = std::make_shared<services_test::StubRemoteSource>();
    source->strings["force_update_version"] = "1.4.3";
    auto config = RemoteConfig(source);
    EXPECT_TRUE(checker->Check(config->ForceUpdateVersion()));
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(title->GetText(), LocalizedText::Get(TextKey::NewVersionAvailable));
    EXPECT_EQ(caption->GetText(), LocalizedText::Get(TextKey::Update));
    EXPECT_EQ(caption->GetText(), "Update");
    // Every press opens the store page again; the dialog never closes.
    button->Press();
    button->Press();
    EXPECT_EQ(Urls().Opened().size(), 2u);
    EXPECT_EQ(Urls().Opened().front(), engine::platform::StorePageUrl("dev.slime.cleaner"));
    EXPECT_TRUE(dialog->ActiveSelf());
}

TEST_F(ForceUpdateTest, OnlyAnOlderRunningVersionIsStopped) {
    struct Case {
        const char* running;
        const char* required;
        bool forced;
    };
    const Case cases[] = {
        {"1.4.2", "1.4.3", true},    {"1.4.2", "1.4.2", false},
        {"1.4.2", "1.4", false},     {"1.4.2", "", false},
        {"1.4.2", "1.4.x", false},   {"1.4.2", "1.3.9", false},
        {"1.4.2", "2.0.0", true},    {"1.4.2", "1.10.0", true},
        {"1.4", "0.0.1", true}, // a short running version packs to 0
        {"1.4.2", "1.4.2.7", false},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("Checker");
        auto* k = go->AddComponent<AppVersionForceUpdateChecker>();
        k->SetView(view);
        k->SetRunningVersion(c.running);
        // An earlier forced case leaves the shared dialog active; without this reset the second
        // row, which expects false, would fail on the flag set by the first.
        dialog->SetActive(false);
        EXPECT_EQ(k->Check(c.required), c.forced) << c.running << " / " << c.required;
        EXPECT_EQ(dialog->ActiveSelf(), c.forced) << c.running << " / " << c.required;
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0); // "1.4.x" neither throws nor logs
}

TEST_F(ForceUpdateTest, ADialogWithoutLabelsStillOpens) {
    // The title field still points at the label object, but the view no longer does, so its text
    // stays empty while the dialog opens.
    view->SetFields(button, nullptr, nullptr);
    EXPECT_TRUE(checker->Check("9.9.9"));
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(title->GetText(), "");
}

TEST_F(ForceUpdateTest, ACheckerWithoutAViewFailsWithANamedError) {
    // 9.9.9 is above 1.4.2, so Check has a dialog to open and the null view surfaces as an
    // exception.
    checker->SetView(nullptr);
    EXPECT_THROW(checker->Check("9.9.9"), engine::NullReferenceError);
}

} // namespace
