#pragma once
// The splash-video scene: when its video reaches its end, the start-up scene is opened (which
// removes this scene).

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/VideoPlayer.h"

namespace framework {

class SplashLogoScene final : public engine::Behaviour {
public:
    engine::Ref<engine::platform::VideoPlayer> _videoPlayer;

protected:
    void Start() override;

private:
    void OnVideoFinished();
};

// Opens the project's start-up scene once the context is there.
engine::Task<> OpenStartupScene();

} // namespace framework
