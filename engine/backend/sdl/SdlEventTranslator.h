#pragma once
// Turns SDL's events into the engine's: the mouse and touches into one pointer
// stream (mouse -1, touches 0..n, logical pixels with the origin at the bottom
// left), keys (the input module makes WASD and the arrows into the move control),
// pause, focus and one quit. It keeps only the state that needs (the mouse button,
// live touches, pause and focus), so it can be fed synthetic events without a window.

#include "engine/core/Backend.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class SdlEventTranslator {
public:
    // What the window owner must do in answer to an event.
    enum class WindowAction { None, ToggleFullscreen };

    // logicalWidth × logicalHeight is the size SDL scales pointer positions into.
    SdlEventTranslator(int logicalWidth, int logicalHeight);

    // Appends the engine events for e.
    WindowAction Translate(const SDL_Event& e, std::vector<BackendEvent>& out);

    bool QuitSeen() const { return _quit; }
    bool Paused() const { return _paused; }
    bool Focused() const { return _focused; }
    // Live touches, by engine pointer id.
    int ActiveTouches() const;

private:
    void Pointer(int id, PointerPhase phase, Vector2 position, std::vector<BackendEvent>& out) const;
    void MouseButton(const SDL_MouseButtonEvent& b, std::vector<BackendEvent>& out);
    void Finger(const SDL_TouchFingerEvent& f, std::vector<BackendEvent>& out);
    void Key(const SDL_KeyboardEvent& k, std::vector<BackendEvent>& out);
    void Window(const SDL_WindowEvent& w, std::vector<BackendEvent>& out);
    void SetPaused(bool paused, std::vector<BackendEvent>& out);
    void SetFocused(bool focused, std::vector<BackendEvent>& out);
    void Quit(std::vector<BackendEvent>& out);
    // Ends every press that may never see its release (focus went elsewhere).
    void CancelHeld(std::vector<BackendEvent>& out);
    Vector2 MousePosition(int x, int y) const;
    Vector2 FingerPosition(float nx, float ny) const;

    int _w, _h;
    bool _quit = false;
    bool _paused = false;
    bool _focused = true;
    bool _mouseDown = false;
    Vector2 _mouseAt;
    // Engine touch id i is slot i; an ended touch frees its slot for the next finger.
    struct Touch {
        SDL_FingerID finger = 0;
        bool live = false;
        Vector2 at;
    };
    std::vector<Touch> _touches;
};

} // namespace engine
