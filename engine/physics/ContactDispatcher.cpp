/*
 * Turns the pairs found touching in a step into Enter, Stay and Exit callbacks. Merge compares
 * them with the records kept from the last dispatch and builds a sorted event list, which Dispatch
 * then plays. Handlers may disable or destroy colliders meanwhile, so removals only set flags in
 * the records, and deliveries check those flags again between calls. The entered flag of each side
 * makes sure that a side hears Exit only after it was given an Enter.
 */
#include "engine/physics/ContactDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine::physics {
namespace {

// Every enabled component of the object, in add order, while alive() holds, but those skip()
// passes by. Indexes are re-read after each call: a handler may add components to the object.
template <class Call, class Alive, class Skip>
void DeliverToObject(GameObject& target, Call& call, Alive& alive, Skip& skip) {
    // Taken up front because a handler may destroy target; asking by id afterwards does not touch
    // the object.
    const ObjectId id = target.InstanceId();
    if (!Object::IsAlive(id) || !alive()) return;
    for (std::size_t i = 0;; ++i) {
        const auto& components = target.Components();
        if (i >= components.size()) return;
        Component* c = components[i].get();
        // Checked right before the call, so a component that an earlier handler disabled is passed
        // over.
        if (skip(*c) || !c->IsAwake() || !c->IsActiveAndEnabled()) continue;
        Lifecycle::Guarded(*c, [&] { call(*c); });
        // Only a handler can end the object or the contact.
        if (!Object::IsAlive(id) || !alive()) return;
    }
}

// Calls the collider's own object first, then the object of its body if that is a different one.
// alive() is asked in between, since the first object's handlers may have ended the contact.
template <class Call, class Alive, class Skip = bool (*)(const Component&)>
void Deliver(
    Collider& self, const Ref<GameObject>& bodyObject, Call call, Alive alive,
    Skip skip = [](const Component&) { return false; }) {
    GameObject& own = self.GetGameObject();
    DeliverToObject(own, call, alive, skip);
    if (GameObject* body = bodyObject.Get(); body != nullptr && body != &own && alive()) {
        DeliverToObject(*body, call, alive, skip);
    }
}

} // namespace

ContactDispatcher::Record ContactDispatcher::MakeRecord(const ContactPair& p,
                                                        ColliderRegistry& registry) const {
    Record r;
    r.lowSerial = p.lowSerial;
    r.highSerial = p.highSerial;
    r.kind = p.kind;
    r.side[0] = p.low;
    r.side[1] = p.high;
    r.data = p.data;
    RefreshBodies(r, registry);
    return r;
}

// Run again for continuing contacts, because the owner can change while two colliders touch. The
// reference stays empty when the owner is the collider's own object, which Deliver already calls.
void ContactDispatcher::RefreshBodies(Record& r, ColliderRegistry& registry) const {
    for (int s = 0; s < 2; ++s) {
        r.bodyObject[s] = Ref<GameObject>();
        const ColliderSlot* slot = registry.SlotOf(*r.side[s]);
        if (slot == nullptr || slot->owner == nullptr) continue;
        GameObject* bodyObject = slot->owner;
        if (bodyObject != &r.side[s]->GetGameObject()) r.bodyObject[s] = Ref<GameObject>(bodyObject);
    }
}

