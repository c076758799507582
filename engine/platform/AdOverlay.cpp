/*
 * Simulates a full-screen ad without drawing: Present stores a copy and restarts the poll count,
 * and Poll returns the configured result once the count reaches _frames. Both that answer and
 * Dismiss clear the ad, which must happen before the next Present.
 */
#include "engine/platform/AdOverlay.h"

#include "engine/core/Errors.h"

namespace engine::platform {

HeadlessAdOverlay::HeadlessAdOverlay(int frames, AdOverlayResult result) : _frames(1), _result(result) {
    SetFrames(frames);
}

void HeadlessAdOverlay::SetFrames(int frames) {
    // Zero would answer inside Present, before the frame the service expects.
    if (frames < 1)
        throw ArgumentOutOfRangeError("An ad overlay needs at least one frame, not " +
                                      std::to_string(frames));
    _frames = frames;
}

const AdPresentation& HeadlessAdOverlay::Presented() const {
    if (!_presented) throw InvalidOperationError("No ad is presented");
    return *_presented;
}

void HeadlessAdOverlay::Present(const AdPresentation& ad) {
    if (_presented) throw InvalidOperationError("An ad is already presented");
    _presented = ad;
    _polls = 0;
    ++_presentCount;
}

std::optional<AdOverlayResult> HeadlessAdOverlay::Poll() {
    if (!_presented) return std::nullopt;
    // With _frames at 3, two polls return nothing and the third answers.
    if (++_polls < _frames) return std::nullopt;
    _presented.reset();
    return _result;
}

void HeadlessAdOverlay::Dismiss() {
    _presented.reset();
}

} // namespace engine::platform
