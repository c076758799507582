#pragma once
// The player slime's second trigger sphere. Catchable map items that stay inside it ask whether
// they may be caught and hand themselves over. The catcher keeps the items it holds in catching
// order, shows only the newest, tells the slime's view about every catch, and releases them all
// once the dirt tank has been emptied; a released collection item is counted into the collection.
// From the clean sweep on it catches nothing more.
//
// The player controller and the view controller are set from the slime's object template; they
// answer through the two small interfaces below, since they are built above the catcher.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/CatchableItem.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class FloorCleaner;
class MapCollectionItemData;
class UserData;

// What the catcher asks of the slime's player controller.
class IItemCatcherPlayer {
public:
    virtual ~IItemCatcherPlayer() = default;
    // The slime's floor cleaner; null when it has none.
    virtual FloorCleaner* ItemCatcherFloorCleaner() const = 0;
    virtual bool IsMoving() const = 0;
};

// What the catcher asks of the slime's view controller.
class IItemCatcherView {
public:
    virtual ~IItemCatcherView() = default;
    // Where released items start from.
    virtual engine::Transform* RootCatchedItem() const = 0;
};

class ItemCatcher final : public engine::Behaviour {
public:
    // Where released items gather, above the caught-item root.
    static constexpr engine::Vector3 kReleaseOffset{0.0f, 2.0f, 0.0f};

    // Object-template data. The controllers must be components that implement the interfaces
    // above; one that does not counts as none.
    void SetSphereCollider(engine::SphereCollider* sphere) { _sphereCollider = sphere; }
    engine::SphereCollider* SphereCollider() const { return _sphereCollider.Get(); }
    void SetPlayerController(engine::Component* controller) { _playerController = controller; }
    void SetViewController(engine::Component* controller) { _viewController = controller; }

    // Keeps the user data and stops catching once the phase reaches the clean sweep, the ad
    // clean sweep or the stage clear (for the rest of the component's life).
    void Setup(UserData& userData);
    void DisableItemCatcher();
    void SetSphereRadius(float radius);

    // The player's floor cleaner may collect; false without a player controller.
    bool IsCatchable() const;
    // False without a player controller.
    bool IsSlimeMoving() const;

    // A held item (its own IsCatchable) hides the current one, joins the list and becomes
    // current; the event fires for every item.
    void Catch(CatchableItem& item);
    // Releases every held item, newest first, and empties the list.
    void ReleaseAll();
    // Releases one item that never joined the list, as the only one.
    void DirectRelease(CatchableItem& item);
    // The completion of every release: counts a collection item into the player's collection.
    // engine::NullReferenceError without user data or a collection model.
    void ApplyCollection(MapCollectionItemData* data);

    bool IsCatchingEnabled() const { return _catchingEnabled; }
    int CaughtCount() const { return static_cast<int>(_caughtItems.size()); }
    // The item most recently held; null when none is (or it was destroyed).
    CatchableItem* CurrentItem() const;

    engine::Event<ItemCatcher, CatchableItem&> OnUpdateCatchedItemEvent;

private:
    IItemCatcherPlayer* Player() const;
    engine::Transform* ReleaseParent() const;
    void ReleaseOne(CatchableItem& item, int index, int total);

    engine::Ref<engine::SphereCollider> _sphereCollider;
    engine::Ref<engine::Component> _playerController;
    engine::Ref<engine::Component> _viewController;
    std::vector<engine::Ref<engine::Component>> _caughtItems;
    engine::Ref<engine::Component> _currentItem;
    bool _catchingEnabled = true;
    UserData* _userData = nullptr;
};

} // namespace game
