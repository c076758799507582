/*
 * Ties the slime's parts to the player's saved data and turns changes in that data into actions of
 * the parts. SetReferences supplies the parts, SetupAsync sets them up and subscribes to the data,
 * and from then on control arrives mainly through callbacks: talents, tank, money and stage phase
 * drive the view, movement, cleaner and catcher. Talent level-ups go the same way round, by
 * changing the data and letting the subscriptions answer. Update adds only the position write and
 * the vibration while cleaning. Missing parts are mostly skipped, while missing user data or a
 * missing talent raises an error.
 */
#include "game/player/PlayerController.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManager.h"
#include "game/data/MasterManagerAccess.h"
#include "game/base/ProgressTimer.h"
#include "game/player/CollectionItemPort.h"
#include "game/player/FloorCleaner.h"
#include "game/player/PlayerMovementController.h"
#include "game/player/PlayerSkinController.h"
#include "game/player/SlimeBody.h"
#include "game/player/SlimeShapes.h"
#include "game/player/SlimeViewController.h"
#include "game/player/Talent.h"
#include "game/save/StageEnums.h"
#include "game/save/UserData.h"
#include "game/services/AppServices.h"
#include "game/services/AssetLoader.h"
#include "game/services/ParticleController.h"
#include "game/services/VibrationManager.h"

#include <cmath>

