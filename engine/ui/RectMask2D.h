#pragma once
// Clips what its subtree draws, and where the subtree can be hit, to its own
// rectangle (as a scroll view's viewport does).

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class RectMask2D : public Behaviour {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RectTransform* _rect = nullptr;
};

} // namespace engine