// A linear merge that needs both lists in PairKeyLess order. With records (1,2), (1,5) and found
// pairs (1,5), (3,4) of one kind, (1,2) exits, (1,5) goes on with fresh data and (3,4) becomes a
// new record. _next comes out in the same order, ready to be the records of the following step.
void ContactDispatcher::Merge(const std::vector<ContactPair>& found, ColliderRegistry& registry) {
    _next.clear();
    _exiting.clear();
    _events.clear();
    std::size_t i = 0, j = 0;
    while (i < _records.size() || j < found.size()) {
        // Dropped without an Exit: ColliderFreed has already settled it, and one of its sides may
        // no longer exist.
        if (i < _records.size() && _records[i].removed) {
            ++i;
            continue;
        }
        const bool haveRecord = i < _records.size();
        const bool haveFound = j < found.size();
        // The record sorts before the next found pair, so no later pair can match it and the
        // contact is over. Kind is part of the key, so a switch between trigger and solid ends one
        // record and starts another.
        if (haveRecord &&
            (!haveFound || PairKeyLess(_records[i].lowSerial, _records[i].highSerial, _records[i].kind,
                                       found[j].lowSerial, found[j].highSerial, found[j].kind))) {
            _exiting.push_back(_records[i++]);
            continue;
        }
        if (!haveRecord || PairKeyLess(found[j].lowSerial, found[j].highSerial, found[j].kind,
                                       _records[i].lowSerial, _records[i].highSerial, _records[i].kind)) {
            _next.push_back(MakeRecord(found[j++], registry));
            continue;
        }
        Record& r = _records[i++];
        const ContactPair& p = found[j++];
        if (r.gone[0] || r.gone[1]) {
            // A side left the world since the last dispatch and came back: the old contact
            // ends and a new one begins. Both sides are in the world again, so both hear
            // the Exit; otherwise the returning side would get two Enters in a row.
            r.gone[0] = r.gone[1] = false;
            _exiting.push_back(r);
            _next.push_back(MakeRecord(p, registry));
            continue;
        }
        // Only the data and bodies are renewed. The entered flags carry over, which makes the next
        // delivery a Stay.
        r.data = p.data;
        RefreshBodies(r, registry);
        _next.push_back(r);
    }
    _records.swap(_next);
    // Done after the swap, because the indexes refer to the new _records.
    for (std::size_t k = 0; k < _records.size(); ++k) {
        _events.push_back({_records[k].lowSerial, _records[k].highSerial, 1, static_cast<int32_t>(k)});
    }
    for (std::size_t k = 0; k < _exiting.size(); ++k) {
        _events.push_back({_exiting[k].lowSerial, _exiting[k].highSerial, 0, static_cast<int32_t>(k)});
    }
    std::sort(_events.begin(), _events.end(), [](const Event& a, const Event& b) {
        if (a.lowSerial != b.lowSerial) return a.lowSerial < b.lowSerial;
        if (a.highSerial != b.highSerial) return a.highSerial < b.highSerial;
        // Exit is type 0 and contact type 1, so when pair (3,8) restarts or changes kind, its Exit
        // comes before its Enter.
        return a.type < b.type;
    });
}

bool ContactDispatcher::SideLive(const Record& r, int side) const {
    // The flags have to be tested before the collider is dereferenced, as a freed one is known
    // only by them.
    if (r.removed || r.gone[side]) return false;
    const Collider* c = r.side[side];
    return c->IsInWorld() && !c->IsDestroyPending() && !c->GetGameObject().IsDestroyPending();
}

namespace {

Collision MakeCollision(const ContactData& data, Collider& other, int side, bool withContacts,
                        ColliderRegistry& registry) {
    Collision col;
    col.OtherCollider = &other;
    col.OtherGameObject = &other.GetGameObject();
    const ColliderSlot* slot = registry.SlotOf(other);
    // A collider that has left the world has no slot to read the body from, so the hierarchy is
    // searched instead.
    col.OtherRigidbody = slot != nullptr ? slot->body : other.AttachedRigidbody();
    // The data is stored as side 0 sees it. A stored normal of (0, 1, 0) reaches side 0 unchanged
    // and side 1 as (0, -1, 0); the separation is the same for both.
    const float sign = side == 0 ? 1.0f : -1.0f;
    col.RelativeVelocity = data.relativeVelocity * sign;
    if (withContacts) {
        ContactPoint points[Collision::MaxContacts];
        const int n = std::min(data.pointCount, Collision::MaxContacts);
        for (int k = 0; k < n; ++k)
            points[k] = ContactPoint{data.points[k], data.normal * sign, data.separation};
        col.SetContacts(std::span<const ContactPoint>(points, static_cast<std::size_t>(n)));
    }
    return col;
}

} // namespace

