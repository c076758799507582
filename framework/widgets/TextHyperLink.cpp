/*
 * Turns a click into the id of the link under the pointer, then passes the id to the listeners or
 * to the platform's URL opener. The position comes from the input state, not from the click event.
 */
#include "framework/widgets/TextHyperLink.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace framework {

void TextHyperLink::OnPointerClick(engine::PointerEventData&) {
    HandleTap();
}

void TextHyperLink::HandleTap() {
    auto& text = engine::Deref(GetGameObject().GetComponent<engine::Text>(), "TextHyperLink: text");
    const engine::Vector2 position = engine::Input::PointerPosition();
    const auto* canvas = GetGameObject().GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas != nullptr ? canvas->EventCamera() : nullptr;
    const int index = text.FindIntersectingLink(position, camera);
    if (index == -1) return;
    // Copied so that the id stays valid if a handler changes the text and its links.
    const std::string id = engine::At(text.Links(), index).Id;
    // A single registered handler is enough to replace the opening of the URL.
    if (OnClick.Count() > 0) {
        OnClick.Invoke(id);
    } else {
        engine::platform::Platform::Urls().Open(id);
    }
}

void TextHyperLink::OpenURLInWebGL(std::string_view) {}

} // namespace framework
