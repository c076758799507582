#pragma once
// The clip of an animation track. On entering it plays a state on the animator bound to the
// track (when it names one and the animator has a controller); while it runs it writes its
// curves, at the clip's local time, to the bound object's transform. A timeline can so move an
// object whose animator has no controller at all.

#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TransformCurve.h"

#include <string>
#include <vector>

namespace engine {

class AnimationClipAsset final : public ClipAsset {
public:
    std::string StateName; // optional
    int Layer = 0;
    std::vector<TransformCurve> Curves; // optional

    std::unique_ptr<ClipBehaviour> CreateBehaviour(PlayableDirector& director,
                                                   const TrackAsset& track) override;
};

} // namespace engine
