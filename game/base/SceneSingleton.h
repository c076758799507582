#pragma once
// Base of scene components of which one instance per type is reached from anywhere:
//
//   class StageHud final : public game::SceneSingleton<StageHud> { ... };
//   if (auto* hud = StageHud::Instance()) hud->Show();
//
// Each T has its own registration. Instance() registers the first T that a search of the
// loaded scenes finds, only while nothing live is registered; it never creates one and
// logs a warning (with T's name) each time it finds none. A registered component that was
// destroyed reads as absent, so the next lookup searches again; nothing else clears it.
//
// When a T wakes while another T is registered, the registered one is destroyed (the
// component only; its object stays) and the newcomer stays unregistered until a lookup
// finds it. CreateInstance makes a new object named after T, attaches a T and registers it,
// replacing (and so destroying) any earlier one. A T that overrides Awake must call
// SceneSingleton<T>::Awake() first.

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/base/HiddenText.h"
#include "game/base/TypeName.h"

#include <type_traits>

namespace game {

template <class T> class SceneSingleton : public engine::Behaviour {
public:
    // The registered T, looking it up in the loaded scenes (active objects) while none is
    // registered; null, with a warning, when there is none.
    static T* Instance() {
        if (!_registered) _registered = engine::Object::FindFirstObjectByType<T>();
        if (!_registered) {
            static constexpr auto kMissing = Hide("No scene instance of ");
            engine::Debug::LogWarning(kMissing.Reveal() + TypeName<T>());
        }
        return _registered.Get();
    }

    // Whether a live T is registered; neither searches nor creates.
    static bool ExistsInstance() { return static_cast<bool>(_registered); }

    // A new object named after T, with a new T, registered. It does not check for an
    // existing one first, and the object does not survive a change of scene.
    static void CreateInstance() {
        engine::GameObject* object = engine::GameObject::Create(TypeName<T>());
        _registered = object->AddComponent<T>(); // its Awake runs inside this call
    }

protected:
    SceneSingleton() {
        static_assert(std::is_base_of_v<SceneSingleton<T>, T>, "T must derive from SceneSingleton<T>");
    }

    void Awake() override {
        T* current = _registered.Get();
        if (current != nullptr && static_cast<SceneSingleton<T>*>(current) != this)
            engine::Object::Destroy(current);
    }

    // The registration, per T; a destroyed component reads as empty.
    static inline engine::Ref<T> _registered;
};

} // namespace game
