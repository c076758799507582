#pragma once
// Making tweens. Every tween runs on engine time (it goes on while the game's clock is
// paused) unless it sets another clock, eases with OutQuad unless it sets an ease, and
// reads its start value when it starts (after its delay). Tweens of a transform stop,
// without OnComplete, once the transform is freed; a tween of getter and setter
// functions should be linked (SetLink) to whatever its functions touch.
//
// Fades of UI images and canvas groups, anchored positions and sound volumes are value
// tweens over those properties' getters and setters (To, Fade).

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

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color> || std::same_as<T, Quaternion>;

namespace Tweens {

// A value from get() to `to` over duration seconds (the type follows `to`). Ints round
// half to even; quaternions turn along the shorter arc.
template <TweenValue T>
Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set, T to,
         float duration);

// The alpha of a colour to alpha; the colour channels are read afresh at every step.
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

} // namespace Tweens
} // namespace engine
