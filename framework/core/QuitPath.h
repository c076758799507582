#pragma once
// How a run ends, in one place for every way it can end (the window closed, the last frame
// of a --frames run, a quit signal): the engine shuts down, sending every OnApplicationQuit
// and unloading the scenes; then the values set but not saved are written, as the platform's
// own store does at quit; then the platform's stand-ins shut down.

namespace engine {
class Engine;
}

namespace framework {

void ShutDownAndSave(engine::Engine& engine);

} // namespace framework
