#pragma once
// Plays a timeline on engine time: advances its play head every frame, calls the clips'
// behaviours as the head enters, crosses and leaves them, and drives the objects bound to its
// tracks. Play builds the clips' behaviours once; Stop ends them.
//
// Clips are half-open, [start, start + duration): a clip is entered when the head reaches its
// start and left when the head reaches its end, so back-to-back clips hand over in one frame. A
// clip that a single frame steps over entirely is still entered and left, in that order. With
// the Hold wrap mode the clips that end at the timeline's end stay entered while it holds.

#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class PlayState { Stopped, Playing, Paused };

enum class DirectorWrapMode {
    Hold, // stays at the end, still playing, until stopped
    Loop, // starts over; every clip runs again in each pass
    None, // stops at the end (the stopped event fires, the time goes back to 0)
};

class PlayableDirector : public Behaviour {
public:
    PlayableDirector() = default;
    ~PlayableDirector() override;

    // Changing the asset stops the director first and drops the track bindings.
    void SetPlayableAsset(std::shared_ptr<const TimelineAsset> asset);
    const std::shared_ptr<const TimelineAsset>& PlayableAsset() const { return _asset; }

    // From stopped: builds the behaviours and enters the clips at the current time. From paused:
    // resumes. While playing: nothing. Without an asset: a warning.
    void Play();
    void Pause();
    void Resume();
    // Leaves every entered clip, ends the behaviours, sets the time back to 0 and fires stopped.
    // Nothing when already stopped.
    void Stop();

    double Time() const { return _time; }
    // Clamped to [0, Duration()]. While playing or paused: leaves the clips that do not contain the
    // new time and enters those that do; clips jumped over are not called. NaN throws
    // ArgumentOutOfRangeError.
    void SetTime(double seconds);
    double Duration() const { return _asset ? _asset->Duration() : 0.0; }
    PlayState State() const { return _state; }

    DirectorWrapMode WrapMode() const { return _wrapMode; }
    void SetWrapMode(DirectorWrapMode mode) { _wrapMode = mode; }
    // When set, the director plays at its first frame.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }

    // The timeline's outputs (none without a timeline), and binding an object to one of them
    // (an output without a track throws NullReferenceError).
    std::vector<TrackOutput> Outputs() const;
    void Bind(const TrackOutput& output, Object* target);
    // The object a track drives (an animator, a game object or another component).
    void SetGenericBinding(const TrackAsset& track, Object* target);
    Object* GetGenericBinding(const TrackAsset& track) const;
    // Named scene objects that clip assets look up while the behaviours are built.
    void SetReferenceValue(std::string id, Object* value);
    Object* GetReferenceValue(std::string_view id) const;

    Event<PlayableDirector, PlayableDirector&> played;
    Event<PlayableDirector, PlayableDirector&> paused;
    Event<PlayableDirector, PlayableDirector&> stopped;

    // One frame of engine time; the animation module calls it while the director is active.
    void Advance(double deltaTime);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Slot {
        const TrackAsset* track = nullptr;
        double start = 0;
        double end = 0;
        std::unique_ptr<ClipBehaviour> behaviour;
        bool active = false; // entered and not yet left
    };
    class CallScope;

    void Build();
    void StopInternal(bool notify);
    void NewPass();
    // Each returns false when a callback changed the director's course (stop, jump, rebuild).
    bool EnterAt(double t);
    bool MoveTo(double to, bool holdAtEnd);
    bool Enter(std::size_t i, double localTime);
    bool Update(std::size_t i, double localTime);
    bool Exit(std::size_t i);
    template <class F> bool Call(ClipBehaviour* b, F&& f);
    // Listeners' exceptions are logged here, so a failing listener cannot break the play head.
    void Notify(Event<PlayableDirector, PlayableDirector&>& e);

    std::shared_ptr<const TimelineAsset> _asset;
    PlayState _state = PlayState::Stopped;
    DirectorWrapMode _wrapMode = DirectorWrapMode::Hold;
    bool _playOnAwake = false;
    bool _registered = false;
    double _time = 0;
    double _duration = 0; // of the built timeline
    std::vector<Slot> _slots;
    // Behaviours ended during a callback live until the outermost call returns.
    std::vector<std::unique_ptr<ClipBehaviour>> _retired;
    std::vector<std::pair<const TrackAsset*, Ref<Object>>> _bindings;
    std::vector<std::pair<std::string, Ref<Object>>> _references;
    uint64_t _version = 0;
    int _depth = 0;
};

// The names game code knows them by.
using Director = PlayableDirector;
using SequenceAsset = TimelineAsset;
using OutputInfo = TrackOutput;

} // namespace engine
