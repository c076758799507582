#pragma once
// Sizes its own rectangle to what its content asks for (its layout group's, text's or
// image's minimum or preferred size), per axis, under its current anchors.

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Behaviour {
public:
    FitMode HorizontalFit() const { return _horizontal; }
    void SetHorizontalFit(FitMode m);
    FitMode VerticalFit() const { return _vertical; }
    void SetVerticalFit(FitMode m);

    // Engine-internal: the layout pass. axis 0 across, 1 up and down.
    void SetLayout(int axis);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RectTransform* _rect = nullptr;
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

} // namespace engine
