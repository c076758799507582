#pragma once
// What a collision callback receives: the other side of a touch between two solid
// colliders, seen from the receiving side.

#include "engine/core/Errors.h"
#include "engine/math/Vector3.h"

#include <array>
#include <span>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 Point;
    // Unit, pointing from the other collider towards the receiving one.
    Vector3 Normal;
    // Gap between the surfaces at the last step: below 0 they overlapped.
    float Separation = 0.0f;
};

struct Collision {
    static constexpr int MaxContacts = 4;

    Collider* OtherCollider = nullptr;
    // The other collider's object (its layer and tag identify what was touched).
    GameObject* OtherGameObject = nullptr;
    Rigidbody* OtherRigidbody = nullptr;
    // The other side's velocity minus the receiver's, before the step's response.
    Vector3 RelativeVelocity;

    int ContactCount() const { return _count; }
    const ContactPoint& GetContact(int i) const {
        if (i < 0 || i >= _count) throw IndexOutOfRangeError("Collision.GetContact: index out of range");
        return _contacts[static_cast<std::size_t>(i)];
    }
    std::span<const ContactPoint> Contacts() const {
        return {_contacts.data(), static_cast<std::size_t>(_count)};
    }

    // Engine-internal: filled by the contact dispatch.
    void SetContacts(std::span<const ContactPoint> points) {
        _count = 0;
        for (const ContactPoint& p : points) {
            if (_count == MaxContacts) break;
            _contacts[static_cast<std::size_t>(_count++)] = p;
        }
    }

private:
    std::array<ContactPoint, MaxContacts> _contacts{};
    int _count = 0;
};

} // namespace engine
