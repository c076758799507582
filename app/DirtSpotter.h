#pragma once
// What the self-play driver sees of the floors: the dirty points a person sees on screen (a
// tile's drawn dirt), the nearest one first, skipping the spots it has given up on (a corner no
// slime fits into). It looks again only when asked, so a frame costs nothing between looks.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace game {
class DirtyFloor;
}

namespace app {

class DirtSpotter {
public:
    // A spot within this distance of a given-up spot is passed over.
    static constexpr float kGiveUpRadius = 0.35f;

    // A new stage: takes its floors as they are now; nothing is given up yet.
    void TakeStage();
    // The nearest visible dirty point to position in the ground plane, not near a given-up spot;
    // false when there is none.
    bool FindNearest(engine::Vector3 position, engine::Vector3& nearest);
    // Whether the point found last still shows dirt.
    bool LastStillDirty() const;
    // Passes over the dirt around spot for the rest of the stage.
    void GiveUp(engine::Vector3 spot) { _givenUp.push_back(spot); }

private:
    bool GivenUp(float x, float z) const;

    std::vector<engine::Ref<game::DirtyFloor>> _floors;
    std::vector<engine::Vector3> _givenUp;
    engine::Ref<game::DirtyFloor> _lastFloor;
    int _lastIndex = -1;
    // Reused by every look.
    struct Candidate {
        float Bound; // the square of the tile's lower bound distance
        game::DirtyFloor* Floor;
    };
    std::vector<Candidate> _candidates;
};

} // namespace app
