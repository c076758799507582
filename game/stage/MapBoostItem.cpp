/*
 * Makes a spinning boost pick-up at places authored in the stage and brings it back after each
 * boost. SetupAll chooses which generators may work; each of them, if the world row allows it,
 * loads the item, puts it under itself and then writes its own id into the interrupted-stage
 * record, from which a resumed stage chooses the same places. The item notes its home when it
 * starts, hides when caught and returns home on a boost's End or Cancel event.
 */
#include "game/stage/MapBoostItem.h"

#include "engine/core/Application.h"
#include "engine/core/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "framework/toolkit/TransformHierarchy.h"
#include "framework/toolkit/TransformPlacement.h"
#include "game/base/HiddenText.h"
#include "game/base/ProgressTimer.h"
#include "game/data/RemoteDefaults.h"
#include "game/base/GameClock.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/services/AppServices.h"
#include "game/services/AssetLoader.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameSound.h"
#include "game/stage/GeneratorChildren.h"

namespace game {

namespace {
constexpr auto kItemAddress = Hide("Stage/Items/BoostItem");
constexpr auto kAppearEffect = Hide("Stage/Effects/BoostItemAppear");
constexpr auto kNoStore = Hide("MapBoostItemGenerator: the interrupted-stage store");

int32_t RemoteBoostItemPattern() {
    const GameRemoteConfig* config = AppServices::RemoteConfig();
    return config != nullptr ? config->BoostItemPattern()
                             : static_cast<int32_t>(RemoteDefaults::BoostItemPattern);
}
} // namespace

// ---- MapBoostItem ----

std::string MapBoostItem::AppearEffectAddress() {
    return kAppearEffect.Reveal();
}

// Without user data nothing is subscribed, so no boost event will bring the item back after a
// catch.
void MapBoostItem::Setup(UserData* userData, uint32_t id) {
    if (userData != nullptr) {
        userData->BoostData().BoostEvents().Subscribe(*this,
                                                      [this](const BoostEvent& e) { OnBoostEvent(e); });
    }
    SetUId(id);
}

void MapBoostItem::Start() {
    RunTask(StartAsync());
}

engine::Task<> MapBoostItem::StartAsync() {
    engine::Transform& self = GetTransform();
    _ownTransform = &self;
    // Home is read before AppearAsync starts, so nothing done to the transform there ends up in
    // it. The generator's parent and local position must already be set when Start runs.
    _homeParent = self.Parent();
    _homeLocalPosition = self.LocalPosition();
    _homeLocalScale = self.LocalScale();
    _recorded = true;
    engine::Task<> appearing = AppearAsync(AppearEffectAddress());
    co_await appearing;
}

void MapBoostItem::Update() {
    engine::Transform* self = _ownTransform.Get();
    // Empty until StartAsync has run, so there is no spin before that. Afterwards a frame of 0.02
    // s turns the item by 0.9 degrees, a full turn in 8 s.
    if (self == nullptr) return;
    engine::Vector3 euler = self->EulerAngles();
    euler.y += kSpinSpeed * GameClock::GetDeltaTime();
    self->SetRotation(engine::Quaternion::Euler(euler));
}

void MapBoostItem::OnCatched() {
    DirtyItem::OnCatched();
    GameSound::Play(SoundId::SE_TreasureBoxGet, false, SoundChannel::SE);
}

void MapBoostItem::FinishCatch(CatchFinisher& finisher) {
    // Hiding comes first: should publishing bring an End or Cancel straight back, it would
    // otherwise undo RePop's activation.
    HideFromWorld();
    finisher.PublishBoostCount();
}

void MapBoostItem::OnBoostEvent(BoostEvent e) {
    if (e.Kind == BoostEventKind::End || e.Kind == BoostEventKind::Cancel) RePop();
}

void MapBoostItem::RePop() {
    GetGameObject().SetActive(true);
    // Until StartAsync has run the home fields hold only defaults, and applying them would pull
    // the item off its place.
    if (_recorded) {
        engine::Transform& self = GetTransform();
        self.SetParent(_homeParent.Get(), true);
        self.SetLocalPosition(_homeLocalPosition);
        self.SetLocalScale(_homeLocalScale);
    }
    // The item is shown at once, but its collider returns only when the timer ends. The destroy
    // token ties the timer to the item, because the callback uses this.
    ProgressTimer::Start(
        kRePopSeconds, GetCancellationTokenOnDestroy(),
        [this] {
            CancelCatched();
            SetColliderActive(true);
        },
        false);
}

// ---- MapBoostItemGenerator ----

std::string MapBoostItemGenerator::ItemAddress() {
    return kItemAddress.Reveal();
}

void MapBoostItemGenerator::Awake() {
    DestroyChildren();
}

void MapBoostItemGenerator::DestroyChildren() {
    DestroyGeneratorChildren(GetTransform());
}

bool MapBoostItemGenerator::CanCreate(const WorldMasterRow* worldData) const {
    if (_creationProhibited) return false;
    if (worldData == nullptr) return true;
    // Patterns 1 and 2 each ask their own column; a different number, such as 0 or 3, lets the
    // item appear.
    switch (RemoteBoostItemPattern()) {
    case 2:
        return worldData->BoostItemPattern2;
    case 1:
        return worldData->BoostItemPattern1;
    default:
        return true;
    }
}

void MapBoostItemGenerator::SetupAsync(UserData* userData, const WorldMasterRow* worldData) {
    std::optional<WorldMasterRow> row;
    // The row is copied because the task can outlast the caller's pointer while the template
    // loads. userData stays a plain pointer used after the load, so it must live that long.
    if (worldData != nullptr) row = *worldData;
    RunTask(SetupTask(userData, std::move(row)));
}

engine::Task<> MapBoostItemGenerator::SetupTask(UserData* userData, std::optional<WorldMasterRow> worldData) {
    DestroyChildren();
    if (!CanCreate(worldData ? &*worldData : nullptr)) co_return;
    engine::Task<engine::GameObject*> creating = CreateItemAsync(userData);
    co_await creating;
    // Reached only once the item exists, so a refused or failed creation adds no id to the record.
    engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal())
        .GetStageData()
        .BoostItemHashSet()
        .Add(UId());
}

