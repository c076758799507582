// The game manager while the stage runs: the per-frame step and the interruption save, the
// phases, the clean sweep, the stage clear and leaving the stage.

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/base/ProgressTimer.h"
#include "game/flow/ApplicationManager.h"
#include "game/base/GameClock.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/player/BuddySlimeManager.h"
#include "game/player/FloorCleaner.h"
#include "game/player/Talent.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/TownSaveData.h"
#include "game/save/UserData.h"
#include "game/services/AdManager.h"
#include "game/services/AssetLoader.h"
#include "game/services/EventLogManager.h"
#include "game/services/GameSound.h"
#include "game/services/UserDataSession.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/MoneyDropSpawner.h"
#include "game/stage/ValuableItem.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

using namespace engine;

constexpr auto kStageClearLog = game::Hide("stage clear: stage play time {0} s, total play time {1} s");
constexpr auto kNoStageManager = game::Hide("GameManager: the stage manager");
constexpr auto kNoCleaner = game::Hide("GameManager: the player's floor cleaner");
constexpr auto kDestroyed = game::Hide("GameManager: destroyed");
constexpr auto kQuit = game::Hide("GameManager: application quit");
constexpr auto kSweepEffect = game::Hide("Effects/CleanSweep");
constexpr auto kAdSweepEffect = game::Hide("Effects/AdCleanSweep");
constexpr auto kBadTradeArea = game::Hide("GameManager: trade area {0} of {1}");
constexpr float kCleanSweepDropRange = 0.2f;

ApplicationManager& App() {
    return Deref(ApplicationManager::instance(), "ApplicationManager.instance");
}

} // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

std::string GameManager::CleanSweepEffectAddress(bool isAd) {
    return isAd ? kAdSweepEffect.Reveal() : kSweepEffect.Reveal();
}

// Runs the play times, the save ticker and the interstitial countdown, in the Playing phase only,
// so a sweep or a stage clear adds nothing to them.
void GameManager::Update() {
    UserData* data = GetUserData();
    if (data == nullptr || data->StageProgressData().GetPhase() != GamePhase::Playing) return;
    const float realStep = Time::UnscaledDeltaTime();
    // Play times count unscaled frame time, so they go on while a popup holds the game clock. The
    // save ticker below is fed from the game clock instead, so no saves fall due during a pause.
    data->PlayModeData().TotalPlayTime().Add(realStep);
    data->StageProgressData().StagePlayTime().Add(realStep);
    if (_saveTicker) _saveTicker->Add(GameClock::GetDeltaTime());
    if (_interstitialTimer) _interstitialTimer->Tick();
}

// The file write is asked for only after fresh state went into the store; when StoreInterruption
// refuses, the file keeps what an earlier save wrote.
void GameManager::SaveInterruption() {
    // The file work runs on the store's writer thread, so the frame does not wait on the disk.
    if (StoreInterruption()) framework::SaveStore::SaveInBackground();
}

bool GameManager::StoreInterruption() {
    // Not while a popup stops the game clock: its step may be half done (a box opened, its reward
    // not yet paid), and the save of the last tick holds the state before it.
    if (Phase() != GamePhase::Playing || GameClock::IsPaused() || ApplicationManager::IsMovieCapturing())
        return false;
    StageInterruptionStore* store = StageInterruptionStore::Instance();
    // Without a store that is marked as interrupted there is no running stage to record, so the
    // user-data sections are left alone too.
    if (store == nullptr || !store->IsInterrupted()) return false;
    // The record first, then every section: the file written next holds one moment's state.
    store->Save();
    Data().Save();
    return true;
}

// Turns a phase into its work. Both sweep phases start the same coroutine, whose last step sets
// StageClear, and that phase runs the clear. The stage manager is told first in each case, before
// the work that may change the phase again.
void GameManager::OnPhaseChanged(GamePhase phase) {
    switch (phase) {
    case GamePhase::CleanSweep:
    case GamePhase::AdCleanSweep:
        Deref(_stageManager.Get(), kNoStageManager.Reveal()).OnCleanSweep();
        RunTask(RunCleanSweepAsync(phase == GamePhase::AdCleanSweep));
        break;
    case GamePhase::StageClear:
        Deref(_stageManager.Get(), kNoStageManager.Reveal()).OnStageClear();
        RunStageClear();
        break;
    case GamePhase::Playing:
        if (BuddySlimeManager* buddies = _buddySlimeManager.Get()) {
            // The buddy limit is the talent's base rate cut to a whole number: 2.9 allows 2
            // buddies. A talent of another type, or none, allows 0.
            const auto* talent = dynamic_cast<const Talent*>(Data().BuddyTalent());
            buddies->SetBuddyMaxCount(talent != nullptr ? static_cast<int32_t>(talent->GetBaseRate()) : 0);
        }
        break;
    default:
        break;
    }
}

