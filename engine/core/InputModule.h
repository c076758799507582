#pragma once
// The input state of one engine: keys, the pointer, virtual control values and the
// enabled input actions. It runs in two phases of the frame:
//   EarlyUpdate    key events update the key state;
//   InputDispatch  backend control events and the keyboard move composite are written to
//                  their controls, pointer events go one by one to the pointer sink (the
//                  UI event system), and then every control write of the phase reaches
//                  the actions bound to it, in write order.
// A control written outside the dispatch reaches its actions within the call.

#include "engine/core/Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputAction;

// Receives the frame's pointer events in order (the UI event system).
class PointerEventSink {
public:
    virtual ~PointerEventSink() = default;
    // Once per frame before the first event, with the number of events to come.
    virtual void BeginPointerDispatch(std::size_t /*count*/) {}
    virtual void DispatchPointer(const PointerEvent& e) = 0;
};

class InputModule final : public EngineModule {
public:
    explicit InputModule(Engine& engine);
    ~InputModule() override;

    // The running engine's (throws InvalidOperationError when none runs).
    static InputModule& Get();

    // Pointer.
    Vector2 PointerPosition() const { return _pointerPosition; }
    void Inject(const PointerEvent& e) { _injected.push_back(e); }
    // Not owned; null detaches. The sink must detach before it dies.
    void SetPointerSink(PointerEventSink* sink) { _sink = sink; }
    PointerEventSink* PointerSink() const { return _sink; }

    // Keys.
    bool KeyHeld(KeyCode k) const { return (KeyBits(k) & HeldBit) != 0; }
    bool KeyWentDown(KeyCode k) const { return (KeyBits(k) & DownBit) != 0; }
    bool KeyWentUp(KeyCode k) const { return (KeyBits(k) & UpBit) != 0; }
    void InjectKey(KeyCode k, bool down) { _injectedKeys.push_back({k, down}); }

    // Controls, by path; paths compare without regard to ASCII case.
    void SetControlValue(std::string_view path, Vector2 v);
    Vector2 ControlValue(std::string_view path) const;
    // The control's index, added when new. Indices stay valid for the module's life.
    int ControlIndex(std::string_view path);
    // The value the actions have seen so far (it lags ControlValue inside a dispatch).
    Vector2 AppliedValue(int control) const { return _controls[static_cast<std::size_t>(control)].applied; }

    // Actions (InputAction::Enable and Disable call these).
    void Register(InputAction& a);
    void Unregister(InputAction& a);

private:
    enum : uint8_t { HeldBit = 1, DownBit = 2, UpBit = 4 };
    struct Control {
        std::string path;
        Vector2 value;   // the last written
        Vector2 applied; // the last the actions saw
    };
    struct Write {
        int control;
        Vector2 value;
    };
    struct KeyEvent {
        KeyCode key;
        bool down;
    };

    uint8_t KeyBits(KeyCode k) const;
    void ApplyKey(int code, bool down);
    void UpdateKeys();
    void Dispatch();
    void WriteKeyboardMove();
    // Delivers queued writes to the actions; re-entrant calls only queue.
    void Flush();
    int FindControl(std::string_view path) const;

    Engine& _engine;
    Vector2 _pointerPosition;
    std::vector<PointerEvent> _injected;
    std::vector<PointerEvent> _batch; // this frame's pointer events, reused
    PointerEventSink* _sink = nullptr;

    std::array<uint8_t, static_cast<std::size_t>(KeyCode::Count)> _keys{};
    std::vector<KeyEvent> _injectedKeys;
    bool _keysChanged = false;
    Vector2 _keyboardMove;

    std::vector<Control> _controls;
    std::vector<Write> _writes;
    std::vector<InputAction*> _actions; // nulls while a flush walks them
    bool _dispatching = false;
    bool _flushing = false;
    bool _actionsDirty = false;
};

} // namespace engine
