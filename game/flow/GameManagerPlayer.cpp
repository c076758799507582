// The game manager's dealings with the player slime: its references, its set-up, its talent
// level-ups and the points of it that the stage's drops aim at.

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/base/HiddenText.h"
#include "game/flow/ApplicationManager.h"
#include "game/flow/GameManager.h"
#include "game/player/BuddySlimeManager.h"
#include "game/player/PlayerController.h"
#include "game/save/UserData.h"
#include "game/services/EventLogManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

using namespace engine;

// Links the game manager to the player: SetReferences stores the scene objects, SetupPlayerAsync
// awaits the player's own set-up and then binds its events and the user data's position and boost
// changes. The other methods reach the player through Player(), which needs a live controller, so
// the references must be set before them. PlayerTradeRestAll is the exception and does nothing
// when there is no player.
constexpr auto kNoPlayer = game::Hide("GameManager: the player controller");
constexpr auto kNoSettingsRow = game::Hide("GameManager: settings row 0");
// About the middle of a slime of size 1.
constexpr float kSeeThroughHeight = 0.5f;

} // namespace

void GameManager::SetReferences(const References& references) {
    _uiManager = references.Ui;
    _playerController = references.Player;
    _playerComponent = static_cast<Component*>(references.Player);
    _vcCameraSurvey = references.SurveyCamera;
    _buddySlimeManager = references.Buddies;
}

PlayerController& GameManager::Player() const {
    return Deref(_playerController.Get(), kNoPlayer.Reveal());
}

Task<> GameManager::SetupPlayerAsync(CancellationToken ct) {
    // _settingsRow stays empty until ReadMasterRows has found a row, so that has to run before
    // this. The reference points into the member, which must not be reassigned while the set-up
    // below is still using it.
    const SettingsMasterRow& settings =
        Deref(_settingsRow ? &*_settingsRow : nullptr, kNoSettingsRow.Reveal());
    PlayerController& player = Player();
    Task<> setup = player.SetupAsync(&Data(), Row(), Row().DefaultCamDist, settings.StageZoomOutDistance, ct);
    co_await setup;
    // Whatever walks between the camera and the slime is drawn see-through.
    if (engine::Camera* camera = engine::Camera::Main())
        camera->SetSeeThroughSubject(&player.GetTransform(), kSeeThroughHeight);
    // Bound after the await, so nothing the player raises during its own set-up reaches these
    // handlers.
    player.OnTradeEvent.Add(*this, [this](int32_t index, float amount) { OnTrade(index, amount); });
    player.OnSearchCollectEvent.Add(*this, [this](bool on) { OnSearchCollect(on); });
    player.OnTreasureBoxOpenedEvent.Add(*this, [this](Component* box) { OnTreasureBoxOpened(box); });
    UserData& data = Data();
    data.MovementModel().Position().Subscribe(
        *this, [this](const Vector3& position) { OnPlayerPositionChanged(position); });
    data.BoostData().BoostEvents().Subscribe(*this, [this](const BoostEvent& event) { OnBoostEvent(event); });
}

// The interface passes the paid flag through; rewarded ads call this with paid false, which skips
// the money check and the charge.
void GameManager::LevelUpTalent(TalentKind kind, bool paid) {
    UserData& data = Data();
    PlayerController& player = Player();
    if (paid) {
        const float cost = player.GetCostForTalentLevelUp(kind);
        // Leaves before anything has changed: no money taken, no level gained and nothing logged.
        if (!data.MoneyData().CanAfford(cost)) return;
        data.MoneyData().AddMoney(-cost);
    }
    // The returned level is the one logged. The capacity step that follows a body-size level is
    // neither charged nor logged here.
    const int32_t level = player.TalentLevelUp(kind);
    if (EventLogManager* log = ApplicationManager::EventLogManager())
        log->LogTalentLevelUp(data, kind, level);
    // Body size and clean capacity always rise together.
    if (kind == TalentKind::BodySize) player.TalentLevelUp(TalentKind::CleanCapacity);
}

// Falls back to the player's centre when there is no status-up target, so gem rewards have a point
// to aim at either way.
Vector3 GameManager::StatusUpPosition() const {
    const Transform* target = Player().StatusUpTarget();
    return target != nullptr ? target->Position() : Player().CenterPosition();
}

Transform& GameManager::PlayerTransform() const {
    return Player().GetTransform();
}

void GameManager::StartCollectionItemFlight(int32_t collectionId) const {
    Player().DirectCollectionItemAsync(collectionId);
}

Vector3 GameManager::PlayerCenter() const {
    return Player().CenterPosition();
}

FloorCleaner* GameManager::PlayerCleaner() const {
    return Player().GetFloorCleaner();
}

void GameManager::PlayerTradeRestAll() const {
    if (PlayerController* player = _playerController.Get()) player->TradeRestAll();
}

} // namespace game
