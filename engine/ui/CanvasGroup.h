#pragma once
// Opacity, interactability and hit blocking for a whole subtree. Each value combines
// with those of the groups above (alpha multiplies, the flags must all hold) up to a
// group that ignores its parents. A disabled group has no effect.

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class RectTransform;

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float a);
    // False: selectables in the subtree do not react.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // False: the subtree is invisible to hit testing (touches go through to what is behind).
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RectTransform* _rect = nullptr;
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

// The groups' combined effect on one object, from it up to the root.
struct GroupState {
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};
GroupState InheritedGroupState(const GameObject& g);

} // namespace engine