void GameManager::OnCleanRateChanged(float rate) {
    // The sweep raises the clean rate as well; outside Playing those changes are ignored, so
    // milestones are logged only for floors cleaned in normal play.
    if (Phase() != GamePhase::Playing) return;
    EventLogManager* log = ApplicationManager::EventLogManager();
    UserData& data = Data();
    _pendingCleanMilestones.OnCleanRateChanged(rate, [log, &data](float milestone) {
        if (log != nullptr) log->LogStageClean(data, milestone);
    });
}

void GameManager::OnStageFullyCleaned(float) {
    // Leaving Playing makes this take effect once: further reports of clean floors during the
    // sweep find another phase and do not start it again.
    if (Phase() == GamePhase::Playing) Data().StageProgressData().SetPhase(GamePhase::CleanSweep);
}

// Takes the result of the clean-sweep offer. A negative value or count means no reward, and the
// stage goes straight to StageClear; zero still counts as a reward and runs the ad sweep.
void GameManager::OnCleanSweepButton(int32_t value, int32_t count) {
    UserData& data = Data();
    if (value < 0 || count < 0) {
        data.StageProgressData().SetPhase(GamePhase::StageClear);
        return;
    }
    // LeaveStageAsync shows an interstitial only while this count is 0, so a player who took this
    // reward leaves the stage without one.
    ++_adRewardCount;
    if (EventLogManager* log = ApplicationManager::EventLogManager()) log->LogStageCleanSweep(data);
    data.StageProgressData().SetPhase(GamePhase::AdCleanSweep);
    data.SkinData().SetExpression(SlimeExpression::Normal);
    // The money drops run beside the sweep and are not awaited. The destroy token ties them to
    // this component, since a scene change can come before the last piece.
    if (MoneyDropSpawner* spawner = MoneyDropSpawner::Instance())
        RunTask(spawner->SpawnAsync(CurrencyKind::Money, value, count, kCleanSweepDropRange, 1.0f,
                                    StatusUpPosition(), GetCancellationTokenOnDestroy()));
}

// Plays the sweep over several frames: lifts the tank limit, switches to the survey camera, waits,
// shows the effect, grows the cleaning sphere, then moves to StageClear. The token ends it when
// the component is destroyed, so a stage that has been left is not cleared later.
Task<> GameManager::RunCleanSweepAsync(bool isAd) {
    CancellationToken ct = GetCancellationTokenOnDestroy();
    Data().DirtTankData().SetCapacity(kSweepTankCapacity);
    if (VirtualCamera* survey = _vcCameraSurvey.Get()) survey->SetEnabled(true);
    Task<> delay = Delay(kSweepDelaySeconds, Time::Scaled(), ct);
    co_await delay;

    Task<GameObject*> loading = AssetLoader::InstantiateAsync(CleanSweepEffectAddress(isAd), ct);
    GameObject* effect = co_await loading;
    // The effect is decoration: when none could be made, the sweep still runs and the stage can
    // still be cleared.
    if (effect != nullptr) effect->GetTransform().SetParent(&PlayerTransform(), false);
    GameSound::Play(SoundId::SE_CleanSweep);

    FloorCleaner& cleaner = Deref(PlayerCleaner(), kNoCleaner.Reveal());
    // The tween calls back on later frames, when the cleaner may already be gone, so the callback
    // holds a Ref and checks it each time instead of keeping the plain reference.
    Ref<FloorCleaner> cleanerRef = &cleaner;
    // Each update grows the sphere by the same step; the tweened value itself is not used.
    Tween sweep = Tweens::Value(*this, 0.0f, 1.0f, kSweepSeconds, [cleanerRef](float) {
                      // With one update per frame at 60 frames a second, 1.5 seconds give about 90
                      // updates, which add about 90 * 1.5 = 135 to the radius.
                      if (FloorCleaner* c = cleanerRef.Get()) c->AddSphereRadius(kSweepRadiusStep);
                  }).SetEase(Ease::Linear);
    Task<> sweeping = sweep.AwaitCompletion(ct);
    co_await sweeping;

    // The camera is looked up again because it may have gone during the waits. It is switched off
    // before the phase changes, as that change starts the stage-clear work.
    if (VirtualCamera* survey = _vcCameraSurvey.Get()) survey->SetEnabled(false);
    Data().StageProgressData().SetPhase(GamePhase::StageClear);
}

