/*
 * Fits a rectangle to its parent by overwriting its anchored position, both anchors and size
 * delta; pivot, rotation and scale are not written.
 */
#include "framework/toolkit/TransformStretch.h"

#include "engine/core/Errors.h"
#include "engine/ui/RectTransform.h"

namespace framework::TransformExtensions {

void Stretch(engine::RectTransform* rectTransform) {
    engine::RectTransform& r = engine::Deref(rectTransform, "TransformExtensions: rectTransform");
    r.SetAnchoredPosition3D({0, 0, 0});
    r.SetAnchorMin({0, 0});
    r.SetAnchorMax({1, 1});
    r.SetSizeDelta({0, 0});
}

} // namespace framework::TransformExtensions