namespace game {

namespace {

constexpr auto kNotSetUp = Hide("PlayerController: the user data (SetupAsync first)");
constexpr auto kNoTalent = Hide("PlayerController: the talent of that kind");
constexpr auto kStageClearEffect = Hide("Player/Effects/StageClear");
constexpr auto kNoCollectionTable = Hide("PlayerController: the collection master table");
constexpr auto kNoCollectionPort =
    Hide("PlayerController: no collection item maker is registered; the collection item is not delivered");
constexpr auto kNoCollectionItem = Hide("PlayerController: the delivered collection item");
constexpr auto kNoCatchableItem = Hide("PlayerController: the delivered item's catchable part");
constexpr auto kNoCatchedRoot = Hide("PlayerController: the view's caught-item root");
constexpr auto kNoCatcher = Hide("PlayerController: the item catcher");

// Searches the list in order, so with two talents of one kind the earlier one wins. The result is
// a reference because failure never comes back to the caller: an entry that is not a Talent, or no
// match, ends in Deref's error.
Talent& FirstTalent(UserData& userData, TalentKind kind) {
    for (ITalent* talent : userData.Talents()) {
        if (talent != nullptr && talent->Kind() == kind)
            return engine::Deref(dynamic_cast<Talent*>(talent), kNoTalent.Reveal());
    }
    // The null pointer is passed on purpose, to raise the same error as a failed cast above.
    return engine::Deref(static_cast<Talent*>(nullptr), kNoTalent.Reveal());
}

// Where the burst's rays stand above the effect's origin (the slime's feet).
constexpr float kBurstHeight = 1.4f;

// Rays around the slime in the clear colours, with a few sparks between them.
FlatShape BurstPicture() {
    constexpr int kRays = 12;
    const engine::Color gold(1.0f, 0.85f, 0.2f, 1.0f);
    const engine::Color sky(0.45f, 0.9f, 1.0f, 1.0f);
    FlatShape shape;
    for (int i = 0; i < kRays; ++i) {
        // Twelve rays stand 30 degrees apart: ray 0 points along +x, ray 3 along +y.
        const float angle = engine::Mathf::PI * 2.0f * static_cast<float>(i) / kRays;
        const engine::Vector2 out(std::cos(angle), std::sin(angle));
        // The ray's direction turned by a quarter, so the base of the triangle lies square to the
        // ray. With 0.18 to each side the base is 0.36 wide at radius 1.5, and the tip is at 2.6.
        const engine::Vector2 side(-out.y, out.x);
        // The alternation closes without a seam only for an even number of rays: ray 11 is sky and
        // meets gold ray 0.
        const engine::Color color = i % 2 == 0 ? gold : sky;
        shape.Triangle(out * 1.5f + side * 0.18f, out * 1.5f - side * 0.18f, out * 2.6f, color);
        // Half a step further, 15 degrees past the ray, so the spark sits in the gap: after ray 1
        // at 30 degrees it stands at 45.
        const float between = angle + engine::Mathf::PI / kRays;
        shape.Disc(std::cos(between) * 2.2f, std::sin(between) * 2.2f, 0.1f, 0.1f, color, 8);
    }
    return shape;
}

// Both vibration stamps come from this clock, so they can be compared with each other and with
// now.
float RealTime() {
    return static_cast<float>(engine::Time::RealtimeSinceStartup());
}

} // namespace

// Call this before SetupAsync. The parts get their Setup and their event handlers there, so a part
// handed over afterwards would have neither, though later calls would still reach it. Null is
// allowed for a part the slime does not have.
void PlayerController::SetReferences(const References& references) {
    _movementController = references.Movement;
    _floorCleaner = references.Cleaner;
    _slimeViewController = references.View;
    _itemCatcher = references.Catcher;
    _playerSkinController = references.Skin;
    _valuableItemCollector = references.ValuableCollector;
}

std::string PlayerController::StageClearEffectAddress() {
    return kStageClearEffect.Reveal();
}

void PlayerController::EnsureStageClearEffectRegistered() {
    const std::string address = StageClearEffectAddress();
    if (engine::AssetRegistry::IsRegistered(address)) return;
    // Made per instance: a registration keeps no engine object.
    engine::AssetRegistry::RegisterPrefab(address, [](engine::Transform* parent) {
        engine::GameObject* effect = engine::GameObject::Create("StageClearEffect", parent);
        auto* particles = effect->AddComponent<engine::ParticleSystem>();
        // Emission lasts 0.6 seconds and a particle lives at most 1.4, so the last one is gone
        // after about 2 seconds. The Destroy stop action then removes the object together with the
        // rays under it, which is why looping must stay off.
        particles->SetDuration(0.6f);
        particles->SetLoop(false);
        particles->SetStartLifetime(engine::MinMax(0.8f, 1.4f));
        particles->SetStartSpeed(engine::MinMax(3.0f, 6.0f));
        particles->SetStartSize(engine::MinMax(0.15f, 0.3f));
        particles->SetStartColor(engine::MinMaxColor(engine::Color(1.0f, 0.85f, 0.2f, 1.0f),
                                                     engine::Color(0.4f, 0.9f, 1.0f, 1.0f)));
        particles->SetGravityModifier(engine::MinMax(0.6f));
        particles->SetShapeRadius(0.5f);
        particles->SetRateOverTime(engine::MinMax(80.0f));
        particles->SetStopAction(engine::ParticleSystemStopAction::Destroy);
        particles->SetPlayOnAwake(true);
        effect->AddComponent<ParticleController>()->SetParticleSystem(particles);
        // The particles are not drawn: a ring of rays stands for the burst and goes with it.
        const std::shared_ptr<engine::Mesh> rays = BurstPicture().Build("StageClearBurst");
        // Two copies share the one mesh and are turned 180 degrees apart about the vertical axis,
        // so the flat picture has a front on both sides.
        for (const float yaw : {0.0f, 180.0f}) {
            engine::GameObject* side = engine::GameObject::Create("StageClearBurst", &effect->GetTransform());
            side->GetTransform().SetLocalPosition({0, kBurstHeight, 0});
            // The right-hand rotation applies first: the picture is brought to its facing, then
            // turned by the yaw.
            side->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0) *
                                                  FlatShape::FacePlaneRotation());
            side->AddComponent<engine::MeshFilter>()->SetSharedMesh(rays);
            side->AddComponent<engine::MeshRenderer>();
        }
        return effect;
    });
}

