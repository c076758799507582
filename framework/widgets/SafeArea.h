#pragma once
// Keeps a panel inside the screen's safe area (the part no notch, rounded corner or system
// bar covers) by setting its anchors to the safe area as fractions of the screen. Fits at the
// first frame and again after any frame in which the orientation, width or height changed; a
// change of the safe area alone is not noticed. Only the anchors are set: the fit is exact
// when the parent covers the screen and the panel's offsets are 0.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace framework {

class SafeArea final : public engine::Behaviour {
public:
    int32_t LastOrientation() const { return _lastOrientation; }
    float LastScreenWidth() const { return _lastScreenWidth; }
    float LastScreenHeight() const { return _lastScreenHeight; }

protected:
    void Start() override;
    // After the frame's updates, so a panel is fitted in the frame the change is seen.
    void LateUpdate() override;

private:
    void ApplySafeArea();
    bool IsScreenChanged() const;
    void Record();

    engine::Ref<engine::RectTransform> _rectTransform;
    int32_t _lastOrientation = 0;
    float _lastScreenWidth = 0;
    float _lastScreenHeight = 0;
};

} // namespace framework
