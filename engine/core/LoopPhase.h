#pragma once
// The phases of one engine frame that modules plug work into, in frame order:
//   poll and time -> Start pass -> fixed steps (FixedUpdate, simulate, contacts) ->
//   input dispatch -> Update -> update-phase continuations -> tweens -> LateUpdate ->
//   destroy pass -> layout and render -> end-of-frame continuations.

namespace engine {

enum class LoopPhase {
    EarlyUpdate,   // after polling, before the Start pass (input state)
    FixedUpdate,   // inside each fixed step, after the FixedUpdate callbacks (simulation)
    FixedContacts, // inside each fixed step, after the simulation (contact dispatch)
    InputDispatch, // pointer and control dispatch
    UpdateContinuations,
    Tweens,
    PostLateUpdate, // after LateUpdate, before the destroy pass
    Layout,         // after the destroy pass
    Render,
    EndOfFrame,
    Count
};

} // namespace engine
