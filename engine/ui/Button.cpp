#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    OnClick.Invoke();
    _clicks.OnNext();
}

} // namespace engine
