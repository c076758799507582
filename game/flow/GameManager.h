#pragma once
// The world scene's owner of one stage, from the scene's start until it is left. Its start-up
// loads the saved progress, picks the rows of the current world and stage, loads and builds
// the stage by address, sets up the player, the floors, the valuables, the buddies, the
// interface and the interstitial countdown, and switches the stage to Playing (a saved town
// play mode leaves for the town instead). While the stage runs it saves the interrupted stage
// once per whole second of unpaused play, logs the clean milestones, starts the clean sweep
// when the floors are clean, clears the stage and leaves it for the next stage or the town. It
// also pays the rewards (ads, treasure boxes, gems, review), runs boosts and level-ups.
//
// A resumed stage is restored by the set-up of each object; the manager only creates and
// loads the interrupted-stage store and marks it again once play begins. Main thread only.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/data/MasterEnums.h"
#include "game/data/PlayerEnemyMasters.h"
#include "game/data/WorldServiceMasters.h"
#include "game/save/BoostEvent.h"
#include "game/save/RewardAdState.h"
#include "game/save/StageEnums.h"
#include "game/save/TalentSection.h"
#include "game/save/WholeUnitTicker.h"
#include "game/services/InterstitialAdTimer.h"
#include "game/services/StageCleanMilestones.h"
#include "game/ui/ReviewResult.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
class VirtualCamera;
} // namespace engine

namespace game {

class BuddySlimeManager;
class DirtyFloorManager;
class FloorCleaner;
class MapTreasureBox;
class MoneyDropSpawner;
class PlayerController;
class StageManager;
class UIManager;
class UserData;
class UserDataSession;
class ValuableItemTracker;
struct TreasureBoxReward;

class GameManager final : public engine::Behaviour {
public:
    // Radius added to the cleaning sphere at every update of the sweep's tween.
    static constexpr float kSweepRadiusStep = 1.5f;
    static constexpr float kSweepSeconds = 1.5f;
    static constexpr float kSweepDelaySeconds = 0.5f;
    // The tank cannot fill while the sweep runs.
    static constexpr float kSweepTankCapacity = 9999999.0f;
    static constexpr float kLeaveInterstitialWaitSeconds = 3.0f;
    static constexpr float kSoundFadeSeconds = 0.25f;
    // The save ticker starts past a whole unit, so the first playing frame saves.
    static constexpr float kSaveTickerStart = 2.0f;
    // Review gems above this are paid as items of 2.
    static constexpr int32_t kReviewGemSplit = 25;
    static constexpr float kStageClearRewardDelay = 0.025f;
    // Stage-clear percent when the clean-sweep table has no row at all.
    static constexpr int32_t kFallbackStageClearPercent = 100;

    GameManager();
    ~GameManager() override;

    // The scene's references; the survey camera and the buddy manager may be absent.
    struct References {
        UIManager* Ui = nullptr;
        PlayerController* Player = nullptr;
        engine::VirtualCamera* SurveyCamera = nullptr;
        BuddySlimeManager* Buddies = nullptr;
    };
    void SetReferences(const References& references);

    // Three comma-separated numbers: fewer than three parts give zero (identity), a part that
    // does not parse gives 0.
    static engine::Vector3 ParseVector3(const std::string& text);
    static engine::Quaternion ParseEulerRotation(const std::string& text);
    // The stage-clear percent of the clean-sweep row chosen by settingId (position id - 1); a
    // missing row logs an error and takes the first row's, or 100 without rows.
    static int32_t ResolveStageClearPercent(const CleanSweepSettingMaster* table, int32_t settingId);
    // The address of a stage object.
    static std::string GetStageAddress(const std::string& stageAddressName);
    // The clean-sweep effects (registered by RegisterGameManagerTemplates).
    static std::string CleanSweepEffectAddress(bool isAd);

    // Handlers, bound at start-up; public so that the interface's results can be driven.
    void OnCleanSweepButton(int32_t value, int32_t count);
    void OnLeaveStageButton();
    void GoToTown();
    void LevelUpTalent(TalentKind kind, bool paid);
    void OnTreasureBoxOpened(engine::Component* box);
    void OnTreasureBoxRewardRolled(const TreasureBoxReward& reward);
    void OnTreasureBoxRewardButton(bool withAd);
    void OnStageClearReward(int32_t value, int32_t count);
    void OnReviewFinished(ReviewResult result);
    void StartBoost();
    void OnBoostReady(int32_t boostCount);
    void OnBoostEvent(BoostEvent event);
    void OnMoneyPaid(float amount);
    void OnRewardAdShown();
    void OnRewardAdHidden();
    void OnRewardAdRewardReceived();
    void OnRewardAdReward(RewardedAdPlacement kind);
    void OnInterstitialSecondsChanged(int32_t seconds);
    void OnInterstitialViewChanged(InterstitialViewState state);
    void ForceInterstitialDue();
    void OnTrade(int32_t tradeAreaIndex, float amount);
    void OnSearchCollect(bool on);
    void OnPlayerPositionChanged(engine::Vector3 position);
    void OnEnterPowerupArea();
    void OnExitPowerupArea();
    void OnStayPowerupArea();

