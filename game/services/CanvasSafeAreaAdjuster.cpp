#include "game/services/CanvasSafeAreaAdjuster.h"

#include "engine/core/Errors.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CanvasSafeAreaAdjuster::Adjust() {
    auto& rect = engine::Deref(dynamic_cast<engine::RectTransform*>(&GetTransform()),
                               "CanvasSafeAreaAdjuster rect transform");
    const engine::Rect safe = engine::Screen::SafeArea();
    const engine::Resolution display = engine::Screen::CurrentResolution();
    if (display.Width <= 0 || display.Height <= 0) return;
    const auto w = static_cast<float>(display.Width);
    const auto h = static_cast<float>(display.Height);
    rect.SetSizeDelta({0, 0});
    rect.SetAnchorMax({safe.XMax() / w, safe.YMax() / h});
    rect.SetAnchorMin({safe.x / w, safe.y / h});
}

} // namespace game
