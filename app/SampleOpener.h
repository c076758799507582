#pragma once
// With --sample NAME: this component, beside the system scene's objects, opens one of the
// framework's sample screens over the game once the game's first play scene is uncovered, so a
// person can try the widgets. The screen is added through the framework's scene manager, so its
// close button closes it.

#include "engine/async/Task.h"
#include "engine/core/Component.h"

#include <string>

namespace app {

class SampleOpener final : public engine::Behaviour {
public:
    void SetScene(std::string sceneName) { _sceneName = std::move(sceneName); }
    bool IsOpen() const { return _open; }

protected:
    void Update() override;

private:
    engine::Task<> OpenAsync(std::string sceneName);

    std::string _sceneName;
    bool _opening = false;
    bool _open = false;
};

// Registers the sample scenes and puts an opener for the named sample in the active scene.
SampleOpener& CreateSampleOpener(const std::string& sample);

} // namespace app
