#pragma once
// Overrides of the sizes a layout group or fitter reads for one element; a negative
// value leaves the element's own size in effect. IgnoreLayout takes it out of its
// parent group altogether.

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class LayoutElement : public Behaviour {
public:
    bool IgnoreLayout() const { return _ignore; }
    void SetIgnoreLayout(bool on);
    float MinWidth() const { return _minWidth; }
    void SetMinWidth(float v);
    float MinHeight() const { return _minHeight; }
    void SetMinHeight(float v);
    float PreferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float v);
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float v);
    float FlexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float v);
    float FlexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float v);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RectTransform* _rect = nullptr;
    bool _ignore = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
};

} // namespace engine