    // None before the start-up created it, or once the component is gone.
    UserData* GetUserData() const;
    StageManager* GetStageManager() const { return _stageManager.Get(); }
    DirtyFloorManager* GetFloorManager() const { return _floorManager.Get(); }
    MoneyDropSpawner* GetMoneyDropSpawner() const { return _moneyDropSpawner.get(); }
    ValuableItemTracker* GetValuableItemTracker() const { return _valuableItemTracker.get(); }
    InterstitialAdTimer* GetInterstitialTimer() const { return _interstitialTimer.get(); }
    const WorldMasterRow* WorldRow() const { return _worldRow ? &*_worldRow : nullptr; }
    int32_t AdRewardCount() const { return _adRewardCount; }
    bool IsShowingInterstitial() const { return _isShowingInterstitial; }
    const std::vector<int32_t>& PendingCleanMilestones() const { return _pendingCleanMilestones.Remaining(); }
    // True once the start-up has switched the stage to Playing.
    bool IsStartupComplete() const { return _startupComplete; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    engine::Task<> RunStartupAsync();
    engine::Task<> LoadStageAsync(engine::CancellationToken ct);
    engine::Task<> SetupPlayerAsync(engine::CancellationToken ct);
    engine::Task<> SetupUIAsync(engine::CancellationToken ct);
    engine::Task<> SetupFloorsAsync(engine::CancellationToken ct);
    engine::Task<> RunCleanSweepAsync(bool isAd);
    engine::Task<> LeaveStageAsync();
    void ReadMasterRows();
    void PlaceSurveyCamera();
    void ApplyWorldMultipliers();
    void BindUserDataEvents();
    void ApplySoundSettings();
    void PrepareSounds();
    void SetupValuables();
    void BindPowerupAreas();
    void SetupBuddies();
    void SetupInterstitialTimer();
    void BeginPlay();
    void SaveInterruption();
    // While the stage is played and the game clock runs: the interrupted-stage record and every
    // user-data section into the save store (memory only); false, storing nothing, otherwise.
    bool StoreInterruption();
    void OnPhaseChanged(GamePhase phase);
    void OnCleanRateChanged(float rate);
    void OnStageFullyCleaned(float displayRate);
    void RunStageClear();
    void OnInterstitialClosed();
    void PlayBgm();
    void PauseBgm();
    void PlayEnvSound();
    void StopEnvSound();
    GamePhase Phase() const;
    UserData& Data() const;
    PlayerController& Player() const;
    // The player's parts, kept apart from the stage's pieces.
    engine::Transform& PlayerTransform() const;
    engine::Vector3 PlayerCenter() const;
    // The reward's collection item flies to the slime (without waiting).
    void StartCollectionItemFlight(int32_t collectionId) const;
    FloorCleaner* PlayerCleaner() const;
    void PlayerTradeRestAll() const;
    const WorldMasterRow& Row() const;
    engine::Vector3 StatusUpPosition() const;
    const PlayerSettingsMasterRow* PlayerSettingsRow() const;
    float TownStatusValue(STownStatusKind kind) const;

    engine::Ref<UIManager> _uiManager;
    engine::Ref<PlayerController> _playerController;
    // The same object as a component, for the valuables' player interface.
    engine::Ref<engine::Component> _playerComponent;
    engine::Ref<engine::VirtualCamera> _vcCameraSurvey;
    engine::Ref<BuddySlimeManager> _buddySlimeManager;
    engine::Ref<DirtyFloorManager> _floorManager;
    std::unique_ptr<MoneyDropSpawner> _moneyDropSpawner;
    std::unique_ptr<ValuableItemTracker> _valuableItemTracker;
    engine::Ref<StageManager> _stageManager;
    std::unique_ptr<UserDataSession> _session;
    engine::Ref<MapTreasureBox> _openedTreasureBox;
    std::optional<SettingsMasterRow> _settingsRow;
    int32_t _stageClearPercent = kFallbackStageClearPercent;
    std::optional<WorldMasterRow> _worldRow;
    std::optional<WorldEnemyMasterRow> _worldEnemyRow;
    StageCleanMilestones _pendingCleanMilestones;
    std::unique_ptr<WholeUnitTicker> _saveTicker;
    std::unique_ptr<InterstitialAdTimer> _interstitialTimer;
    uint32_t _bgmHandle = 0;
    float _bgmTime = 0.0f;
    bool _isShowingInterstitial = false;
    int32_t _adRewardCount = 0;
    bool _startupComplete = false;
};

// Registers the two clean-sweep effect templates unless something is at their addresses.
void RegisterGameManagerTemplates();

} // namespace game
