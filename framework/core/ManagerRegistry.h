#pragma once
// The context's registry of managers by declared type. Build instantiates the project's
// manager templates one after another, initialises each and files it under the types it
// declares; a type declared a second time keeps the first manager and logs an error.

#include "engine/core/Ref.h"
#include "framework/core/ManagerBase.h"
#include "framework/core/ManagerSettings.h"

#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {
class Transform;
}

namespace framework {

class ManagerRegistry {
public:
    static constexpr std::string_view DuplicatePrefix =
        "ManagerRegistry: a manager of this type is already registered; ";
    static constexpr std::string_view DuplicateSuffix = " is not registered under it";

    // Throws what a step throws (a template that cannot be instantiated, one without a
    // manager, a failing Initialize); the managers registered before it stay.
    void Build(Context& context, engine::Transform* parent, const ManagerSettings& settings);

    // The manager filed under exactly T, while its object exists.
    template <class T> T* Get() const { return static_cast<T*>(Find(std::type_index(typeid(T)))); }
    // The manager component filed under the type, while it exists.
    ManagerBase* FindManager(std::type_index type) const;

private:
    struct Entry {
        engine::Ref<ManagerBase> Manager;
        void* Instance = nullptr;
    };
    void* Find(std::type_index type) const;

    std::unordered_map<std::type_index, Entry> _managers;
};

} // namespace framework