// Runs in one go up to the skin's set-up and may be suspended there. The talent, cleaning and
// phase bindings are made only after that wait, and _bound keeps Update idle until they exist.
engine::Task<> PlayerController::SetupAsync(UserData* userData, WorldMasterRow worldRow, float defaultCamDist,
                                            float zoomOutCamDist, engine::CancellationToken ct) {
    // Null data fails here, before a field or a part has been touched.
    UserData& data = engine::Deref(userData, kNotSetUp.Reveal());
    _userData = &data;
    _cleanVibrationStart = 0.0f;
    _lastVibrationTime = 0.0f;
    // The component keeps its own copy, because the body-size and dirt callbacks read the row long
    // after this call has ended.
    _stageRow = std::make_unique<WorldMasterRow>(worldRow);
    if (FloorCleaner* cleaner = _floorCleaner.Get()) cleaner->Setup(data, *_stageRow);
    if (PlayerMovementController* movement = _movementController.Get()) movement->Setup(&data, true, {});
    SlimeViewController* view = _slimeViewController.Get();
    if (view != nullptr) {
        view->Setup(&data, defaultCamDist, zoomOutCamDist, 0.0f);
        // Attached before the wait below, so an item swallowed while the skin is being set up
        // already counts. OnCachedDirtyItem needs _userData and _stageRow, and both are set by
        // now.
        view->OnCachedDirtyItemEvent.Add(*this,
                                         [this](engine::GameObject* item) { OnCachedDirtyItem(item); });
        view->OnTreasureBoxOpenedEvent.Add(
            *this, [this](engine::Component* box) { OnTreasureBoxOpenedEvent.Invoke(box); });
    }
    if (auto* collector = dynamic_cast<IValuableItemCollector*>(_valuableItemCollector.Get()))
        collector->Setup(data);
    // Has to come before the phase subscription at the end, since a stage clear leads to an
    // instantiation by this address.
    EnsureStageClearEffectRegistered();

    if (PlayerSkinController* skin = _playerSkinController.Get()) {
        // The skin's callbacks look the view up at each call and do not capture the pointer taken
        // above, as they may run much later.
        SlimeSkinController::MaterialChangedCallback onMaterial = [this](engine::Material* material) {
            if (SlimeViewController* v = _slimeViewController.Get()) v->OnMaterialChanged(material);
        };
        SlimeSkinController::BodyChangedCallback onBody = [this](engine::Transform* body,
                                                                 SlimeBodyDirector* director) {
            if (SlimeViewController* v = _slimeViewController.Get()) v->OnBodyMeshChanged(body, director);
        };
        engine::Task<> skinning = skin->SetupAsync(&data, std::move(onMaterial), std::move(onBody), ct);
        // What follows relies on the skin step being over. If it fails, the exception leaves from
        // here and the bindings below are not made.
        co_await skinning;
    }

    if (ItemCatcher* catcher = _itemCatcher.Get()) {
        // Added before the catcher's Setup, so that an update raised during Setup would find its
        // handler.
        catcher->OnUpdateCatchedItemEvent.Add(*this, [this](CatchableItem& item) {
            if (SlimeViewController* v = _slimeViewController.Get())
                v->UpdateCatchedDirtyItem(&item.ItemComponent().GetGameObject());
        });
        catcher->Setup(data);
    }
    PlayerAreaState& area = data.PlayerAreaState();
    area.CollectChanged().Subscribe(*this, [this](const bool& on) { OnSearchCollectEvent.Invoke(on); });
    area.TargetChanged().Subscribe(*this, [this](const SearchTargetEvent& target) {
        if (SlimeViewController* v = _slimeViewController.Get())
            v->UpdateSearchArrowTransform(target.Visible, target.Position);
    });
    BindTalents();
    BindCleaning();
    // Whether a level-up is affordable depends on the balance as well as on the talents, so a
    // money change needs a fresh look too. The value passed in is ignored; UpdatePowerupGuide
    // reads the whole balance itself.
    if (auto* money = data.MoneyData().Money())
        money->Subscribe(*this, [this](const float&) { UpdatePowerupGuide(); });
    data.FloorCleanProgress().CleanRate().Subscribe(*this, [this](const float& rate) {
        if (FloorCleaner* cleaner = _floorCleaner.Get()) cleaner->UpdateMapCleanRate(rate);
    });
    // Update writes the position only when it changes, so the starting one is written here.
    // Otherwise the model would keep its former position until the slime first moved.
    _lastPosition = GetTransform().Position();
    data.MovementModel().SetPosition(_lastPosition);
    _bound = true;
    // Subscribed last: a phase change calls into the view and the movement, which must be fully
    // set up and bound by then.
    if (auto* phase = data.StageProgressData().Phase())
        phase->Subscribe(*this, [this](const GamePhase& p) { OnStagePhaseChanged(p); });
}

