#include "game/flow/StageManager.h"

#include "engine/core/GameObject.h"
#include "game/stage/DirtyFloorManager.h"

// SEAM: placeholder bodies so the game manager builds against the contract; replaced by the
// stage manager's real implementation.

namespace game {

void StageManager::Setup(UserData*, WorldMasterRow, WorldEnemyMasterRow) {}
void StageManager::Reset() {
    _floorManager = GetGameObject().GetComponentInChildren<DirtyFloorManager>();
}
DirtyFloorManager* StageManager::FloorManager() const {
    return _floorManager.Get();
}
bool StageManager::GetSlimeInitPosition(engine::Vector3& position) const {
    position = engine::Vector3::Zero();
    return false;
}
void StageManager::OnStageStart() {}
void StageManager::OnCleanSweep() {}
void StageManager::OnStageClear() {}
void StageManager::CollectAllScrapObject() {}

} // namespace game
