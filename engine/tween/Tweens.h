#pragma once
// Making tweens. Every tween runs on engine time (it goes on while the game's clock is
// paused) unless it sets another clock, eases with OutQuad unless it sets an ease, and
// reads its start value when it starts (after its delay). Tweens of a transform stop,
// without OnComplete, once the transform is freed. A tween of getter and setter
// functions takes a target, the object its functions touch: it stops, without
// OnComplete, once the target is freed (KillAll(target) finds it). Made without one, it
// must be given a target (SetTarget) or a link (SetLink) before it starts; debug builds
// log a warning at its first step when neither it nor its sequence has either.
//
// Tweens of other modules' components (canvas-group and graphic fades, colours, anchored
// positions, sound volumes) are templates over the property's getter and setter, so this
// module needs none of those modules; they stop, without OnComplete, once the component is
// freed, and Tweens::KillAll of its game object finds them.

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

#include <concepts>
#include <functional>
#include <type_traits>

namespace engine {

class Object;
class Transform;

class Transform;

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color> || std::same_as<T, Quaternion>;

namespace Tweens {

// A value from get() to `to` over duration seconds (the type follows `to`). Ints round
// half to even; quaternions turn along the shorter arc.
template <TweenValue T>
Tween To(const Object& target, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T to, float duration);
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set, T to,
         float duration);

// A value of its own from `from` to `to`, handed to onValue at every step (no property
// behind it; the target is what onValue touches).
Tween Value(const Object& target, float from, float to, float duration, std::function<void(float)> onValue);
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

// The alpha of a colour to alpha; the colour channels are read afresh at every step.
Tween Fade(const Object& target, std::function<Color()> get, std::function<void(Color)> set, float alpha,
           float duration);
Tween Fade(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);

// World position.
Tween Move(Transform& t, Vector3 to, float duration);
Tween MoveX(Transform& t, float x, float duration);
Tween MoveY(Transform& t, float y, float duration);
Tween MoveZ(Transform& t, float z, float duration);
// Local position.
Tween LocalMove(Transform& t, Vector3 to, float duration);
Tween LocalMoveX(Transform& t, float x, float duration);
Tween LocalMoveY(Transform& t, float y, float duration);
Tween LocalMoveZ(Transform& t, float z, float duration);
// Local scale.
Tween Scale(Transform& t, Vector3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
Tween ScaleX(Transform& t, float x, float duration);
Tween ScaleY(Transform& t, float y, float duration);
Tween ScaleZ(Transform& t, float z, float duration);
// Rotation (world) and local rotation, along the shorter arc; Euler angles in degrees.
Tween Rotate(Transform& t, Quaternion to, float duration);
Tween Rotate(Transform& t, Vector3 euler, float duration);
Tween LocalRotate(Transform& t, Quaternion to, float duration);
Tween LocalRotate(Transform& t, Vector3 euler, float duration);

// Shakes: the value swings around its start value and returns to it exactly. vibrato is
// swings per second, randomness (0..180 degrees) how far each swing may turn from the
// opposite of the last, fadeOut shrinks the swings towards the end. The swings are drawn
// from the engine's Random when the shake is made. Shakes play Linear unless they set an
// ease.
Tween Shake(const Object& target, std::function<Vector3()> get, std::function<void(Vector3)> set,
            float duration, Vector3 strength, int vibrato = 12, float randomness = 90, bool fadeOut = false);
Tween Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
            int vibrato = 12, float randomness = 90, bool fadeOut = false);
// Local position.
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 12, float randomness = 90,
                    bool fadeOut = false);
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 12, float randomness = 90,
                    bool fadeOut = false);
// Local scale.
Tween ShakeScale(Transform& t, float duration = 0.5f, float strength = 0.5f, int vibrato = 12,
                 float randomness = 90, bool fadeOut = false);
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 12, float randomness = 90,
                 bool fadeOut = false);
// Local rotation; strength in degrees about each axis.
Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato = 12, float randomness = 90,
                    bool fadeOut = false);
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 12, float randomness = 90,
                    bool fadeOut = false);

Sequence NewSequence();

// Kills the tweens of target (see TweenManager::KillAll). Returns how many.
int KillAll(const Object& target, bool complete = false);
// Kills every tween. Returns how many.
int KillAll(bool complete = false);

namespace internal {

// A value tween whose target (when not null) is the object the property belongs to.
Tween PropertyTween(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                    const Object* target);
Tween PropertyTween(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                    float duration, const Object* target);
Tween PropertyTween(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                    engine::Color to, float duration, const Object* target);
Tween AlphaTween(std::function<engine::Color()> get, std::function<void(engine::Color)> set, float alpha,
                 float duration, const Object* target);

template <class T> const Object* TargetOf(T& t) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return &t;
    } else {
        return nullptr;
    }
}

} // namespace internal

