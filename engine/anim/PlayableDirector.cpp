/*
 * Plays a timeline by turning its clips into slots with behaviours and sending them enter, update
 * and exit calls as the time moves. Those callbacks may stop, seek or replace the timeline, so
 * such a change during playback raises _version; Call compares it and returns false, and the loops
 * over _slots then give up at once. Pausing leaves the version alone, so a move in progress runs
 * to its end. Stopping, seeking and advancing hold a CallScope, which keeps ended behaviours alive
 * until the outermost entry returns.
 */
#include "engine/anim/PlayableDirector.h"

#include "engine/anim/AnimationModule.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Time tolerance: frame steps summed in floating point land a hair off a clip's edge.
constexpr double kEpsilon = 1e-6;
// Passes of a looping timeline in one frame, beyond which the rest of the frame is dropped.
constexpr int kMaxLoopPassesPerFrame = 64;

} // namespace

// Counts nested entries so that behaviours ended inside a callback are freed only after it.
class PlayableDirector::CallScope {
public:
    explicit CallScope(PlayableDirector& d) : _d(d) { ++_d._depth; }
    ~CallScope() {
        // A Stop inside OnClipUpdate runs at depth 2, so the behaviour whose method is still on
        // the stack is freed later, when Advance's scope brings the depth to 0.
        if (--_d._depth == 0) _d._retired.clear();
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    PlayableDirector& _d;
};

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::Awake() {
    Engine::Get().Module<AnimationModule>().Add(*this);
    _registered = true;
}

void PlayableDirector::Start() {
    if (_playOnAwake) Play();
}

// The raised version makes a loop that is still running return before it touches the cleared
// slots; with a scope open, freeing is left to CallScope.
void PlayableDirector::OnDestroy() {
    // The scene is going away: behaviours are dropped without callbacks.
    ++_version;
    _state = PlayState::Stopped;
    for (auto& s : _slots)
        _retired.push_back(std::move(s.behaviour));
    _slots.clear();
    if (_depth == 0) _retired.clear();
    if (_registered) {
        _registered = false;
        if (Engine* e = Engine::TryGet()) e->Module<AnimationModule>().Remove(*this);
    }
}

void PlayableDirector::SetPlayableAsset(std::shared_ptr<const TimelineAsset> asset) {
    if (asset == _asset) return;
    CallScope scope(*this);
    // Stops before anything is cleared, so exit callbacks still find the old asset and bindings.
    // Bindings go because they are keyed by the old asset's track addresses.
    StopInternal(true);
    _bindings.clear();
    _asset = std::move(asset);
    _time = 0;
}

// The result tells whether playback is still the same, not whether f succeeded: a throw by itself
// is logged and gives true. A slot without a behaviour also gives true and so passes silently.
template <class F> bool PlayableDirector::Call(ClipBehaviour* b, F&& f) {
    if (b == nullptr) return true;
    const uint64_t version = _version;
    try {
        f(*b);
    } catch (const std::exception& e) {
        Debug::LogException(e, this);
    } catch (...) {
        Debug::LogException(std::current_exception(), this);
    }
    return version == _version;
}

void PlayableDirector::Notify(Event<PlayableDirector, PlayableDirector&>& e) {
    try {
        e.Invoke(*this);
    } catch (const std::exception& ex) {
        Debug::LogException(ex, this);
    } catch (...) {
        Debug::LogException(std::current_exception(), this);
    }
}

void PlayableDirector::Build() {
    _slots.clear();
    _duration = _asset->Duration();
    for (int t = 0; t < _asset->TrackCount(); ++t) {
        const TrackAsset& track = _asset->Track(t);
        if (track.Muted()) continue;
        for (const auto& clip : track.Clips()) {
            Slot slot;
            slot.track = &track;
            slot.start = clip.Start;
            slot.end = clip.End();
            try {
                if (clip.Asset) slot.behaviour = clip.Asset->CreateBehaviour(*this, track);
            } catch (const std::exception& e) {
                Debug::LogException(e, this);
            }
            _slots.push_back(std::move(slot));
        }
    }
}

void PlayableDirector::Play() {
    if (!_asset) {
        Debug::LogWarning("PlayableDirector.Play: no timeline to play", this);
        return;
    }
    if (_state == PlayState::Playing) return;
    CallScope scope(*this);
    if (_state == PlayState::Paused) {
        _state = PlayState::Playing;
        Notify(played);
        return;
    }
    Build();
    _state = PlayState::Playing;
    _time = std::clamp(_time, 0.0, _duration);
    const uint64_t version = ++_version;
    Notify(played);
    // A listener of played may already have stopped or moved the director; entering clips now
    // would act on the old start.
    if (version != _version) return;
    EnterAt(_time);
}

void PlayableDirector::Pause() {
    if (_state != PlayState::Playing) return;
    _state = PlayState::Paused;
    Notify(paused);
}

void PlayableDirector::Resume() {
    if (_state == PlayState::Paused) Play();
}

void PlayableDirector::Stop() {
    CallScope scope(*this);
    StopInternal(true);
}

void PlayableDirector::StopInternal(bool notify) {
    if (_state == PlayState::Stopped) return;
    // Stopped first, so a Stop from inside an exit callback finds nothing left to do.
    _state = PlayState::Stopped;
    ++_version;
    // Moved out so that a Play from an exit callback can build new slots without disturbing this
    // loop. Call's result is ignored below, so the remaining old clips still get their exit.
    auto slots = std::move(_slots);
    _slots.clear();
    _time = 0;
    for (auto& s : slots) {
        if (!s.active) continue;
        s.active = false;
        Call(s.behaviour.get(), [](ClipBehaviour& b) { b.OnClipExit(); });
    }
    for (auto& s : slots)
        _retired.push_back(std::move(s.behaviour));
    if (notify) Notify(stopped);
}

void PlayableDirector::SetTime(double seconds) {
    if (std::isnan(seconds)) throw ArgumentOutOfRangeError("PlayableDirector.SetTime: the time is NaN");
    const double limit = _state == PlayState::Stopped ? Duration() : _duration;
    seconds = std::clamp(seconds, 0.0, limit);
    if (_state == PlayState::Stopped) {
        _time = seconds;
        return;
    }
    CallScope scope(*this);
    const uint64_t version = ++_version;
    _time = seconds;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        // The end is exclusive: a clip from 1 to 3 stays active on a seek to 2.5, without a new
        // enter, and is left on a seek to 3.
        const bool contains = s.start <= seconds + kEpsilon && seconds < s.end - kEpsilon;
        if (s.active && !contains && !Exit(i)) return;
    }
    if (version != _version) return;
    EnterAt(seconds);
}