// Settles the stage. The order matters: log while the old stage is still current, hand in
// everything left on the map or carried, advance the stage, and only then test for the end of the
// world.
void GameManager::RunStageClear() {
    UserData& data = Data();
    StageProgressData& progress = data.StageProgressData();
    Debug::Log(Format(kStageClearLog.Reveal(), progress.StagePlayTime().Value(),
                      data.PlayModeData().TotalPlayTime().Value()),
               this);
    // The world-clear event is decided before the clear advances the stage.
    if (EventLogManager* log = ApplicationManager::EventLogManager()) log->LogStageClearEvents(data);
    if (_valuableItemTracker)
        _valuableItemTracker->GiveAllToPlayer(dynamic_cast<IValuableItemPlayer*>(_playerComponent.Get()));
    PlayerTradeRestAll();
    if (BuddySlimeManager* buddies = _buddySlimeManager.Get()) buddies->TradeRestAll();
    // This event advances the stage, so the valuables and the loads of player and buddies must be
    // handed in before it, and IsPastLastStage below looks at the new stage, not the one just
    // cleared.
    data.OnEvent(UserDataEvent::StageClear);
    if (StageInterruptionStore* store = StageInterruptionStore::Instance()) store->ResetAndReload2();
    GameSound::Play(SoundId::SE_StageClear);
    if (progress.IsPastLastStage()) {
        // The mode is switched before the world-clear event, and LeaveStageAsync later reads it to
        // pick the scene: the town after the last stage, the world again otherwise.
        data.PlayModeData().SetPlayMode(PlayMode::STown);
        data.OnEvent(UserDataEvent::WorldClear);
    }
    if (ITownSaveData* town = data.GetSTownData()) town->Save();
}

void GameManager::OnLeaveStageButton() {
    RunTask(LeaveStageAsync());
}

// Leaves the stage after the clear: saves gems and money, may show one interstitial, then loads
// the scene of the current play mode. The waits carry the destroy token, so nothing continues once
// the component is gone.
Task<> GameManager::LeaveStageAsync() {
    CancellationToken ct = GetCancellationTokenOnDestroy();
    GameSound::StopAll(kSoundFadeSeconds);
    GameSound::Play(SoundId::SE_SelectReward);
    // The mask takes the touches from here on, so the leave button cannot be pressed again while
    // the ad or the wait is running.
    App().SetProcessingMaskActive(true);
    UserData& data = Data();
    data.GemData().Save();
    // After a world clear the mode is already the town's and the town loads the money itself.
    if (data.PlayModeData().Mode() == PlayMode::World) data.MoneyData().Save();

    AdManager* ads = ApplicationManager::AdManager();
    if (_adRewardCount == 0) {
        std::shared_ptr<ProgressTimer> timer = ProgressTimer::Start(
            kLeaveInterstitialWaitSeconds, ct, ProgressTimer::CompletedCallback{}, false);
        // Ends as soon as an ad is ready or the three seconds are over. An ad ready after 1.2
        // seconds is shown then; with none by 3 seconds the stage is left without one.
        Task<> waiting = WaitUntil(
            [ads, timer] { return (ads != nullptr && ads->IsInterstitialReady()) || !timer->IsRunning(); },
            ct);
        co_await waiting;
        // Asked again because the wait also ends on the timer, when no ad may be ready.
        if (ads != nullptr && ads->IsInterstitialReady()) {
            // Must be set before ShowInterstitial: a failure reported from inside that call clears
            // the flag, and setting it afterwards would leave the wait below without an end.
            _isShowingInterstitial = true;
            // Owned: the ad manager outlives the stage, and a scene load or a quit during the ad
            // ends this manager before the ad closes.
            OwnedSubscription hidden =
                ads->OnInterstitialHiddenAction.Add(*this, [this] { OnInterstitialClosed(); });
            OwnedSubscription failed =
                ads->OnInterstitialFailedToDisplayAction.Add(*this, [this] { OnInterstitialClosed(); });
            ads->ShowInterstitial();
            Task<> shown = WaitUntil([this] { return !_isShowingInterstitial; }, ct);
            co_await shown;
            hidden.Dispose();
            failed.Dispose();
        }
    }
    App().LoadScene(data.PlayModeData().GetPlayModeText());
}

