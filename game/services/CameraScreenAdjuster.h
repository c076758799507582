#pragma once
// Fits an orthographic camera to the screen once, at its first frame: the view height is
// chosen so that the reference width (or height) fills the screen or its safe area.
#include "engine/core/Component.h"

#include <cstdint>

namespace game {

enum class ScreenMatchType : int32_t { Width = 0, Height = 1 };

class CameraScreenAdjuster final : public engine::Behaviour {
public:
    ScreenMatchType _matchType = ScreenMatchType::Width;
    int32_t _resolutionWidth = 1080;
    int32_t _resolutionHeight = 1920;
    int32_t _pixelPerUnit = 100;
    bool _targetSafeArea = false;
    // With Width, on screens wider than the reference, fit the reference height instead.
    bool _widthExpand = false;

    // Applies the fit to the camera on this object now.
    void Adjust();

protected:
    void Start() override { Adjust(); }
};

} // namespace game
