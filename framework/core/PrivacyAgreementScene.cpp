// The privacy-agreement scene: a message and two buttons on a canvas, one recording the
// agreement and one closing the scene.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/BaseUISetting.h"
#include "framework/core/BootScenes.h"
#include "framework/core/UserAgreementController.h"

#include <string>

namespace framework {

namespace {

// Both anchors are set to the same point, so the size delta is the element's real size whatever
// the parent measures. The point is a fraction of the parent: {0.5, 0.35} in a 900 by 700 panel
// lies 450 across and 245 up.
engine::GameObject* Placed(engine::Transform& parent, const std::string& name, engine::Vector2 at,
                           engine::Vector2 size) {
    auto* object = engine::CreateUIObject(name, &parent);
    auto& rect = engine::RectTransformOf(*object);
    rect.SetAnchorMin(at);
    rect.SetAnchorMax(at);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, 0});
    return object;
}

engine::Text* Label(engine::Transform& parent, const std::string& text, engine::Vector2 at,
                    engine::Vector2 size, int fontSize) {
    auto* label = Placed(parent, "Label", at, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(engine::Color(0.1f, 0.1f, 0.12f, 1));
    return label;
}

// The image is the button's background, and the label is a child centred on it, with 10 units to
// spare at either side and 5 above and below. The click handler is left to the caller.
engine::Button* MakeButton(engine::Transform& parent, const std::string& name, const std::string& text,
                           engine::Vector2 at) {
    auto* object = Placed(parent, name, at, {360, 110});
    object->AddComponent<engine::Image>()->SetColor(engine::Color(0.85f, 0.9f, 0.95f, 1));
    auto* button = object->AddComponent<engine::Button>();
    Label(object->GetTransform(), text, {0.5f, 0.5f}, {340, 100}, 40);
    return button;
}

} // namespace

void RegisterPrivacyAgreementScene() {
    // Registration stores a builder and creates no objects yet, so it must come before the scene
    // is opened. The lambda captures nothing and can build the scene more than once.
    engine::SceneRegistry::Register(std::string(BootSceneNames::PrivacyAgreement), [](engine::Scene&) {
        auto* canvasObject = engine::CreateUIObject("PrivacyCanvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<BaseUISetting>();
        auto* controller = canvasObject->AddComponent<UserAgreementController>();
        auto& canvas = canvasObject->GetTransform();

        // The text and buttons are children of the panel, so their anchors are fractions of its
        // size, not of the screen's. With centred pivots the buttons span heights 190 to 300 and
        // 50 to 160, which leaves a gap of 30; a taller button or closer anchors would use it up.
        auto* panel = Placed(canvas, "Panel", {0.5f, 0.5f}, {900, 700});
        panel->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 1));
        auto& panelRoot = panel->GetTransform();
        Label(panelRoot, "Please read and accept the privacy policy.", {0.5f, 0.7f}, {840, 200}, 40);
        auto* agree = MakeButton(panelRoot, "AgreeButton", "Agree", {0.5f, 0.35f});
        auto* close = MakeButton(panelRoot, "CloseButton", "Close", {0.5f, 0.15f});

        // The handlers keep a Ref and look the controller up at click time. A click that comes
        // after the controller is gone then does nothing, where a captured raw pointer would
        // dangle.
        engine::Ref<UserAgreementController> target(controller);
        agree->OnClick.Add(*controller, [target] {
            if (auto* c = target.Get()) c->PrivacyPolicyAgree();
        });
        close->OnClick.Add(*controller, [target] {
            if (auto* c = target.Get()) c->RemoveSelfScene();
        });
    });
}

} // namespace framework