void ContactDispatcher::DeliverContact(Record& r, ColliderRegistry& registry) {
    auto bothLive = [&] { return SideLive(r, 0) && SideLive(r, 1); };
    for (int s = 0; s < 2; ++s) {
        // Asked again for the second side. If the first side's handlers ended the contact, the
        // second gets no Enter, and its entered flag stays false so it gets no Exit either.
        if (!bothLive()) return;
        const bool enter = !r.entered[s];
        // Set before the handlers run: if one of them destroys the other collider, DeliverExit
        // must find the flag set to send the matching Exit.
        r.entered[s] = true;
        Collider& self = *r.side[s];
        Collider& other = *r.side[1 - s];
        if (r.kind == ContactKind::Trigger) {
            // Skipping applies to Stay only, so an Enter is also offered to components that skip
            // Stay.
            Deliver(
                self, r.bodyObject[s],
                [&](Component& c) {
                    if (enter) {
                        c.OnTriggerEnter(other);
                    } else {
                        c.OnTriggerStay(other);
                    }
                },
                bothLive, [enter](const Component& c) { return !enter && c.SkipsTriggerStay(); });
        } else {
            Collision col = MakeCollision(r.data, other, s, true, registry);
            Deliver(
                self, r.bodyObject[s],
                [&](Component& c) {
                    if (enter) {
                        c.OnCollisionEnter(col);
                    } else {
                        c.OnCollisionStay(col);
                    }
                },
                bothLive, [enter](const Component& c) { return !enter && c.SkipsCollisionStay(); });
        }
    }
}

// Only the receiving side has to be live; the other may have left the world or be on its way to
// destruction.
void ContactDispatcher::DeliverExit(Record& r, int s, ColliderRegistry& registry) {
    if (!r.entered[s] || !SideLive(r, s)) return;
    // Cleared before the handlers run, so if one of them destroys the other collider, the nested
    // ColliderFreed cannot send this side a second Exit.
    r.entered[s] = false;
    auto live = [&] { return SideLive(r, s); };
    Collider& self = *r.side[s];
    Collider& other = *r.side[1 - s];
    if (r.kind == ContactKind::Trigger) {
        Deliver(
            self, r.bodyObject[s], [&](Component& c) { c.OnTriggerExit(other); }, live);
    } else {
        Collision col = MakeCollision(r.data, other, s, false, registry);
        Deliver(
            self, r.bodyObject[s], [&](Component& c) { c.OnCollisionExit(col); }, live);
    }
}

void ContactDispatcher::Dispatch(const std::vector<ContactPair>& found, ColliderRegistry& registry) {
    Merge(found, registry);
    // Handlers never add records or events; a collider freed meanwhile only marks them.
    for (std::size_t k = 0; k < _events.size(); ++k) {
        const Event e = _events[k];
        if (e.type == 0) {
            Record& r = _exiting[static_cast<std::size_t>(e.index)];
            DeliverExit(r, 0, registry);
            DeliverExit(r, 1, registry);
        } else {
            DeliverContact(_records[static_cast<std::size_t>(e.index)], registry);
        }
    }
    _exiting.clear();
    _events.clear();
}

// Sends nothing itself. A pending delivery to this side stops, and the next Merge either ends the
// contact, with an Exit for the side that stayed, or restarts it if the pair is found again.
void ContactDispatcher::ColliderRemoved(const Collider& c) {
    for (auto* list : {&_records, &_exiting}) {
        for (Record& r : *list) {
            for (int s = 0; s < 2; ++s) {
                if (r.side[s] == &c) r.gone[s] = true;
            }
        }
    }
}

// Settles the records of c while it can still be passed to a handler; c itself hears no Exit. A
// second call finds them marked removed and skips them, as when the destructor follows OnDestroy.
void ContactDispatcher::ColliderFreed(const Collider& c, bool deliverExits, ColliderRegistry& registry) {
    auto settle = [&](std::vector<Record>& list) {
        // By index: an Exit handler may free further colliders, which only marks records.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Record& r = list[i];
            if (r.removed) continue;
            const int s = r.side[0] == &c ? 0 : (r.side[1] == &c ? 1 : -1);
            if (s < 0) continue;
            // Must precede setting removed, because SideLive rejects a removed record and the Exit
            // would be lost.
            if (deliverExits) DeliverExit(r, 1 - s, registry);
            r.removed = true;
        }
    };
    settle(_records);
    settle(_exiting);
}

// Removed records stay in the list until the next Merge, so they are left out here.
int ContactDispatcher::PairCount() const {
    return static_cast<int>(
        std::count_if(_records.begin(), _records.end(), [](const Record& r) { return !r.removed; }));
}

} // namespace engine::physics