bool PlayableDirector::Enter(std::size_t i, double localTime) {
    Slot& s = _slots[i];
    // Set before the callback, so a Stop from inside OnClipEnter still sends this clip its exit.
    s.active = true;
    ClipBehaviour* b = s.behaviour.get();
    if (!Call(b, [](ClipBehaviour& x) { x.OnClipEnter(); })) return false;
    return Update(i, localTime);
}

bool PlayableDirector::Update(std::size_t i, double localTime) {
    const Slot& s = _slots[i];
    const double t = std::clamp(localTime, 0.0, s.end - s.start);
    return Call(s.behaviour.get(), [t](ClipBehaviour& x) { x.OnClipUpdate(t); });
}

bool PlayableDirector::Exit(std::size_t i) {
    Slot& s = _slots[i];
    s.active = false;
    return Call(s.behaviour.get(), [](ClipBehaviour& x) { x.OnClipExit(); });
}

bool PlayableDirector::EnterAt(double t) {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        const Slot& s = _slots[i];
        if (s.active || s.start > t + kEpsilon) continue;
        const bool instant = s.end - s.start <= kEpsilon;
        // At t = 2 a clip from 0 to 2 is over and one from 2 to 4 is entered; a clip without
        // length counts only when it lies at t.
        if (instant ? std::abs(s.start - t) > kEpsilon : s.end <= t + kEpsilon) continue;
        if (!Enter(i, t - s.start)) return false;
        if (instant && !Exit(i)) return false;
    }
    return true;
}

