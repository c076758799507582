// The game manager's start-up: from the scene's start to the stage in play.

#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/VirtualCamera.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterQueries.h"
#include "game/flow/ApplicationManager.h"
#include "game/base/GameClock.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/player/BuddySlimeManager.h"
#include "game/player/Talent.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/services/AdManager.h"
#include "game/services/AssetLoader.h"
#include "game/services/EventLogManager.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameSound.h"
#include "game/services/InterstitialAdTimerSettings.h"
#include "game/services/SoundManager.h"
#include "game/services/UserDataSession.h"
#include "game/stage/DirtyFloorManager.h"
#include "game/stage/MoneyDropSpawner.h"
#include "game/stage/StageAreas.h"
#include "game/stage/StageBuilder.h"
#include "game/stage/StageCatalogue.h"
#include "game/stage/StageRecordShape.h"
#include "game/stage/TreasureBoxReward.h"
#include "game/stage/ValuableItem.h"
#include "game/ui/StartupLogoManager.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <optional>
#include <vector>

namespace game {

namespace {

using namespace engine;

// Brings the scene from its first frame to a stage in play. RunStartupAsync waits for the
// application, opens the user data, reads the master rows and restores the interrupted stage, then
// runs the loading of the stage, player and interface side by side. Floors, valuables, areas and
// buddies follow, since they use what those three produced, and BeginPlay finally switches the
// phase to Playing. The session, the master rows and the stage manager are members that later
// steps rely on, so the order of the steps matters.
constexpr auto kNoMasters = game::Hide("GameManager: the master tables");
constexpr auto kNoUi = game::Hide("GameManager: the interface manager");
constexpr auto kNoStage = game::Hide("GameManager: the stage object");
constexpr auto kNoStageManager = game::Hide("GameManager: the stage manager");
constexpr auto kNoFloorManager = game::Hide("GameManager: the stage's floor manager");
constexpr auto kNoWorldRow = game::Hide("GameManager: the world row");
constexpr auto kNoUserData = game::Hide("GameManager: the user data");
constexpr auto kMissingCleanSweepRow =
    game::Hide("GameManager: no clean-sweep setting at id {0}; the stage-clear percent is taken from {1}");
constexpr auto kFirstRow = game::Hide("the first row");
constexpr auto kFullPercent = game::Hide("100");
constexpr auto kInterstitialPlacement = game::Hide("stage");
constexpr auto kInterstitialSetup = game::Hide("GameManager: interstitial every {0} s, {1} s extra");

const MasterManager& Masters() {
    return Deref(ApplicationManager::MasterManager(), kNoMasters.Reveal());
}

Talent* TalentOf(ITalent* talent) {
    return dynamic_cast<Talent*>(talent);
}

} // namespace

// Reads the first three comma-separated parts and ignores further ones. Fewer than three give the
// zero vector, while an unreadable part becomes 0 by itself: "1,x,3" gives (1, 0, 3).
Vector3 GameManager::ParseVector3(const std::string& text) {
    const std::vector<std::string> parts = Split(text, ',');
    if (parts.size() < 3) return Vector3::Zero();
    float v[3] = {0, 0, 0};
    // The reset to 0 is there because a failed parse may not leave the element at its starting
    // value.
    for (std::size_t i = 0; i < 3; ++i)
        if (!TryParseFloat(parts[i], v[i])) v[i] = 0;
    return {v[0], v[1], v[2]};
}

Quaternion GameManager::ParseEulerRotation(const std::string& text) {
    // Text with too few parts means no rotation. The count is checked here because ParseVector3
    // would return zeros without telling that the text was incomplete.
    if (Split(text, ',').size() < 3) return Quaternion::Identity();
    const Vector3 angles = ParseVector3(text);
    return Quaternion::Euler(angles.x, angles.y, angles.z);
}

// Ids count from 1 and rows from 0. In a table of five rows, id 3 reads row 2, while ids 0 and 6
// give positions -1 and 5, which are out of range and fall back to the first row. A missing or
// empty table gives the fixed fallback percent.
int32_t GameManager::ResolveStageClearPercent(const CleanSweepSettingMaster* table, int32_t settingId) {
    // 64-bit, so the lowest id cannot overflow.
    const int64_t position = static_cast<int64_t>(settingId) - 1;
    const int32_t count = table != nullptr ? table->Count() : 0;
    if (position >= 0 && position < count)
        return table->GetRow(static_cast<int32_t>(position))->StageClearPercent;
    // A remote id past the table must not leave every player's stage unstarted.
    Debug::LogError(Format(kMissingCleanSweepRow.Reveal(), settingId,
                           count > 0 ? kFirstRow.Reveal() : kFullPercent.Reveal()));
    return count > 0 ? table->GetRow(0)->StageClearPercent : kFallbackStageClearPercent;
}

std::string GameManager::GetStageAddress(const std::string& stageAddressName) {
    return StageCatalogue::StageAddress(stageAddressName);
}

// Null until start-up has created the session, and again whenever the session is not open. Use
// this where the data may be absent, and Data() where it must exist.
UserData* GameManager::GetUserData() const {
    return _session && _session->IsOpen() ? &_session->Data() : nullptr;
}

UserData& GameManager::Data() const {
    return Deref(GetUserData(), kNoUserData.Reveal());
}

const WorldMasterRow& GameManager::Row() const {
    return Deref(WorldRow(), kNoWorldRow.Reveal());
}

// Answers Initializing when there is no user data, so handlers that test for Playing stay inactive
// before the session exists.
GamePhase GameManager::Phase() const {
    UserData* data = GetUserData();
    return data != nullptr ? data->StageProgressData().GetPhase() : GamePhase::Initializing;
}

// Starts the start-up as a task and returns without waiting for it. Other code must therefore not
// assume that the stage is ready once Start has run; _startupComplete marks that point.
void GameManager::Start() {
    RunTask(RunStartupAsync());
}

Task<> GameManager::RunStartupAsync() {
    CancellationToken ct = GetCancellationTokenOnDestroy();
    // The managers are fetched through ApplicationManager from here on, so nothing may touch them
    // before it is initialized.
    Task<> initialized = WaitUntil([] { return ApplicationManager::IsInitialized(); }, ct);
    co_await initialized;

    // The user data; a first launch is logged, vibration follows the settings from here on.
    _session = std::make_unique<UserDataSession>(ApplicationManager::EventLogManager(),
                                                 ApplicationManager::VibrationManager());
    // The data belongs to _session, and this reference is used up to the end of the coroutine, so
    // the session must not be replaced meanwhile.
    UserData& data = _session->Data();
    // Any mode other than World has its own scene. Start-up ends here for it, before a stage is
    // loaded or an event is bound.
    if (data.PlayModeData().Mode() != PlayMode::World) {
        Deref(ApplicationManager::instance(), "ApplicationManager.instance")
            .LoadScene(data.PlayModeData().GetPlayModeText());
        co_return;
    }

    _saveTicker =
        std::make_unique<WholeUnitTicker>(kSaveTickerStart, [this](int32_t) { SaveInterruption(); });
    // Fills the world row that the camera, the multipliers and the stage address below all read,
    // so it has to come first.
    ReadMasterRows();
    PlaceSurveyCamera();
    ApplyWorldMultipliers();
    // Checked against the stage it is about to resume on, before anything of the stage reads it.
    const std::optional<InterruptionStageShape> shape = InterruptionShapeOfStage(Row().StageAddressName);
    // A null shape is passed when none is known for this stage address.
    StageInterruptionStore::CreateInstance().Load(shape ? &*shape : nullptr);
    BindUserDataEvents();
    ApplySoundSettings();

    // Sound, stage, player and interface start together; the floors need all four.
    PrepareSounds();
    // All three tasks are created before the first await. Awaiting each one as soon as it was
    // created would load them one after another.
    Task<> stage = LoadStageAsync(ct);
    Task<> player = SetupPlayerAsync(ct);
    Task<> ui = SetupUIAsync(ct);
    co_await stage;
    co_await player;
    co_await ui;

    Task<> floors = SetupFloorsAsync(ct);
    co_await floors;
    Vector3 start;
    // Moves the player only when the stage offers a start position; otherwise the slime stays
    // where it is. This needs both the loaded stage and the player, so it cannot move above the
    // awaits.
    if (Deref(_stageManager.Get(), kNoStageManager.Reveal()).GetSlimeInitPosition(start))
        PlayerTransform().SetPosition(start);
    SetupValuables();
    BindPowerupAreas();
    SetupBuddies();
    // Subscribed before BeginPlay, so that the change to Playing at its end reaches
    // OnPhaseChanged.
    data.StageProgressData().Phase()->Subscribe(*this,
                                                [this](const GamePhase& phase) { OnPhaseChanged(phase); });
    SetupInterstitialTimer();
    BeginPlay();
}

void GameManager::ReadMasterRows() {
    const MasterManager& masters = Masters();
    UserData& data = Data();
    const SettingsMasterRow* settings =
        masters.Settings() != nullptr ? masters.Settings()->GetRow(0) : nullptr;
    // Left empty when there is no settings row; SetupPlayerAsync is where the row is then
    // demanded.
    if (settings != nullptr) _settingsRow = *settings;
    const GameRemoteConfig* remote = ApplicationManager::RemoteConfig();
    // Without a remote configuration setting 1 is used, which is the first row of the table.
    _stageClearPercent = ResolveStageClearPercent(masters.CleanSweepSetting(),
                                                  remote != nullptr ? remote->CleanSweepSettingId() : 1);
    const int32_t world = data.StageProgressData().WorldId();
    const int32_t stage = data.StageProgressData().StageNo();
    // Both rows are looked up by the same world and stage from the saved progress, so they
    // describe the same stage.
    _worldRow = MasterQueries::GetWorldRow(masters.World(), world, stage);
    _worldEnemyRow = MasterQueries::GetWorldEnemyRow(masters.WorldEnemy(), world, stage);
}

void GameManager::PlaceSurveyCamera() {
    VirtualCamera* camera = _vcCameraSurvey.Get();
    // With no camera or no world row the survey camera keeps the placement it has in the scene.
    if (camera == nullptr || !_worldRow) return;
    camera->GetTransform().SetPosition(ParseVector3(_worldRow->SurveyCamPos));
    camera->GetTransform().SetRotation(ParseEulerRotation(_worldRow->SurveyCamRot));
}

// Scales the three talents by the rates of the current world. This runs before the player is set
// up, so its set-up already finds the scaled values.
void GameManager::ApplyWorldMultipliers() {
    UserData& data = Data();
    const WorldMasterRow& row = Row();
    if (Talent* size = TalentOf(data.BodySizeTalent())) size->SetMultiplier(row.SlimeInitialiSizeRate);
    if (Talent* speed = TalentOf(data.WalkSpeedTalent())) speed->SetMultiplier(row.SlimeInitialiSpeedRate);
    if (Talent* capacity = TalentOf(data.CleanCapacityTalent()))
        capacity->SetMultiplier(row.SlimeInitialiCapacityRate);
}

// Connects the user data's ad, treasure-box and boost events to the handlers of this class. It
// needs the session, and it needs ReadMasterRows to have resolved the clear percent.
void GameManager::BindUserDataEvents() {
    UserData& data = Data();
    RewardAdState& ads = data.RewardAdState();
    ads.AdShown.Add(*this, [this] { OnRewardAdShown(); });
    ads.AdClosed.Add(*this, [this] { OnRewardAdHidden(); });
    ads.RewardReceived.Add(*this, [this] { OnRewardAdRewardReceived(); });
    ads.RewardGranted.Add(*this, [this](RewardedAdPlacement kind) { OnRewardAdReward(kind); });
    auto* roller = dynamic_cast<TreasureBoxRewardRoller*>(data.TreasureBoxRewardRoller());
    // The roller may be of another class or have no event; the panel is then simply not connected.
    if (roller != nullptr && roller->OnRewardRolled() != nullptr)
        roller->OnRewardRolled()->Subscribe(
            *this, [this](const TreasureBoxReward& reward) { OnTreasureBoxRewardRolled(reward); });
    // The setting is a percent and the progress works with a fraction: 85 becomes 0.85.
    data.FloorCleanProgress().SetClearThreshold(static_cast<float>(_stageClearPercent) / 100.0f);
    data.BoostData().BoostCountChanged().Subscribe(*this,
                                                   [this](const int32_t& count) { OnBoostReady(count); });
    if (EventLogManager* log = ApplicationManager::EventLogManager()) {
        UserData* userData = &data;
        // The provider is asked later, each time with the placement of that moment. It holds a
        // plain pointer to data owned by _session, so the session must outlive its use by the log.
        log->SetRewardPlacementProvider([userData] { return userData->RewardAdState().GetPlacementName(); });
        log->SetInterstitialPlacement(kInterstitialPlacement.Reveal());
    }
}

void GameManager::ApplySoundSettings() {
    // The vibration switch is followed by the session.
    ConfigData& config = Data().ConfigData();
    if (SoundManager* sound = ApplicationManager::SoundManager()) {
        sound->SetMasterVolume(SoundChannel::BGM, config.GetBgmVolume());
        // Ambient sound has no setting of its own here and follows the music volume.
        sound->SetMasterVolume(SoundChannel::ENV, config.GetBgmVolume());
        sound->SetMasterVolume(SoundChannel::SE, config.GetSeVolume());
    }
}

void GameManager::PrepareSounds() {
    // Started, not awaited: the stage need not wait for its music.
    CancellationToken ct = GetCancellationTokenOnDestroy();
    RunTask(GameSound::PreloadStageSoundsAsync(ct));
    const WorldMasterRow& row = Row();
    // A world row may leave either name empty; nothing is loaded for it then.
    if (!row.BgmName.empty()) RunTask(GameSound::LoadByNameAsync(row.BgmName, ct));
    if (!row.EnvSoundName.empty()) RunTask(GameSound::LoadByNameAsync(row.EnvSoundName, ct));
}

// Creates the stage under this object's transform and hands it the user data and rows.
// _stageManager is set here, and the floors, areas and buddies depend on it.
Task<> GameManager::LoadStageAsync(CancellationToken ct) {
    Task<GameObject*> instantiating =
        AssetLoader::InstantiateAsync(GetStageAddress(Row().StageAddressName), ct, &GetTransform());
    GameObject* stageObject = co_await instantiating;
    GameObject& stage = Deref(stageObject, kNoStage.Reveal());
    StageManager* manager = stage.GetComponent<StageManager>();
    // A stage object may come without a manager. One is then added and Reset by hand, so it goes
    // on in the same way as a manager that came with the stage.
    if (manager == nullptr) {
        manager = stage.AddComponent<StageManager>();
        manager->Reset();
    }
    _stageManager = manager;
    // Leaves one frame between creating the stage and setting it up. The manager is fetched anew
    // from the reference afterwards, since the object may be gone by then.
    Task<> frame = NextFrame(ct);
    co_await frame;
    Deref(_stageManager.Get(), kNoStageManager.Reveal()).Setup(&Data(), Row(), *_worldEnemyRow);
}

Task<> GameManager::SetupUIAsync(CancellationToken ct) {
    UIManager& ui = Deref(_uiManager.Get(), kNoUi.Reveal());
    Task<> setup = ui.Setup(&Data(), Row(), ct);
    co_await setup;
    // The interface is set up first and its events bound afterwards, so nothing raised during
    // Setup triggers a payment or a scene change.
    ui.OnLevelupEvent.Add(*this, [this](TalentKind kind, bool paid) { LevelUpTalent(kind, paid); });
    ui.OnClickedTreasureBoxRewardButtonEvent.Add(*this,
                                                 [this](bool withAd) { OnTreasureBoxRewardButton(withAd); });
    ui.OnClickedCleanSweepButtonEvent.Add(
        *this, [this](int32_t value, int32_t count) { OnCleanSweepButton(value, count); });
    ui.OnStageClearRewardEvent.Add(
        *this, [this](int32_t value, int32_t count) { OnStageClearReward(value, count); });
    ui.OnReviewFinishedEvent.Add(*this, [this](ReviewResult result) { OnReviewFinished(result); });
    // The next-stage and the town buttons share one handler, so leaving the stage takes the same
    // path for both.
    ui.OnClickNextStageButton().Add(*this, [this] { OnLeaveStageButton(); });
    ui.OnClickSlimeTownButton().Add(*this, [this] { OnLeaveStageButton(); });
    // Closes the loop of the boost: OnBoostReady opens the dialog, and its success comes back here
    // to start the boost.
    ui.OnBoostDialogSuccessEvent.Add(*this, [this] { StartBoost(); });
    ui.OnSTownStatusButtonEvent.Add(*this, [this] { GoToTown(); });
}

// Takes the floor manager from the loaded stage and builds its floors, then listens to the
// cleaning progress. It runs after the stage, player and interface are complete.
Task<> GameManager::SetupFloorsAsync(CancellationToken ct) {
    StageManager& stage = Deref(_stageManager.Get(), kNoStageManager.Reveal());
    _floorManager = stage.FloorManager();
    DirtyFloorManager& floors = Deref(_floorManager.Get(), kNoFloorManager.Reveal());
    Task<> setup = floors.SetupAsync(&Data(), Row().FloorMaterialAddressName, ct);
    co_await setup;
    // Where a cleaned tile hides, the ground shows the floor's clean colour.
    if (const auto material = AssetLoader::LoadAsset<Material>(Row().FloorMaterialAddressName))
        StageBuilder::SetGroundColor(stage.GetGameObject(),
                                     material->GetColor(ShaderProperties::FloorColor()));
    FloorCleanProgress& progress = Data().FloorCleanProgress();
    // The subscriptions come after the floors are built, so these handlers do not hear of changes
    // made during that set-up.
    progress.CleanRate().Subscribe(*this, [this](const float& rate) { OnCleanRateChanged(rate); });
    // Lets through only values of 1 and above: 0.99 is dropped, 1.0 reaches the handler. This test
    // is separate from the clear threshold, which may be lower.
    progress.DisplayRate()
        .Where([](const float& rate) { return rate >= 1.0f; })
        .Subscribe(*this, [this](const float& rate) { OnStageFullyCleaned(rate); });
}

// Creates the spawner and the tracker together and joins them: each spawned item is entered in the
// tracker, and direct amounts go to the player's money.
void GameManager::SetupValuables() {
    _valuableItemTracker = std::make_unique<ValuableItemTracker>();
    _moneyDropSpawner = std::make_unique<MoneyDropSpawner>();
    const WorldMasterRow& row = Row();
    _moneyDropSpawner->Setup(Data(), GetCancellationTokenOnDestroy(), row.DirtTradeRate,
                             static_cast<float>(row.MoneyObjectValue), row.MoneyObjectScale);
    // The handler captures the bare pointer, so the tracker must not be replaced while this
    // spawner can still raise events.
    ValuableItemTracker* tracker = _valuableItemTracker.get();
    _moneyDropSpawner->OnItemSpawned.Add(*this, [tracker](ValuableItem& item) { tracker->Add(item); });
    _moneyDropSpawner->OnDirectAmount.Add(*this, [this](float amount) { OnMoneyPaid(amount); });
}

void GameManager::BindPowerupAreas() {
    StageManager& stage = Deref(_stageManager.Get(), kNoStageManager.Reveal());
    for (const Ref<PowerupArea>& area : stage.PowerUpAreas()) {
        PowerupArea* powerup = area.Get();
        // An area whose object no longer exists is skipped; the remaining ones are still bound.
        if (powerup == nullptr) continue;
        powerup->OnEnterAreaEvent.Add(*this, [this] { OnEnterPowerupArea(); });
        powerup->OnExitAreaEvent.Add(*this, [this] { OnExitPowerupArea(); });
        powerup->OnStayAreaEvent.Add(*this, [this] { OnStayPowerupArea(); });
    }
    PlayerAreaState& areas = Data().PlayerAreaState();
    // Gives the positions of the power-up and trade areas to the user data, so that code without
    // access to the stage can read them there.
    areas.SetPowerupAreaPoints(stage.PowerUpAreaPositions());
    areas.SetTradeAreaPoints(stage.TradeAreaPositions());
}

void GameManager::SetupBuddies() {
    BuddySlimeManager* buddies = _buddySlimeManager.Get();
    // Buddies are optional in a scene. The stage and the player are not: both are demanded below,
    // so this has to follow their loading.
    if (buddies == nullptr) return;
    buddies->Setup(&Data(), Row(), Deref(_stageManager.Get(), kNoStageManager.Reveal()), Player());
    // Trades by buddies go to the same handler as those by the player, so both are treated alike
    // from there on.
    buddies->OnTradeEvent.Add(*this, [this](int32_t index, float amount) { OnTrade(index, amount); });
}

// Builds the timer from the master tables, the remote configuration, the world row and the town's
// bonus. Without a remote configuration setting 1 applies and the world's interval override is not
// used.
void GameManager::SetupInterstitialTimer() {
    const GameRemoteConfig* remote = ApplicationManager::RemoteConfig();
    const int32_t settingId = remote != nullptr ? remote->InterstitialAdSettingId() : 1;
    const bool useOverride = remote != nullptr && remote->UseInterstitialIntervalOverride();
    const InterstitialAdTimerSettings settings = InterstitialAdTimerSettings::Resolve(
        Masters(), settingId, useOverride, Row().InterstitialAdIntervalOverride,
        TownStatusValue(STownStatusKind::BreakTimeIntervalPlus));
    // The timer reports back through two callbacks: the seconds feed the countdown text and the
    // clock switch, and the view state drives pause, sound and the reward money.
    _interstitialTimer = std::make_unique<InterstitialAdTimer>(
        settings.intervalSeconds, settings.extraSeconds, settings.rewardMoney,
        [this](int32_t seconds) { OnInterstitialSecondsChanged(seconds); },
        [this](InterstitialViewState state) { OnInterstitialViewChanged(state); });
    // The interface shows the same reward amount that the timer holds and gets a callback with
    // which it can make the interstitial due at once.
    Deref(_uiManager.Get(), kNoUi.Reveal()).SetupInterstitialAdReward(settings.rewardMoney, [this] {
        ForceInterstitialDue();
    });
    Debug::Log(Format(kInterstitialSetup.Reveal(), settings.intervalSeconds, settings.extraSeconds), this);
    if (AdManager* ads = ApplicationManager::AdManager()) ads->ShowBanner();
}

// The final step, after everything is loaded and bound. It uncovers the stage and hands control to
// the player.
void GameManager::BeginPlay() {
    UserData& data = Data();
    if (EventLogManager* log = ApplicationManager::EventLogManager()) log->LogStageStart(data);
    ApplicationManager& app = Deref(ApplicationManager::instance(), "ApplicationManager.instance");
    app.LoadedScene();
    // The instance was created when the stored interruption was loaded, so this must come after
    // that step.
    StageInterruptionStore::Instance()->MarkInterrupted();
    Deref(_stageManager.Get(), kNoStageManager.Reveal()).OnStageStart();
    // The first play begins at the initial _bgmTime; later calls resume where PauseBgm left off.
    PlayBgm();
    PlayEnvSound();
    if (StartupLogoManager* logo = ApplicationManager::StartupLogoManager()) logo->Hide();
    app.SetVirtualJoystickEnable(true);
    app.SetProcessingMaskActive(false);
    GameClock::ResetPause();
    // Set before the phase changes, so a handler of that change already finds the start-up marked
    // complete.
    _startupComplete = true;
    // Comes last because it notifies OnPhaseChanged and opens the handlers that test for Playing.
    // By now the stage has started, the sounds are requested and the pause is reset.
    data.StageProgressData().SetPhase(GamePhase::Playing);
}

} // namespace game
