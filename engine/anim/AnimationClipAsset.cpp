/*
 * Plays an animation clip of a timeline on the object its track is bound to. CreateBehaviour
 * checks the curves and makes a behaviour for the director; entering the clip then starts the
 * named state on the object's animator, and each update writes the curves to its transform. The
 * binding is looked up again on each of these calls, so no target is kept between them.
 */
#include "engine/anim/AnimationClipAsset.h"

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

Transform* TransformOf(Object* o) {
    if (auto* c = dynamic_cast<Component*>(o)) return &c->GetTransform();
    if (auto* g = dynamic_cast<GameObject*>(o)) return &g->GetTransform();
    return nullptr;
}

// A bound Animator is taken as it is; another component or a game object leads to the animator on
// the same object. A null object fails each cast and gives null.
Animator* AnimatorOf(Object* o) {
    if (auto* a = dynamic_cast<Animator*>(o)) return a;
    if (auto* c = dynamic_cast<Component*>(o)) return c->GetGameObject().GetComponent<Animator>();
    if (auto* g = dynamic_cast<GameObject*>(o)) return g->GetComponent<Animator>();
    return nullptr;
}

class AnimationClipBehaviour final : public ClipBehaviour {
public:
    // The asset outlives its behaviours: the director holds the timeline that holds the asset.
    AnimationClipBehaviour(PlayableDirector& director, const TrackAsset& track,
                           const AnimationClipAsset& asset)
        : _director(&director), _track(&track), _asset(&asset) {}

    void OnClipEnter() override {
        // With no state name the clip works by its curves alone, so a missing animator is not
        // worth a warning.
        if (_asset->StateName.empty()) return;
        Animator* animator = AnimatorOf(Bound());
        if (animator == nullptr || !animator->HasController()) {
            Debug::LogWarning("Animation track \"" + _track->Name() +
                                  "\": no animator with a controller to play \"" + _asset->StateName + "\"",
                              _director.Get());
            return;
        }
        animator->Play(_asset->StateName, _asset->Layer, 0);
    }

    void OnClipUpdate(double localTime) override {
        if (_asset->Curves.empty()) return;
        Transform* target = TransformOf(Bound());
        if (target == nullptr) return;
        for (const auto& curve : _asset->Curves)
            curve.Apply(*target, static_cast<float>(localTime));
    }

private:
    Object* Bound() const {
        PlayableDirector* d = _director.Get();
        return d != nullptr ? d->GetGenericBinding(*_track) : nullptr;
    }

    Ref<PlayableDirector> _director;
    const TrackAsset* _track;
    const AnimationClipAsset* _asset;
};

} // namespace

std::unique_ptr<ClipBehaviour> AnimationClipAsset::CreateBehaviour(PlayableDirector& director,
                                                                   const TrackAsset& track) {
    for (const auto& curve : Curves)
        curve.Validate("animation clip on track \"" + track.Name() + "\"");
    return std::make_unique<AnimationClipBehaviour>(director, track, *this);
}

} // namespace engine
