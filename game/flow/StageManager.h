#pragma once
// The component at the root of every stage object: holds the lists of the stage's objects,
// gives stable ids to those the interrupted-stage record keeps, sets them all up when the
// stage starts (restoring a resumed stage's state), decides whether the enemies appear,
// exposes where the trade and power-up areas stand, and forwards the stage's start, sweep and
// clear to the enemies.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/data/WorldServiceMasters.h"
#include "game/player/BuddyStage.h"

#include <cstdint>
#include <vector>

namespace game {

class DirtyFloorManager;
class PowerupArea;
class TradeArea;
class UserData;

class StageManager : public engine::Behaviour, public IBuddyStage {
public:
    // Once, after the stage object is loaded.
    void Setup(UserData* userData, WorldMasterRow worldRow, WorldEnemyMasterRow worldEnemyRow);
    // Gathers the stage's objects from its children and assigns their ids.
    void Reset();

    DirtyFloorManager* FloorManager() const;
    const std::vector<engine::Ref<TradeArea>>& TradeAreas() const { return _tradeAreas; }
    const std::vector<engine::Ref<PowerupArea>>& PowerUpAreas() const { return _powerUpAreas; }
    const std::vector<engine::Vector3>& TradeAreaPositions() const { return _tradeAreaPositions; }
    const std::vector<engine::Vector3>& UnlockTradeAreaPositions() const override {
        return _unlockTradeAreaPositions;
    }
    const std::vector<engine::Vector3>& PowerUpAreaPositions() const { return _powerUpAreaPositions; }
    // False and the zero vector without a start point.
    bool GetSlimeInitPosition(engine::Vector3& position) const;

    void OnStageStart();
    void OnCleanSweep();
    void OnStageClear();
    void CollectAllScrapObject();

private:
    engine::Ref<DirtyFloorManager> _floorManager;
    std::vector<engine::Ref<TradeArea>> _tradeAreas;
    std::vector<engine::Ref<PowerupArea>> _powerUpAreas;
    std::vector<engine::Vector3> _tradeAreaPositions;
    std::vector<engine::Vector3> _unlockTradeAreaPositions;
    std::vector<engine::Vector3> _powerUpAreaPositions;
};

// Authored on stage pieces; nothing reads it.
class Structure final : public engine::Behaviour {
public:
    int32_t requireLevel() const { return _requireLevel; }

private:
    int32_t _requireLevel = 1;
};

} // namespace game
