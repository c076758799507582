#pragma once
// Where the slime's search arrow points and whether the search-collect cue is on. A few
// conditions from the player's cleaner, the power-up areas, the money and the dirt tank become a
// set of target kinds; whenever the player moves, the arrow is published at the nearest trade area,
// else the nearest power-up area, else the nearest remaining dirt, or as hidden when nothing is
// wanted. A user-data section that persists nothing: its callers rebuild it in every stage.

#include "engine/math/Vector3.h"
#include "engine/rx/Subject.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace game {

enum class SearchTargetKind : int32_t {
    Dirt = 1,
    PowerupArea = 2,
    CleanArea = 4, // the trade areas, where the tank is emptied
    Max = 4,
};

enum class CollectCondition : int32_t {
    OnDirt = 1,        // the cleaner is over a dirty floor
    EnableCollect = 2, // the cleaner is ready to collect
    Total = 3,
};

enum class PowerupGuideCondition : int32_t {
    OnDirt = 1,       // set while the cleaner is NOT over a dirty floor
    OnUpdateArea = 2, // set while the slime is outside every power-up area
    EnableUpdate = 4, // set while some talent level-up is affordable
    Total = 7,
};

struct SearchTargetEvent {
    bool Visible = false;
    engine::Vector3 Position = engine::Vector3::Zero();
};

class PlayerAreaState final : public IUserDataSection {
public:
    PlayerAreaState();

    void Load() override {}
    void Save() override {}
    void OnEvent(UserDataEvent) override {}
    void Dispose() override;

    // The player's on-floor signal (from the floor-cleaning progress).
    void OnDirtChanged(bool on);
    void SetInPowerupArea(bool inside);
    // Whether some talent's level-up cost is at most the money.
    void SetEnableUpdate(bool on);
    // The floor cleaner's ready-to-collect signal.
    void SetEnableCollect(bool on);
    // Whether the dirt tank is full.
    void SetCleanAreaTarget(bool on);
    // Stores the position and, while some target is wanted, publishes the arrow's target.
    void UpdatePlayerPosition(engine::Vector3 position);

    engine::Vector3 NearestDirtPosition() const { return _nearestDirtPosition; }
    void SetNearestDirtPosition(engine::Vector3 position) { _nearestDirtPosition = position; }
    const std::vector<engine::Vector3>& PowerupAreaPoints() const { return _powerupAreaPoints; }
    void SetPowerupAreaPoints(std::vector<engine::Vector3> points) { _powerupAreaPoints = std::move(points); }
    const std::vector<engine::Vector3>& TradeAreaPoints() const { return _tradeAreaPoints; }
    void SetTradeAreaPoints(std::vector<engine::Vector3> points) { _tradeAreaPoints = std::move(points); }

    int32_t TargetKinds() const { return _targetKinds; }
    int32_t CollectConditions() const { return _collectConditions; }
    int32_t PowerupGuideConditions() const { return _powerupGuideConditions; }
    int32_t OnFloorCounter() const { return _onFloorCounter; }

    // The collect cue, and the search arrow.
    const engine::Observable<bool>& CollectChanged() const { return _collectChanged; }
    const engine::Observable<SearchTargetEvent>& TargetChanged() const { return _targetChanged; }

    // The element nearest to position in three dimensions, the first of equal ones winning; the
    // zero vector for an empty list.
    static engine::Vector3 FindNearestPoint(engine::Vector3 position,
                                            const std::vector<engine::Vector3>& points);

private:
    void SetTargetKind(bool on, SearchTargetKind kind);
    void SetCollectFlag(bool on, CollectCondition flag);
    // The power-up target is wanted while all three guide conditions hold.
    void UpdatePowerupTarget();

    int32_t _targetKinds = 0;
    int32_t _collectConditions = 0;
    int32_t _powerupGuideConditions = 0;
    int32_t _onFloorCounter = 0;
    engine::Vector3 _playerPosition = engine::Vector3::Zero();
    engine::Vector3 _nearestDirtPosition = engine::Vector3::Zero();
    std::vector<engine::Vector3> _powerupAreaPoints;
    std::vector<engine::Vector3> _tradeAreaPoints;
    engine::Subject<bool> _collectChanged;
    engine::Subject<SearchTargetEvent> _targetChanged;
};

} // namespace game
