#pragma once
// Drives the company-logo scene: once the context is there it starts the logo player at the
// sound-effect volume, and when the sequence ends it opens the start-up scene (which removes
// the logo scene).

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/CIPlayer.h"

namespace framework {

class Context;

class CorporateIdentityController final : public engine::Behaviour {
public:
    engine::Ref<CIPlayer> _ciPlayer;

protected:
    void Start() override;

private:
    engine::Task<> StartAsync();
    void OnLogoFinished();

    engine::Ref<Context> context;
};

} // namespace framework
