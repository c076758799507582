#pragma once
// An on/off widget. A tap flips it while it is interactable. In a toggle group that
// allows no empty choice, switching one on switches the others off first (each raising
// its own change), and the one that is on cannot be switched off. Value events are
// raised only on a change.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CurrentValueStream.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* g);
    // Shown while on (enabled), hidden while off.
    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* g);

    Event<Toggle, bool> OnValueChanged;
    // The current value at subscribe, then each change that raises OnValueChanged.
    Observable<bool>& OnValueChangedAsObservable() { return _stream; }

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(bool v, bool notify);
    void ShowState();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _graphic;
    CurrentValueStream<bool> _stream{false};
};

} // namespace engine
