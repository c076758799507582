/*
 * Collects a frame's key, pointer and control input and delivers it in a fixed order. UpdateKeys
 * rebuilds the key bits; Dispatch then writes the keyboard move and the backend's controls, hands
 * pointer events to the sink and ends with Flush. Control writes go into one queue, which Flush
 * replays write by write, updating the actions bound to each. The dispatching and flushing flags
 * make nested writes join that queue instead of starting a second pass.
 */
#include "engine/core/InputModule.h"

#include "engine/core/Debug.h"
#include "engine/core/InputActions.h"
#include "engine/core/InputSystem.h"

#include <algorithm>

namespace engine {
namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SamePath(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

} // namespace

InputModule::InputModule(Engine& engine) : _engine(engine) {
    _batch.reserve(16);
    _writes.reserve(16);
    _engine.AddPhaseCallback(LoopPhase::EarlyUpdate, [this] { UpdateKeys(); });
    _engine.AddPhaseCallback(LoopPhase::InputDispatch, [this] { Dispatch(); });
}

InputModule::~InputModule() {
    // Actions that outlive the engine must not call back into a dead module.
    for (InputAction* a : _actions) {
        if (a == nullptr) continue;
        a->_module = nullptr;
        a->_phase = InputActionPhase::Disabled;
        a->_value = Vector2::Zero();
    }
}

InputModule& InputModule::Get() {
    return Engine::Get().Module<InputModule>();
}

uint8_t InputModule::KeyBits(KeyCode k) const {
    const auto i = static_cast<std::size_t>(k);
    // None reads slot 0, which ApplyKey never writes; a negative code wraps to a huge index and
    // reads as 0.
    return i < _keys.size() ? _keys[i] : 0;
}

void InputModule::ApplyKey(int code, bool down) {
    if (code <= 0 || code >= static_cast<int>(_keys.size())) return;
    uint8_t& bits = _keys[static_cast<std::size_t>(code)];
    const bool held = (bits & HeldBit) != 0;
    if (down == held) return; // key repeat, or an up for a key never seen down
    // Press and release in successive frames: 0 becomes 3 (held and down), 1 after the next clear,
    // 4 (up) on release, then 0. Both in one frame give 6, so the key reads as gone down and gone
    // up but not held.
    bits = down ? static_cast<uint8_t>(bits | HeldBit | DownBit)
                : static_cast<uint8_t>((bits & ~HeldBit) | UpBit);
    _keysChanged = true;
}

void InputModule::UpdateKeys() {
    // Drops last frame's down and up bits but keeps the held bit, before this frame's events set
    // new ones.
    for (auto& bits : _keys)
        bits &= HeldBit;
    for (const BackendEvent& e : _engine.FrameEvents()) {
        if (e.Type == BackendEvent::Kind::Key) ApplyKey(e.KeyCode, e.Flag);
    }
    for (const KeyEvent& k : _injectedKeys)
        ApplyKey(static_cast<int>(k.key), k.down);
    _injectedKeys.clear();
}

void InputModule::WriteKeyboardMove() {
    // Opposite keys cancel: A and D held together give x = 1 - 1 = 0.
    auto held = [this](KeyCode a, KeyCode b) { return KeyHeld(a) || KeyHeld(b); };
    Vector2 v(static_cast<float>(held(KeyCode::D, KeyCode::RightArrow)) -
                  static_cast<float>(held(KeyCode::A, KeyCode::LeftArrow)),
              static_cast<float>(held(KeyCode::W, KeyCode::UpArrow)) -
                  static_cast<float>(held(KeyCode::S, KeyCode::DownArrow)));
    // Diagonals are as long as straight moves, as a stick at its rim.
    v = v.Normalized();
    // Writes only on a change, so an unrelated key does not update the move actions.
    if (v == _keyboardMove) return;
    _keyboardMove = v;
    SetControlValue(InputSystem::KeyboardMovePath, v);
}

void InputModule::Dispatch() {
    _dispatching = true;
    if (_keysChanged) {
        _keysChanged = false;
        WriteKeyboardMove();
    }
    _batch.clear();
    for (const BackendEvent& e : _engine.FrameEvents()) {
        if (e.Type == BackendEvent::Kind::Control) {
            SetControlValue(e.ControlPath, e.ControlValue);
        } else if (e.Type == BackendEvent::Kind::Pointer) {
            _batch.push_back(e.Pointer);
        }
    }
    // Injected after the backend's; events injected from a handler wait for the next frame.
    _batch.insert(_batch.end(), _injected.begin(), _injected.end());
    _injected.clear();
    if (!_batch.empty()) {
        if (_sink != nullptr) {
            // Exceptions are caught here and per event below, so one throwing handler does not
            // cost the remaining events or the flush.
            try {
                _sink->BeginPointerDispatch(_batch.size());
            } catch (const std::exception& ex) {
                Debug::LogException(ex);
            }
        }
        for (const PointerEvent& e : _batch) {
            // Set before the event is handed on, so a handler that asks for the pointer position
            // gets this event's; it is tracked even with no sink attached.
            _pointerPosition = e.Position;
            if (_sink == nullptr) continue;
            try {
                _sink->DispatchPointer(e);
            } catch (const std::exception& ex) {
                Debug::LogException(ex);
            }
        }
    }
    _dispatching = false;
    Flush();
}

int InputModule::FindControl(std::string_view path) const {
    for (std::size_t i = 0; i < _controls.size(); ++i) {
        if (SamePath(_controls[i].path, path)) return static_cast<int>(i);
    }
    return -1;
}

int InputModule::ControlIndex(std::string_view path) {
    const int found = FindControl(path);
    if (found >= 0) return found;
    _controls.push_back(Control{std::string(path), Vector2::Zero(), Vector2::Zero()});
    return static_cast<int>(_controls.size()) - 1;
}

void InputModule::SetControlValue(std::string_view path, Vector2 v) {
    const int index = ControlIndex(path);
    _controls[static_cast<std::size_t>(index)].value = v;
    // Queues each write, even several to one control: (1, 0) then (0, 0) in one dispatch still
    // takes a waiting action bound only to this control through Started, Performed and Canceled.
    _writes.push_back(Write{index, v});
    if (!_dispatching) Flush();
}

Vector2 InputModule::ControlValue(std::string_view path) const {
    const int index = FindControl(path);
    return index >= 0 ? _controls[static_cast<std::size_t>(index)].value : Vector2::Zero();
}

void InputModule::Register(InputAction& a) {
    if (std::find(_actions.begin(), _actions.end(), &a) == _actions.end()) _actions.push_back(&a);
}

void InputModule::Unregister(InputAction& a) {
    auto it = std::find(_actions.begin(), _actions.end(), &a);
    if (it == _actions.end()) return;
    if (_flushing) {
        *it = nullptr; // the flush walks this list by index
        _actionsDirty = true;
    } else {
        _actions.erase(it);
    }
}

void InputModule::Flush() {
    if (_flushing) return; // the running flush picks up what is queued now
    _flushing = true;
    auto update = [](InputAction& a) {
        try {
            a.Update();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    };
    // Actions enabled since the last flush catch up with their controls first.
    for (std::size_t k = 0; k < _actions.size(); ++k) {
        InputAction* a = _actions[k];
        if (a != nullptr && a->_needsUpdate) {
            // Cleared before the update, so that a handler which disables and re-enables the
            // action can set it again.
            a->_needsUpdate = false;
            update(*a);
        }
    }
    // By index: a handler may write more, and those are delivered in this loop too.
    for (std::size_t i = 0; i < _writes.size(); ++i) {
        // A copy, because a write from a handler can grow the vector and move its elements.
        const Write w = _writes[i];
        // Must come before the actions run, as Update reads the applied value.
        _controls[static_cast<std::size_t>(w.control)].applied = w.value;
        for (std::size_t k = 0; k < _actions.size(); ++k) {
            InputAction* a = _actions[k];
            if (a != nullptr && a->IsBoundTo(w.control)) {
                a->_needsUpdate = false;
                update(*a);
            }
        }
    }
    _writes.clear();
    if (_actionsDirty) {
        _actionsDirty = false;
        // Nulled slots go only now, when no loop holds an index into the list.
        std::erase(_actions, nullptr);
    }
    _flushing = false;
}

} // namespace engine
