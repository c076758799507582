/*
 * Fits a rectangle's anchors to the device's safe area and refits them when the screen changes.
 * Start and LateUpdate share two steps: ApplySafeArea writes the anchors, and Record remembers the
 * orientation and size that IsScreenChanged compares with in later frames.
 */
#include "framework/widgets/SafeArea.h"

#include "engine/core/Errors.h"
#include "engine/core/Screen.h"

namespace framework {

void SafeArea::Start() {
    _rectTransform = &engine::Deref(engine::AsRectTransform(&GetTransform()), "SafeArea: rect transform");
    Record();
    ApplySafeArea();
}

void SafeArea::LateUpdate() {
    if (!_rectTransform) return; // before the first frame's fit
    if (!IsScreenChanged()) return;
    ApplySafeArea();
    // Without this, IsScreenChanged would stay true after the first change and the anchors would
    // be set again every frame.
    Record();
}

void SafeArea::Record() {
    _lastOrientation = static_cast<int32_t>(engine::Screen::Orientation());
    _lastScreenWidth = static_cast<float>(engine::Screen::Width());
    _lastScreenHeight = static_cast<float>(engine::Screen::Height());
}

bool SafeArea::IsScreenChanged() const {
    if (static_cast<int32_t>(engine::Screen::Orientation()) != _lastOrientation) return true;
    if (static_cast<float>(engine::Screen::Width()) != _lastScreenWidth) return true;
    return static_cast<float>(engine::Screen::Height()) != _lastScreenHeight;
}

void SafeArea::ApplySafeArea() {
    const engine::Rect safe = engine::Screen::SafeArea();
    const auto w = static_cast<float>(engine::Screen::Width());
    const auto h = static_cast<float>(engine::Screen::Height());
    // A screen of no size has no fractions; the anchors stay as they are.
    if (!(w > 0) || !(h > 0)) return;
    // On a 1000 by 2000 screen, a safe area at (0, 100) of size 1000 by 1800 gives anchors (0,
    // 0.05) and (1, 0.95).
    const engine::Vector2 min{safe.x / w, safe.y / h};
    const engine::Vector2 size{safe.width / w, safe.height / h};
    auto& rect = *_rectTransform;
    rect.SetAnchorMin(min);
    rect.SetAnchorMax({min.x + size.x, min.y + size.y});
}

} // namespace framework