// Needs _userData and _stageRow. Levels lead to the effect and the guide, values to the parts they
// scale. A missing talent of one of these four kinds raises an error and so ends the set-up.
void PlayerController::BindTalents() {
    UserData& data = *_userData;
    Talent& body = FirstTalent(data, TalentKind::BodySize);
    body.ObserveLevel().Subscribe(
        *this, [this](const int32_t& level) { OnTalentLevelChanged(TalentKind::BodySize, level); });
    // One value feeds three sizes. The cleaning and catching spheres are fixed multiples of it, so
    // they grow in step with the visible body.
    body.ObserveValue().Subscribe(*this, [this](const float& v) {
        if (SlimeViewController* view = _slimeViewController.Get())
            view->UpdateBodySize(v, _stageRow->SlimeColliderMaxRate);
        if (FloorCleaner* cleaner = _floorCleaner.Get())
            cleaner->SetSphereRadius(v * AnimatorParams::CleanerRadiusRate);
        if (ItemCatcher* catcher = _itemCatcher.Get())
            catcher->SetSphereRadius(v * AnimatorParams::CatcherRadiusRate);
    });
    Talent& walk = FirstTalent(data, TalentKind::WalkSpeed);
    walk.ObserveLevel().Subscribe(
        *this, [this](const int32_t& level) { OnTalentLevelChanged(TalentKind::WalkSpeed, level); });
    walk.ObserveValue().Subscribe(*this, [this](const float& v) {
        if (PlayerMovementController* movement = _movementController.Get()) movement->SetSpeedRate(v);
    });
    Talent& capacity = FirstTalent(data, TalentKind::CleanCapacity);
    capacity.ObserveLevel().Subscribe(
        *this, [this](const int32_t& level) { OnTalentLevelChanged(TalentKind::CleanCapacity, level); });
    // Acts on the saved tank and not on a part of the slime, so there is no part to check for.
    capacity.ObserveValue().Subscribe(*this,
                                      [this](const float& v) { _userData->DirtTankData().SetCapacity(v); });
    Talent& buddy = FirstTalent(data, TalentKind::Buddy);
    buddy.ObserveLevel().Subscribe(
        *this, [this](const int32_t& level) { OnTalentLevelChanged(TalentKind::Buddy, level); });
}

// The fill ratio is subscribed twice: once for the look and speed of the slime, once to let the
// caught items go.
void PlayerController::BindCleaning() {
    UserData& data = *_userData;
    data.DirtTankData().FillRatio().Subscribe(*this,
                                              [this](const float& ratio) { OnDirtTankRatioChanged(ratio); });
    data.FloorCleanProgress().PlayerCleaned().Subscribe(*this, [this](const float&) { OnCleaned(); });
    // The caught items go once the tank has been emptied.
    data.DirtTankData().FillRatio().Subscribe(*this, [this](const float& ratio) {
        // Partly emptying the tank keeps the items: a drop from 0.5 to 0.1 does nothing here,
        // reaching 0 releases them all.
        if (ratio > 0.0f) return;
        if (ItemCatcher* catcher = _itemCatcher.Get()) catcher->ReleaseAll();
    });
    if (FloorCleaner* cleaner = _floorCleaner.Get()) {
        cleaner->OnTradeEvent.Add(*this,
                                  [this](int index, float amount) { OnTradeEvent.Invoke(index, amount); });
        // The cleaner may offer no such observable, hence the null check. Its flag goes into the
        // shared area state, where other code can read it, and not straight to an event of this
        // class.
        if (const auto* expired = cleaner->OnUpdateExpiredCollectPeriod())
            expired->Subscribe(*this,
                               [this](const bool& on) { _userData->PlayerAreaState().SetEnableCollect(on); });
    }
}

// The guide is refreshed for any level, the rest is for real level-ups only. Level 1 therefore
// stays quiet, and level 2 is the first to show the effect; the vibration also needs the stage to
// be playing.
void PlayerController::OnTalentLevelChanged(TalentKind kind, int32_t level) {
    UpdatePowerupGuide();
    if (level < 2) return;
    if (SlimeViewController* view = _slimeViewController.Get())
        view->LevelUpEffect(kind, static_cast<float>(level));
    if (_userData->StageProgressData().IsPlaying()) ShortVibration();
}

// One affordable talent is enough, so the search stops at the first. With 50 money and costs of 80
// and 50 the guide goes on, as an equal cost counts; with 49 it goes off.
void PlayerController::UpdatePowerupGuide() {
    if (_userData == nullptr) return;
    const int32_t money = _userData->MoneyData().GetMoney();
    for (ITalent* entry : _userData->Talents()) {
        const auto* talent = dynamic_cast<const Talent*>(entry);
        // Talents at their maximum must be skipped: their cost is 0, which any balance covers, so
        // a single finished talent would keep the guide on for good.
        if (talent == nullptr || talent->GetLevel() >= talent->GetMaxLevel()) continue;
        if (talent->GetLevelUpCost() <= static_cast<float>(money)) {
            _userData->PlayerAreaState().SetEnableUpdate(true);
            return;
        }
    }
    _userData->PlayerAreaState().SetEnableUpdate(false);
}

