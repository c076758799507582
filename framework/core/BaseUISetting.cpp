/*
 * Prepares a content scene's canvas for the shared interface camera when the object wakes, and
 * lets that scene ask for its own removal by name.
 */
#include "framework/core/BaseUISetting.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/UserAgreementController.h"

#include <string>

namespace framework {

void BaseUISetting::Awake() {
    if (engine::EventSystem::Current() == nullptr) {
        auto* object = engine::GameObject::Create(std::string(EventSystemName));
        object->AddComponent<engine::EventSystem>();
    }
    auto* shared = engine::GameObject::FindWithTag(UICameraTag);
    // Leaving here, before the canvas is touched, keeps the scene's own camera when there is no
    // shared one to replace it.
    if (shared == nullptr) return;
    auto* canvas = &engine::Deref(GetGameObject().GetComponent<engine::Canvas>(), "BaseUISetting: canvas");
    auto* own = canvas->WorldCamera();
    // An own camera with the tag may be the shared one itself; destroying it would take away the
    // camera about to be assigned.
    if (own != nullptr && own->GetGameObject().CompareTag(UICameraTag)) return;
    if (own != nullptr) {
        engine::Object::Destroy(&own->GetGameObject());
        canvas->SetWorldCamera(nullptr);
    }
    canvas->SetWorldCamera(shared->GetComponent<engine::Camera>());
}

void BaseUISetting::RemoveSelfScene() {
    RunTask(RemoveSceneWhenContextReady(GetGameObject().GetScene().Name()));
}

} // namespace framework
