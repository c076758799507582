#pragma once
// A scroll view: dragging moves its content inside the viewport (its own rectangle
// unless another is set), along the enabled axes. Clamped (and Elastic, which here
// stops at the edge as Clamped does) keeps the content covering the viewport; normalized
// positions run from 0 (left, bottom) to 1 (right, top).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* r) { _content = r; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { _viewport = r; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    MovementType GetMovementType() const { return _movement; }
    void SetMovementType(MovementType m) { _movement = m; }

    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    bool IsDragging() const { return _dragging; }

    // The normalized position after each move.
    Event<ScrollRect, Vector2> OnValueChanged;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    // The content's rectangle in the viewport's space, grown to the view's size
    // around its pivot when smaller.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float v, int axis);
    void MoveContentTo(Vector2 anchored);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movement = MovementType::Elastic;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
};

} // namespace engine
