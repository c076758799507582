#pragma once
// The root component of the player slime in a stage. It sets the slime's parts up in a fixed
// order, binds them to the player's saved data (talents to sizes and speeds, the tank to the view
// and the walk, the stage phase to the slime's reactions), pays talent level-ups, forwards trades
// and opened treasure boxes, puts a swallowed scrap's dirt into the tank, takes caught valuables
// into the balances, hands a reward's collection item to the catcher, shows the stage-clear effect
// and vibrates briefly while the slime cleans. It owns no rules of its own.
//
// Inert until SetupAsync; the game manager listens to its events once that has completed.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/data/MasterEnums.h"
#include "game/data/WorldServiceMasters.h"
#include "game/player/CurrencyKind.h"
#include "game/player/ItemCatcher.h"
#include "game/player/SlimeContacts.h"
#include "game/save/TalentSection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Transform;
}

namespace game {

class FloorCleaner;
class PlayerMovementController;
class ProgressTimer;
class PlayerSkinController;
class SlimeViewController;
class UserData;
enum class GamePhase : int32_t;

class PlayerController final : public engine::Behaviour,
                               public IItemCatcherPlayer,
                               public ITradeAreaPlayer,
                               public IValuableItemPlayer {
public:
    // How long a cleaning keeps the vibration going, and the least gap between two (real time).
    static constexpr float kCleanVibrationHold = 0.1f;
    static constexpr float kCleanVibrationGap = 0.08f;
    static constexpr int64_t kVibrationMilliseconds = 3;
    // The stage-clear effect shows this long after the stage clear (engine frame time), at this
    // local scale on the slime.
    static constexpr float kStageClearEffectDelay = 0.65f;
    static constexpr float kStageClearEffectScale = 0.6f;
    // A directly delivered collection item sits in the slime at this local scale.
    static constexpr float kDirectItemScale = 0.5f;

    struct References {
        PlayerMovementController* Movement = nullptr;
        FloorCleaner* Cleaner = nullptr;
        SlimeViewController* View = nullptr;
        ItemCatcher* Catcher = nullptr;
        PlayerSkinController* Skin = nullptr;
        // The pickup sphere for valuables (an IValuableItemCollector); may stay unset.
        engine::Component* ValuableCollector = nullptr;
    };
    void SetReferences(const References& references);
    // One that does not implement IValuableItemCollector counts as none.
    void SetValuableItemCollector(engine::Component* collector) { _valuableItemCollector = collector; }

    // The stage-clear effect's template (a burst that removes itself), registered unless
    // something is registered there already; SetupAsync does it.
    static std::string StageClearEffectAddress();
    static void EnsureStageClearEffectRegistered();

    // userData must outlive the component.
    engine::Task<> SetupAsync(UserData* userData, WorldMasterRow worldRow, float defaultCamDist,
                              float zoomOutCamDist, engine::CancellationToken ct);

    // Raises the first talent of that kind by one level (up to its table's last) and returns its
    // level; money is the caller's business. engine::NullReferenceError before SetupAsync.
    int32_t TalentLevelUp(TalentKind kind);
    // 0 at the maximum level. engine::NullReferenceError before SetupAsync.
    float GetCostForTalentLevelUp(TalentKind kind) const;
    // Whether SetupAsync has given the player its user data: before it (a stage still being set
    // up, or one whose set-up failed) the talent calls above fail.
    bool IsSetUp() const { return _userData != nullptr; }
    // A trade area in whose trigger the slime stands and can trade, this physics step.
    void OnTradeArea(int32_t index) override;
    // The floor cleaner holds dirt.
    bool CanTradeAtArea() const override;
    // The whole load at once, at trade area 0.
    void TradeRestAll();
    // A caught valuable: gems rounded up, money as it is. engine::NullReferenceError before
    // SetupAsync.
    void OnValuableItemGeted(CurrencyKind kind, float value) override;
    // Starts, without waiting, the delivery of the collection item of that id: made by the
    // registered ICollectionItemPort, placed in the slime and released to the catcher at once.
    // An unknown id (logged by the table) or no port delivers nothing; ends with the component.
    void DirectCollectionItemAsync(int32_t collectionId);

    bool IsMoving() const override;
    FloorCleaner* ItemCatcherFloorCleaner() const override { return GetFloorCleaner(); }
    FloorCleaner* GetFloorCleaner() const { return _floorCleaner.Get(); }
    engine::Transform* StatusUpTarget() const;
    engine::Vector3 CenterPosition() const;

    // (trade-area index, amount).
    engine::Event<PlayerController, int32_t, float> OnTradeEvent;
    engine::Event<PlayerController, bool> OnSearchCollectEvent;
    // The slime opened a treasure box (a MapTreasureBox of the stage).
    engine::Event<PlayerController, engine::Component*> OnTreasureBoxOpenedEvent;

protected:
    void Update() override;

private:
    void BindTalents();
    void BindCleaning();
    void OnTalentLevelChanged(TalentKind kind, int32_t level);
    void UpdatePowerupGuide();
    void OnDirtTankRatioChanged(float ratio);
    void OnCleaned();
    void UpdateCleanVibration();
    void OnStagePhaseChanged(GamePhase phase);
    void OnCachedDirtyItem(engine::GameObject* item);
    void StartStageClearEffect();
    void ShowStageClearEffect();
    engine::Task<> DeliverCollectionItemAsync(int32_t collectionId);
    static void ShortVibration();

    engine::Ref<PlayerMovementController> _movementController;
    engine::Ref<FloorCleaner> _floorCleaner;
    engine::Ref<SlimeViewController> _slimeViewController;
    engine::Ref<ItemCatcher> _itemCatcher;
    engine::Ref<PlayerSkinController> _playerSkinController;
    engine::Ref<engine::Component> _valuableItemCollector;
    UserData* _userData = nullptr;
    std::unique_ptr<WorldMasterRow> _stageRow;
    float _cleanVibrationStart = 0.0f;
    float _lastVibrationTime = 0.0f;
    bool _bound = false;
    engine::Vector3 _lastPosition;
    std::shared_ptr<ProgressTimer> _stageClearTimer;
};

} // namespace game
