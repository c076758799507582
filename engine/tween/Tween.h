#pragma once
// Handles to tweens. A Tween is a small value that names one tween of the tween
// manager. It is safe to keep after its tween has ended: it then reads inactive and
// every operation on it does nothing. A handle from an earlier engine never reaches
// the tweens of a later one.
//
// Settings chain: Tweens::LocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear).OnComplete(fn).
// Control (Kill, Complete, Pause, Play) applies to tweens that are not inside a
// sequence; a nested tween is controlled through its sequence.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class Clock;
class GameObject;
class Object;
class TweenManager;
namespace detail {
struct TweenRecord;
}

enum class LoopType : uint8_t {
    Restart, // every cycle plays from the start values to the end values
    Yoyo     // every other cycle plays backwards
};

class Tween {
public:
    Tween() = default; // names no tween

    // Settings. Timing (loops, delay) must be set before the tween is put in a sequence.
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot); // throws ArgumentOutOfRangeError
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: infinite; 0 counts as 1
    Tween& SetDelay(float seconds);
    // The end value is taken as an offset from the start value (a rotation: applied after it).
    Tween& SetRelative(bool relative = true);
    // Killed when owner is destroyed (inside its destroy pass); a nested tween takes its
    // whole sequence with it.
    Tween& SetLink(GameObject& owner);
    // The object Tweens::KillAll(target) finds this tween by (transform tweens have theirs).
    Tween& SetTarget(const Object& target);
    // Engine time (scaled) by default; true: unscaled time. Neither stops for the game's pause.
    Tween& SetUpdate(bool ignoreTimeScale);
    // Steps by clock's delta; the clock must outlive the tween.
    Tween& SetUpdate(const Clock& clock);

    // Callbacks; setting one again replaces it. OnUpdate runs after every step that
    // moved the value, OnComplete once at the end, OnKill once when the tween goes away
    // for any reason (after OnComplete when it completed).
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Stops the tween where it is without OnComplete; with complete, jumps to the end first.
    void Kill(bool complete = false);
    // Jumps to the end and runs OnComplete (once). No effect on infinite loops.
    void Complete();
    void Pause();
    void Play();

    bool IsValid() const { return _manager != 0; }
    // Alive: not yet completed or killed (a nested tween lives as long as its sequence).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Seconds of one cycle, or of every loop; without the delay. -1 for infinite loops.
    float Duration(bool includeLoops = true) const;

    // Completes when the tween completes; canceled when it is killed, or when ct fires
    // (which kills the tween, and its sequence when it is nested).
    Task<> AwaitCompletion(CancellationToken ct = {}) const;

    friend bool operator==(const Tween& a, const Tween& b) = default;

protected:
    friend class TweenManager;
    Tween(uint64_t manager, uint32_t slot, uint32_t generation)
        : _manager(manager), _slot(slot), _generation(generation) {}
    // The manager this handle belongs to, if it still runs.
    TweenManager* Manager() const;
    // The named record while it is alive (not completed, not killed).
    detail::TweenRecord* LiveRecord() const;

private:
    uint64_t _manager = 0;
    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

// A tween made of tweens and callbacks placed on a timeline. Its items are added
// before it first steps; a tween added to it is owned by it from then on. Sequences
// play Linear unless they set an ease.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the item added last.
    Sequence& Join(const Tween& tween);
    // At an absolute time.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    Sequence& SetEase(Ease ease, float overshoot = kDefaultOvershoot) {
        Tween::SetEase(ease, overshoot);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLink(GameObject& owner) {
        Tween::SetLink(owner);
        return *this;
    }
    Sequence& SetTarget(const Object& target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetUpdate(bool ignoreTimeScale) {
        Tween::SetUpdate(ignoreTimeScale);
        return *this;
    }
    Sequence& SetUpdate(const Clock& clock) {
        Tween::SetUpdate(clock);
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    Sequence& OnKill(std::function<void()> fn) {
        Tween::OnKill(std::move(fn));
        return *this;
    }

private:
    friend class TweenManager;
    Sequence(uint64_t manager, uint32_t slot, uint32_t generation) : Tween(manager, slot, generation) {}
};

} // namespace engine
