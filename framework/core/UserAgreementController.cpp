/*
 * Writes the privacy agreement to the save store and, separately, removes the scene this object
 * sits in; neither action triggers the other.
 */
#include "framework/core/UserAgreementController.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/core/Context.h"
#include "framework/core/SaveStore.h"
#include "framework/core/SceneManager.h"

namespace framework {

void UserAgreementController::PrivacyPolicyAgree() {
    SaveStore::SetBool(PrivacyPolicyAgreedKey, true);
    SaveStore::Save();
}

void UserAgreementController::RemoveSelfScene() {
    RunTask(RemoveSceneWhenContextReady(GetGameObject().GetScene().Name()));
}

// Takes the name by value, so the task keeps its own copy across its waits after the caller has
// returned.
engine::Task<> RemoveSceneWhenContextReady(std::string sceneName) {
    Context* context = co_await Context::GetContextAsync();
    auto& scenes = engine::Deref(context->SceneManager(), "RemoveSelfScene: scene manager");
    bool removed = co_await scenes.RemoveScene(sceneName);
    (void)removed;
}

} // namespace framework
