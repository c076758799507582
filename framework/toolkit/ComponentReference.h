#pragma once
// A reference to an object template (a registered prefab) by its asset key, narrowed to templates
// whose root carries a component of type T: its instantiation completes with that T component
// rather than with the whole object. The project settings list their managers this way.
//
// The key is the template's asset GUID, which the asset registry takes as its address. Stored form
// inside data assets: the GUID as a JSON text; null reads as an empty reference.
//
// The handles it returns hold an engine::Ref<T>, which reads as null once the component is gone, and
// must be released (ReleaseComponentInstance) when no longer needed.

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/serial/JsonSerializer.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace framework {

template <class T> class ComponentReference {
    static_assert(std::is_base_of_v<engine::Component, T>, "ComponentReference: T must be a component type");

public:
    using Handle = engine::AsyncOperationHandle<engine::Ref<T>>;

    ComponentReference() = default;
    explicit ComponentReference(std::string guid) : _guid(std::move(guid)) {}

    const std::string& AssetGUID() const { return _guid; }
    // False for an empty reference.
    bool RuntimeKeyIsValid() const { return !_guid.empty(); }

    // Whether an object may be picked for this reference: a game object (the built form of a
    // template) whose root carries a T. None, components, materials and any other asset are refused.
    bool ValidateAsset(const engine::Object* asset) const {
        const auto* object = dynamic_cast<const engine::GameObject*>(asset);
        return object != nullptr && object->GetComponent<T>() != nullptr;
    }
    // Asset paths are never accepted while the program runs.
    bool ValidateAsset(std::string_view /*path*/) const { return false; }

    // Instantiates the template under parent (or at the root of the active scene) and completes
    // with the new object's T, or with none when its root has no T (the object then stays in the
    // scene). Awaiting or waiting for the handle waits for both steps; a failed instantiation fails
    // it.
    Handle InstantiateComponentAsync(engine::Transform* parent = nullptr, bool inWorldSpace = false) const {
        auto instantiation = engine::Assets::InstantiateAsync(_guid, parent, inWorldSpace);
        return engine::Assets::CreateChainOperation(instantiation, [](engine::GameObject* instance) {
            T* component = instance != nullptr ? instance->GetComponent<T>() : nullptr;
            return engine::Assets::CreateCompletedOperation(engine::Ref<T>(component));
        });
    }

    // Destroys the instance behind the handle's component, when the component still exists, and
    // releases the handle. An invalid handle fails with engine::InvalidOperationError.
    void ReleaseComponentInstance(Handle handle) const {
        if (T* component = handle.Result().Get())
            engine::Assets::ReleaseInstance(&component->GetGameObject());
        engine::Assets::Release(handle);
    }

    friend bool operator==(const ComponentReference& a, const ComponentReference& b) {
        return a._guid == b._guid;
    }

private:
    std::string _guid;
};

} // namespace framework

template <class T> struct engine::JsonAdapter<framework::ComponentReference<T>> {
    static void Write(Json& out, const framework::ComponentReference<T>& reference) {
        out = reference.AssetGUID();
    }
    static void Read(const Json& in, framework::ComponentReference<T>& reference) {
        if (in.is_null()) {
            reference = framework::ComponentReference<T>();
        } else if (const auto* guid = in.get_ptr<const Json::string_t*>()) {
            reference = framework::ComponentReference<T>(*guid);
        } else {
            throw SerializationError("expected an asset GUID text");
        }
    }
};
