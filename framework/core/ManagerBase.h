#pragma once
// The base of every service the context builds from the project settings: a component on an
// object of its own under the context's object. The registry files a manager under each type
// it declares, and a manager is found only under those types, never by a base type.
//
// A declared type carries the object that answers for it: the manager itself, or, for a
// manager that hosts a plain service object, that object.

#include "engine/core/Component.h"

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace framework {

class Context;

struct ManagerType {
    std::type_index Type;
    void* Instance;

    template <class T> static ManagerType Of(T* instance) { return {std::type_index(typeid(T)), instance}; }
};

class ManagerBase : public engine::Behaviour {
public:
    // A new list of the types this manager is filed under, in order.
    virtual std::vector<ManagerType> GetInstanceTypes() = 0;
    // Called once by the registry, before the manager is registered. Never blocks.
    virtual void Initialize(Context& context) = 0;
    // A non-empty name becomes the name of the manager's object.
    virtual std::string GetName() const { return {}; }
};

} // namespace framework
