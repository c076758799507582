#pragma once
// The two ways code that builds UI by hand places a rectangle: by one anchor point, or
// stretched over its parent.

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class RectTransform;

// Anchors the object's rectangle at one point of its parent (the same for min and max), with
// its pivot, its position from that point and its size. Throws InvalidCastError for an
// object without a RectTransform.
RectTransform& PlaceAtAnchor(GameObject& g, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size);
// Stretches the object's rectangle over its parent, less an inset on every side.
RectTransform& FillParent(GameObject& g, float inset = 0);

} // namespace engine
