#pragma once
// A small component of the app's own in the system scene: it opens the save store,
// counts boots in it and opens the demo scene through the scene registry. It shows
// the kernel working end to end until the game's own boot replaces it.

#include "engine/async/Task.h"
#include "engine/core/Component.h"

#include <string_view>

namespace app {

class BootCounter final : public engine::Behaviour {
public:
    static constexpr std::string_view BootCountKey = "app.bootCount";
    static constexpr std::string_view DemoScene = "Demo";

    int BootCount() const { return _bootCount; }

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

private:
    engine::Task<> OpenDemoSceneAsync();
    int _bootCount = 0;
};

} // namespace app
