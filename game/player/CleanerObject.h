#pragma once
// The cleaning marker of a buddy slime: its cleaning sphere, whether it may clean now, the
// knock-back time it has left, and the callback through which the buddy hears how many dirt
// points it cleaned. Floors and dirty objects find it on the collider in their trigger and do
// the cleaning themselves.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"

#include <functional>

namespace game {

class CleanerObject final : public engine::Behaviour {
public:
    // Object-template data: the buddy's trigger sphere.
    engine::SphereCollider* SphereCollider() const { return _sphereCollider.Get(); }
    void SetSphereCollider(engine::SphereCollider* sphere) { _sphereCollider = sphere; }

    // The sphere's radius times the x of the object's world scale; 1 without a sphere.
    float CleanAreaRadius() const;
    // The switch is on and no knock-back is running.
    bool CanClean() const { return _canClean && _boundMoveTime <= 0.0f; }
    bool IsForceMoving() const { return _boundMoveTime > 0.0f; }
    float BoundMoveTime() const { return _boundMoveTime; }
    void SetBoundMoveTime(float seconds) { _boundMoveTime = seconds; }
    void SetCanClean(bool on) { _canClean = on; }
    void SetOnCleanCallback(std::function<void(int)> callback) { _onClean = std::move(callback); }
    // Hands the count of cleaned points to the callback, when one is set.
    void OnClean(int count);

private:
    engine::Ref<engine::SphereCollider> _sphereCollider;
    bool _canClean = true;
    float _boundMoveTime = 0.0f;
    std::function<void(int)> _onClean;
};

} // namespace game
