/*
 * Pointer taps and direct calls share Press, which runs the OnClick handlers before publishing to
 * the click stream.
 */
#include "engine/ui/Button.h"

#include "engine/async/NextAsync.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

Task<> Button::OnClickAsync(CancellationToken ct) {
    return NextAsync(OnClick, std::move(ct));
}

void Button::Press() {
    if (!IsInteractable()) return;
    OnClick.Invoke();
    _clicks.OnNext();
}

} // namespace engine
