#pragma once
// Turns the pairs found after each step into Enter, Stay and Exit callbacks. Callbacks
// go out in pair order (lower collider serial first; within a pair the lower side
// first; an Exit before the Enter of the same two colliders), to every enabled
// component of the collider's object and then of its body's object (the nearest
// ancestor with a Rigidbody or a CharacterController). A pair whose
// collider is disabled or destroyed during the dispatch gets no further callbacks in
// that step; its live side gets Exit at the next dispatch. A collider about to be freed
// settles its pending Exits first, since afterwards nothing could refer to it.

#include "engine/core/Ref.h"
#include "engine/physics/ContactPair.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace engine::physics {

class ColliderRegistry;

class ContactDispatcher {
public:
    void Dispatch(const std::vector<ContactPair>& found, ColliderRegistry& registry);
    // The collider left the world: its side of every pair is gone.
    void ColliderRemoved(const Collider& c);
    // The collider is about to be freed: deliver its pending Exits now (when asked) and
    // drop every pair that refers to it.
    void ColliderFreed(const Collider& c, bool deliverExits, ColliderRegistry& registry);

    // Pairs in contact after the last dispatch.
    int PairCount() const;

private:
    struct Record {
        uint64_t lowSerial = 0;
        uint64_t highSerial = 0;
        ContactKind kind = ContactKind::Trigger;
        Collider* side[2] = {nullptr, nullptr};
        // The side's body object when it differs from the collider's own object.
        Ref<GameObject> bodyObject[2];
        bool entered[2] = {false, false};
        bool gone[2] = {false, false};
        bool removed = false;
        ContactData data;
    };
    struct Event {
        uint64_t lowSerial;
        uint64_t highSerial;
        int type; // 0 exit, 1 enter or stay
        int32_t index;
    };

    void Merge(const std::vector<ContactPair>& found, ColliderRegistry& registry);
    Record MakeRecord(const ContactPair& p, ColliderRegistry& registry) const;
    void RefreshBodies(Record& r, ColliderRegistry& registry) const;
    void DeliverContact(Record& r, ColliderRegistry& registry);
    void DeliverExit(Record& r, int side, ColliderRegistry& registry);
    bool SideLive(const Record& r, int side) const;

    std::vector<Record> _records; // in contact, sorted by key
    std::vector<Record> _next;
    std::vector<Record> _exiting;
    std::vector<Event> _events;
};

} // namespace engine::physics
