/*
 * Takes a collection item out of the interrupted-stage record by its spot id and only then
 * destroys its object; without an active record the object stays.
 */
#include "game/player/MapCollectionItemData.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/save/StageInterruptionStore.h"

namespace game {

void MapCollectionItemData::DestroyCollectionItem() {
    if (!engine::Application::IsPlaying()) return;
    StageInterruptionStore* store = StageInterruptionStore::Instance();
    if (store == nullptr || !store->IsInterrupted()) return;
    store->GetStageData().CollectionDict().RemoveIfPresent(_uid);
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
