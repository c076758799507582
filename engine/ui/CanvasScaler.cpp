/*
 * Turns a screen size into the factor a canvas is scaled by. The setters store their value and
 * mark the layout dirty through the RectTransform linked in Awake, and enabling or disabling does
 * the same, because a canvas ignores a disabled scaler.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiPartLink.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetScaleMode(CanvasScaleMode m) {
    _mode = m;
    ui_detail::MarkLayoutDirty(_rect);
}

void CanvasScaler::SetScaleFactor(float f) {
    _scaleFactor = f;
    ui_detail::MarkLayoutDirty(_rect);
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    _reference = r;
    ui_detail::MarkLayoutDirty(_rect);
}

void CanvasScaler::SetMatchMode(ScreenMatchMode m) {
    _match = m;
    ui_detail::MarkLayoutDirty(_rect);
}

void CanvasScaler::SetMatchWidthOrHeight(float t) {
    _matchWidthOrHeight = Mathf::Clamp01(t);
    ui_detail::MarkLayoutDirty(_rect);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (_mode == CanvasScaleMode::ConstantPixelSize) return _scaleFactor > 0 ? _scaleFactor : 1.0f;
    // The negated tests catch NaN as well as zero and negative sizes, keeping them out of the
    // divisions and logarithms below.
    if (!(_reference.x > 0) || !(_reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1.0f;
    const float sx = screen.x / _reference.x;
    const float sy = screen.y / _reference.y;
    switch (_match) {
    case ScreenMatchMode::Expand:
        // For a 2160 × 1920 screen and a 1080 × 1920 reference the ratios are 2 and 1. Expand
        // takes 1, giving a canvas of 2160 × 1920 units; Shrink takes 2, giving 1080 × 960.
        return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
        return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // On a log scale, so that half way between a 2× and a 0.5× screen is 1×.
    const float logBlend = Mathf::Lerp(std::log2(sx), std::log2(sy), _matchWidthOrHeight);
    // With ratios 2 and 1 and a match of 0.5, the blended logarithm is 0.5 and the factor about
    // 1.41.
    return std::exp2(logBlend);
}

void CanvasScaler::Awake() {
    _rect = ui_detail::LinkPart(*this, &RectTransform::Parts::scaler, "CanvasScaler");
}

void CanvasScaler::OnEnable() {
    ui_detail::MarkLayoutDirty(_rect);
}

void CanvasScaler::OnDisable() {
    ui_detail::MarkLayoutDirty(_rect);
}

void CanvasScaler::OnDestroy() {
    ui_detail::UnlinkPart(_rect, *this, &RectTransform::Parts::scaler);
}

} // namespace engine