// The clean area becomes the target only at a full tank. At 0.99 the target is switched off again,
// so this must run on each change and not just when the tank fills up.
void PlayerController::OnDirtTankRatioChanged(float ratio) {
    if (SlimeViewController* view = _slimeViewController.Get()) view->UpdateDirt(ratio);
    if (PlayerMovementController* movement = _movementController.Get()) movement->UpdateDirt(ratio);
    _userData->PlayerAreaState().SetCleanAreaTarget(ratio >= 1.0f);
}

// Restamping the start extends the hold, so steady cleaning keeps the vibration alive and it fades
// out by itself once the notices stop.
void PlayerController::OnCleaned() {
    if (SlimeViewController* view = _slimeViewController.Get()) view->CleanDirt();
    if (PlayerMovementController* movement = _movementController.Get()) movement->CleanDirt();
    _cleanVibrationStart = RealTime();
}

// _userData is used below without a check; _bound is set only after it, and so stands in for that
// check.
void PlayerController::Update() {
    if (!_bound) return;
    const engine::Vector3 position = GetTransform().Position();
    if (position != _lastPosition) {
        _lastPosition = position;
        _userData->MovementModel().SetPosition(position);
    }
    UpdateCleanVibration();
}

// Hold and gap work together. After one cleaning at 10.00 a pulse can come at once and another
// after 10.08, but the hold ends at 10.10, so a single cleaning gives two pulses at most.
void PlayerController::UpdateCleanVibration() {
    // Zero means that nothing has been cleaned since the set-up.
    if (_cleanVibrationStart <= 0.0f) return;
    const float now = RealTime();
    if (now <= _cleanVibrationStart + kCleanVibrationHold && now > _lastVibrationTime + kCleanVibrationGap) {
        _lastVibrationTime = now;
        ShortVibration();
    }
}

void PlayerController::OnCachedDirtyItem(engine::GameObject* item) {
    if (item == nullptr || _userData == nullptr) return;
    // Only a scrap is worth dirt; the other kinds finish with the view.
    if (const auto* scrap = item->GetComponent<ICaughtDirtItem>())
        _userData->DirtTankData().AddLoad(scrap->DirtCount() * _stageRow->DirtRate);
}

// The callback captures this, so the timer is given the component's destroy token. The handle is
// kept in a member, and a later stage clear replaces it.
void PlayerController::StartStageClearEffect() {
    // Frame time: popups that pause play at the stage clear must not hold the effect back.
    _stageClearTimer = ProgressTimer::Start(
        kStageClearEffectDelay, GetCancellationTokenOnDestroy(), [this] { ShowStageClearEffect(); }, false);
}

void PlayerController::ShowStageClearEffect() {
    engine::GameObject* effect = AssetLoader::Instantiate(StageClearEffectAddress());
    if (effect == nullptr) return;
    engine::Transform& t = effect->GetTransform();
    // Parented first, so that the position and scale below are relative to the slime. At scale 0.6
    // the rays, 1.4 above the origin, stand 0.84 above the slime's feet in its local units.
    t.SetParent(&GetTransform(), true);
    t.SetLocalPosition(engine::Vector3::Zero());
    t.SetLocalScale(engine::Vector3::One() * kStageClearEffectScale);
}

void PlayerController::DirectCollectionItemAsync(int32_t collectionId) {
    RunTask(DeliverCollectionItemAsync(collectionId));
}

// An unknown id or an absent port ends the delivery quietly, whereas an incomplete item, view or
// catcher raises an error, because by then an item has been asked for and cannot reach the player.
engine::Task<> PlayerController::DeliverCollectionItemAsync(int32_t collectionId) {
    engine::CancellationToken ct = GetCancellationTokenOnDestroy();
    const CollectionMaster& table =
        engine::Deref(MasterManagerAccess::Require().Collection(), kNoCollectionTable.Reveal());
    const CollectionMasterRow* found = table.GetRowById(collectionId, true);
    if (found == nullptr) co_return;
    ICollectionItemPort* port = ICollectionItemPort::Instance();
    if (port == nullptr) {
        engine::Debug::LogWarning(kNoCollectionPort.Reveal(), this);
        co_return;
    }
    // Copied into the coroutine, so that the row passed to the port stays valid across the wait
    // without leaning on the table's storage.
    const CollectionMasterRow row = *found;
    engine::Task<engine::GameObject*> making =
        port->InstantiateCollectionItemAsync(ICollectionItemPort::kNoMapUId, row, nullptr, ct);
    engine::GameObject* made = co_await making;
    engine::GameObject& object = engine::Deref(made, kNoCollectionItem.Reveal());
    // Caught straight away: it must not be caught a second time on its way out.
    if (auto* direct = object.GetComponent<IDirectReleaseItem>()) direct->DestroyCollider();
    CatchableItem& item = engine::Deref(object.GetComponent<CatchableItem>(), kNoCatchableItem.Reveal());
    // Fetched after the wait and not before it, since the slime's parts may have changed in the
    // meantime. A missing view and a view without a root end in the same error.
    SlimeViewController* view = _slimeViewController.Get();
    engine::Transform& root =
        engine::Deref(view != nullptr ? view->RootCatchedItem() : nullptr, kNoCatchedRoot.Reveal());
    engine::Transform& t = object.GetTransform();
    t.SetLocalScale(engine::Vector3::One() * kDirectItemScale);
    t.SetParent(&root, true);
    // Set after parenting, so zero means the root's own origin and not the world's.
    t.SetLocalPosition(engine::Vector3::Zero());
    // Comes last: the catcher takes over an item that already sits inside the slime and can no
    // longer be caught by contact.
    engine::Deref(_itemCatcher.Get(), kNoCatcher.Reveal()).DirectRelease(item);
}

