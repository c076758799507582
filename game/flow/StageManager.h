#pragma once
// The component at the root of every stage object: holds the lists of the stage's objects,
// gives stable ids to those the interrupted-stage record keeps, sets them all up when the
// stage starts (restoring a resumed stage's state), decides whether the enemies appear,
// exposes where the trade and power-up areas stand, and forwards the stage's start, sweep and
// clear to the enemies.
//
// The collection items are not built yet: a stage's collection-item places stay markers, so
// the set-up has no collection-item generators to walk.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/data/WorldServiceMasters.h"
#include "game/player/BuddyStage.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Material;
}

namespace game {

class DirtyFloorManager;
class DirtyObject;
class EnemyController;
class GameRemoteConfig;
class Human;
class MapBoostItemGenerator;
class MapObject;
class MapTreasureBoxGenerator;
class PowerupArea;
class RouteRelayPoint;
class ScrapObject;
class ShowerUnlock;
class TradeArea;
class UserData;

class StageManager : public engine::Behaviour, public IBuddyStage {
public:
    // Once, after the stage object is loaded. A stage character or the drawn boost place that is
    // missing ends it with engine::NullReferenceError, as does a missing interrupted-stage store.
    void Setup(UserData* userData, WorldMasterRow worldRow, WorldEnemyMasterRow worldEnemyRow);
    // Gathers the stage's objects from its children and assigns their ids. A stage built from its
    // layout comes with its places' ids: the first Reset keeps them (see AssignIds).
    void Reset();

    DirtyFloorManager* FloorManager() const;
    const std::vector<engine::Ref<TradeArea>>& TradeAreas() const { return _tradeAreas; }
    const std::vector<engine::Ref<PowerupArea>>& PowerUpAreas() const { return _powerUpAreas; }
    const std::vector<engine::Vector3>& TradeAreaPositions() const { return _tradeAreaPositions; }
    const std::vector<engine::Vector3>& UnlockTradeAreaPositions() const override {
        return _unlockTradeAreaPositions;
    }
    const std::vector<engine::Vector3>& PowerUpAreaPositions() const { return _powerUpAreaPositions; }
    // The buddies' searches, answered by the stage's floor manager (none: nothing found).
    bool FindBuddyDirt(engine::Vector3 position, int& areaIndex, int& floorIndex,
                       engine::Vector3& nearest) override;
    RouteRelayPoint* FindNearestRelayPoint(engine::Vector3 position) const override;
    void ReleaseBuddyFloor(int areaIndex, int floorIndex) override;
    // False and the zero vector without a start point.
    bool GetSlimeInitPosition(engine::Vector3& position) const;

    void OnStageStart();
    void OnCleanSweep();
    void OnStageClear();
    // Every scrap still lying adds its dirt times the world's dirt rate to the tank and goes.
    void CollectAllScrapObject();

    const std::vector<engine::Ref<DirtyObject>>& DirtyObjects() const { return _dirtyObjects; }
    const std::vector<engine::Ref<MapTreasureBoxGenerator>>& TreasureBoxGenerators() const {
        return _treasureBoxGenerators;
    }
    const std::vector<engine::Ref<ScrapObject>>& ScrapObjects() const { return _scrapObjects; }
    const std::vector<engine::Ref<Human>>& Humans() const { return _humans; }
    const std::vector<engine::Ref<MapBoostItemGenerator>>& BoostItemGenerators() const {
        return _boostItemGenerators;
    }
    const std::vector<engine::Ref<EnemyController>>& Enemies() const { return _enemies; }
    const std::vector<engine::Ref<ShowerUnlock>>& ShowerUnlocks() const { return _showerUnlockObjects; }

    // Whether the stage's enemies appear: the remote switch, then the spawn pattern's flag of the
    // world-enemy row (patterns other than 1 and 2 let them appear), then, on a resumed stage, a
    // recorded enemy level of 0 or more. No remote configuration reads as its defaults.
    static bool ShouldEnemiesAppear(const GameRemoteConfig* config, const WorldEnemyMasterRow& row,
                                    bool resumed, int32_t recordedEnemyLevel);

    // Ids for the list next against the list it replaces: later duplicates and objects that were
    // not listed before lose theirs; each object without an id then gets the next one above the
    // highest kept, in list order.
    static void AssignIds(const std::vector<MapObject*>& previous, const std::vector<MapObject*>& next);

private:
    template <class T> void Gather(std::vector<engine::Ref<T>>& list, bool keepAuthoredIds);
    void RecomputeUnlockTradeAreaPositions();
    void SetupEnemies(const WorldEnemyMasterRow& worldEnemyRow, bool resumed);
    void SetupShowerUnlocks();

    engine::Ref<DirtyFloorManager> _floorManager;
    std::vector<engine::Ref<TradeArea>> _tradeAreas;
    std::vector<engine::Ref<PowerupArea>> _powerUpAreas;
    std::vector<engine::Ref<DirtyObject>> _dirtyObjects;
    std::vector<engine::Ref<MapTreasureBoxGenerator>> _treasureBoxGenerators;
    std::vector<engine::Ref<ScrapObject>> _scrapObjects;
    std::vector<engine::Ref<Human>> _humans;
    std::vector<engine::Ref<MapBoostItemGenerator>> _boostItemGenerators;
    std::vector<engine::Ref<EnemyController>> _enemies;
    std::vector<engine::Ref<ShowerUnlock>> _showerUnlockObjects;
    engine::Material* _skybox = nullptr;
    engine::Color _ambientColor;
    engine::Ref<engine::Transform> _slimeInitPosition;
    std::vector<engine::Vector3> _tradeAreaPositions;
    std::vector<engine::Vector3> _unlockTradeAreaPositions;
    std::vector<engine::Vector3> _powerUpAreaPositions;
    UserData* _userData = nullptr;
    std::optional<WorldMasterRow> _worldRow;
    bool _wasReset = false;
};

// Authored on stage pieces; nothing reads it.
class Structure final : public engine::Behaviour {
public:
    int32_t requireLevel() const { return _requireLevel; }

private:
    int32_t _requireLevel = 1;
};

} // namespace game
