#pragma once
// Makes the links of a rich text tappable: a tap finds the link under the pointer and hands
// its id to the OnClick handlers or, when there are none, opens it as a URL through the
// platform's safe opener (http, https and mailto only, never through a shell; anything else is
// refused and logged). No colours or visited state.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

#include <string>
#include <string_view>

namespace framework {

class TextHyperLink final : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Event<TextHyperLink, const std::string&> OnClick;

    // The event system's click on the text.
    void OnPointerClick(engine::PointerEventData& e) override;
    // The link under the pointer's position at this moment, reported or opened.
    void HandleTap();
    // Nothing to do on this platform.
    static void OpenURLInWebGL(std::string_view url);
};

} // namespace framework
