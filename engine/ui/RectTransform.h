#pragma once
// The transform of a UI element: a rectangle placed in its parent's rectangle by
// anchors (fractions of the parent's size), a pivot (a fraction of its own size) and
// the offsets between them. The pivot's place in the parent is the transform's local
// position; the rectangle is given in local space, around the pivot.
//
//   anchor points   parentMin + parentSize × anchorMin (and × anchorMax)
//   size            parentSize × (anchorMax − anchorMin) + sizeDelta
//   pivot point     anchorMinPoint + (anchorMaxPoint − anchorMinPoint) × pivot + anchoredPosition
//
// A parent that is not a RectTransform counts as a rectangle of zero size at its origin,
// so a world-space canvas is as large as its sizeDelta. Root screen canvases drive their
// own rectangle from the screen (Canvas). Moving the local position directly (a tween
// of the local x) moves the anchored position with it.

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {

class Canvas;
class CanvasGroup;
class CanvasScaler;
class ContentSizeFitter;
class GameObject;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform final : public Transform {
public:
    RectTransform() = default;

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // z is the local z.
    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // Changing the pivot keeps the pivot point where it is and moves the rectangle around it.
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    // Corners relative to the anchor points: min = anchoredPosition − sizeDelta × pivot.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // In local space, the pivot at the origin; always current, also before the first layout.
    Rect GetRect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    // Sets sizeDelta so that the size along the axis is `size` under the current anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors both ends of the axis to one edge of the parent, at inset from it, with that size.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // The rectangle of the parent in the parent's local space; zero for a non-UI parent.
    Rect ParentRect() const;
    // The RectTransform of the parent, or null.
    RectTransform* ParentRectTransform() const;

    // Engine-internal: the UI components of this object, linked in their Awake.
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasScaler* scaler = nullptr;
        CanvasGroup* group = nullptr;
        Graphic* graphic = nullptr;
        LayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutElement* layoutElement = nullptr;
        RectMask2D* mask = nullptr;
    };
    Parts& UiParts() { return _parts; }
    const Parts& UiParts() const { return _parts; }

    // Engine-internal. The rectangle under a given parent rectangle, and placing the local
    // position from the anchors in it.
    Rect ComputeRect(Rect parent) const;
    void ApplyAnchors(Rect parent);
    // Re-applies the anchors from the top of the UI tree down to this element, so that
    // world queries see this frame's sizes before the layout phase.
    void RefreshChain() const;
    // Driven values (root canvases, layout groups): set without marking the layout dirty.
    void SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta,
                   Vector2 pivot);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged(Transform* oldParent) override;

private:
    Vector2 AnchorReference(Rect parent) const;
    // Takes a local position set from outside into the anchored position.
    void SyncFromLocal() const;
    void Reapply();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector2 _pivot{0.5f, 0.5f};
    // What the anchors last placed: a different local position was set from outside.
    mutable Vector2 _appliedReference{0, 0};
    mutable Vector3 _appliedLocal{0, 0, 0};
    mutable const Transform* _appliedParent = nullptr; // the parent the reference was taken in
    bool _placed = false;                              // placed by its anchors at least once
    mutable Transform* _parentSeen = nullptr;
    mutable ObjectId _parentSeenId;
    mutable RectTransform* _parentRect = nullptr;
    Parts _parts;
};

// A new game object whose transform is a RectTransform, under parent.
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);
// The RectTransform of a UI object; throws InvalidCastError for a plain Transform.
RectTransform& RectTransformOf(const GameObject& g);
// Null for a plain Transform (or null).
RectTransform* AsRectTransform(Transform* t);
const RectTransform* AsRectTransform(const Transform* t);

} // namespace engine
