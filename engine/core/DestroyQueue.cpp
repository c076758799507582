/*
 * Carries out deferred destruction. Add marks an object and queues it, QueueDue moves delayed
 * requests over when their time has come, and Run drains the queue, handing each object to
 * DestroyPass. Both lists pair a raw pointer with an instance id, and the id is checked before the
 * pointer is used, since an object may already have been freed with its parent. Memory is released
 * last, after the callbacks have run and the engine's lists have let go of the pointers.
 */
#include "engine/core/DestroyQueue.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <memory>

namespace engine {

// The destroy sequence, written once: OnDisable for the whole subtree, children
// before parent, then OnDestroy the same way, then the destroy actions and the
// destroy token and the bound tasks, then the memory.
class DestroyPass {
public:
    // Marks o as pending; false when it already was.
    static bool Mark(Object& o) {
        // Keeps a second immediate request from queueing the same object twice.
        if (o._destroyPending) return false;
        o._destroyPending = true;
        return true;
    }

    // A parent is stored before its children, so a backward walk meets every descendant before its
    // ancestor. A with children B and C gives A, B, C, and in reverse C, B, A.
    static void Collect(GameObject& g, std::vector<GameObject*>& out) {
        out.push_back(&g);
        for (auto& ch : g._children)
            Collect(*ch, out);
    }

    static void Finish(Component& c) {
        c._destroyPending = true;
        // Taken out of the member first, so an action that changes the list cannot invalidate this
        // loop.
        auto actions = std::move(c._onDestroyActions);
        c._onDestroyActions.clear();
        for (auto& a : actions)
            Lifecycle::Guarded(c, a);
        if (c._destroyCts) {
            // Immediately, while the component is still valid: its waits unwind now.
            Lifecycle::Guarded(c, [&] { c._destroyCts->Cancel(); });
        }
        if (c._ownedTasks) Lifecycle::Guarded(c, [&] { c._ownedTasks->EndWithOwner(c); });
        // Only flags the component. Its list entries go in PurgeLists, so a whole subtree costs
        // one sweep.
        Engine::Get().Unregister(c);
    }

    static void DestroyObject(GameObject& root) {
        std::vector<GameObject*> tree;
        Collect(root, tree);
        // The whole subtree is marked before the first callback runs, so a callback sees all of it
        // as pending, and an immediate Add for one of its members is turned away by Mark.
        for (auto* g : tree) {
            g->_destroyPending = true;
            for (auto& c : g->_components)
                c->_destroyPending = true;
        }
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
            auto& comps = (*it)->_components;
            for (auto c = comps.rbegin(); c != comps.rend(); ++c)
                Lifecycle::Deactivate(**c);
        }
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
            auto& comps = (*it)->_components;
            // The test comes before the decrement, so the unsigned index ends cleanly at 0 and an
            // empty list runs no pass.
            for (std::size_t i = comps.size(); i-- > 0;) {
                Component& c = *comps[i];
                // A component that never woke gets no OnDestroy, but still goes through Finish
                // below.
                if (c._awake) Lifecycle::Call(c, &Component::OnDestroy);
            }
        }
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
            auto& comps = (*it)->_components;
            for (std::size_t i = comps.size(); i-- > 0;)
                Finish(*comps[i]);
        }
        // Free: take the root out of its container.
        std::unique_ptr<GameObject> owned;
        // Ownership moves to owned before the slot is erased, so the object outlives its place in
        // the container.
        auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) {
            auto f = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &root; });
            if (f != v.end()) {
                owned = std::move(*f);
                v.erase(f);
            }
        };
        if (root._parent != nullptr) {
            take(root._parent->_children);
        } else if (root._scene != nullptr) {
            take(root._scene->_roots);
        }
        // Must come before the reset: PurgeLists reads a flag through the stored pointers, which
        // would dangle once the memory is gone.
        Engine::Get().PurgeLists();
        owned.reset();
    }

    static void DestroyComponent(Component& c) {
        GameObject& g = *c._gameObject;
        if (&c == static_cast<Component*>(&g.GetTransform())) {
            Debug::LogError("A Transform cannot be destroyed; destroy its game object instead", &g);
            // Add has already marked the component, so a refusal must take the mark back or the
            // Transform would stay pending.
            c._destroyPending = false;
            return;
        }
        c._destroyPending = true;
        Lifecycle::Deactivate(c);
        if (c._awake) Lifecycle::Call(c, &Component::OnDestroy);
        Finish(c);
        auto& comps = g._components;
        auto f = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
        std::unique_ptr<Component> owned;
        if (f != comps.end()) {
            owned = std::move(*f);
            comps.erase(f);
            g._lookups.clear();
        }
        Engine::Get().PurgeLists();
        owned.reset();
    }
};

void DestroyQueue::Add(Object& o, float delay, double scaledNow) {
    // A delayed object is not marked yet, so it can still be destroyed sooner or scheduled again.
    // With scaled time 10 and delay 2.5 it falls due at 12.5. Zero and negative delays go straight
    // to the queue.
    if (delay > 0) {
        _delayed.push_back(Delayed{o.InstanceId(), &o, scaledNow + delay});
        return;
    }
    if (!DestroyPass::Mark(o)) return;
    _queue.emplace_back(o.InstanceId(), &o);
}

void DestroyQueue::QueueDue(double scaledNow) {
    if (_delayed.empty()) return;
    for (auto& d : _delayed) {
        // The tolerance absorbs rounding in the summed clock: an entry due at 12.5 is taken at
        // 12.4999999999.
        if (d.obj != nullptr && d.at <= scaledNow + 1e-9) {
            // A delay of 0 sends Add to _queue, so _delayed does not grow under this loop.
            if (Object::IsAlive(d.id)) Add(*d.obj, 0, scaledNow);
            d.obj = nullptr;
        }
    }
    std::erase_if(_delayed, [](const Delayed& d) { return d.obj == nullptr; });
}

void DestroyQueue::Run() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    for (int round = 0; !_queue.empty(); ++round) {
        // Moved out because callbacks can reach Add, which pushes to _queue and could reallocate
        // it during the loop. Their requests form the next round.
        auto queue = std::move(_queue);
        _queue.clear();
        for (auto& [id, obj] : queue) {
            if (!Object::IsAlive(id)) continue; // freed with a destroyed parent
            if (auto* g = dynamic_cast<GameObject*>(obj)) {
                DestroyPass::DestroyObject(*g);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                DestroyPass::DestroyComponent(*c);
            }
        }
        // Rounds count from 0, so the limit trips at the end of the 1002nd; it turns an endless
        // chain of destruction into a logged error.
        if (round > 1000) {
            Debug::LogError("Destroy pass did not settle: objects keep destroying others");
            _queue.clear();
            break;
        }
    }
}

} // namespace engine
