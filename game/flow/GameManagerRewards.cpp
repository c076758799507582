// The game manager's payments and reactions: rewarded-ad results, talent level-ups, the
// treasure box, the gem rewards, the boost, the spawner's direct payouts, the interstitial
// countdown, and the music around ads.

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManager.h"
#include "game/flow/ApplicationManager.h"
#include "game/base/GameClock.h"
#include "game/flow/GameManager.h"
#include "game/player/Talent.h"
#include "game/save/TownSaveData.h"
#include "game/save/UserData.h"
#include "game/services/EventLogManager.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameSound.h"
#include "game/stage/MapTreasureBox.h"
#include "game/stage/MoneyDropSpawner.h"
#include "game/stage/TreasureBoxReward.h"
#include "game/ui/UIManager.h"

#include <cmath>

namespace game {

namespace {

using namespace engine;

// Turns events from ads, the treasure box, the interface and the boost into money, gems, talent
// levels and sound changes. A treasure box goes through three steps: opening it rolls a reward,
// the rolled reward opens a panel, and the panel's button pays it out. A boost likewise goes from
// a ready count to a dialog, then to a start, and its events set and reset the talent multipliers.
// Both kinds of ad stop the stage sounds and bring them back, sharing the stored music position.
constexpr auto kAdShown = game::Hide("GameManager: rewarded ad shown");
constexpr auto kAdHidden = game::Hide("GameManager: rewarded ad closed");
constexpr auto kAdRewarded = game::Hide("GameManager: rewarded ad reward received");
// The interstitial reward is split evenly over this many drops, so a reward of 250 falls as ten
// drops of 25.
constexpr int32_t kInterstitialRewardDrops = 10;
constexpr float kStageClearRewardRange = 0.5f;
constexpr float kReviewRewardRange = 0.2f;

// Gives null both for a null talent and for one of another class, so callers check the result
// before using it.
Talent* TalentOf(ITalent* talent) {
    return dynamic_cast<Talent*>(talent);
}

} // namespace

// Gives null when the master manager, the table or its first row is absent; callers choose their
// own fallback.
const PlayerSettingsMasterRow* GameManager::PlayerSettingsRow() const {
    const MasterManager* masters = ApplicationManager::MasterManager();
    const PlayerSettingsMaster* table = masters != nullptr ? masters->PlayerSettings() : nullptr;
    return table != nullptr && table->Count() > 0 ? table->GetRow(0) : nullptr;
}

// A missing town or status counts as 0, so callers can add the result to a base value without
// checking.
float GameManager::TownStatusValue(STownStatusKind kind) const {
    UserData* data = GetUserData();
    ITownSaveData* town = data != nullptr ? data->GetSTownData() : nullptr;
    if (town == nullptr) return 0.0f;
    // The town tells its rates (value / 100); the value is what is added here.
    const std::optional<float> rate = town->StatusValueRate(kind);
    // A rate of 0.25 comes back as 25; no rate at all gives 0.
    return rate ? *rate * 100.0f : 0.0f;
}

// Continues from _bgmTime, which PauseBgm stored, and keeps the new handle because the next pause
// reads the position through it.
void GameManager::PlayBgm() {
    const std::string name = _worldRow ? _worldRow->BgmName : std::string();
    _bgmHandle = GameSound::PlayByName(name, true, SoundChannel::BGM);
    GameSound::SetSoundTime(_bgmHandle, _bgmTime);
}

void GameManager::PauseBgm() {
    // The position is read before the stop, while the handle still belongs to the playing music;
    // PlayBgm resumes from it.
    _bgmTime = GameSound::GetSoundTime(_bgmHandle);
    GameSound::StopByName(_worldRow ? _worldRow->BgmName : std::string(), kSoundFadeSeconds);
}

void GameManager::PlayEnvSound() {
    GameSound::PlayByName(_worldRow ? _worldRow->EnvSoundName : std::string(), true, SoundChannel::ENV);
}

void GameManager::StopEnvSound() {
    GameSound::StopByName(_worldRow ? _worldRow->EnvSoundName : std::string(), kSoundFadeSeconds);
}

// The counterpart of OnRewardAdHidden, which restarts both sounds. The music position survives the
// ad in _bgmTime, while the ambient sound has no stored position.
void GameManager::OnRewardAdShown() {
    Debug::Log(kAdShown.Reveal(), this);
    StopEnvSound();
    PauseBgm();
}

void GameManager::OnRewardAdHidden() {
    Debug::Log(kAdHidden.Reveal(), this);
    PlayEnvSound();
    PlayBgm();
}

void GameManager::OnRewardAdRewardReceived() {
    Debug::Log(kAdRewarded.Reveal(), this);
    // A reward taken on the result panel spares the player the interstitial on leaving.
    if (Phase() != GamePhase::Playing) ++_adRewardCount;
}

// The talent levels are granted with paid false because the ad takes the place of the price.
// Placements not listed here grant nothing in this method.
void GameManager::OnRewardAdReward(RewardedAdPlacement kind) {
    switch (kind) {
    case RewardedAdPlacement::LevelUpSize:
        LevelUpTalent(TalentKind::BodySize, false);
        break;
    case RewardedAdPlacement::LevelUpSpeed:
        LevelUpTalent(TalentKind::WalkSpeed, false);
        break;
    case RewardedAdPlacement::LevelUpBuddy:
        LevelUpTalent(TalentKind::Buddy, false);
        break;
    case RewardedAdPlacement::SkinClaimResult:
        Data().SkinData().ClaimResultRewardSkin();
        break;
    default:
        break;
    }
}

void GameManager::OnTreasureBoxOpened(Component* box) {
    auto* treasureBox = dynamic_cast<MapTreasureBox*>(box);
    // Kept until the reward button is pressed, which removes the box. A component of another class
    // is stored as null, and the roll below then uses the Invalid rank.
    _openedTreasureBox = treasureBox;
    UserData& data = Data();
    auto* roller = dynamic_cast<TreasureBoxRewardRoller*>(data.TreasureBoxRewardRoller());
    if (roller == nullptr) return;
    const WorldMasterRow& row = Row();
    // The result is not used here: OnTreasureBoxRewardRolled, subscribed to the roller during
    // start-up, opens the panel.
    roller->RollStageReward(row.WorldId, row.StageNo, &data,
                            treasureBox != nullptr ? treasureBox->Rank() : TreasureBoxKind::Invalid);
}

void GameManager::OnTreasureBoxRewardRolled(const TreasureBoxReward& reward) {
    if (UIManager* ui = _uiManager.Get()) ui->OpenTreasureBoxReward(reward);
}

// With the ad the player gets the larger set: the with-ad money, the gems and the collection item.
// Without it only the plain money is paid.
void GameManager::OnTreasureBoxRewardButton(bool withAd) {
    UserData& data = Data();
    auto* roller = dynamic_cast<TreasureBoxRewardRoller*>(data.TreasureBoxRewardRoller());
    // Without a rolled reward or a spawner nothing is paid, but the press is still logged and the
    // box still removed, so it does not stay behind on the stage.
    if (roller != nullptr && roller->LastReward() && _moneyDropSpawner) {
        const TreasureBoxReward& reward = *roller->LastReward();
        const Vector3 centre = PlayerCenter();
        if (withAd) {
            _moneyDropSpawner->SpawnBurst(CurrencyKind::Money, reward.MoneyWithAd.Count,
                                          static_cast<float>(reward.MoneyWithAd.Unit), 1.0f, centre);
            _moneyDropSpawner->SpawnBurst(CurrencyKind::Gem, reward.Gem.Count,
                                          static_cast<float>(reward.Gem.Unit), 1.0f, centre);
            StartCollectionItemFlight(reward.CollectionId);
        } else {
            _moneyDropSpawner->SpawnBurst(CurrencyKind::Money, reward.Money.Count,
                                          static_cast<float>(reward.Money.Unit), 1.0f, centre);
        }
    }
    if (EventLogManager* log = ApplicationManager::EventLogManager()) log->LogTreasureBox(data, withAd);
    if (MapTreasureBox* box = _openedTreasureBox.Get()) box->DestroyTreasureBox();
    // Forgets the box, so another press does not ask for it to be destroyed again.
    _openedTreasureBox = nullptr;
}

// The gems fly to the status-up position as it is at the time of this call. The task takes the
// destroy token, so it is tied to the life of the game manager.
void GameManager::OnStageClearReward(int32_t value, int32_t count) {
    if (MoneyDropSpawner* spawner = MoneyDropSpawner::Instance())
        RunTask(spawner->SpawnAfterDelayAsync(CurrencyKind::Gem, value, count, kStageClearRewardRange, 1.0f,
                                              kStageClearRewardDelay, StatusUpPosition(),
                                              GetCancellationTokenOnDestroy()));
}

void GameManager::OnReviewFinished(ReviewResult result) {
    // A review closed without stars, or one that carries no gems, pays nothing.
    if (result.Stars <= 0 || result.Gems <= 0) return;
    // Above the split each item is worth 2, so an odd count leaves one gem unpaid.
    const int32_t value = result.Gems > kReviewGemSplit ? 2 : 1;
    // With 25 gems above the split this makes 12 items of 2, paying 24; at or below the split it
    // would make 25 items of 1.
    if (MoneyDropSpawner* spawner = MoneyDropSpawner::Instance())
        RunTask(spawner->SpawnAsync(CurrencyKind::Gem, value, result.Gems / value, kReviewRewardRange, 1.0f,
                                    StatusUpPosition(), GetCancellationTokenOnDestroy()));
}

// Only opens the dialog; the boost itself begins in StartBoost once the dialog reports success.
// The time shown is computed just as StartBoost computes it, so the two must be changed together.
void GameManager::OnBoostReady(int32_t boostCount) {
    const PlayerSettingsMasterRow* row = PlayerSettingsRow();
    const float boostTime =
        (row != nullptr ? row->BoostTime : 0.0f) + TownStatusValue(STownStatusKind::BoostTimePlus);
    const Talent* size = dynamic_cast<const Talent*>(Data().BodySizeTalent());
    const float percent = size != nullptr ? static_cast<float>(size->GetValuePercent()) : 0.0f;
    // Fractions are cut off, not rounded: a size of 125 percent at a boost rate of 1.5 is 187.5
    // and shows as 187. Without a settings row the boosted size equals the present one.
    const float boosted = std::trunc(row != nullptr ? row->BoostSizeRate * percent : percent);
    if (UIManager* ui = _uiManager.Get()) ui->OpenBoostDialog(boostCount, boostTime, percent, boosted);
}

void GameManager::StartBoost() {
    const PlayerSettingsMasterRow* row = PlayerSettingsRow();
    // Unlike the dialog, which still opens with a base time of 0, the boost does not start at all
    // without its settings row.
    if (row == nullptr) return;
    Data().BoostData().StartBoost(row->BoostTime + TownStatusValue(STownStatusKind::BoostTimePlus),
                                  GetCancellationTokenOnDestroy());
}

// Drives the final multipliers of size, speed and capacity. The world's own rates go through
// SetMultiplier during start-up, so this method never has to restore them.
void GameManager::OnBoostEvent(BoostEvent event) {
    UserData& data = Data();
    Talent* size = TalentOf(data.BodySizeTalent());
    Talent* speed = TalentOf(data.WalkSpeedTalent());
    Talent* capacity = TalentOf(data.CleanCapacityTalent());
    // Sets the rates instead of multiplying them in, so a repeated event does not stack. A talent
    // that is missing is passed over on its own.
    auto setAll = [&](float sizeRate, float speedRate, float capacityRate) {
        if (size != nullptr) size->SetFinalMultiplier(sizeRate);
        if (speed != nullptr) speed->SetFinalMultiplier(speedRate);
        if (capacity != nullptr) capacity->SetFinalMultiplier(capacityRate);
    };
    switch (event.Kind) {
    case BoostEventKind::Start: {
        const PlayerSettingsMasterRow* row = PlayerSettingsRow();
        // Without the settings row the multipliers stay as they are, though the sound and the log
        // entry still follow.
        if (row != nullptr) setAll(row->BoostSizeRate, row->BoostSpeedRate, row->BoostCapacityRate);
        GameSound::Play(SoundId::SE_SizeBoostStart);
        if (EventLogManager* log = ApplicationManager::EventLogManager()) log->LogBoost(data);
        break;
    }
    case BoostEventKind::End:
        // Back to 1, which cancels the boost whatever rates it started with.
        setAll(1.0f, 1.0f, 1.0f);
        GameSound::Play(SoundId::SE_SizeBoostEnd);
        break;
    default:
        break;
    }
}

// Receives the amounts that the spawner reports through OnDirectAmount and adds them straight to
// the player's money.
void GameManager::OnMoneyPaid(float amount) {
    Data().MoneyData().AddMoney(amount);
}

void GameManager::OnInterstitialSecondsChanged(int32_t seconds) {
    const bool countdownSwitch =
        GameRemoteConfig::InterstitialCountdownSwitch(ApplicationManager::RemoteConfig());
    // The popup pauses play; its last seconds still have to run out.
    if (countdownSwitch && seconds <= InterstitialAdTimer::CountdownDisplayOffset() && _interstitialTimer)
        _interstitialTimer->SetClock(TimerClock::Engine);
    if (UIManager* ui = _uiManager.Get()) ui->SetInterstitialAdCountdownText(seconds);
}

void GameManager::OnInterstitialViewChanged(InterstitialViewState state) {
    // Outside play both the showing and the closing are ignored, so the pause state and the sounds
    // are left alone.
    if (Phase() != GamePhase::Playing) return;
    if (state == InterstitialViewState::Show) {
        // Undone by the unpause below when the view changes to a state other than Show; the two
        // must stay paired or play would remain stopped.
        GameClock::SetPause(true);
        StopEnvSound();
        PauseBgm();
        return;
    }
    GameClock::SetPause(false);
    GameSound::SetMasterVolumeAgain();
    PlayEnvSound();
    PlayBgm();
    if (GameRemoteConfig::InterstitialCountdownSwitch(ApplicationManager::RemoteConfig()) &&
        _moneyDropSpawner && _interstitialTimer) {
        // Divided as floats so that the fraction is kept: a reward of 25 gives ten drops of 2.5,
        // where whole numbers would give only 2 each.
        const float each = static_cast<float>(_interstitialTimer->RewardMoney()) /
                           static_cast<float>(kInterstitialRewardDrops);
        _moneyDropSpawner->SpawnBurst(CurrencyKind::Money, kInterstitialRewardDrops, each, 1.0f,
                                      PlayerCenter());
    }
}

void GameManager::ForceInterstitialDue() {
    // There is no timer until SetupInterstitialTimer has run; a call before that does nothing.
    if (_interstitialTimer) _interstitialTimer->ForceDue();
}

} // namespace game
