/*
 * Holds caught items as component references and hands them back through each item's own Release.
 * Catch appends to the list and moves the current item on; ReleaseAll walks the list backwards;
 * DirectRelease bypasses it. Both release paths meet in ReleaseOne, whose completion callback
 * brings collection data to ApplyCollection. Setup must come before any release that delivers such
 * data, since the count goes into the user data it stores.
 */
#include "game/player/ItemCatcher.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "game/base/HiddenText.h"
#include "game/player/FloorCleaner.h"
#include "game/player/MapCollectionItemData.h"
#include "game/save/UserData.h"

namespace game {

namespace {
constexpr auto kDestroyedItem = Hide("ItemCatcher: a caught item was destroyed before its release");
constexpr auto kNoUserData = Hide("ItemCatcher: the user data");
constexpr auto kNoCollection = Hide("ItemCatcher: the collection model");
constexpr auto kNoPhase = Hide("ItemCatcher: the stage phase");

// The list stores components, so this casts across to the item interface. It yields null for a
// destroyed component, which callers must check.
CatchableItem* AsItem(const engine::Ref<engine::Component>& ref) {
    return dynamic_cast<CatchableItem*>(ref.Get());
}
} // namespace

void ItemCatcher::Setup(UserData& userData) {
    _userData = &userData;
    engine::ReadOnlyReactiveProperty<GamePhase>& phase =
        engine::Deref(userData.StageProgressData().Phase(), kNoPhase.Reveal());
    phase.Subscribe(*this, [this](const GamePhase& p) {
        if (p == GamePhase::CleanSweep || p == GamePhase::AdCleanSweep || p == GamePhase::StageClear)
            DisableItemCatcher();
    });
}

void ItemCatcher::DisableItemCatcher() {
    // Nothing here sets this back to true. Items already held stay in the list and can still be
    // released, but with the release animation argument false.
    _catchingEnabled = false;
    if (engine::SphereCollider* sphere = _sphereCollider.Get()) sphere->SetEnabled(false);
}

void ItemCatcher::SetSphereRadius(float radius) {
    if (engine::SphereCollider* sphere = _sphereCollider.Get()) sphere->SetRadius(radius);
}

IItemCatcherPlayer* ItemCatcher::Player() const {
    // Looked up on each call, so a controller that is gone or lacks the interface simply reads as
    // null.
    return dynamic_cast<IItemCatcherPlayer*>(_playerController.Get());
}

bool ItemCatcher::IsCatchable() const {
    const IItemCatcherPlayer* player = Player();
    if (player == nullptr) return false;
    const FloorCleaner* cleaner = player->ItemCatcherFloorCleaner();
    return cleaner != nullptr && cleaner->CanCollect();
}

bool ItemCatcher::IsSlimeMoving() const {
    const IItemCatcherPlayer* player = Player();
    return player != nullptr && player->IsMoving();
}

void ItemCatcher::Catch(CatchableItem& item) {
    if (item.IsCatchable()) {
        // Hidden before the new item takes its place, which leaves only the newest on show. Items
        // that are not kept skip this block and leave the current one visible.
        if (CatchableItem* current = AsItem(_currentItem)) current->HideFromWorld();
        _caughtItems.emplace_back(&item.ItemComponent());
        _currentItem = &item.ItemComponent();
    }
    OnUpdateCatchedItemEvent.Invoke(item);
}

CatchableItem* ItemCatcher::CurrentItem() const {
    return AsItem(_currentItem);
}

engine::Transform* ItemCatcher::ReleaseParent() const {
    const auto* view = dynamic_cast<const IItemCatcherView*>(_viewController.Get());
    return view != nullptr ? view->RootCatchedItem() : nullptr;
}

void ItemCatcher::ReleaseOne(CatchableItem& item, int index, int total) {
    // The callback captures this catcher, and the release carries the token tied to the catcher's
    // destruction.
    item.Release(index, total, _catchingEnabled, ReleaseParent(), kReleaseOffset,
                 GetCancellationTokenOnDestroy(),
                 [this](MapCollectionItemData* data) { ApplyCollection(data); });
}

void ItemCatcher::ReleaseAll() {
    if (_caughtItems.empty()) return;
    // The list is taken first: a release that ends at once must not see it half emptied.
    std::vector<engine::Ref<engine::Component>> items = std::move(_caughtItems);
    // A moved-from vector has unspecified contents, so the clear is what guarantees an empty list
    // for catches made during the releases.
    _caughtItems.clear();
    _currentItem = nullptr;
    const int total = static_cast<int>(items.size());
    int k = 0;
    // With three items the last caught gets index 0 and the first gets 2. A destroyed item still
    // uses up its index and counts in the total, because k advances on continue as well.
    for (auto it = items.rbegin(); it != items.rend(); ++it, ++k) {
        CatchableItem* item = AsItem(*it);
        if (item == nullptr) {
            engine::Debug::LogError(kDestroyedItem.Reveal(), this);
            continue;
        }
        ReleaseOne(*item, k, total);
    }
}

void ItemCatcher::DirectRelease(CatchableItem& item) {
    ReleaseOne(item, 0, 1);
}

void ItemCatcher::ApplyCollection(MapCollectionItemData* data) {
    // Checked before the user data, so items without collection data complete quietly even when
    // Setup has not run.
    if (data == nullptr) return;
    UserData& user = engine::Deref(_userData, kNoUserData.Reveal());
    engine::Deref(user.CollectionProgress(), kNoCollection.Reveal()).AddCollected(data->Data(), 1);
}

} // namespace game
