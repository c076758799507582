#pragma once
// The start, end and refusal of a boost, as the boost state announces them.

#include <cstdint>

namespace game {

enum class BoostEventKind : int32_t {
    Start = 0,  // a boost starts while none runs
    End = 1,    // the boost timer finished
    Cancel = 2, // the player closed the boost offer without taking it
};

struct BoostEvent {
    BoostEventKind Kind = BoostEventKind::Start;

    bool IsStart() const { return Kind == BoostEventKind::Start; }
    bool IsEnd() const { return Kind == BoostEventKind::End; }
};

} // namespace game
