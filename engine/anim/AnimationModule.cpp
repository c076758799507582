/*
 * Runs the timelines and animators of a frame from one engine phase callback. Components sit in
 * two lists of Ref; Step walks the directors, then the animators, and Compact drops the emptied
 * slots once no step is running. _stepping and _dirty tie these together: a removal during a step
 * only empties its slot, and the end of the step erases it.
 */
#include "engine/anim/AnimationModule.h"

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

template <class T> void RemoveFrom(std::vector<Ref<T>>& list, T& item, bool stepping, bool& dirty) {
    for (auto& r : list) {
        if (r == &item) r.Reset();
    }
    // Mid-step the slots stay (indices must not shift); the step compacts afterwards.
    if (stepping) {
        dirty = true;
    } else {
        std::erase_if(list, [](const Ref<T>& r) { return !r; });
    }
}

} // namespace

AnimationModule::AnimationModule(Engine& engine) {
    engine.AddPhaseCallback(LoopPhase::Tweens, [this] { Step(Time::DeltaTime()); });
}

void AnimationModule::Add(Animator& a) {
    _animators.emplace_back(&a);
}

void AnimationModule::Remove(Animator& a) {
    RemoveFrom(_animators, a, _stepping > 0, _dirty);
}

void AnimationModule::Add(PlayableDirector& d) {
    _directors.emplace_back(&d);
}

void AnimationModule::Remove(PlayableDirector& d) {
    RemoveFrom(_directors, d, _stepping > 0, _dirty);
}

void AnimationModule::Step(float deltaTime) {
    // A count and not a flag, so that a Step called from within a step leaves the compaction to
    // the outermost one.
    ++_stepping;
    // Index loops over the counts at the start: components made during the step wait a frame.
    const std::size_t directors = _directors.size();
    for (std::size_t i = 0; i < directors; ++i) {
        PlayableDirector* d = _directors[i].Get();
        if (d == nullptr) {
            _dirty = true;
            continue;
        }
        if (!d->IsActiveAndEnabled()) continue;
        // An exception from one director is logged against it, and the directors after it still
        // advance.
        try {
            d->Advance(deltaTime);
        } catch (const std::exception& e) {
            Debug::LogException(e, d);
        }
    }
    // Counted after the directors have run, so an animator that registers during their pass is
    // still stepped this frame.
    const std::size_t animators = _animators.size();
    for (std::size_t i = 0; i < animators; ++i) {
        Animator* a = _animators[i].Get();
        if (a == nullptr) {
            _dirty = true;
            continue;
        }
        if (!a->IsActiveAndEnabled()) continue;
        try {
            a->Evaluate(deltaTime);
        } catch (const std::exception& e) {
            Debug::LogException(e, a);
        }
    }
    --_stepping;
    Compact();
}

void AnimationModule::Compact() {
    if (_stepping > 0 || !_dirty) return;
    _dirty = false;
    std::erase_if(_animators, [](const Ref<Animator>& r) { return !r; });
    std::erase_if(_directors, [](const Ref<PlayableDirector>& r) { return !r; });
}

} // namespace engine
