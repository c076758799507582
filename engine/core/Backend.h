#pragma once
// What the player loop needs of a platform: events and a clock. The desktop and
// the headless backends implement it.

#include "engine/math/Vector2.h"

#include <string>
#include <vector>

namespace engine {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    int PointerId = -1; // the mouse is -1, touches are 0..n
    PointerPhase Phase = PointerPhase::Down;
    Vector2 Position; // pixels, origin bottom-left
};

struct BackendEvent {
    enum class Kind { Pointer, Key, Control, Pause, Focus, Quit };
    Kind Type = Kind::Quit;
    PointerEvent Pointer;
    int KeyCode = 0;
    bool Flag = false; // key down, paused, focused
    std::string ControlPath;
    Vector2 ControlValue;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Appends this frame's events; false when the platform asks to quit.
    virtual bool PollEvents(std::vector<BackendEvent>& out) = 0;
    // Seconds since start: the wall clock on the desktop, simulated headless.
    virtual double NowSeconds() = 0;
    virtual void Present() {}
};

} // namespace engine
