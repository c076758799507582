#pragma once
// With --test-scene: this component, beside the system scene's objects, opens the engine's
// test scene next to the game's first play scene once that scene is built and uncovered, so
// a window shows something to play; in runs with no one at the controls it plays the scripted
// taps and drag into it, counted from the frame the test scene opened.

#include "app/InputScript.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace app {

// The game's first play scene is open and the fade overlay has cleared from it.
bool PlaySceneUncovered();

class EngineTestOpener final : public engine::Behaviour {
public:
    static constexpr std::string_view SceneName = "EngineTest";

    // Scripted pointers to play once the scene is open; empty plays nothing.
    void SetScript(std::vector<ScriptedPointer> script) { _script = std::move(script); }
    bool IsOpen() const { return _openedFrame >= 0; }

protected:
    void Update() override;

private:
    engine::Task<> OpenAsync();

    std::vector<ScriptedPointer> _script;
    std::size_t _next = 0;
    bool _opening = false;
    int64_t _openedFrame = -1;
};

// Registers the test scene and puts an opener in the active scene.
EngineTestOpener& CreateEngineTestOpener();

} // namespace app
