/*
 * Turns tween calls into accessors (a getter, a setter and an end value) and hands them to the
 * tween manager, which makes the tween. No value is read or written here: the start value stays at
 * its default until the tween starts, and the stored functions run later. Transform calls build
 * their functions from member pointers given as template arguments, while calls that bring their
 * own functions have them checked for emptiness first. The closures for transforms hold a raw
 * pointer, so the transform is also passed as the target and the tween stops once it is freed.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {
namespace {

// Common path of the value tweens except alpha fades. A null target is passed on as it is; such a
// tween needs SetTarget or SetLink before it starts.
template <class T>
Tween Make(std::function<T()> get, std::function<void(T)> set, T to, float duration, const Object* target) {
    // An empty std::function would otherwise throw only when first called, in the middle of a
    // step; here the caller that passed it gets the error, and no tween has been made yet.
    if (!get || !set) throw ArgumentError("Tweens: a tween needs both a getter and a setter");
    detail::Accessor<T> a;
    a.get = std::move(get);
    a.set = std::move(set);
    a.to = to;
    return TweenManager::Get().CreateValue(std::move(a), duration, target);
}

// Reads and writes one axis of a transform's vector, leaving the others as they are then.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween Axis(Transform& t, int axis, float to, float duration) {
    Transform* p = &t;
    // Axis 0 is x, 1 is y, and any other value means z. The setter below uses the same mapping,
    // and the two must agree, or the tween would start from one axis and write another.
    return Make<float>(
        [p, axis] { return axis == 0   ? (p->*Get)().x
                           : axis == 1 ? (p->*Get)().y
                                       : (p->*Get)().z; },
        [p, axis](float v) {
            // Read again at each write, not captured once, so that tweens of different axes can
            // run side by side. With the vector at (1, 2, 3), axis 1 and v = 5, this writes (1, 5,
            // 3); a copy kept from the start would undo what a tween of x had done since.
            Vector3 now = (p->*Get)();
            (axis == 0 ? now.x : axis == 1 ? now.y : now.z) = v;
            (p->*Set)(now);
        },
        to, duration, p);
}

// Writes all three axes at each step, so it overrides a single-axis tween of the same property
// that runs at the same time.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween Whole(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return Make<Vector3>([p] { return (p->*Get)(); }, [p](Vector3 v) { (p->*Set)(v); }, to, duration, p);
}

// The same as Whole but for rotations: the Quaternion accessor gives interpolation along the
// shorter arc, where tweening three angles separately would not.
template <Quaternion (Transform::*Get)() const, void (Transform::*Set)(Quaternion)>
Tween Turn(Transform& t, Quaternion to, float duration) {
    Transform* p = &t;
    return Make<Quaternion>([p] { return (p->*Get)(); }, [p](Quaternion v) { (p->*Set)(v); }, to, duration,
                            p);
}

// Needs no check for empty functions, since both are lambdas made here. There is no end value to
// set: a shake follows offsets around its start value, and the accessor's `to` keeps its default.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween ShakeVector(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                  bool fadeOut) {
    Transform* p = &t;
    detail::Accessor<Vector3> a;
    a.get = [p] { return (p->*Get)(); };
    a.set = [p](Vector3 v) { (p->*Set)(v); };
    return TweenManager::Get().CreateShake(std::move(a), duration, strength, vibrato, randomness, fadeOut, p);
}

// Lets one number stand for all axes: All(2) is (2, 2, 2). Being a Vector3, the result also makes
// the float overloads below call their Vector3 counterparts and not themselves.
Vector3 All(float s) {
    return {s, s, s};
}

} // namespace

// T is deduced from `to` alone, because type_identity_t keeps the two function parameters out of
// deduction. That lets callers pass plain lambdas, which then convert to std::function; it also
// means a `to` of 1 makes an int tween and 1.0f a float one.
template <TweenValue T>
Tween To(const Object& target, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T to, float duration) {
    return Make<T>(std::move(get), std::move(set), to, duration, &target);
}

template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set, T to,
         float duration) {
    return Make<T>(std::move(get), std::move(set), to, duration, nullptr);
}

// The header only declares To, so the instantiations here are what other source files link to. A
// type added to TweenValue needs an entry in this list and in the one without a target below, or
// calls with it fail to link.
#define SLIME_TWEEN_TO(T)                                                                                    \
    template Tween To<T>(const Object&, std::function<T()>, std::function<void(T)>, T, float);
SLIME_TWEEN_TO(float)
SLIME_TWEEN_TO(int)
SLIME_TWEEN_TO(Vector2)
SLIME_TWEEN_TO(Vector3)
SLIME_TWEEN_TO(engine::Color)
SLIME_TWEEN_TO(Quaternion)
#undef SLIME_TWEEN_TO

template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween To<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween To<engine::Color>(std::function<engine::Color()>, std::function<void(engine::Color)>,
                                 engine::Color, float);
template Tween To<Quaternion>(std::function<Quaternion()>, std::function<void(Quaternion)>, Quaternion,
                              float);

// The constant getter lets a value with no property behind it take the same path as the others:
// when the tween starts, it reads back the `from` captured here. Only onValue can be empty, and
// Make throws if it is.
Tween Value(const Object& target, float from, float to, float duration, std::function<void(float)> onValue) {
    return Make<float>([from] { return from; }, std::move(onValue), to, duration, &target);
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Make<float>([from] { return from; }, std::move(onValue), to, duration, nullptr);
}

// The colour type is written engine::Color throughout, since inside this namespace plain Color
// names the tween function.
Tween Fade(const Object& target, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
           float alpha, float duration) {
    return internal::AlphaTween(std::move(get), std::move(set), alpha, duration, &target);
}

Tween Fade(std::function<engine::Color()> get, std::function<void(engine::Color)> set, float alpha,
           float duration) {
    return internal::AlphaTween(std::move(get), std::move(set), alpha, duration, nullptr);
}

namespace internal {

// These overloads are ordinary functions, so the component templates in the header can call them
// without seeing the accessor or manager types.
Tween PropertyTween(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                    const Object* target) {
    return Make<float>(std::move(get), std::move(set), to, duration, target);
}

Tween PropertyTween(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                    float duration, const Object* target) {
    return Make<Vector2>(std::move(get), std::move(set), to, duration, target);
}

Tween PropertyTween(std::function<engine::Color()> get, std::function<void(engine::Color)> set,
                    engine::Color to, float duration, const Object* target) {
    return Make<engine::Color>(std::move(get), std::move(set), to, duration, target);
}

// Uses its own accessor, not Accessor<Color>, which would move all four channels. Here only alpha
// is tweened, so a colour change made during the fade is kept.
Tween AlphaTween(std::function<engine::Color()> get, std::function<void(engine::Color)> set, float alpha,
                 float duration, const Object* target) {
    // Repeated here because this accessor does not go through Make.
    if (!get || !set) throw ArgumentError("Tweens: a tween needs both a getter and a setter");
    detail::AlphaAccessor a;
    a.get = std::move(get);
    a.set = std::move(set);
    a.to = alpha;
    return TweenManager::Get().CreateValue(std::move(a), duration, target);
}

} // namespace internal

Tween Move(Transform& t, Vector3 to, float duration) {
    return Whole<&Transform::Position, &Transform::SetPosition>(t, to, duration);
}
Tween MoveX(Transform& t, float x, float duration) {
    return Axis<&Transform::Position, &Transform::SetPosition>(t, 0, x, duration);
}
Tween MoveY(Transform& t, float y, float duration) {
    return Axis<&Transform::Position, &Transform::SetPosition>(t, 1, y, duration);
}
Tween MoveZ(Transform& t, float z, float duration) {
    return Axis<&Transform::Position, &Transform::SetPosition>(t, 2, z, duration);
}

Tween LocalMove(Transform& t, Vector3 to, float duration) {
    return Whole<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, to, duration);
}
Tween LocalMoveX(Transform& t, float x, float duration) {
    return Axis<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, 0, x, duration);
}
Tween LocalMoveY(Transform& t, float y, float duration) {
    return Axis<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, 1, y, duration);
}
Tween LocalMoveZ(Transform& t, float z, float duration) {
    return Axis<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, 2, z, duration);
}

Tween Scale(Transform& t, Vector3 to, float duration) {
    return Whole<&Transform::LocalScale, &Transform::SetLocalScale>(t, to, duration);
}
// Sets the same end value on each axis and is not a factor: a scale of (1, 2, 1) tweened to 3 ends
// at (3, 3, 3), not (3, 6, 3).
Tween Scale(Transform& t, float to, float duration) {
    return Scale(t, All(to), duration);
}
Tween ScaleX(Transform& t, float x, float duration) {
    return Axis<&Transform::LocalScale, &Transform::SetLocalScale>(t, 0, x, duration);
}
Tween ScaleY(Transform& t, float y, float duration) {
    return Axis<&Transform::LocalScale, &Transform::SetLocalScale>(t, 1, y, duration);
}
Tween ScaleZ(Transform& t, float z, float duration) {
    return Axis<&Transform::LocalScale, &Transform::SetLocalScale>(t, 2, z, duration);
}

Tween Rotate(Transform& t, Quaternion to, float duration) {
    return Turn<&Transform::Rotation, &Transform::SetRotation>(t, to, duration);
}
// The angles become one orientation before the tween is made, so whole turns and direction are
// lost. From no rotation, 270 degrees about y turns 90 degrees the other way, and 360 gives no
// visible turn.
Tween Rotate(Transform& t, Vector3 euler, float duration) {
    return Rotate(t, Quaternion::Euler(euler), duration);
}
Tween LocalRotate(Transform& t, Quaternion to, float duration) {
    return Turn<&Transform::LocalRotation, &Transform::SetLocalRotation>(t, to, duration);
}
Tween LocalRotate(Transform& t, Vector3 euler, float duration) {
    return LocalRotate(t, Quaternion::Euler(euler), duration);
}

namespace {

// Shared by both Shake overloads for the caller's own functions, which may be empty and so are
// checked, unlike those ShakeVector builds.
Tween ShakeOf(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
              Vector3 strength, int vibrato, float randomness, bool fadeOut, const Object* target) {
    if (!get || !set) throw ArgumentError("Tweens: a tween needs both a getter and a setter");
    detail::Accessor<Vector3> a;
    a.get = std::move(get);
    a.set = std::move(set);
    return TweenManager::Get().CreateShake(std::move(a), duration, strength, vibrato, randomness, fadeOut,
                                           target);
}

} // namespace

Tween Shake(const Object& target, std::function<Vector3()> get, std::function<void(Vector3)> set,
            float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeOf(std::move(get), std::move(set), duration, strength, vibrato, randomness, fadeOut, &target);
}

Tween Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration, Vector3 strength,
            int vibrato, float randomness, bool fadeOut) {
    return ShakeOf(std::move(get), std::move(set), duration, strength, vibrato, randomness, fadeOut, nullptr);
}

Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakePosition(t, duration, All(strength), vibrato, randomness, fadeOut);
}
// Works on the local position, so an object under a moving parent is still carried along while it
// shakes.
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakeVector<&Transform::LocalPosition, &Transform::SetLocalPosition>(t, duration, strength,
                                                                                vibrato, randomness, fadeOut);
}

Tween ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeScale(t, duration, All(strength), vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    return ShakeVector<&Transform::LocalScale, &Transform::SetLocalScale>(t, duration, strength, vibrato,
                                                                          randomness, fadeOut);
}

Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakeRotation(t, duration, All(strength), vibrato, randomness, fadeOut);
}
// Builds its accessor by hand because ShakeVector handles only Vector3 properties. The strength
// stays a Vector3, in degrees about each axis, though the value shaken is a Quaternion.
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    Transform* p = &t;
    detail::Accessor<Quaternion> a;
    a.get = [p] { return p->LocalRotation(); };
    a.set = [p](Quaternion q) { p->SetLocalRotation(q); };
    return TweenManager::Get().CreateShake(std::move(a), duration, strength, vibrato, randomness, fadeOut, p);
}

Sequence NewSequence() {
    return TweenManager::Get().CreateSequence();
}

// Asks for the current manager, which may be null, where the functions that make tweens use Get().
// With no manager there is nothing to kill, and the count is 0.
int KillAll(const Object& target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m != nullptr ? m->KillAll(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    return m != nullptr ? m->KillAll(complete) : 0;
}

} // namespace engine::Tweens
