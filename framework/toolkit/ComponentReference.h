#pragma once
// A reference to an object template (a registered prefab) by its asset key, narrowed to templates
// whose root carries a component of type T: its instantiation completes with that T component
// rather than with the whole object. The project settings list their managers this way.
//
// The key is the template's asset GUID, which the asset registry takes as its address. Stored form
// inside data assets: the GUID as a JSON text; null reads as an empty reference.
//
// The handles it returns hold an engine::Ref<T>, which reads as null once the component is gone, and
// must be released (ReleaseComponentInstance, or Assets::Release for a load) when no longer needed.
//
// Loading (without instantiating) builds the template once per reference, inactive, so its
// components never wake: the reference owns that built template (copies of a reference share it)
// and destroys it when the last copy goes.

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/serial/JsonSerializer.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace framework {

namespace detail {
// The template a reference loaded: built inactive on first use and kept at the root of the
// persistent scene, so scene changes leave it; destroyed with its holder while the engine runs.
class LoadedTemplate {
public:
    LoadedTemplate() = default;
    ~LoadedTemplate();
    LoadedTemplate(const LoadedTemplate&) = delete;
    LoadedTemplate& operator=(const LoadedTemplate&) = delete;

    // The built template, built from prefab when there is none yet (or it was destroyed).
    engine::GameObject& Get(const engine::Prefab& prefab);

private:
    engine::Ref<engine::GameObject> _object;
};
} // namespace detail

template <class T> class ComponentReference {
    static_assert(std::is_base_of_v<engine::Component, T>, "ComponentReference: T must be a component type");

public:
    using Handle = engine::AsyncOperationHandle<engine::Ref<T>>;

    ComponentReference() = default;
    explicit ComponentReference(std::string guid) : _guid(std::move(guid)) {}
    // Copies share the loaded template. There are no moves (a move copies), so a moved-from
    // reference still refers and loads.
    ComponentReference(const ComponentReference&) = default;
    ComponentReference& operator=(const ComponentReference&) = default;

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

    // Loads the template without instantiating it and completes with the T of the template
    // this reference owns (built inactive at the first load; later loads hand back the same
    // one), or with none when its root has no T. An unknown address or a failing factory fails
    // it, logged. Releasing the handle gives back the load; the template stays with the
    // reference.
    Handle LoadComponentAsync() const {
        auto load = engine::Assets::LoadAssetAsync<engine::Prefab>(_guid);
        return engine::Assets::CreateChainOperation(
            load, [loaded = _loaded](const std::shared_ptr<const engine::Prefab>& prefab) {
                T* component =
                    loaded->Get(engine::Deref(prefab.get(), "the loaded template")).GetComponent<T>();
                return engine::Assets::CreateCompletedOperation(engine::Ref<T>(component));
            });
    }

    // Destroys the instance behind the handle's component, when the component still exists, and
    // releases the handle; for a load's handle (whose component is the reference's template) only
    // the handle is released. An invalid handle fails with engine::InvalidOperationError.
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
    std::shared_ptr<detail::LoadedTemplate> _loaded = std::make_shared<detail::LoadedTemplate>();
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
