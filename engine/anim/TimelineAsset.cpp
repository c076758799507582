/*
 * Builds a timeline's tracks and clips and answers what a director asks: which outputs to bind and
 * how long to play. Clip times are checked as clips are added, so the length is a plain maximum
 * over their ends. Tracks sit behind pointers and keep their address as more are added, which
 * bindings depend on; clips are stored by value.
 */
#include "engine/anim/TimelineAsset.h"

#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>

namespace engine {

TimelineClip& TrackAsset::AddClip(double start, double duration, std::shared_ptr<ClipAsset> asset,
                                  std::string displayName) {
    if (!std::isfinite(start) || start < 0 || !std::isfinite(duration) || duration < 0) {
        throw ArgumentOutOfRangeError(
            "TrackAsset.AddClip: start and duration must be finite and not negative");
    }
    if (!asset) throw ArgumentError("TrackAsset.AddClip: the clip has no asset");
    _clips.push_back(TimelineClip{start, duration, std::move(asset), std::move(displayName)});
    // The reference points into the vector, so a later AddClip on this track may invalidate it.
    return _clips.back();
}

TrackAsset& TimelineAsset::AddTrack(std::string name, TrackKind kind) {
    _tracks.push_back(std::make_unique<TrackAsset>(std::move(name), kind));
    return *_tracks.back();
}

const TrackAsset& TimelineAsset::Track(int index) const {
    return *At(_tracks, index);
}

std::vector<const TrackAsset*> TimelineAsset::GetOutputTracks() const {
    std::vector<const TrackAsset*> out;
    out.reserve(_tracks.size());
    for (const auto& t : _tracks)
        out.push_back(t.get());
    return out;
}

std::vector<TrackOutput> TimelineAsset::Outputs() const {
    std::vector<TrackOutput> out;
    out.reserve(_tracks.size());
    for (const auto& t : _tracks)
        out.push_back(TrackOutput{t->Name(), t.get(), t->Kind()});
    return out;
}

double TimelineAsset::Duration() const {
    // A fixed duration wins even over longer clips: fixed at 2, a clip ending at 4 still gives 2.
    if (_fixedDuration > 0) return _fixedDuration;
    double end = 0;
    for (const auto& t : _tracks) {
        // Muted tracks count too, so muting one does not shorten the timeline.
        for (const auto& c : t->Clips())
            end = std::max(end, c.End());
    }
    return end;
}

void TimelineAsset::SetFixedDuration(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        throw ArgumentOutOfRangeError(
            "TimelineAsset.SetFixedDuration: the duration must be finite and not negative");
    }
    _fixedDuration = seconds;
}

} // namespace engine
