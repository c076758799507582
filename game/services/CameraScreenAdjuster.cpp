/*
 * Picks the height the camera must show, in reference pixels, then converts it to world units.
 */
#include "game/services/CameraScreenAdjuster.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace game {

void CameraScreenAdjuster::Adjust() {
    const engine::Rect area = _targetSafeArea
                                  ? engine::Screen::SafeArea()
                                  : engine::Rect(0, 0, static_cast<float>(engine::Screen::Width()),
                                                 static_cast<float>(engine::Screen::Height()));
    const auto refW = static_cast<float>(_resolutionWidth);
    const auto refH = static_cast<float>(_resolutionHeight);
    float h = 0;
    if (_matchType == ScreenMatchType::Height) {
        h = refH;
    } else if (refH / refW <= area.height / area.width) {
        // Keeps the whole reference width in view on a taller screen: 1080 x 1920 on an area of
        // 1080 x 2400 gives 2400.
        h = area.height * refW / area.width;
    } else if (_widthExpand) {
        h = refH;
    } else {
        // The camera keeps the size it had.
        return;
    }
    engine::Camera& camera =
        engine::Deref(GetGameObject().GetComponent<engine::Camera>(), "CameraScreenAdjuster camera");
    // Orthographic size is half the view height: 1920 / 100 * 0.5 = 9.6.
    camera.SetOrthographicSize(h / static_cast<float>(_pixelPerUnit) * 0.5f);
}

} // namespace game
