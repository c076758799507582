/*
 * Carries the hand-over from start-up to the logo player: it waits for the published context,
 * reads the effect volume from the audio manager and gives the player a callback that leads on to
 * the start-up scene.
 */
#include "framework/core/CorporateIdentityController.h"

#include "engine/core/Errors.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"
#include "framework/core/SplashLogoScene.h"

namespace framework {

void CorporateIdentityController::Start() {
    RunTask(StartAsync());
}

engine::Task<> CorporateIdentityController::StartAsync() {
    // Destroying this component cancels the wait, so the rest never runs on a dead object.
    auto wait = Context::GetContextAsync().WithCancellation(GetCancellationTokenOnDestroy());
    Context* found = co_await wait;
    context = engine::Ref<Context>(found);
    auto& audio =
        engine::Deref(found->GetManager<AudioManagerBase>(), "CorporateIdentityController: audio manager");
    const float volume = audio.SEVolume();
    // The player may finish after this component is gone; the callback then finds an empty
    // reference and does nothing.
    engine::Ref<CorporateIdentityController> self(this);
    engine::Deref(_ciPlayer.Get(), "CorporateIdentityController: _ciPlayer").Setup(volume, [self] {
        if (auto* controller = self.Get()) controller->OnLogoFinished();
    });
}

void CorporateIdentityController::OnLogoFinished() {
    RunTask(OpenStartupScene());
}

} // namespace framework