bool PlayableDirector::MoveTo(double to, bool holdAtEnd) {
    const double from = _time;
    // Set before the callbacks, so they read the new time and a seek from one of them is not
    // overwritten.
    _time = to;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i].active) {
            const Slot& s = _slots[i];
            // Reached in this move: the start is not beyond the head and the end is past where it
            // was, so a clip left earlier in the pass is not entered again.
            if (s.start > to + kEpsilon || s.end <= from + kEpsilon) continue;
            // A clip from 1 to 1.5 crossed by a move from 0.9 to 1.6 is entered here, updated at
            // 0.5 and left below, so a long frame does not skip it.
            if (!Enter(i, to - s.start)) return false;
        } else if (!Update(i, to - _slots[i].start)) {
            return false;
        }
        const Slot& s = _slots[i];
        // In Hold mode clips reaching the end stay active, and each later Advance updates them
        // again at the same time.
        const bool held = holdAtEnd && s.end >= _duration - kEpsilon;
        if (s.active && !held && to >= s.end - kEpsilon && !Exit(i)) return false;
    }
    return true;
}

void PlayableDirector::NewPass() {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        // Clips running past a fixed duration end with the pass.
        if (_slots[i].active && !Exit(i)) return;
    }
}

void PlayableDirector::Advance(double deltaTime) {
    if (_state != PlayState::Playing || !(deltaTime > 0)) return;
    CallScope scope(*this);
    const uint64_t version = _version;
    double target = _time + deltaTime;
    switch (_wrapMode) {
    case DirectorWrapMode::Hold:
        MoveTo(std::min(target, _duration), target >= _duration - kEpsilon);
        return;
    case DirectorWrapMode::None:
        if (target < _duration - kEpsilon) {
            MoveTo(target, false);
            return;
        }
        // False means a callback changed playback at the end, for example by seeking back, so it
        // must not be stopped here.
        if (!MoveTo(_duration, false)) return;
        StopInternal(true);
        return;
    case DirectorWrapMode::Loop:
        // Subtracting a zero duration would never bring target down, so an empty timeline just
        // stands at 0.
        if (_duration <= kEpsilon) {
            MoveTo(0, true);
            return;
        }
        // With duration 2, time 1.5 and a step of 3, target is 4.5: two passes run to the end and
        // the last move goes to 0.5.
        for (int pass = 0; target >= _duration - kEpsilon; ++pass) {
            if (pass == kMaxLoopPassesPerFrame) {
                target = std::fmod(target, _duration);
                break;
            }
            if (!MoveTo(_duration, false)) return;
            target -= _duration;
            NewPass();
            if (version != _version) return;
            _time = 0;
            // MoveTo skips clips ending at its start time, so one without length at 0 has to be
            // entered here.
            if (!EnterAt(0)) return;
        }
        // The loop's tolerance can leave target a hair below 0.
        MoveTo(std::max(target, 0.0), false);
        return;
    }
}

std::vector<TrackOutput> PlayableDirector::Outputs() const {
    return _asset ? _asset->Outputs() : std::vector<TrackOutput>{};
}

void PlayableDirector::Bind(const TrackOutput& output, Object* target) {
    SetGenericBinding(Deref(output.SourceObject, "PlayableDirector.Bind: the output's track"), target);
}

void PlayableDirector::SetGenericBinding(const TrackAsset& track, Object* target) {
    for (auto& [t, r] : _bindings) {
        if (t == &track) {
            r = Ref<Object>(target);
            return;
        }
    }
    _bindings.emplace_back(&track, Ref<Object>(target));
}

Object* PlayableDirector::GetGenericBinding(const TrackAsset& track) const {
    for (const auto& [t, r] : _bindings) {
        if (t == &track) return r.Get();
    }
    return nullptr;
}

// Unlike the track bindings, these stay when SetPlayableAsset changes the timeline.
void PlayableDirector::SetReferenceValue(std::string id, Object* value) {
    for (auto& [k, r] : _references) {
        if (k == id) {
            r = Ref<Object>(value);
            return;
        }
    }
    _references.emplace_back(std::move(id), Ref<Object>(value));
}

Object* PlayableDirector::GetReferenceValue(std::string_view id) const {
    for (const auto& [k, r] : _references) {
        if (k == id) return r.Get();
    }
    return nullptr;
}

} // namespace engine
