#pragma once
// A callback list (an event). Event<Publisher, Args...> is raised only by Publisher
// (the class that declares it, a friend): everyone else may only add and remove
// handlers. A publisher whose derived classes raise gives them a protected helper.
//
// Handlers run in add order, synchronously. A handler added with an owner is
// skipped, and then dropped, once the owner is destroyed. Removing during Invoke is
// safe; handlers added during Invoke wait for the next round. An exception ends the
// round and reaches the caller.

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

template <class Publisher, class... Args> class Event {
    static_assert(std::is_class_v<Publisher>,
                  "Event<Publisher, Args...>: the first argument is the class that raises it");
    friend Publisher;

public:
    Event() : _impl(std::make_shared<Impl>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    // The handler lives until the handle is disposed or dropped, or the event is destroyed.
    Subscription Add(std::function<void(Args...)> fn) { return AddImpl(std::nullopt, std::move(fn)); }
    // The handler ends with the owner: never called once the owner is destroyed.
    OwnedSubscription Add(const Object& owner, std::function<void(Args...)> fn) {
        return OwnedSubscription(AddImpl(owner.InstanceId(), std::move(fn)));
    }
    // A handler that lives as long as the process (or the event): nothing can end it early.
    void AddForProcess(std::function<void(Args...)> fn) {
        AddImpl(std::nullopt, std::move(fn)).KeepForProcess();
    }
    void Remove(Subscription s) { s.Dispose(); }

    int Count() const {
        int c = 0;
        for (auto& h : _impl->handlers) {
            if (!h.removed && (!h.owner || Object::IsAlive(*h.owner))) ++c;
        }
        return c;
    }

private:
    void Invoke(Args... args) const {
        auto impl = _impl; // a handler may destroy the event's holder
        const std::size_t n = impl->handlers.size();
        ++impl->depth;
        struct Guard {
            Impl& i;
            ~Guard() {
                if (--i.depth == 0) i.Compact();
            }
        } guard{*impl};
        for (std::size_t k = 0; k < n && k < impl->handlers.size(); ++k) {
            auto& h = impl->handlers[k];
            if (h.removed) continue;
            if (h.owner && !Object::IsAlive(*h.owner)) {
                h.removed = true;
                impl->dirty = true;
                continue;
            }
            // Copy: the handler may add to the list and reallocate it.
            auto fn = h.fn;
            fn(args...);
        }
    }

    void Clear() {
        for (auto& h : _impl->handlers)
            h.removed = true;
        _impl->dirty = true;
        if (_impl->depth == 0) _impl->Compact();
    }

    struct Handler {
        uint64_t id;
        std::optional<ObjectId> owner;
        std::function<void(Args...)> fn;
        bool removed = false;
    };
    struct Impl {
        std::vector<Handler> handlers;
        uint64_t nextId = 1;
        int depth = 0;
        bool dirty = false;
        void Compact() {
            if (!dirty) return;
            dirty = false;
            std::vector<Handler> dead;
            std::size_t live = 0;
            for (std::size_t i = 0; i < handlers.size(); ++i) {
                if (handlers[i].removed) {
                    dead.push_back(std::move(handlers[i]));
                } else {
                    if (i != live) handlers[live] = std::move(handlers[i]);
                    ++live;
                }
            }
            handlers.resize(live);
            // Freed once the list is whole again: what a handler captured may call back in.
            dead.clear();
        }
        void RemoveId(uint64_t id) {
            for (auto& h : handlers) {
                if (h.id == id) {
                    h.removed = true;
                    dirty = true;
                }
            }
            if (depth == 0) Compact();
        }
    };

    Subscription AddImpl(std::optional<ObjectId> owner, std::function<void(Args...)> fn) {
        const uint64_t id = _impl->nextId++;
        _impl->handlers.push_back(Handler{id, owner, std::move(fn)});
        std::weak_ptr<Impl> weak = _impl;
        return Subscription([weak, id] {
            if (auto i = weak.lock()) i->RemoveId(id);
        });
    }

    std::shared_ptr<Impl> _impl;
};

} // namespace engine
