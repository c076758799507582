#pragma once
// Drives the first scene change from the system scene: once the context is published and the
// mediation manager has finished its start-up sequence, it opens the splash scene, or the
// start-up scene when no splash scene is set. A mediation start-up that has not finished after
// 10 s of real time is given up on: an error is logged and the scene is opened anyway.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace framework {

class GameSystemScene final : public engine::Behaviour {
public:
    static constexpr double MediationWaitLimitSeconds = 10.0;

    // Fired once, after the context is available and before the first scene is requested.
    engine::Event<GameSystemScene>& OnInitialize() { return _onInitialize; }

protected:
    void Start() override;

private:
    engine::Task<> BootSequence();

    engine::Event<GameSystemScene> _onInitialize;
};

} // namespace framework