engine::Task<engine::GameObject*> MapBoostItemGenerator::CreateItemAsync(UserData* userData) {
    engine::Task<std::shared_ptr<const engine::Prefab>> loading =
        AssetLoader::LoadAssetAsync<engine::Prefab>(ItemAddress(), GetCancellationTokenOnDestroy(), false);
    const std::shared_ptr<const engine::Prefab> prefab = co_await loading;
    engine::GameObject* object = engine::Object::Instantiate(*prefab);
    framework::TransformExtensions::SetParent(object, this, false);
    framework::TransformExtensions::SetLocalPosition(&object->GetTransform(), 0.0f, 0.0f, 0.0f);
    if (MapBoostItem* item = object->GetComponent<MapBoostItem>()) item->Setup(userData, UId());
    co_return object;
}

void MapBoostItemGenerator::SetupAll(const std::vector<engine::Ref<MapBoostItemGenerator>>& generators,
                                     UserData* userData, const WorldMasterRow* worldData) {
    if (generators.empty()) return;
    StageInterruptionStore& store = engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal());
    if (!store.IsInterrupted()) {
        const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(generators.size()));
        if (MapBoostItemGenerator* chosen = generators[static_cast<std::size_t>(pick)].Get())
            chosen->SetupAsync(userData, worldData);
        return;
    }
    // All prohibitions are settled before the first set-up starts, because a set-up adds to this
    // same set. A prohibited generator is still set up: it clears its children and stops at
    // CanCreate.
    const auto& made = store.GetStageData().BoostItemHashSet();
    for (const auto& ref : generators) {
        if (MapBoostItemGenerator* g = ref.Get(); g != nullptr && !made.Contains(g->UId()))
            g->ProhibitCreation();
    }
    for (const auto& ref : generators) {
        if (MapBoostItemGenerator* g = ref.Get()) g->SetupAsync(userData, worldData);
    }
}

} // namespace game
