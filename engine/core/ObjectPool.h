#pragma once
// A pool of game objects built from one template, for things made and dropped by the
// dozen (money items, particles, list rows). T is the pooled handle: GameObject
// itself, or a component type on the template's root (what callers then use, as in
// Object::Instantiate<T>).
//
// Idle objects are inactive children of the pool's home transform. Take hands out an idle
// one, or builds a new one when none is idle, reparented as asked and active. Return
// deactivates it and puts it back under home; beyond maxIdle idle objects it is destroyed
// instead. Returning an object this pool did not hand out, or returning one twice, is an
// InvalidOperationError (logged by the engine at the callback boundary, as every error).
//
// The pool does not own the objects: they live in the hierarchy under home (or wherever a
// taker moved them) and die with it. One destroyed by other code is simply forgotten.

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class T> class ObjectPool {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "ObjectPool pools game objects or components on a template's root");

public:
    static constexpr int DefaultMaxIdle = 100;
    // Runs once on every object the pool builds, before it is first handed out or put idle
    // (for instance to give it the action that returns it).
    using CreateHook = std::function<void(T&)>;

    // New objects are built from prefab under home (null: at the scene root). Throws
    // ArgumentError for an empty template and ArgumentOutOfRangeError for a negative maxIdle.
    ObjectPool(Prefab prefab, Transform* home, int maxIdle = DefaultMaxIdle, CreateHook onCreate = {})
        : _prefab(std::move(prefab)), _home(home), _maxIdle(maxIdle), _onCreate(std::move(onCreate)) {
        if (!_prefab.IsValid()) throw ArgumentError("ObjectPool: the template is empty");
        if (maxIdle < 0) throw ArgumentOutOfRangeError("ObjectPool: maxIdle must not be negative");
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // An idle object, or a new one, left under home and activated.
    T* Take() { return Activate(Acquire()); }
    // The same, moved under parent first (null: to the scene root).
    T* Take(Transform* parent, bool worldPositionStays = false) {
        T* item = Acquire();
        ObjectOf(*item).GetTransform().SetParent(parent, worldPositionStays);
        return Activate(item);
    }

    // Deactivates item and keeps it idle under home (its world position kept), or destroys
    // it when maxIdle objects are idle already.
    void Return(T* item) {
        if (item == nullptr) throw ArgumentError("ObjectPool.Return: the object is null");
        GameObject& g = ObjectOf(*item);
        auto it = _members.find(item->CreationSerial());
        if (it == _members.end() || it->second.item.Get() != item) {
            throw InvalidOperationError("ObjectPool.Return: '" + g.Name() + "' was not taken from this pool");
        }
        if (it->second.idle) {
            throw InvalidOperationError("ObjectPool.Return: '" + g.Name() + "' was returned twice");
        }
        if (IsGoing(*item)) {
            _members.erase(it);
            return;
        }
        if (LiveIdleCount() >= _maxIdle) {
            _members.erase(it);
            g.SetActive(false);
            Object::Destroy(&g);
            return;
        }
        // Idle before OnDisable runs, so that a handler returning it again is caught as a
        // repeat; on the stack only once it is settled, so that no handler can take it.
        it->second.idle = true;
        g.SetActive(false);
        g.GetTransform().SetParent(_home.Get(), true);
        _idle.push_back(Ref<T>(item));
    }

    // Builds objects until count are idle (at most maxIdle), so that later takes build none.
    void Prewarm(int count) {
        for (int need = std::min(count, _maxIdle) - LiveIdleCount(); need > 0; --need) {
            T* item = Create();
            _members.find(item->CreationSerial())->second.idle = true;
            ObjectOf(*item).SetActive(false);
            _idle.push_back(Ref<T>(item));
        }
    }

    int IdleCount() const {
        return static_cast<int>(
            std::count_if(_idle.begin(), _idle.end(), [](const Ref<T>& r) { return r.Get() != nullptr; }));
    }
    int MaxIdle() const { return _maxIdle; }

private:
    struct Member {
        Ref<T> item;
        bool idle = false;
    };

    static GameObject& ObjectOf(T& item) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return item;
        } else {
            return item.GetGameObject();
        }
    }
    // Marked for destroy (itself or its object): about to be freed, never handed out again.
    static bool IsGoing(T& item) { return item.IsDestroyPending() || ObjectOf(item).IsDestroyPending(); }

    T* Acquire() {
        while (!_idle.empty()) {
            T* item = _idle.back().Get();
            _idle.pop_back();
            if (item == nullptr) continue; // destroyed while idle; its entry goes at the next prune
            auto it = _members.find(item->CreationSerial());
            if (IsGoing(*item)) {
                _members.erase(it);
                continue;
            }
            it->second.idle = false;
            return item;
        }
        return Create();
    }

    static T* Activate(T* item) {
        ObjectOf(*item).SetActive(true);
        return item;
    }

    T* Create() {
        GameObject* root = Object::Instantiate(_prefab, _home.Get());
        if (root == nullptr) {
            throw InvalidOperationError("ObjectPool: the template '" + _prefab.Address() + "' built nothing");
        }
        T* item = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            item = root;
        } else {
            item = root->GetComponent<T>();
        }
        if (item == nullptr) {
            Object::Destroy(root);
            throw InvalidOperationError("ObjectPool: the template '" + _prefab.Address() +
                                        "' has no component of the pooled type on its root");
        }
        Prune();
        _members.emplace(item->CreationSerial(), Member{Ref<T>(item), false});
        if (_onCreate) _onCreate(*item);
        return item;
    }

    int LiveIdleCount() {
        std::erase_if(_idle, [](const Ref<T>& r) { return r.Get() == nullptr; });
        return static_cast<int>(_idle.size());
    }

    // Objects destroyed by other code leave entries behind; drop them as the table grows,
    // so a pool whose objects are often destroyed stays as large as its live objects.
    void Prune() {
        if (_members.size() < _pruneAt) return;
        std::erase_if(_members, [](const auto& entry) { return entry.second.item.Get() == nullptr; });
        _pruneAt = std::max<std::size_t>(kMinPrune, 2 * _members.size());
    }

    static constexpr std::size_t kMinPrune = 64;

    Prefab _prefab;
    Ref<Transform> _home;
    int _maxIdle;
    CreateHook _onCreate;
    std::vector<Ref<T>> _idle;                     // a stack: the last returned is taken first
    std::unordered_map<uint64_t, Member> _members; // every live object built here, by creation serial
    std::size_t _pruneAt = kMinPrune;
};

} // namespace engine
