#include "game/services/CanvasSafeAreaAdjuster.h"

#include "engine/core/Errors.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CanvasSafeAreaAdjuster::Adjust() {
    auto& rect = engine::Deref(dynamic_cast<engine::RectTransform*>(&GetTransform()),
                               "CanvasSafeAreaAdjuster rect transform");
    const engine::Rect safe = engine::Screen::SafeArea();
    // The safe area is in screen pixels; the display's resolution differs from them in a window.
    const int screenWidth = engine::Screen::Width();
    const int screenHeight = engine::Screen::Height();
    if (screenWidth <= 0 || screenHeight <= 0) return;
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    rect.SetSizeDelta({0, 0});
    rect.SetAnchorMax({safe.XMax() / w, safe.YMax() / h});
    rect.SetAnchorMin({safe.x / w, safe.y / h});
}

} // namespace game
