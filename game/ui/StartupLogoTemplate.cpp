// The start-up logo manager's template: the logo canvas (the game's name on the slime green,
// the version line at the foot) and, on a canvas of its own above it, the forced-update
// dialog with its checker.

#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/services/AppVersionForceUpdateChecker.h"
#include "game/services/AppVersionForceUpdateView.h"
#include "game/ui/StartupLogoManager.h"

#include <string>

namespace game {

namespace {

using namespace engine;

// Above the fade overlay (100), so the logo shows while the first scene builds behind it.
constexpr int kLogoSortingOrder = 110;
// Higher than the logo, so the update dialog appears in front of it even while the logo is still
// up.
constexpr int kUpdateSortingOrder = 120;
constexpr auto kTitle = game::Hide("Slime Cleaner");

// Makes a separately sorted canvas under the given parent. The sorting override makes the given
// order count by itself, which is what lets the logo and the dialog be layered apart although they
// share one root.
GameObject* ScreenCanvas(const char* name, Transform* parent, int sortingOrder) {
    auto* object = CreateUIObject(name, parent);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<CanvasScaler>();
    return object;
}

// Makes an empty, centred, bold white text whose pivot is its middle, so the position gives the
// text's centre relative to the anchor. It is no raycast target, so the caption lying over the
// update button does not catch the button's taps.
Text* Label(GameObject& parent, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
            int fontSize) {
    auto* object = CreateUIObject(name, &parent.GetTransform());
    PlaceAtAnchor(*object, anchor, Vector2(0.5f, 0.5f), position, size);
    auto* text = object->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(FontStyle::Bold);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::White());
    text->SetRaycastTarget(false);
    return text;
}

GameObject* BuildStartupLogoManager(Transform* parent) {
    auto* root = GameObject::Create(std::string(StartupLogoManager::TemplateAddress), parent);
    auto* manager = root->AddComponent<StartupLogoManager>();

    auto* logo = ScreenCanvas("LogoCanvas", &root->GetTransform(), kLogoSortingOrder);
    auto* background = CreateUIObject("Background", &logo->GetTransform());
    FillParent(*background);
    background->AddComponent<Image>()->SetColor(Color(0.30f, 0.78f, 0.52f, 1));
    Label(*logo, "Title", Vector2(0.5f, 0.5f), Vector2(0, 80), Vector2(1000, 200), 110)
        ->SetText(kTitle.Reveal());
    // Left empty here; the manager writes the version into it in Initialize. It is anchored to the
    // bottom edge, with its centre 120 units up, so it stays at the foot on taller screens.
    Text* version = Label(*logo, "Version", Vector2(0.5f, 0), Vector2(0, 120), Vector2(800, 80), 40);

    auto* update = ScreenCanvas("UpdateCanvas", &root->GetTransform(), kUpdateSortingOrder);
    auto* dialog = CreateUIObject("ForceUpdateDialog", &update->GetTransform());
    FillParent(*dialog);
    dialog->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.75f));
    auto* panel = CreateUIObject("Panel", &dialog->GetTransform());
    PlaceAtAnchor(*panel, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(880, 560));
    panel->AddComponent<Image>()->SetColor(Color(0.16f, 0.18f, 0.24f, 1));
    Text* title = Label(*panel, "Title", Vector2(0.5f, 1), Vector2(0, -150), Vector2(800, 200), 52);
    auto* buttonObject = CreateUIObject("UpdateButton", &panel->GetTransform());
    PlaceAtAnchor(*buttonObject, Vector2(0.5f, 0), Vector2(0.5f, 0.5f), Vector2(0, 130), Vector2(480, 130));
    auto* buttonImage = buttonObject->AddComponent<Image>();
    buttonImage->SetColor(Color(0.2f, 0.45f, 0.85f, 1));
    auto* button = buttonObject->AddComponent<Button>();
    button->SetTargetGraphic(buttonImage);
    Text* caption =
        Label(*buttonObject, "Caption", Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(460, 120), 48);
    auto* view = dialog->AddComponent<AppVersionForceUpdateView>();
    view->SetFields(button, title, caption);
    // The checker sits on the canvas object and the view on the dialog below it, so the dialog can
    // be switched on and off without deactivating the checker.
    auto* checker = update->AddComponent<AppVersionForceUpdateChecker>();
    checker->SetView(view);

    // Only the logo canvas is handed over as the one to show and hide; the update canvas is its
    // sibling, so hiding the logo leaves an open update dialog on screen.
    manager->SetFields(logo, checker, version);
    return root;
}

} // namespace

void RegisterStartupLogoManager() {
    // Passes the builder itself and builds nothing yet. It has to run before the manager is
    // requested by its address, which also serves as the root object's name.
    AssetRegistry::RegisterPrefab(std::string(StartupLogoManager::TemplateAddress), BuildStartupLogoManager);
}

} // namespace game
