#pragma once
// A video as the engine plays it. Nothing is decoded: a clip is its length and, at
// most, one still image (an asset name) that a renderer may show while it plays.

#include <string>

namespace engine::platform {

struct VideoClip {
    std::string name;
    double duration = 0;    // seconds; a player refuses less than VideoPlayer::kMinDuration
    std::string stillImage; // empty: none
};

} // namespace engine::platform
