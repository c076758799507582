/*
 * Builds the sorted contact list of a step in two stages: a broad search that proposes slot pairs,
 * and Consider, which filters each pair and runs the exact shape test. Grid mode pairs bodies with
 * nearby statics and then sweeps the tracked colliders along x; brute force proposes every pair of
 * slots. Both go through the same filters and the same final sort, so the mode changes how pairs
 * are searched for and not the rules of contact.
 */
#include "engine/physics/PairFinder.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeContact.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

Vector3 PairFinder::SlotVelocity(const ColliderSlot& s) {
    // The body is asked before the controller, so a slot that has both moves at the body's
    // velocity.
    if (s.body != nullptr)
        return s.body->IsKinematic() ? s.body->_measuredVelocity : s.body->_stepStartVelocity;
    if (s.controller != nullptr) return s.controller->Velocity();
    return Vector3::Zero();
}

void PairFinder::Consider(ColliderRegistry& registry, int32_t ia, int32_t ib,
                          std::vector<ContactPair>& out) const {
    const ColliderSlot& a = registry.Slot(ia);
    const ColliderSlot& b = registry.Slot(ib);
    if (a.collider == nullptr || b.collider == nullptr) return;
    if (!a.IsBody() && !b.IsBody()) return; // two statics never interact
    if (a.owner != nullptr && a.owner == b.owner) return;
    // Two colliders without a Rigidbody both have a null body, so null must not count as a shared
    // one.
    if (a.body != nullptr && a.body == b.body) return;
    const bool trigger = a.IsTrigger() || b.IsTrigger();
    if (!trigger && !a.Dynamic() && !b.Dynamic()) return;
    const float offset = trigger ? 0.0f : _settings->ContactOffset;
    // Growing one box by the whole offset is enough to catch a gap up to that size.
    if (!a.bounds.Expanded(offset).Overlaps(b.bounds)) return;
    if (!LayersCollide(*_settings, a.Layer(), b.Layer())) return;
    if (!a.Live() || !b.Live()) return;
    const ShapeContact k = ComputeContact(a.shape, b.shape);
    // Written negated so that a NaN distance is rejected as well.
    if (!(k.distance <= offset)) return;

    // With serials a = 7 and b = 3, b is the low side, so the normal from b to a is flipped and
    // the relative velocity is a's minus b's.
    const bool aLow = a.serial < b.serial;
    const ColliderSlot& low = aLow ? a : b;
    const ColliderSlot& high = aLow ? b : a;
    ContactPair p;
    p.low = low.collider;
    p.high = high.collider;
    p.lowSerial = low.serial;
    p.highSerial = high.serial;
    p.kind = trigger ? ContactKind::Trigger : ContactKind::Collision;
    if (!trigger) {
        // k.normal points from b to a; the pair keeps it from the higher side to the lower.
        p.data.normal = aLow ? k.normal : -k.normal;
        p.data.separation = k.distance;
        p.data.pointCount = ContactPoints(a.shape, b.shape, k, offset, p.data.points);
        p.data.relativeVelocity = SlotVelocity(high) - SlotVelocity(low);
    }
    out.push_back(p);
}

void PairFinder::Find(ColliderRegistry& registry, const PhysicsSettings& settings, BroadPhaseMode mode,
                      std::vector<ContactPair>& out) {
    _settings = &settings;
    out.clear();
    if (mode == BroadPhaseMode::BruteForce) {
        // The baseline: every pair of colliders goes through the filters.
        const int32_t n = registry.SlotCount();
        for (int32_t i = 0; i < n; ++i) {
            for (int32_t j = i + 1; j < n; ++j)
                Consider(registry, i, j, out);
        }
    } else {
        const float margin = settings.ContactOffset;
        const std::vector<int32_t>& tracked = registry.Tracked();
        for (int32_t t : tracked) {
            const ColliderSlot& slot = registry.Slot(t);
            if (!slot.IsBody()) continue;
            registry.ForEachStatic(slot.bounds.Expanded(margin),
                                   [&](int32_t s) { Consider(registry, t, s, out); });
        }
        // Moving against moving: sweep along x.
        _sweep.clear();
        for (int32_t t : tracked) {
            // NaN would break the sort's ordering; such a collider pairs with nothing anyway.
            const float x = registry.Slot(t).bounds.min.x;
            _sweep.emplace_back(std::isnan(x) ? Mathf::Infinity : x, t);
        }
        std::sort(_sweep.begin(), _sweep.end());
        for (std::size_t i = 0; i < _sweep.size(); ++i) {
            // The order by left edge lets the inner loop stop at the first box beyond reach: with
            // max.x 2 and margin 0.01, a box starting at 2.005 is still tested and one at 2.5 ends
            // the scan.
            const float reach = registry.Slot(_sweep[i].second).bounds.max.x + margin;
            for (std::size_t j = i + 1; j < _sweep.size() && _sweep[j].first <= reach; ++j)
                Consider(registry, _sweep[i].second, _sweep[j].second, out);
        }
    }
    std::sort(out.begin(), out.end(), [](const ContactPair& x, const ContactPair& y) {
        return PairKeyLess(x.lowSerial, x.highSerial, x.kind, y.lowSerial, y.highSerial, y.kind);
    });
}

} // namespace engine::physics
