/*
 * Waits twice, first for the published context and then for this object's scene to become active,
 * before it touches the shared lighting and sky settings.
 */
#include "framework/core/EnvLightReload.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "framework/core/Context.h"
#include "framework/core/SceneManager.h"

namespace framework {

void EnvLightReload::Start() {
    RunTask(ReloadWhenActive());
}

engine::Task<> EnvLightReload::ReloadWhenActive() {
    auto wait = Context::GetContextAsync().WithCancellation(GetCancellationTokenOnDestroy());
    Context* context = co_await wait;
    auto& scenes = engine::Deref(context->SceneManager(), "EnvLightReload: scene manager");
    // Both waits end when the component is destroyed, so a scene removed early never applies its
    // sky.
    auto active = scenes.waitActive(engine::Ref<engine::GameObject>(&GetGameObject()))
                      .WithCancellation(GetCancellationTokenOnDestroy());
    co_await active;
    engine::Lighting::UpdateEnvironment();
    engine::RenderSettings::SetSkybox(skyBoxMaterial);
}

} // namespace framework
