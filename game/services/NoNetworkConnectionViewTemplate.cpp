/*
 * Builds the offline dialog in code and wires it to its view. The tree is a canvas, under it the
 * dimming dialog, and under that the panel with two labels. The view component goes on the canvas
 * and is handed the dialog as the object to switch, so panel and labels appear and vanish with it.
 */
#include "game/services/NoNetworkConnectionViewTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/NoNetworkConnectionView.h"

namespace game {

namespace {

using namespace engine;

// Above the fade overlay (100) and the start-up logo (110), below the forced-update dialog (120).
constexpr int kSortingOrder = 115;

// Centres a bold white label in the parent, with position as the offset from the parent's centre.
// It is no raycast target, which leaves touches to the images behind it.
Text& Label(GameObject& parent, const char* name, Vector2 position, Vector2 size, int fontSize) {
    auto* object = CreateUIObject(name, &parent.GetTransform());
    PlaceAtAnchor(*object, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), position, size);
    auto* text = object->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(FontStyle::Bold);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::White());
    text->SetRaycastTarget(false);
    return *text;
}

} // namespace

NoNetworkConnectionView& BuildNoNetworkConnectionView(Transform& parent) {
    auto* canvasObject = CreateUIObject("NoNetworkCanvas", &parent);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kSortingOrder);
    canvasObject->AddComponent<CanvasScaler>();

    // The dim takes the touches, so nothing behind the dialog can be played.
    auto* dialog = CreateUIObject("NoNetworkDialog", &canvasObject->GetTransform());
    FillParent(*dialog);
    dialog->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.75f));
    auto* panel = CreateUIObject("Panel", &dialog->GetTransform());
    PlaceAtAnchor(*panel, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(880, 520));
    panel->AddComponent<Image>()->SetColor(Color(0.16f, 0.18f, 0.24f, 1));
    // In the 880 by 520 panel the 800 wide labels leave 40 at each side. The title covers 80 to
    // 200 vertically and the message -190 to 70, which keeps 10 between them.
    Text& title = Label(*panel, "Title", Vector2(0, 140), Vector2(800, 120), 60);
    Text& message = Label(*panel, "Message", Vector2(0, -60), Vector2(800, 260), 40);

    auto* view = canvasObject->AddComponent<NoNetworkConnectionView>();
    // Has to be set before the view's Start runs, because StartupAsync dereferences the root at
    // once.
    view->SetRoot(dialog);
    view->SetTexts(&title, &message);
    return *view;
}

} // namespace game
