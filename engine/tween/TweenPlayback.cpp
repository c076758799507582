// Stepping: how a tween's elapsed time becomes values, loops, nested tweens and
// callbacks, and how a tween ends.

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

namespace engine {
namespace {

using detail::kNoSlot;
using detail::TweenKind;
using detail::TweenState;

// Ends are tested as elapsed >= length - 1e-6, as Delay does, so that sums of 1/60 land.
constexpr double kEndTolerance = 1e-6;

// Merges several lambdas into one visitor for std::visit; overload resolution picks the lambda for
// the type held, with the generic one as fallback.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

float Interpolate(float a, float b, float t) {
    return Mathf::LerpUnclamped(a, b, t);
}
// Works in double because float cannot hold every int and b - a could overflow in int. The clamp
// matters when an ease overshoots: converting a value outside the int range would be undefined.
int Interpolate(int a, int b, float t) {
    const double v = std::nearbyint(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
    return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
Color Interpolate(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
Quaternion Interpolate(Quaternion a, Quaternion b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

// Used when a relative end value is resolved. The overloads below win over the template: rotations
// combine by multiplication, and ints stop at their limits instead of overflowing.
template <class T> T Offset(T from, T by) {
    return from + by;
}
Quaternion Offset(Quaternion from, Quaternion by) {
    return from * by;
}
int Offset(int from, int by) {
    const int64_t v = static_cast<int64_t>(from) + by;
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// Rethrows the exception being handled to find its type, so it may be called only from inside a
// catch block; elsewhere the bare throw would terminate the program.
void LogCallbackFailure() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

} // namespace

struct TweenManager::Position {
    uint64_t cycle = 0;
    double time = 0; // within the cycle, 0..duration
};

// Turns time without the delay into a cycle and a time within it. With a duration of 2 and 3
// loops, 5 gives cycle 2 at time 1, while 2 gives cycle 1 at time 0. From 6 on, less the
// tolerance, it is cycle 2 at time 2: the end belongs to the last cycle, not to a fourth.
TweenManager::Position TweenManager::Locate(const Record& r, double t) {
    const double d = r.duration;
    if (!r.IsInfinite() && t >= d * r.loops - kEndTolerance) return {static_cast<uint64_t>(r.loops - 1), d};
    // Keeps the division below from seeing a zero duration.
    if (!(d > 0)) return {0, d};
    if (r.loops == 1) return {0, std::clamp(t, 0.0, d)}; // most tweens: no division
    const double cycles = std::floor(t / d);
    Position p{static_cast<uint64_t>(cycles), std::clamp(t - cycles * d, 0.0, d)};
    if (!r.IsInfinite() && p.cycle >= static_cast<uint64_t>(r.loops))
        return {static_cast<uint64_t>(r.loops - 1), d};
    return p;
}

// A child with a target, key or link of its own is not searched, since that owner covers what is
// inside it. The record passed in is not tested for one; the caller does that.
bool TweenManager::HasUnownedValue(const Record& r) const {
    if (r.unowned) return true;
    for (const auto& item : r.items) {
        if (item.slot == kNoSlot) continue;
        const Record& child = _records[item.slot];
        if (!(child.hasTarget || child.hasKey || child.hasLink) && HasUnownedValue(child)) return true;
    }
    return false;
}

// Looks at the record's own ids only. Nested tweens are checked when Advance reaches them.
bool TweenManager::TargetsAlive(const Record& r) const {
    return !(r.hasLink && !Object::IsAlive(r.linkId)) && !(r.hasTarget && !Object::IsAlive(r.targetId)) &&
           !(r.hasKey && !Object::IsAlive(r.keyId));
}

void TweenManager::Step() {
    // Read once, so all tweens of this step move by the same deltas even if a callback changes the
    // time scale.
    _scaledDelta = Time::DeltaTime();
    _unscaledDelta = Time::UnscaledDeltaTime();
    // Tweens made during the walk lie beyond n: they start in the next frame.
    const std::size_t n = _roots.size();
    for (std::size_t i = 0; i < n; ++i) {
        const uint32_t slot = _roots[i];
        Record& r = _records[slot];
        // Earlier callbacks in this walk may have ended this tween or put it in a sequence.
        if (r.state != TweenState::Active || r.parent != kNoSlot) continue;
        try {
            StepRoot(slot, r);
        } catch (...) {
            // Callbacks are guarded one by one; this is the engine's own failure (a clock, memory).
            LogCallbackFailure();
            if (IsLive(slot)) Finish(slot, TweenState::Killed);
        }
    }
    // The walk is over and no callback is running, so ended records can be freed now.
    Compact();
}

void TweenManager::StepRoot(uint32_t slot, Record& r) {
    if (!TargetsAlive(r)) {
        Finish(slot, TweenState::Killed);
        return;
    }
    if (r.paused) return;
#ifndef NDEBUG
    if (!r.advanced && !(r.hasTarget || r.hasKey || r.hasLink) && HasUnownedValue(r)) {
        Debug::LogWarning("Tween: a tween of functions has no target and no link; it runs on after "
                          "whatever its functions touch is destroyed (give it a target or SetLink)");
    }
#endif
    if (!r.advanced && r.IsInfinite() && !(r.duration > 0)) {
        Debug::LogWarning("Tween: a tween of zero duration cannot loop forever; it plays once");
        // An endless loop of no length would never reach an end.
        r.loops = 1;
    }
    float dt = _scaledDelta;
    if (r.clock == detail::TweenClock::Unscaled) {
        dt = _unscaledDelta;
    } else if (r.clock == detail::TweenClock::Custom) {
        dt = r.customClock->DeltaTime();
    }
    // The first step passes -1 so that what lies at time 0 is treated as not yet played.
    const double prev = r.advanced ? r.elapsed : -1.0;
    // With 0 as the first argument, std::max turns a negative or NaN delta into 0, so a root's
    // time never runs backwards.
    double now = (r.advanced ? r.elapsed : 0.0) + std::max(0.0f, dt);
    const bool ends = !r.IsInfinite() && now >= r.FullLength() - kEndTolerance;
    // Snaps to the exact length: a sum of 0.9999995 for a length of 1 plays as 1.
    if (ends) now = r.FullLength();
    r.elapsed = now;
    r.advanced = true;
    Advance(slot, r, prev, now);
    // Callbacks in Advance may already have killed or completed the tween, so the state is read
    // again.
    if (ends && r.state == TweenState::Active) Finish(slot, TweenState::Completed);
}

// Moves one tween, root or nested, from prev to now, both counted with the delay. The caller sets
// elapsed beforehand and handles the end; only starting up, rendering and OnUpdate happen here.
void TweenManager::Advance(uint32_t slot, Record& r, double prev, double now) {
    if (!TargetsAlive(r)) {
        // A nested tween's object was freed: the sequence cannot play on as built.
        Finish(RootOf(slot), TweenState::Killed);
        return;
    }
    // In the delay nothing moves, unless a yoyo parent plays back into it.
    if (now < r.delay && !(r.started && prev >= r.delay)) return;
    if (!r.started && !Startup(slot, r)) return;
    const Position p = Locate(r, std::max(0.0, now - r.delay));
    if (r.kind == TweenKind::Sequence) {
        const double tp = prev - r.delay;
        // Coming out of the delay counts as fresh, so a sequence also plays the items at its time
        // 0.
        const bool fresh = tp < 0;
        SeekCycles(slot, fresh, fresh ? Position{} : Locate(r, tp), p);
    } else {
        RenderValue(slot, r, p);
    }
    // A setter or a nested callback may have ended the tween, and OnUpdate must not follow OnKill.
    if (r.state != TweenState::Active) return;
    Invoke(r, &Record::onUpdate);
}

// Reads the start value when the tween first moves, not when it is made, so a tween placed after
// another starts from where that one left the object. Runs once: a relative end is turned into an
// absolute one here (from 0.5, by 0.2, to 0.7), and a second run would add the offset again.
bool TweenManager::Startup(uint32_t slot, Record& r) {
    if (r.hasTarget && !Object::IsAlive(r.targetId)) return false;
    try {
        const bool relative = r.relative && r.kind == TweenKind::Value;
        std::visit(Overloaded{[](std::monostate&) {},
                              [&](detail::AlphaAccessor& a) {
                                  a.from = a.get().a;
                                  if (relative) a.to += a.from;
                              },
                              [&](auto& a) {
                                  a.from = a.get();
                                  if (relative) a.to = Offset(a.from, a.to);
                              }},
                   r.value);
    } catch (...) {
        LogCallbackFailure();
        Finish(RootOf(slot), TweenState::Killed);
        return false;
    }
    r.started = true;
    return true;
}

void TweenManager::RenderValue(uint32_t slot, Record& r, Position p) {
    // A zero duration counts as the end of its cycle.
    double x = r.duration > 0 ? p.time / r.duration : 1.0;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into an odd cycle
    // x is 0.75. With two yoyo loops of zero duration x becomes 0, and the start value is written.
    if (r.loopType == LoopType::Yoyo && (p.cycle & 1u) != 0) x = 1.0 - x;
    // The ends write the start and end values themselves, whatever the curve gives there.
    if (x <= 0) {
        Apply(slot, r, 0, Edge::Start);
    } else if (x >= 1) {
        Apply(slot, r, 1, Edge::End);
    } else {
        Apply(slot, r, EvaluateEase(r.ease, static_cast<float>(x), r.overshoot), Edge::Between);
    }
}

void TweenManager::Apply(uint32_t slot, Record& r, double factor, Edge edge) {
    // Never write through a freed object; a root is killed for it before its step.
    if (r.hasTarget && !Object::IsAlive(r.targetId)) return;
    const float f = static_cast<float>(factor);
    try {
        if (r.kind == TweenKind::Shake) {
            // The path starts and ends at zero offset: the ends write the start value itself.
            const bool onStart = edge != Edge::Between;
            const Vector3 offset = onStart ? Vector3::Zero() : SampleShakePath(r.path, factor);
            // Offsets are added to the captured start value, not to the current one, so they never
            // pile up. Rotations take the offset as Euler angles applied after the start rotation.
            std::visit(
                Overloaded{[&](detail::Accessor<Vector3>& a) { a.set(onStart ? a.from : a.from + offset); },
                           [&](detail::Accessor<Quaternion>& a) {
                               a.set(onStart ? a.from : a.from * Quaternion::Euler(offset));
                           },
                           [](auto&) {}},
                r.value);
            return;
        }
        std::visit(Overloaded{[](std::monostate&) {},
                              [&](detail::AlphaAccessor& a) {
                                  // Reads the current colour each time and replaces only its
                                  // alpha, so changes others make to the remaining channels
                                  // survive.
                                  Color c = a.get();
                                  c.a = edge == Edge::End     ? a.to
                                        : edge == Edge::Start ? a.from
                                                              : Mathf::LerpUnclamped(a.from, a.to, f);
                                  a.set(c);
                              },
                              [&](auto& a) {
                                  a.set(edge == Edge::End     ? a.to
                                        : edge == Edge::Start ? a.from
                                                              : Interpolate(a.from, a.to, f));
                              }},
                   r.value);
    } catch (...) {
        // A setter that fails would fail every frame: the tween goes.
        LogCallbackFailure();
        // Only marks the tween as ended. The accessor being visited stays in the record until
        // Compact.
        Finish(RootOf(slot), TweenState::Killed);
    }
}

double TweenManager::SequenceTime(const Record& r, Position p) const {
    const double d = r.duration;
    double e = p.time;
    // Both ends skip the ease, so the last items reach exactly their end even if the curve misses
    // 1 slightly.
    if (!(d > 0) || e <= 0) {
        e = 0;
    } else if (e >= d) {
        e = d;
    } else if (r.ease != Ease::Linear) {
        e = d * EvaluateEase(r.ease, static_cast<float>(e / d), r.overshoot);
    }
    if (r.loopType == LoopType::Yoyo && (p.cycle & 1u) != 0) e = d - e;
    return e;
}

// Plays a sequence between two positions. Within one cycle that is a single Seek; across a
// boundary the old cycle is finished first, so its remaining items and callbacks are not lost.
// With a duration of 2 and Restart, going from 1.9 to 2.1 seeks 1.9 to 2, rewinds, then seeks from
// -1 to 0.1. Cycles lying wholly between the two positions are not played.
void TweenManager::SeekCycles(uint32_t slot, bool fresh, Position from, Position to) {
    const double target = SequenceTime(_records[slot], to);
    if (fresh) {
        Seek(slot, -1.0, target);
        return;
    }
    const double start = SequenceTime(_records[slot], from);
    if (to.cycle <= from.cycle) {
        Seek(slot, start, target);
        return;
    }
    // Into a later cycle: finish this one, then play the new one from its start.
    Seek(slot, start, SequenceTime(_records[slot], Position{from.cycle, _records[slot].duration}));
    if (!IsLive(slot)) return;
    if (_records[slot].loopType == LoopType::Restart) {
        Rewind(slot);
        if (!IsLive(slot)) return;
        // From -1 and not 0, because a callback at time 0 fires only when the previous time is
        // below its start.
        Seek(slot, -1.0, target);
    } else {
        Seek(slot, SequenceTime(_records[slot], Position{to.cycle, 0}), target);
    }
}

// Moves the timeline to a new time and each item it touches with it. Items are copied before use,
// and the sequence is checked after each one, since any callback may kill it.
void TweenManager::Seek(uint32_t slot, double from, double to) {
    const std::size_t count = _records[slot].items.size();
    if (to >= from) {
        for (std::size_t i = 0; i < count; ++i) {
            const detail::SequenceItem item = _records[slot].items[i];
            if (item.slot == kNoSlot) {
                if (from < item.start && item.start <= to) InvokeSequenceCallback(slot, item.callback);
            } else if (to >= item.start && from < item.start + item.length) {
                const double childNow = std::min(to - item.start, item.length);
                Record& child = _records[item.slot];
                child.elapsed = childNow;
                Advance(item.slot, child, from - item.start, childNow);
                if (!IsLive(slot)) return;
                if (childNow >= item.length - kEndTolerance) {
                    // The tolerance can report the end twice: an item of length 1 ends at
                    // 0.9999995, and the next step, still starting below 1, visits it again to
                    // write the exact end. The flag prevents a second OnComplete.
                    if (!child.cycleDone) ReachEnd(item.slot);
                } else {
                    child.cycleDone = false;
                }
            }
            if (!IsLive(slot)) return;
        }
        return;
    }
    // Backwards (a yoyo cycle): later items first, so earlier ones write last. Callbacks
    // fire only when passed going forwards.
    for (std::size_t i = count; i-- > 0;) {
        const detail::SequenceItem item = _records[slot].items[i];
        if (item.slot == kNoSlot || !(to < item.start + item.length && from > item.start)) continue;
        // Going back from 1.5 to 0.8 over items 0 to 1 and 1 to 2 takes the second to its start,
        // then the first to 0.8.
        const double childNow = std::max(to - item.start, 0.0);
        Record& child = _records[item.slot];
        child.elapsed = childNow;
        Advance(item.slot, child, std::min(from - item.start, item.length), childNow);
        if (!IsLive(slot)) return;
        // Lets OnComplete run again when a later forward cycle reaches the end.
        child.cycleDone = false;
    }
}

// Puts started items back to their start before a Restart cycle. Going from last to first lets the
// earliest item that writes a value have the final word, which leaves the value the cycle began
// with.
void TweenManager::Rewind(uint32_t slot) {
    const std::size_t count = _records[slot].items.size();
    for (std::size_t i = count; i-- > 0;) {
        const detail::SequenceItem item = _records[slot].items[i];
        if (item.slot == kNoSlot || !_records[item.slot].started) continue;
        Record& child = _records[item.slot];
        child.elapsed = 0;
        Advance(item.slot, child, item.length, 0.0);
        if (!IsLive(slot)) return;
        child.cycleDone = false;
    }
}

// Ends a nested tween for this cycle while its record stays Active, as the sequence may loop and
// play it again. OnComplete therefore runs once per forward pass, while the awaiters get their
// result at the first; the later TrySetResult calls change nothing.
void TweenManager::ReachEnd(uint32_t child) {
    Record& c = _records[child];
    c.cycleDone = true;
    // Set before the callback, so an await made inside it finds the tween completed.
    c.lastOutcome = TweenState::Completed;
    Invoke(c, &Record::onComplete);
    if (auto state = c.completion) state->TrySetResult();
}

void TweenManager::Finish(uint32_t slot, TweenState outcome) {
    Record& r = _records[slot];
    if (r.state != TweenState::Active) return;
    // Changed before anything else runs, so a callback that kills or completes this tween again
    // returns at the check above. This keeps every ending to one OnKill.
    r.state = outcome;
    r.lastOutcome = outcome;
    _rootsDirty = true;
    r.linkRegistration.Dispose();
    for (auto& reg : r.awaitRegistrations)
        reg.Dispose();
    if (outcome == TweenState::Completed) Invoke(r, &Record::onComplete);
    // Children go before the parent's OnKill, so their own OnKill runs first.
    FinishChildren(slot, outcome);
    Invoke(r, &Record::onKill);
    Settle(slot, outcome);
}

// Ends the items along with their sequence. Their OnComplete is not run here: ReachEnd has run it
// for those that got to their end.
void TweenManager::FinishChildren(uint32_t slot, TweenState outcome) {
    const std::size_t count = _records[slot].items.size();
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t child = _records[slot].items[i].slot;
        if (child == kNoSlot || _records[child].state != TweenState::Active) continue;
        Record& c = _records[child];
        c.state = outcome;
        // An item that finished before the sequence was killed stays Completed. In a sequence
        // killed during its second item, awaiting the first succeeds and awaiting the second is
        // canceled.
        if (c.lastOutcome != TweenState::Completed) c.lastOutcome = outcome;
        c.linkRegistration.Dispose();
        for (auto& reg : c.awaitRegistrations)
            reg.Dispose();
        FinishChildren(child, outcome);
        Invoke(c, &Record::onKill);
        Settle(child, c.lastOutcome);
    }
}

void TweenManager::Settle(uint32_t slot, TweenState outcome) {
    // Last: awaiters resume inline and may do anything, the tween is already over.
    auto state = _records[slot].completion;
    // Nobody awaited this tween.
    if (!state) return;
    if (outcome == TweenState::Completed) {
        state->TrySetResult();
    } else {
        state->TrySetCanceled();
    }
}

// While a callback runs its slot is empty, so it cannot enter itself: an OnUpdate that completes
// its own tween causes another Advance, which finds no OnUpdate to call. Afterwards it is put back
// unless it set a new one, so nested tweens can run theirs again in the next cycle.
void TweenManager::Invoke(Record& r, std::function<void()> Record::*callback) {
    if (!(r.*callback)) return;
    // Moved out while it runs, so that it may replace itself (and is not destroyed mid-call).
    std::function<void()> fn = std::move(r.*callback);
    // A moved-from std::function may still hold something, so it is emptied explicitly for the
    // test after the call.
    r.*callback = nullptr;
    try {
        fn();
    } catch (...) {
        LogCallbackFailure();
    }
    // Records are freed only between frames and never move, so r is still this tween.
    if (!(r.*callback)) r.*callback = std::move(fn);
}

void TweenManager::InvokeSequenceCallback(uint32_t slot, uint32_t index) {
    // Items are fixed once a sequence steps and records are freed only between frames,
    // so the callback stays in place while it runs.
    try {
        _records[slot].callbacks[index]();
    } catch (...) {
        LogCallbackFailure();
    }
}

} // namespace engine
