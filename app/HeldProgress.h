#pragma once
// What the game holds of the saved progress at this moment, for the line a run prints where it
// ends: by a kill, or before an orderly quit saves. The kill and quit tests compare it with what
// the save file holds afterwards.

#include <string>

namespace app {

class HeldProgress {
public:
    // After each frame: notes the play time whenever the game clock stands still in play (a popup
    // is open), since the stage is saved only while it runs.
    void AfterFrame();

    // "world 1 stage 2, in play, play time 38.333 s, stored play time 37.550 s, money 2460, clock
    // last stopped at 12.300 s" ("not in play" in the other phases of a stage; the stored play time
    // is what the last save handed to the store; "never" when the clock has not stopped in this
    // run), or empty when no user data is open (no world scene, or the town).
    std::string Describe() const;

private:
    float _lastStoppedAt = -1.0f;
};

} // namespace app
