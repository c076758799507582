/*
 * Keeps a process-wide table from names to callables and runs them on request. A name can hold one
 * free action and a list of calls per target type, and the two Invoke overloads each use their own
 * half. Both copy what they run out of the table first and pass it through Guarded, so an
 * exception ends up as a log entry and a false result.
 */
#include "engine/anim/NamedActions.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::function<void()> free;
    std::vector<std::pair<std::type_index, std::function<bool(Object&)>>> members;
};

std::map<std::string, Entry, std::less<>>& Registry() {
    // Built on first use, so registration from another static's constructor works. The transparent
    // std::less<> lets find take a string_view without making a string.
    static std::map<std::string, Entry, std::less<>> registry;
    return registry;
}

// Runs an action; a throw is logged and reads as a failure.
template <class F> bool Guarded(F&& f, const Object* context) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Debug::LogException(e, context);
    } catch (...) {
        Debug::LogException(std::current_exception(), context);
    }
    return false;
}

// Components carry no name of their own; their object's is the one people know.
std::string NameOf(const Object& o) {
    if (const auto* c = dynamic_cast<const Component*>(&o)) return c->GetGameObject().Name();
    return o.Name();
}

} // namespace

void NamedActions::Register(std::string name, std::function<void()> action) {
    Registry()[std::move(name)].free = std::move(action);
}

// Order matters: a new type goes to the end, and Invoke runs the first call whose cast succeeds,
// so a base type registered before a derived one takes derived targets too.
void NamedActions::AddMember(std::string name, std::type_index type, std::function<bool(Object&)> call) {
    auto& members = Registry()[std::move(name)].members;
    for (auto& [t, c] : members) {
        if (t == type) {
            c = std::move(call);
            return;
        }
    }
    members.emplace_back(type, std::move(call));
}

void NamedActions::Unregister(std::string_view name) {
    auto& r = Registry();
    // Drops the free action and the calls for every type together.
    if (auto it = r.find(name); it != r.end()) r.erase(it);
}

bool NamedActions::Has(std::string_view name) {
    // True for member calls as well, so Invoke(name) can still fail for a name reported here.
    return Registry().find(name) != Registry().end();
}

bool NamedActions::Invoke(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it == r.end() || !it->second.free) {
        Debug::LogError("NamedActions: no action named \"" + std::string(name) + "\"");
        return false;
    }
    // A copy: the action may register or unregister names.
    auto action = it->second.free;
    return Guarded(action, nullptr);
}

bool NamedActions::Invoke(Object& target, std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    if (it == r.end() || it->second.members.empty()) {
        Debug::LogError("NamedActions: no action named \"" + std::string(name) + "\" for \"" +
                            NameOf(target) + "\"",
                        &target);
        return false;
    }
    auto members = it->second.members;
    for (auto& entry : members) {
        bool matched = false;
        const bool ran = Guarded([&] { matched = entry.second(target); }, &target);
        // A throw comes from inside the action, so the type matched.
        if (!ran) return false;
        if (matched) return true;
    }
    Debug::LogError("NamedActions: \"" + NameOf(target) + "\" has no action named \"" + std::string(name) +
                        "\"",
                    &target);
    return false;
}

void NamedActions::ResetForTests() {
    Registry().clear();
}

} // namespace engine
