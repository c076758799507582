#pragma once
// Makes a UI rectangle fill its parent: anchors at the parent's corners, no offsets, no size delta.

namespace engine {
class RectTransform;
} // namespace engine

namespace framework::TransformExtensions {

// Anchored 3D position (0, 0, 0), anchors (0, 0) and (1, 1), size delta (0, 0). A null rectangle
// raises engine::NullReferenceError.
void Stretch(engine::RectTransform* rectTransform);

} // namespace framework::TransformExtensions
