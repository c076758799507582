#pragma once
// What the slime's item catcher and view ask of a catchable map item. The items themselves live
// with the stage world, above the player in the build; they implement this so the player side can
// hold, hide and release them without knowing their kinds.

#include "engine/core/Cancellation.h"
#include "engine/math/Vector3.h"

#include <functional>

namespace engine {
class Component;
class Transform;
} // namespace engine

namespace game {

class MapCollectionItemData;

// What the slime's view lends an item it has pulled in, so the item can finish itself by its kind.
class CatchFinisher {
public:
    virtual ~CatchFinisher() = default;
    // The view's scrap-get particle, played at once.
    virtual void PlayScrapParticle() = 0;
    // Where an opened treasure box goes; null when the view has none.
    virtual engine::Transform* TreasureBoxTarget() = 0;
    // Raises the view's treasure-box-opened event with the box; it does nothing once the view is
    // gone, so the box may call it after its opening however long that takes.
    virtual std::function<void(engine::Component& box)> TreasureBoxOpened() = 0;
    // The boost data publishes its boost count (the boost offer follows it).
    virtual void PublishBoostCount() = 0;
};

class CatchableItem {
public:
    // Called with the item's collection data (null for an item without one) once it is handed
    // over.
    using ReleaseCompleted = std::function<void(MapCollectionItemData*)>;

    virtual ~CatchableItem() = default;

    // Whether the catcher keeps the item in its list of caught items.
    virtual bool IsCatchable() const = 0;
    // Hides the item's own object.
    virtual void HideFromWorld() = 0;
    // Starts the release and returns at once.
    virtual void Release(int index, int total, bool releaseAnimation, engine::Transform* parent,
                         engine::Vector3 localOffsetPosition, engine::CancellationToken ct,
                         ReleaseCompleted onComplete) = 0;
    // The view has pulled the item into the slime.
    virtual void OnCatchCompleted() = 0;
    // Right after OnCatchCompleted: what the item's kind does with the view's help. Nothing by
    // default (collection items stay in the catcher's list).
    virtual void FinishCatch(CatchFinisher& finisher) { (void)finisher; }
    // The component that is the item, for liveness checks.
    virtual engine::Component& ItemComponent() = 0;
};

} // namespace game
