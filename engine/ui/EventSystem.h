#pragma once
// The scene's UI event settings. Pointer events reach the UI whether or not one
// exists; while one does, the first enabled one gives the drag threshold, and with
// every one disabled the UI receives no pointer events.

#include "engine/core/Component.h"

namespace engine {

class EventSystem : public Behaviour {
public:
    static constexpr float DefaultDragThreshold = 10;

    // The first enabled event system, or null.
    static EventSystem* Current();
    // Pixels the pointer must move from its press before a drag begins.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float px) { _dragThreshold = px; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float _dragThreshold = DefaultDragThreshold;
};

namespace ui_detail {
// False while event systems exist and none is enabled.
bool PointerEventsAllowed();
float CurrentDragThreshold();
} // namespace ui_detail

} // namespace engine