// Serves both the hidden and the failed-to-display event, so an ad that could not be shown
// releases the leave as well.
void GameManager::OnInterstitialClosed() {
    _isShowingInterstitial = false;
}

// Leaves for the town without an interstitial. The mode is saved first, because a saved town mode
// also sends the next start of the world scene to the town.
void GameManager::GoToTown() {
    UserData& data = Data();
    data.PlayModeData().SetPlayMode(PlayMode::STown);
    data.PlayModeData().Save();
    if (ITownSaveData* town = data.GetSTownData()) town->Save();
    GameSound::StopAll(kSoundFadeSeconds);
    App().LoadScene(data.PlayModeData().GetPlayModeText());
}

// Passes the player's position on during play only; in the sweep and after the clear, floors, area
// state and interface keep the last one they were given.
void GameManager::OnPlayerPositionChanged(Vector3 position) {
    if (Phase() != GamePhase::Playing) return;
    if (DirtyFloorManager* floors = _floorManager.Get()) floors->OnUpdatePlayerPosition(position);
    Data().PlayerAreaState().UpdatePlayerPosition(position);
    if (UIManager* ui = _uiManager.Get()) ui->OnUpdatePlayerPosition(position);
}

void GameManager::OnEnterPowerupArea() {
    if (UIManager* ui = _uiManager.Get()) ui->OnEnterPowerupArea();
    Data().PlayerAreaState().SetInPowerupArea(true);
}

void GameManager::OnExitPowerupArea() {
    if (UIManager* ui = _uiManager.Get()) ui->OnExitPowerupArea();
    Data().PlayerAreaState().SetInPowerupArea(false);
}

// Renews the flag only and does not call the interface, so staying in the area does not repeat its
// enter step.
void GameManager::OnStayPowerupArea() {
    Data().PlayerAreaState().SetInPowerupArea(true);
}

void GameManager::OnTrade(int32_t tradeAreaIndex, float amount) {
    const std::vector<Vector3>& positions =
        Deref(_stageManager.Get(), kNoStageManager.Reveal()).TradeAreaPositions();
    MoneyDropSpawner* spawner = _moneyDropSpawner.get();
    // OnDestroy drops the spawner, so a trade that arrives after that is ignored.
    if (spawner == nullptr) return;
    // The rest of a load is traded "at area 0" at the stage clear; a stage without trade areas
    // has nowhere to throw the pieces, so its value is paid straight, as during the sweep.
    if (positions.empty()) {
        // The direct payment applies the trade rate itself: an amount of 10 at a rate of 1.5 pays
        // 15.
        OnMoneyPaid(amount * spawner->TradeRate());
        return;
    }
    // With three areas the indices 0 to 2 pass, while -1 and 3 throw before the position list is
    // read.
    if (tradeAreaIndex < 0 || static_cast<std::size_t>(tradeAreaIndex) >= positions.size())
        throw IndexOutOfRangeError(Format(kBadTradeArea.Reveal(), tradeAreaIndex, positions.size()));
    spawner->AddCleanedAmount(CurrencyKind::Money, amount,
                              positions[static_cast<std::size_t>(tradeAreaIndex)]);
}

void GameManager::OnSearchCollect(bool on) {
    if (DirtyFloorManager* floors = _floorManager.Get()) floors->OnSearchCollect(on);
}

// Each part is checked first because the start-up may have ended before creating it.
void GameManager::OnDestroy() {
    Debug::Log(kDestroyed.Reveal(), this);
    if (EventLogManager* log = ApplicationManager::EventLogManager()) {
        // The event log belongs to the application manager and outlives this stage, so it must not
        // go on asking a destroyed manager for ad placements.
        log->ClearRewardAdPlacementProvider();
        log->ClearInterstitialPlacement();
    }
    if (_moneyDropSpawner) {
        _moneyDropSpawner->Dispose();
        _moneyDropSpawner.reset();
    }
    if (_session) {
        _session->Close();
        _session.reset();
    }
    if (_interstitialTimer) {
        _interstitialTimer->Dispose();
        _interstitialTimer.reset();
    }
}

// The guards of StoreInterruption hold here too: a quit with a popup open stores nothing, and the
// state of the last save stands.
void GameManager::OnApplicationQuit() {
    Debug::Log(kQuit.Reveal(), this);
    // An orderly quit keeps the stage as it is now, not as at the last tick; the quit path writes
    // the file once the engine has shut down.
    StoreInterruption();
}

} // namespace game
