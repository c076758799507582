#pragma once
// Sets the scale factor of the root screen canvas on its object: how many screen pixels
// one canvas unit covers. With ScaleWithScreenSize a layout authored for the reference
// resolution (portrait 1080 × 1920) fits other screens by matching their width, their
// height or a blend of both; ConstantPixelSize uses a fixed factor.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// MatchWidthOrHeight blends the two on a log scale (0 = width, 1 = height); Expand keeps
// the whole reference area visible, Shrink fills the screen with it.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
public:
    CanvasScaleMode ScaleMode() const { return _mode; }
    void SetScaleMode(CanvasScaleMode m);
    // ConstantPixelSize only.
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float f);
    Vector2 ReferenceResolution() const { return _reference; }
    void SetReferenceResolution(Vector2 r);
    ScreenMatchMode MatchMode() const { return _match; }
    void SetMatchMode(ScreenMatchMode m);
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float t);

    // The factor for a screen (or camera) of this many pixels.
    float ComputeScaleFactor(Vector2 screenPixels) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RectTransform* _rect = nullptr;
    CanvasScaleMode _mode = CanvasScaleMode::ScaleWithScreenSize;
    float _scaleFactor = 1;
    Vector2 _reference{1080, 1920};
    ScreenMatchMode _match = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0;
};

} // namespace engine
