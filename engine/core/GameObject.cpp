/*
 * Keeps the object tree: a parent owns its children, a scene owns its roots, and raw pointers only
 * refer to them. A new object is linked in first and then woken, at once if its surroundings are
 * live, or later through the world's pending list while a BuildScope holds waking back. Components
 * are activated only when their object is both live and active in the hierarchy, so waking,
 * attaching, reparenting and SetActive all check or update those two flags.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components in reverse add order (the Transform last).
    _children.clear();
    while (!_components.empty()) {
        _lookups.clear();
        _components.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWithTransform(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* parent,
                                            std::unique_ptr<Transform> transform) {
    if (!transform) throw ArgumentError("CreateWithTransform: no transform");
    auto& world = Engine::Get().World();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    // The object is not live yet, so this attaches the transform without activating it; WakeTree
    // does that later.
    g->AttachComponent(std::move(transform));

    GameObject* p = parent != nullptr ? &parent->GetGameObject() : nullptr;
    // A parent's scene wins, then the build target, then the active scene.
    Scene* scene =
        p != nullptr ? p->_scene : (world.buildTarget != nullptr ? world.buildTarget : world.active);
    g->_scene = scene;
    g->_parent = p;
    g->_activeInHierarchy = p == nullptr || p->_activeInHierarchy;
    if (p != nullptr) {
        p->_children.push_back(std::move(owned));
    } else {
        scene->_roots.push_back(std::move(owned));
    }

    // With a hold in place the object is only queued, and BuildScope::Release wakes it after the
    // whole build is linked.
    if (world.hold > 0) {
        world.pendingWake.emplace_back(g);
    } else if (p != nullptr ? p->_live : scene->_loaded) {
        WakeTree(*g);
    }
    return g;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    for (GameObject* root : detail::AllRoots()) {
        root->VisitPreorder(false, [&](const GameObject& g) {
            if (g.CompareTag(tag)) found = const_cast<GameObject*>(&g);
            return found == nullptr;
        });
        if (found != nullptr) break;
    }
    return found;
}

Scene& GameObject::GetScene() const {
    return Deref(_scene, "GameObject scene");
}

GameObject* GameObject::Child(int i) const {
    return At(_children, i).get();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    // The first Transform attached is kept. CreateWithTransform attaches it before anything else,
    // which is also why the destructor reaches it last.
    if (_transform == nullptr) _transform = dynamic_cast<Transform*>(raw);
    _components.push_back(std::move(c));
    _lookups.clear();
    if (_live && _activeInHierarchy) Lifecycle::Activate(*raw);
}

void GameObject::SetActive(bool on) {
    if (_activeSelf == on) return;
    _activeSelf = on;
    // A root counts as having an active parent. Under an inactive parent only _activeSelf changes,
    // and no component is called.
    RefreshActiveInHierarchy(_parent == nullptr || _parent->_activeInHierarchy);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // Flags first for the whole subtree, so callbacks see a consistent hierarchy.
    std::vector<Ref<GameObject>> changed;
    auto update = [&](auto& self, GameObject& g, bool pActive) -> void {
        const bool now = g._activeSelf && pActive;
        if (now == g._activeInHierarchy) return; // the subtree below keeps its state
        g._activeInHierarchy = now;
        changed.emplace_back(&g);
        for (auto& ch : g._children)
            self(self, *ch, now);
    };
    update(update, *this, parentActive);

    for (auto& ref : changed) {
        GameObject* g = ref.Get();
        // Objects not yet live get their flags only; SetLiveRecursive activates their components
        // when they wake.
        if (g == nullptr || !g->_live) continue;
        // Index loop: a callback may add components to this object.
        for (std::size_t i = 0; i < g->_components.size(); ++i) {
            Component& c = *g->_components[i];
            // Read again for each component, so if a callback flips the object, the remaining
            // components follow the new state.
            if (g->_activeInHierarchy) {
                Lifecycle::Activate(c);
            } else {
                Lifecycle::Deactivate(c);
            }
        }
    }
}

void GameObject::SetParentInternal(GameObject* newParent, Scene* scene) {
    // With a parent given, the scene argument is ignored, since the parent's scene is used.
    if (newParent == _parent && (newParent != nullptr || scene == _scene)) return;
    for (GameObject* a = newParent; a != nullptr; a = a->_parent) {
        if (a == this) {
            Debug::LogError("Cannot parent an object to its own descendant", this);
            return;
        }
    }
    // Take ownership out of the old container.
    std::unique_ptr<GameObject> self;
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) {
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
        if (it != v.end()) {
            self = std::move(*it);
            v.erase(it);
        }
    };
    if (_parent != nullptr) {
        take(_parent->_children);
    } else if (_scene != nullptr) {
        take(_scene->_roots);
    }
    // Thrown before _parent or _scene changes, so a failed move leaves both as they were.
    if (!self) throw InvalidOperationError("object is not in the hierarchy");

    Scene* target = newParent != nullptr ? newParent->_scene : scene;
    _parent = newParent;
    if (newParent != nullptr) {
        newParent->_children.push_back(std::move(self));
    } else {
        target->_roots.push_back(std::move(self));
    }
    auto setScene = [&](auto& rec, GameObject& g) -> void {
        g._scene = target;
        for (auto& ch : g._children)
            rec(rec, *ch);
    };
    setScene(setScene, *this);
    RefreshActiveInHierarchy(newParent == nullptr || newParent->_activeInHierarchy);
}

void WakeTree(GameObject& root) {
    root.SetLiveRecursive();
}

void GameObject::SetLiveRecursive() {
    // Set before the callbacks run, so components and children they add here see a live object and
    // wake on their own path. It is set on inactive objects too, so a later SetActive can activate
    // them.
    _live = true;
    if (_activeInHierarchy) {
        for (std::size_t i = 0; i < _components.size(); ++i)
            Lifecycle::Activate(*_components[i]);
    }
    // Snapshot: Awake may create or move children.
    std::vector<Ref<GameObject>> kids;
    kids.reserve(_children.size());
    for (auto& ch : _children)
        kids.emplace_back(ch.get());
    for (auto& k : kids) {
        GameObject* ch = k.Get();
        // Skips children that a callback destroyed, moved elsewhere or already woke.
        if (ch != nullptr && ch->_parent == this && !ch->_live) ch->SetLiveRecursive();
    }
}

BuildScope::BuildScope() {
    ++Engine::Get().World().hold;
}

// Release runs wake callbacks, which may throw, hence noexcept(false). During unwinding nothing is
// woken, and only the outermost scope destroys the queued objects.
BuildScope::~BuildScope() noexcept(false) {
    if (_released) return;
    if (std::uncaught_exceptions() > 0) {
        // A failed build leaves nothing behind.
        auto& world = Engine::Get().World();
        if (--world.hold == 0) {
            auto pending = std::move(world.pendingWake);
            world.pendingWake.clear();
            for (auto& r : pending) {
                if (GameObject* g = r.Get(); g != nullptr && !g->IsDestroyPending()) Object::Destroy(g);
            }
        }
        return;
    }
    Release();
}

void BuildScope::Release() {
    if (_released) return;
    // Set first, so the destructor does not lower hold a second time even if a callback throws.
    _released = true;
    auto& world = Engine::Get().World();
    if (--world.hold > 0) return;
    // Taken out of the world first, so objects queued by callbacks do not change the list being
    // walked.
    auto pending = std::move(world.pendingWake);
    world.pendingWake.clear();
    for (auto& r : pending) {
        GameObject* g = r.Get();
        // If a parent and its child are both queued, waking the parent also wakes the child, whose
        // own entry is then skipped.
        if (g == nullptr || g->IsAwakeInScene()) continue;
        // Wake from the highest ancestor that is not yet awake.
        GameObject* top = g;
        while (top->Parent() != nullptr && !top->Parent()->IsAwakeInScene())
            top = top->Parent();
        // A root wakes only if its scene is loaded; otherwise it stays asleep here.
        const bool parentLive =
            top->Parent() != nullptr ? top->Parent()->IsAwakeInScene() : top->GetScene().IsLoaded();
        if (parentLive) WakeTree(*top);
    }
}

} // namespace engine