// Either part may be missing without stopping the other. Both kinds of clean sweep get the same
// reaction, and phases not listed leave the slime as it is.
void PlayerController::OnStagePhaseChanged(GamePhase phase) {
    SlimeViewController* view = _slimeViewController.Get();
    PlayerMovementController* movement = _movementController.Get();
    switch (phase) {
    case GamePhase::Playing:
        if (view != nullptr) view->StageStart();
        if (movement != nullptr) movement->OnStageStart();
        break;
    case GamePhase::CleanSweep:
    case GamePhase::AdCleanSweep:
        if (view != nullptr) view->OnStageCleanSweep();
        if (movement != nullptr) movement->OnStageCleanSweep();
        break;
    case GamePhase::StageClear:
        // Only starts the timer, so the view and the movement react at once and the burst follows
        // later.
        StartStageClearEffect();
        if (view != nullptr) view->OnStageClear();
        if (movement != nullptr) movement->OnStageClear();
        break;
    default:
        break;
    }
}

// Nothing is applied here directly: size, speed and capacity follow through the subscriptions made
// in BindTalents. The level is read back after the raise, so at the maximum the unchanged level is
// returned.
int32_t PlayerController::TalentLevelUp(TalentKind kind) {
    Talent& talent = FirstTalent(engine::Deref(_userData, kNotSetUp.Reveal()), kind);
    talent.LevelUp();
    return talent.GetLevel();
}

float PlayerController::GetCostForTalentLevelUp(TalentKind kind) const {
    return FirstTalent(engine::Deref(_userData, kNotSetUp.Reveal()), kind).GetLevelUpCost();
}

// The cleaner does the trading and the view only reacts. Trades the cleaner reports come back
// through the handler added in BindCleaning and go out as OnTradeEvent.
void PlayerController::OnTradeArea(int32_t index) {
    if (FloorCleaner* cleaner = _floorCleaner.Get()) cleaner->OnTradeArea(index);
    if (SlimeViewController* view = _slimeViewController.Get()) view->OnTradeArea();
}

bool PlayerController::CanTradeAtArea() const {
    const FloorCleaner* cleaner = _floorCleaner.Get();
    return cleaner != nullptr && cleaner->CanTrade();
}

void PlayerController::TradeRestAll() {
    if (FloorCleaner* cleaner = _floorCleaner.Get()) cleaner->TradeAll();
}

void PlayerController::OnValuableItemGeted(CurrencyKind kind, float value) {
    GrantValuable(engine::Deref(_userData, kNotSetUp.Reveal()), kind, value);
}

bool PlayerController::IsMoving() const {
    const PlayerMovementController* movement = _movementController.Get();
    return movement != nullptr && movement->IsMoving();
}

engine::Transform* PlayerController::StatusUpTarget() const {
    const SlimeViewController* view = _slimeViewController.Get();
    return view != nullptr ? view->StatusUpTarget() : nullptr;
}

// Without a view the component's own position stands in, so callers get a usable point in either
// case.
engine::Vector3 PlayerController::CenterPosition() const {
    const SlimeViewController* view = _slimeViewController.Get();
    return view != nullptr ? view->CenterPosition() : GetTransform().Position();
}

void PlayerController::ShortVibration() {
    if (VibrationManager* vibration = AppServices::GetVibrationManager())
        vibration->ShortVibration(kVibrationMilliseconds);
}

} // namespace game
