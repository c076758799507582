#pragma once
// Reports presses, drags and releases of one pointer on its object, in screen pixels, and
// can move its object. Pointer id 0 stands for "no pointer held".
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

namespace game {

class DraggableView final : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IDragHandler,
                            public engine::IPointerUpHandler {
public:
    engine::Event<DraggableView, engine::Vector2> OnHoldEvent;
    engine::Event<DraggableView, engine::Vector2> OnDragEvent;
    engine::Event<DraggableView, engine::Vector2> OnReleaseEvent;

    // Caches this object's transform and box collider.
    void Setup(bool keepDepth);
    // The collider's width and height; its depth stays. Throws NullReferenceError without one.
    void SetColliderSize(engine::Vector2 size);
    // With keep depth, only x and y move.
    void SetWorldPosition(engine::Vector3 position);

    int32_t HeldPointer() const { return _heldPointer; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    bool _keepDepth = false;
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::BoxCollider> _boxCollider;
    int32_t _heldPointer = 0;
};

} // namespace game
