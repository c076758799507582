#pragma once
// Operations called by name from data (a timeline clip that names the method to run), in place
// of looking methods up at run time. Game code registers the few names its data may use:
//   NamedActions::Register<Sequence>("End", &Sequence::End);   // Invoke(target, "End")
//   NamedActions::Register("Log", [] { ... });                 // Invoke("Log")
// Invoking a name that is not registered (or not for the target's type) logs an error. An
// exception from the action is caught and logged. Registrations live for the process; tests
// clear them with ResetForTests.

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace engine {

class NamedActions {
public:
    // Re-registering a name replaces the action.
    static void Register(std::string name, std::function<void()> action);
    // One action per name and target type; re-registering for the same type replaces it.
    template <class T> static void Register(std::string name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Object, T>, "NamedActions: the target type must be an engine object");
        AddMember(std::move(name), std::type_index(typeid(T)), [method](Object& target) {
            auto* t = dynamic_cast<T*>(&target);
            if (t == nullptr) return false;
            (t->*method)();
            return true;
        });
    }
    static void Unregister(std::string_view name);
    static bool Has(std::string_view name);

    // True when the action ran to its end.
    static bool Invoke(std::string_view name);
    static bool Invoke(Object& target, std::string_view name);

    static void ResetForTests();

private:
    static void AddMember(std::string name, std::type_index type, std::function<bool(Object&)> call);
};

// The name game code knows it by.
using NamedActionRegistry = NamedActions;

} // namespace engine
