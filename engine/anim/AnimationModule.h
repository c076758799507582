#pragma once
// Steps every live animator and director once per frame on engine time, in the phase after the
// update continuations and before LateUpdate, so LateUpdate sees this frame's poses. Directors go
// first: a timeline that starts a state lets the animator run it in the same frame.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Animator;
class PlayableDirector;

class AnimationModule final : public EngineModule {
public:
    explicit AnimationModule(Engine& engine);

    // Components register when they wake and leave when destroyed; creation order is step order.
    void Add(Animator& a);
    void Remove(Animator& a);
    void Add(PlayableDirector& d);
    void Remove(PlayableDirector& d);

    // One frame: every active and enabled director, then every active and enabled animator.
    void Step(float deltaTime);

private:
    void Compact();

    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<PlayableDirector>> _directors;
    int _stepping = 0;
    bool _dirty = false;
};

} // namespace engine
