/*
 * Joins the parts of one enemy around the shared enemy model. SetupAsync claims the model, sets up
 * movement and view, subscribes to level, state and body-size changes, and sets the first state
 * only after the skin is ready. From then on hits and size changes go into the model, and its
 * state stream comes back through OnStateChanged, which pays the reward. The stage calls are
 * passed on to movement and view, each of which may be absent.
 */
#include "game/stage/EnemyController.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/math/Random.h"
#include "engine/rx/ObservableEx.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterValueUtil.h"
#include "game/save/InterruptionStageData.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/services/AppServices.h"
#include "game/services/VibrationManager.h"
#include "game/stage/EnemyModel.h"
#include "game/stage/MoneyDropPort.h"

namespace game {

namespace {
constexpr auto kNoEnemyModel = Hide("EnemyController: the user data has no enemy model");
constexpr auto kSecondEnemy = Hide("EnemyController: the stage already has an enemy; this one stays idle");
constexpr auto kBadReward = Hide("EnemyController: the enemy reward \"{0}\" is not three integers");
constexpr auto kEmptyRange =
    Hide("EnemyController: the enemy reward \"{0}\" has its least count above its most");

void Vibrate() {
    if (VibrationManager* vibration = AppServices::GetVibrationManager())
        vibration->ShortVibration(EnemyController::kVibrationMilliseconds);
}
} // namespace

// Null until this object's claim has succeeded, so on a refused enemy the hit, weakness and
// position methods return early and cannot touch the model the first enemy owns.
EnemyModel* EnemyController::Model() const {
    return _userData != nullptr && _claimed ? EnemyModel::Of(*_userData) : nullptr;
}

// Without user data or a body-size talent the player counts as size 1, which leaves the weak
// factor itself as the threshold.
float EnemyController::PlayerBodySize() const {
    ITalent* talent = _userData != nullptr ? _userData->BodySizeTalent() : nullptr;
    return talent != nullptr ? talent->GetValue() : 1.0f;
}

engine::Task<> EnemyController::SetupAsync(UserData* user, WorldEnemyMasterRow worldEnemyData,
                                           engine::CancellationToken ct) {
    EnemyModel* model = user != nullptr ? EnemyModel::Of(*user) : nullptr;
    if (model == nullptr) {
        engine::Debug::LogError(kNoEnemyModel.Reveal(), this);
        co_return;
    }
    // The claim comes before anything is stored or subscribed, so a refused object leaves no
    // handlers behind on the shared model.
    if (!model->Claim(this)) {
        engine::Debug::LogError(kSecondEnemy.Reveal(), this);
        co_return;
    }
    _claimed = true;
    UserData& userData = *user;
    _userData = user;
    // Kept in a member because OnStateChanged reads the reward from it long after this coroutine
    // has ended. It must be filled before the state subscription below.
    _worldEnemyData = std::make_unique<WorldEnemyMasterRow>(std::move(worldEnemyData));
    if (_enemyMovement) _enemyMovement->Setup(userData, *_worldEnemyData, _floorAreaIndex);
    // The view sizes itself on a level change before the weakness test below reads its size.
    if (_enemyView) _enemyView->Setup(userData, *_worldEnemyData);
    model->LevelChanged().Subscribe(*this, [this](const int32_t& level) { OnLevelChanged(level); });
    model->ObserveState().Subscribe(*this, [this](const EnemyState& state) { OnStateChanged(state); });
    if (ITalent* talent = userData.BodySizeTalent()) {
        talent->Value().Subscribe(*this, [this](const float&) { UpdateWeakState(PlayerBodySize()); });
    }
    if (_skinController) {
        engine::Task<> skin =
            _skinController->SetupAsync(user, _worldEnemyData->EnemyBodySkinId, kToppingId, ct);
        // Level and size changes are already subscribed during this wait. On a newly built model
        // they have no effect yet, since its state is still Dead and UpdateWeakState returns on
        // that.
        co_await skin;
    }
    engine::ObservableEx::ObserveEveryValueChanged<engine::Vector3>(*this, [this] {
        return GetTransform().Position();
    }).Subscribe(*this, [this](const engine::Vector3& position) { OnPositionChanged(position); });
    // Must come before UpdateWeakState: a new model starts Dead, and the weakness test leaves a
    // dead enemy alone, so without this line the enemy would never come to life.
    model->SetState(EnemyState::Normal);
    UpdateWeakState(PlayerBodySize());
    _setUp = true;
}

void EnemyController::OnStageStart() {
    if (_enemyMovement) _enemyMovement->OnStageStart();
    if (_enemyView) _enemyView->OnStageStart();
    EnemyModel* model = Model();
    StageInterruptionStore* store = StageInterruptionStore::Instance();
    if (model == nullptr || store == nullptr) return;
    // Writes the starting level and position at once, so the record holds both even if the enemy
    // has not yet moved or lost a level.
    store->GetStageData().SetEnemyLevel(model->GetLevel());
    store->GetStageData().SetEnemyPosition(GetTransform().Position());
}

void EnemyController::OnCleanSweep() {
    if (_enemyMovement) _enemyMovement->SetState(EnemyMoveState::Stop);
    if (_enemyView) _enemyView->OnCleanSweep();
}

void EnemyController::OnStageClear() {
    if (_enemyMovement) _enemyMovement->SetState(EnemyMoveState::Stop);
    if (_enemyView) _enemyView->OnStageClear();
}

float EnemyController::GetBoundPower() const {
    EnemyModel* model = Model();
    return model != nullptr ? model->GetBoundPower() : EnemyModel::DefaultParams().BoundPower;
}

void EnemyController::OnPlayerHited(engine::Vector3 hitPoint) {
    EnemyModel* model = Model();
    if (model == nullptr) return;
    // A weak enemy is beaten by one touch whatever HP it has left. Setting Dead also triggers
    // OnStateChanged, where the reward is paid.
    if (model->IsWeak()) {
        Vibrate();
        model->SetState(EnemyState::Dead);
        return;
    }
    // A player whose dirt tank is full does no damage, but the view still gets the hit below.
    if (_userData->DirtTankData().HasRoom()) {
        if (const EnemySettingsMasterRow* settings = EnemySettings::GetSettings())
            model->AddHp(-settings->PlayerHitDamage);
    }
    if (_enemyView) _enemyView->OnPlayerHited(hitPoint);
}

void EnemyController::OnBuddyHited() {
    EnemyModel* model = Model();
    if (model == nullptr) return;
    // Buddies only take HP, even from a weak enemy. AddHp can cost a level but does not set Dead,
    // so the kill is left to the player.
    if (const EnemySettingsMasterRow* settings = EnemySettings::GetSettings())
        model->AddHp(-settings->BuddyHitDamage);
}

void EnemyController::UpdateWeakState(float playerBodySize) {
    EnemyModel* model = Model();
    // Dead is final here; otherwise a later change of the player's size would turn a beaten enemy
    // back to Weak or Normal.
    if (model == nullptr || model->IsDead()) return;
    const EnemySettingsMasterRow* settings = EnemySettings::GetSettings();
    const float weakFactor = settings != nullptr ? settings->WeakBodySize : 0.0f;
    const float bodySize = _enemyView ? _enemyView->BodySize() : 0.0f;
    // With a weak factor of 0.5 and a player of size 2, the threshold is 1: a body of 1 is weak,
    // one of 1.1 is normal. Without a settings row the factor is 0, so no body of positive size is
    // ever weak.
    model->SetState(bodySize <= weakFactor * playerBodySize ? EnemyState::Weak : EnemyState::Normal);
}

void EnemyController::OnLevelChanged(int32_t) {
    UpdateWeakState(PlayerBodySize());
}

void EnemyController::OnStateChanged(EnemyState state) {
    // Only a death during play pays, so a Dead state arriving at any other time drops nothing.
    if (state != EnemyState::Dead || _userData == nullptr || !_userData->StageProgressData().IsPlaying())
        return;
    const std::string& reward = _worldEnemyData->EnemyRewardMoney;
    int32_t value = 0;
    int32_t least = 0;
    int32_t most = 0;
    try {
        MasterValueUtil::ParseIntTriple(reward, value, least, most);
    } catch (const engine::FormatError&) {
        engine::Debug::LogError(engine::Format(kBadReward.Reveal(), reward), this);
        return;
    } catch (const engine::OverflowError&) {
        engine::Debug::LogError(engine::Format(kBadReward.Reveal(), reward), this);
        return;
    }
    // Checked before the draw, which needs an ordered range. A reward of value 5, least 2 and most
    // 4 draws a count from 2 to 4 and passes the 5 on unchanged.
    if (least > most) {
        engine::Debug::LogError(engine::Format(kEmptyRange.Reveal(), reward), this);
        return;
    }
    const int32_t count = engine::Random::RangeInclusive(least, most);
    IMoneyDropPort* drops = IMoneyDropPort::Instance();
    if (drops == nullptr) return;
    RunTask(drops->SpawnAsync(DropCurrency::Money, value, count, kRewardSpawnRange, kRewardSpawnDirectionY,
                              GetTransform().Position(), GetCancellationTokenOnDestroy()));
}

void EnemyController::OnPositionChanged(engine::Vector3) {
    EnemyModel* model = Model();
    if (model == nullptr || !_enemyView) return;
    // The watched transform only says when to publish; both positions are taken from the view.
    model->SetPosition(_enemyView->GetTransform().Position(), _enemyView->HeadPosition());
}

} // namespace game
