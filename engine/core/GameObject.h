#pragma once
// A game object: a named node of the scene tree that owns its components and its
// children. Its first component is always its Transform.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;
class Transform;
class GameObject;
void WakeTree(GameObject& root);

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Under parent, or at the root of the active scene. Joins the live scene at once,
    // unless a template is being built (then the instantiation wakes it).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same, with a transform of a derived kind (the UI's RectTransform).
    static GameObject* CreateWithTransform(std::string name, Transform* parent,
                                           std::unique_ptr<Transform> transform);
    static GameObject* FindWithTag(std::string_view tag);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const;

    void SetActive(bool on);
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    int Layer() const { return _layer; }
    void SetLayer(int l) { _layer = l; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string t) { _tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return _tag == t; }

    template <class T, class... A> T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // The first component, in add order, that is a T. The answer is kept per type until the
    // component list changes: contact handlers ask it of the same objects every physics step.
    template <class T> T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& known : _lookups) {
            if (known.type == type) return static_cast<T*>(known.found);
        }
        T* found = nullptr;
        for (auto& c : _components) {
            if ((found = dynamic_cast<T*>(c.get())) != nullptr) break;
        }
        _lookups.push_back({type, found});
        return found;
    }
    template <class T> bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreorder(includeInactive, [&](const GameObject& g) {
            found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitPreorder(includeInactive, [&](const GameObject& g) {
            for (auto& c : g._components) {
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
            return true;
        });
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g != nullptr; g = g->Parent()) {
            if (auto* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    // Hierarchy (Transform forwards here).
    GameObject* Parent() const { return _parent; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject* Child(int i) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Depth-first pre-order: self, then children in sibling order. Stops when fn returns false.
    template <class F> bool VisitPreorder(bool includeInactive, F&& fn) const {
        if (!includeInactive && !_activeInHierarchy) return true;
        if (!fn(*this)) return false;
        for (auto& ch : _children) {
            if (!ch->VisitPreorder(includeInactive, fn)) return false;
        }
        return true;
    }

    bool IsAwakeInScene() const { return _live; }

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class DestroyPass;
    friend class Object;
    friend void WakeTree(GameObject& root);
    friend class Engine;

    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> c);
    void SetParentInternal(GameObject* newParent, Scene* scene);
    void RefreshActiveInHierarchy(bool parentActive);
    void SetLiveRecursive();

    Transform* _transform = nullptr;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    // GetComponent's answers (the T* as void*), cleared whenever _components changes.
    struct Lookup {
        const std::type_info* type;
        void* found;
    };
    mutable std::vector<Lookup> _lookups;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _live = false; // woken into a loaded scene
    int _layer = 0;
    std::string _tag = "Untagged";
};

} // namespace engine

// Templates of Object that need the full GameObject.
namespace engine {

namespace detail {
// Every loaded scene's roots, scenes in load order.
std::vector<GameObject*> AllRoots();
} // namespace detail

template <class T> T* Object::FindFirstObjectByType(bool includeInactive) {
    for (GameObject* root : detail::AllRoots()) {
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> Object::FindObjectsByType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : detail::AllRoots()) {
        auto part = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

template <class T> T* Object::Instantiate(const Prefab& p, Transform* parent) {
    GameObject* g = Instantiate(p, parent, false);
    return g != nullptr ? g->GetComponent<T>() : nullptr;
}

} // namespace engine
