/*
 * Runs the boot as one coroutine: it waits for the context, tells listeners, polls the mediation
 * manager once a frame under a time limit, then asks the scene manager for the first scene. Later
 * steps fetch the published context again instead of keeping the pointer from the first wait.
 */
#include "framework/core/GameSystemScene.h"

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "framework/core/Context.h"
#include "framework/core/MediationManager.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"

#include <string>

namespace framework {

namespace {

bool MediationReady(const Context& context) {
    return engine::Deref(context.MediationManager(), "GameSystemScene: mediation manager")
        .IsExistsCMPRequest();
}

} // namespace

void GameSystemScene::Start() {
    RunTask(BootSequence());
}

engine::Task<> GameSystemScene::BootSequence() {
    auto wait = Context::GetContextAsync().WithCancellation(GetCancellationTokenOnDestroy());
    Context* context = co_await wait;
    auto settings = ProjectSettings::Instance();
    _onInitialize.Invoke();

    // Taken after the listeners have run, so their time does not count towards the limit.
    const double startedAt = engine::Time::RealtimeSinceStartup();
    bool ready = MediationReady(*context);
    // The limit is tested before each frame, so a start-up found ready on the frame begun at 9.99
    // s still counts as ready.
    while (!ready && engine::Time::RealtimeSinceStartup() - startedAt < MediationWaitLimitSeconds) {
        auto frame = engine::NextFrame(GetCancellationTokenOnDestroy());
        co_await frame;
        ready = MediationReady(engine::Deref(Context::Published(), "GameSystemScene: context"));
    }
    if (!ready) {
        engine::Debug::LogError("GameSystemScene: the mediation start-up has not finished after 10 s; "
                                "opening the first scene anyway",
                                this);
    }

    std::string chosen;
    if (settings && !IsBlank(settings->splashScene)) {
        chosen = *settings->splashScene;
    } else if (settings && !IsBlank(settings->startupScene)) {
        chosen = *settings->startupScene;
    }
    // With neither scene name set, nothing is requested and the system scene stays.
    if (chosen.empty()) co_return;
    auto& published = engine::Deref(Context::Published(), "GameSystemScene: context");
    auto& scenes = engine::Deref(published.SceneManager(), "GameSystemScene: scene manager");
    bool loaded = co_await scenes.LoadScene(chosen);
    (void)loaded;
}

} // namespace framework
