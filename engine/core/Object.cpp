/*
 * Gives each engine object an identity in a registry of reusable slots and forwards destruction
 * and instantiation to the engine and the template. Constructors claim a slot and the destructor
 * retires it, so IsAlive can judge an id without touching the object's memory. The static calls
 * need a running Engine for destruction, while both instantiate paths build inside a BuildScope
 * and release it before returning the root.
 */
#include "engine/core/Object.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Slots are reused; a bumped generation makes old handles read as dead.
struct Registry {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
    uint64_t serial = 0;
    int live = 0;
};

Registry& Reg() {
    static Registry r;
    return r;
}

} // namespace

Object::Object() {
    auto& r = Reg();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.generations.size());
        // Generations start at 1 because IsAlive treats 0, the value in a default ObjectId, as
        // dead.
        r.generations.push_back(1);
    }
    // The serial keeps counting when a slot is reused, so it can serve as a unique key, as in
    // ObjectPool.
    _id = ObjectId{index, r.generations[index], ++r.serial};
    ++r.live;
}

Object::Object(std::string name) : Object() {
    _name = std::move(name);
}

Object::~Object() {
    auto& r = Reg();
    // Example: slot 3 at generation 1 becomes 2 here, so an old id {3, 1} fails IsAlive and the
    // slot's next object gets {3, 2}.
    ++r.generations[_id.Index];
    r.freeSlots.push_back(_id.Index);
    --r.live;
}

bool Object::IsAlive(const ObjectId& id) {
    auto& r = Reg();
    return id.Generation != 0 && id.Index < r.generations.size() && r.generations[id.Index] == id.Generation;
}

int LiveObjectCount() {
    return Reg().live;
}

void Object::Destroy(Object* o, float delaySeconds) {
    if (o == nullptr) return;
    Engine::Get().QueueDestroy(*o, delaySeconds);
}

void Object::DestroyImmediate(Object* o) {
    if (o == nullptr) return;
    Engine::Get().QueueDestroy(*o, 0);
    // The pass takes no argument, so it is not limited to o.
    Engine::Get().RunDestroyPass();
}

GameObject* Object::Instantiate(const Prefab& p, Transform* parent, bool worldPositionStays) {
    (void)worldPositionStays; // factories place their root relative to the parent
    // Build would return null for an empty template; throwing here keeps that apart from a factory
    // that built nothing.
    if (!p.IsValid()) throw ArgumentError("Instantiate: the template is empty");
    BuildScope scope;
    GameObject* root = p.Build(parent);
    scope.Release();
    return root;
}

GameObject* Object::InstantiateInactive(const Prefab& p, Transform* parent) {
    if (!p.IsValid()) throw ArgumentError("InstantiateInactive: the template is empty");
    BuildScope scope;
    GameObject* root = p.Build(parent);
    // Before the wake: an inactive root keeps its whole tree asleep.
    if (root != nullptr) root->SetActive(false);
    scope.Release();
    return root;
}

void Object::DontDestroyOnLoad(GameObject* root) {
    if (root == nullptr) return;
    if (root->Parent() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects", root);
        return;
    }
    root->SetParentInternal(nullptr, &SceneManager::PersistentScene());
}

} // namespace engine
