#pragma once
// A tappable widget: raises OnClick when a pointer goes down and up on it while it is
// interactable.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Event.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<Button> OnClick;
    // Each click, after the OnClick handlers.
    Observable<Unit>& OnClickAsObservable() { return _clicks; }
    // Completes at the next click. Cancelled when ct is, or when the button is
    // destroyed first; nothing stays registered on the button afterwards.
    Task<> OnClickAsync(CancellationToken ct);

    void OnPointerClick(PointerEventData& e) override;
    // As a tap would (when interactable).
    void Press();

private:
    Subject<Unit> _clicks;
};

} // namespace engine
