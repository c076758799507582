#include "framework/toolkit/ComponentReference.h"

#include "engine/core/Engine.h"

namespace framework::detail {

LoadedTemplate::~LoadedTemplate() {
    // Without an engine its objects are gone already (and the object table may be too).
    if (engine::Engine::TryGet() == nullptr) return;
    if (engine::GameObject* object = _object.Get()) engine::Object::Destroy(object);
}

engine::GameObject& LoadedTemplate::Get(const engine::Prefab& prefab) {
    if (engine::GameObject* object = _object.Get(); object != nullptr && !object->IsDestroyPending())
        return *object;
    engine::GameObject& object =
        engine::Deref(engine::Object::InstantiateInactive(prefab), "the template's built root");
    if (object.Parent() == nullptr) engine::Object::DontDestroyOnLoad(&object);
    _object = &object;
    return object;
}

} // namespace framework::detail
