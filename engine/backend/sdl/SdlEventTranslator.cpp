#include "engine/backend/sdl/SdlEventTranslator.h"

#include "engine/backend/sdl/SdlKeyCodes.h"

namespace engine {

SdlEventTranslator::SdlEventTranslator(int logicalWidth, int logicalHeight)
    : _w(logicalWidth), _h(logicalHeight) {}

int SdlEventTranslator::ActiveTouches() const {
    int n = 0;
    for (const auto& t : _touches)
        n += t.live ? 1 : 0;
    return n;
}

// SDL already scaled these into the logical size (the renderer's logical size
// filters window events); only the vertical axis flips. Pixel rows count from the
// bottom, so the top row is h - 1.
Vector2 SdlEventTranslator::MousePosition(int x, int y) const {
    return {static_cast<float>(x), static_cast<float>(_h - 1 - y)};
}

// Fingers arrive normalised over the logical size, 0 and 1 being the first and last pixel.
Vector2 SdlEventTranslator::FingerPosition(float nx, float ny) const {
    return {nx * static_cast<float>(_w - 1), (1.0f - ny) * static_cast<float>(_h - 1)};
}

void SdlEventTranslator::Pointer(int id, PointerPhase phase, Vector2 position,
                                 std::vector<BackendEvent>& out) const {
    BackendEvent e;
    e.Type = BackendEvent::Kind::Pointer;
    e.Pointer.PointerId = id;
    e.Pointer.Phase = phase;
    e.Pointer.Position = position;
    out.push_back(std::move(e));
}

SdlEventTranslator::WindowAction SdlEventTranslator::Translate(const SDL_Event& e,
                                                               std::vector<BackendEvent>& out) {
    switch (e.type) {
    case SDL_QUIT:
        Quit(out);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true, out);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false, out);
        break;
    case SDL_WINDOWEVENT:
        Window(e.window, out);
        break;
    case SDL_MOUSEMOTION:
        // Touches also arrive as mouse events; they come through the finger path.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        _mouseAt = MousePosition(e.motion.x, e.motion.y);
        // Hover moves too: the pointer position is known between presses.
        Pointer(-1, PointerPhase::Move, _mouseAt, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        MouseButton(e.button, out);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        Finger(e.tfinger, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        Key(e.key, out);
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_F11) {
            return WindowAction::ToggleFullscreen;
        }
        break;
    default:
        break;
    }
    return WindowAction::None;
}

void SdlEventTranslator::MouseButton(const SDL_MouseButtonEvent& b, std::vector<BackendEvent>& out) {
    // The primary button is the pointer; the others are not part of the game's input.
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    _mouseAt = MousePosition(b.x, b.y);
    const bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (down == _mouseDown) return; // a release after a cancel, or a doubled press
    _mouseDown = down;
    Pointer(-1, down ? PointerPhase::Down : PointerPhase::Up, _mouseAt, out);
}

void SdlEventTranslator::Finger(const SDL_TouchFingerEvent& f, std::vector<BackendEvent>& out) {
    // Touches SDL makes up from the mouse would double the mouse pointer.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    const Vector2 at = FingerPosition(f.x, f.y);
    int slot = -1;
    for (std::size_t i = 0; i < _touches.size(); ++i) {
        if (_touches[i].live && _touches[i].finger == f.fingerId) slot = static_cast<int>(i);
    }
    if (f.type == SDL_FINGERDOWN) {
        if (slot >= 0) return; // already down: SDL repeated itself
        for (std::size_t i = 0; i < _touches.size() && slot < 0; ++i) {
            if (!_touches[i].live) slot = static_cast<int>(i);
        }
        if (slot < 0) {
            slot = static_cast<int>(_touches.size());
            _touches.emplace_back();
        }
        _touches[slot] = Touch{f.fingerId, true, at};
        Pointer(slot, PointerPhase::Down, at, out);
        return;
    }
    if (slot < 0) return; // a finger that went down before we looked, or was cancelled
    _touches[slot].at = at;
    if (f.type == SDL_FINGERMOTION) {
        Pointer(slot, PointerPhase::Move, at, out);
        return;
    }
    _touches[slot].live = false;
    Pointer(slot, PointerPhase::Up, at, out);
}

void SdlEventTranslator::Key(const SDL_KeyboardEvent& k, std::vector<BackendEvent>& out) {
    if (k.repeat != 0) return; // the key state did not change
    const KeyCode code = EngineKeyCode(k.keysym.sym);
    if (code == KeyCode::None) return;
    const bool down = k.type == SDL_KEYDOWN;
    BackendEvent e;
    e.Type = BackendEvent::Kind::Key;
    e.KeyCode = static_cast<int>(code);
    e.Flag = down;
    out.push_back(std::move(e));
}

void SdlEventTranslator::Window(const SDL_WindowEvent& w, std::vector<BackendEvent>& out) {
    switch (w.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        SetPaused(true, out);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // Also sent after un-maximising; only a minimised window resumes.
        SetPaused(false, out);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetFocused(true, out);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        SetFocused(false, out);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Quit(out);
        break;
    default:
        break;
    }
}

void SdlEventTranslator::SetPaused(bool paused, std::vector<BackendEvent>& out) {
    if (paused == _paused) return;
    _paused = paused;
    BackendEvent e;
    e.Type = BackendEvent::Kind::Pause;
    e.Flag = paused;
    out.push_back(std::move(e));
}

void SdlEventTranslator::SetFocused(bool focused, std::vector<BackendEvent>& out) {
    if (focused == _focused) return;
    _focused = focused;
    if (!focused) CancelHeld(out);
    BackendEvent e;
    e.Type = BackendEvent::Kind::Focus;
    e.Flag = focused;
    out.push_back(std::move(e));
}

void SdlEventTranslator::CancelHeld(std::vector<BackendEvent>& out) {
    if (_mouseDown) {
        _mouseDown = false;
        Pointer(-1, PointerPhase::Cancel, _mouseAt, out);
    }
    for (std::size_t i = 0; i < _touches.size(); ++i) {
        if (!_touches[i].live) continue;
        _touches[i].live = false;
        Pointer(static_cast<int>(i), PointerPhase::Cancel, _touches[i].at, out);
    }
}

void SdlEventTranslator::Quit(std::vector<BackendEvent>& out) {
    // Closing the window sends both a close and SDL_QUIT: the engine hears one quit.
    if (_quit) return;
    _quit = true;
    BackendEvent e;
    e.Type = BackendEvent::Kind::Quit;
    out.push_back(std::move(e));
}

} // namespace engine
