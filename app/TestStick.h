#pragma once
// The engine test scene's on-screen stick: press its base and drag; the offset of the
// pointer from the centre, as a fraction of the base's radius (at most 1), goes to the
// stick control the "Move" action reads, and the knob follows. Letting go centres it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace app {

class TestStick final : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
public:
    void SetKnob(engine::RectTransform* knob) { _knob = knob; }
    engine::Vector2 Value() const { return _value; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    void Follow(const engine::PointerEventData& e);
    void Set(engine::Vector2 v);

    engine::Ref<engine::RectTransform> _knob;
    engine::Vector2 _value;
    int _pointer = 0;
    bool _held = false;
};

} // namespace app
