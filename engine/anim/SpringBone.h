#pragma once
// Stand-in for the secondary motion of a character's bone chain (tails, ears). Nothing is
// simulated headless; the component only records how often its chain was re-initialised,
// so callers that pause and resume it can be checked.

#include "engine/core/Component.h"

namespace engine {

class SpringBone : public Behaviour {
public:
    // Takes the current pose as the chain's rest pose.
    void ReinitializeFromCurrentPose() { ++_reinitializeCount; }
    int ReinitializeCount() const { return _reinitializeCount; }

private:
    int _reinitializeCount = 0;
};

} // namespace engine
