#pragma once
// A timeline: tracks of clips placed on a time line. A director plays it. Each clip's asset
// makes a behaviour when the director builds the timeline for playing; the director calls the
// behaviour when the play head enters the clip, on every frame inside it, and when it leaves.
// Custom clip kinds derive from ClipAsset and ClipBehaviour. Timelines are built in code.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayableDirector;
class TrackAsset;

// What a clip does while it plays. Exceptions thrown here are caught by the director and logged.
class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;
    // Once per pass, when the play head reaches the clip's start.
    virtual void OnClipEnter() {}
    // Every evaluation inside the clip, with the time since its start (clamped to its duration).
    virtual void OnClipUpdate(double localTime) { (void)localTime; }
    // Once per pass, when the play head leaves the clip or the director stops.
    virtual void OnClipExit() {}
};

class ClipAsset {
public:
    virtual ~ClipAsset() = default;
    // Called once per clip when the director builds the timeline for playing; null is allowed
    // (the clip then does nothing).
    virtual std::unique_ptr<ClipBehaviour> CreateBehaviour(PlayableDirector& director,
                                                           const TrackAsset& track) = 0;
};

struct TimelineClip {
    double Start = 0;
    double Duration = 0;
    std::shared_ptr<ClipAsset> Asset;
    std::string DisplayName;

    double End() const { return Start + Duration; }
};

enum class TrackKind {
    Animation, // drives the object bound to the track (an animator or a transform)
    Custom,    // clips with their own behaviours
};

class TrackAsset {
public:
    TrackAsset(std::string name, TrackKind kind) : _name(std::move(name)), _kind(kind) {}

    const std::string& Name() const { return _name; }
    TrackKind Kind() const { return _kind; }
    // A muted track plays none of its clips.
    bool Muted() const { return _muted; }
    void SetMuted(bool muted) { _muted = muted; }

    const std::vector<TimelineClip>& Clips() const { return _clips; }
    // Throws ArgumentOutOfRangeError for a negative or non-finite start or duration and
    // ArgumentError for a null asset.
    TimelineClip& AddClip(double start, double duration, std::shared_ptr<ClipAsset> asset,
                          std::string displayName = {});

private:
    std::string _name;
    TrackKind _kind;
    bool _muted = false;
    std::vector<TimelineClip> _clips;
};

// One output of a timeline: the track and the name a director binds an object to.
struct TrackOutput {
    std::string StreamName;
    const TrackAsset* SourceObject = nullptr;
    TrackKind Kind = TrackKind::Custom;
};

class TimelineAsset {
public:
    // Tracks keep their address for the asset's lifetime (bindings refer to them).
    TrackAsset& AddTrack(std::string name, TrackKind kind);
    int TrackCount() const { return static_cast<int>(_tracks.size()); }
    const TrackAsset& Track(int index) const; // throws IndexOutOfRangeError
    std::vector<const TrackAsset*> GetOutputTracks() const;
    std::vector<TrackOutput> Outputs() const;

    // The fixed duration when set (above 0), else the end of the last clip.
    double Duration() const;
    double FixedDuration() const { return _fixedDuration; }
    void SetFixedDuration(double seconds); // 0: from the clips; negative or non-finite throws

private:
    std::vector<std::unique_ptr<TrackAsset>> _tracks;
    double _fixedDuration = 0;
};

} // namespace engine