// What the component templates below ask of their component.
template <class G>
concept AlphaProperty = requires(G& g, float a) {
    { g.Alpha() } -> std::convertible_to<float>;
    g.SetAlpha(a);
};
template <class G>
concept ColorProperty = requires(G& g, engine::Color c) {
    { g.GetColor() } -> std::convertible_to<engine::Color>;
    g.SetColor(c);
};
template <class S>
concept VolumeProperty = requires(S& s, float v) {
    { s.Volume() } -> std::convertible_to<float>;
    s.SetVolume(v);
};
template <class R>
concept AnchoredProperties = requires(R& r, Vector2 v) {
    { r.AnchoredPosition() } -> std::convertible_to<Vector2>;
    r.SetAnchoredPosition(v);
    { r.AnchorMin() } -> std::convertible_to<Vector2>;
    r.SetAnchorMin(v);
    { r.AnchorMax() } -> std::convertible_to<Vector2>;
    r.SetAnchorMax(v);
};

// A canvas group's alpha.
template <AlphaProperty G> Tween Fade(G& group, float alpha, float duration) {
    G* g = &group;
    return internal::PropertyTween(
        std::function<float()>([g] { return static_cast<float>(g->Alpha()); }),
        [g](float a) { g->SetAlpha(a); }, alpha, duration, internal::TargetOf(group));
}

// A graphic's colour alpha; its colour channels are read afresh at every step.
template <ColorProperty G> Tween Fade(G& graphic, float alpha, float duration) {
    G* g = &graphic;
    return internal::AlphaTween([g] { return static_cast<engine::Color>(g->GetColor()); },
                                [g](engine::Color c) { g->SetColor(c); }, alpha, duration,
                                internal::TargetOf(graphic));
}

// A sound source's volume (sound fades set Ease::Linear).
template <VolumeProperty S> Tween Volume(S& source, float to, float duration) {
    S* s = &source;
    return internal::PropertyTween(
        std::function<float()>([s] { return static_cast<float>(s->Volume()); }),
        [s](float v) { s->SetVolume(v); }, to, duration, internal::TargetOf(source));
}

// A UI rect's anchored position, or one axis of it (the other is left as it is then).
template <AnchoredProperties R> Tween AnchorPos(R& rect, Vector2 to, float duration) {
    R* r = &rect;
    return internal::PropertyTween(
        std::function<Vector2()>([r] { return static_cast<Vector2>(r->AnchoredPosition()); }),
        [r](Vector2 v) { r->SetAnchoredPosition(v); }, to, duration, internal::TargetOf(rect));
}
template <AnchoredProperties R> Tween AnchorPosX(R& rect, float x, float duration) {
    R* r = &rect;
    return internal::PropertyTween(
        std::function<float()>([r] { return static_cast<Vector2>(r->AnchoredPosition()).x; }),
        [r](float v) {
            Vector2 p = r->AnchoredPosition();
            p.x = v;
            r->SetAnchoredPosition(p);
        },
        x, duration, internal::TargetOf(rect));
}
template <AnchoredProperties R> Tween AnchorPosY(R& rect, float y, float duration) {
    R* r = &rect;
    return internal::PropertyTween(
        std::function<float()>([r] { return static_cast<Vector2>(r->AnchoredPosition()).y; }),
        [r](float v) {
            Vector2 p = r->AnchoredPosition();
            p.y = v;
            r->SetAnchoredPosition(p);
        },
        y, duration, internal::TargetOf(rect));
}
template <AnchoredProperties R> Tween AnchorMin(R& rect, Vector2 to, float duration) {
    R* r = &rect;
    return internal::PropertyTween(
        std::function<Vector2()>([r] { return static_cast<Vector2>(r->AnchorMin()); }),
        [r](Vector2 v) { r->SetAnchorMin(v); }, to, duration, internal::TargetOf(rect));
}
template <AnchoredProperties R> Tween AnchorMax(R& rect, Vector2 to, float duration) {
    R* r = &rect;
    return internal::PropertyTween(
        std::function<Vector2()>([r] { return static_cast<Vector2>(r->AnchorMax()); }),
        [r](Vector2 v) { r->SetAnchorMax(v); }, to, duration, internal::TargetOf(rect));
}

// A graphic's colour. Declared last: inside this namespace the name hides the colour type.
template <ColorProperty G> Tween Color(G& graphic, engine::Color to, float duration) {
    G* g = &graphic;
    return internal::PropertyTween(
        std::function<engine::Color()>([g] { return static_cast<engine::Color>(g->GetColor()); }),
        [g](engine::Color c) { g->SetColor(c); }, to, duration, internal::TargetOf(graphic));
}

} // namespace Tweens
} // namespace engine
