#pragma once
// Pointer and keyboard state for game code. Pointer events reach the UI through the
// input module during the frame's input dispatch.
//
// Every source produces the same PointerEvent stream (Backend.h): an id (the mouse is
// -1, touches 0..n), a phase and a position in screen pixels from the bottom left. A
// press is Down, then any number of Move, then Up (or Cancel, which releases without
// a click). Ways in:
//   - a backend's PollEvents (the desktop turns mouse and touch into it);
//   - NullBackend::Schedule(frame, event): scripted headless runs, delivered with that
//     frame's poll;
//   - Input::Inject(event): tests and tools, dispatched at the next input dispatch after
//     the backend's events of that frame (an event injected from a handler waits a frame).

#include "engine/core/Backend.h"
#include "engine/math/Vector2.h"

namespace engine {

// Key codes carried by BackendEvent::KeyCode. Printable keys use their lower-case
// ASCII code, so a backend maps letters and digits without a table.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 256,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

class Input {
public:
    // Where the pointer is at this moment: the position of the pointer event being dispatched,
    // else of the last one (mouse or touch). (0, 0) before any pointer event.
    static Vector2 PointerPosition();
    // Held down, from this and earlier frames' key events.
    static bool GetKey(KeyCode key);
    // Went down (up) in this frame.
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Tests: a pointer event dispatched at the next input dispatch, after the backend's.
    static void Inject(const PointerEvent& e);
    // Tests: a key event applied at the start of the next frame, after the backend's.
    static void InjectKey(KeyCode key, bool down);
};

} // namespace engine
