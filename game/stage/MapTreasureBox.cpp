/*
 * Rolls for and creates treasure boxes at authored places, and runs the opening of a caught box.
 * SetupAll starts every live generator; on a new stage it rolls for presence and kind, on a
 * resumed one it takes the kind stored under its id, and a box that has been made is entered in
 * the interrupted-stage record. A catch leads through FinishCatch to OpenTask, which flies the box
 * onto the view's target and then reports it opened. DestroyTreasureBox takes the id out of the
 * record again, so a later resume does not bring the box back.
 */
#include "game/stage/MapTreasureBox.h"

#include "engine/async/Waits.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Prefab.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "framework/toolkit/TransformHierarchy.h"
#include "framework/toolkit/TransformPlacement.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterEnums.h"
#include "game/base/ProgressTimer.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/services/AssetLoader.h"
#include "game/services/GameSound.h"
#include "game/stage/GeneratorChildren.h"

#include <array>
#include <cmath>

namespace game {

namespace {
constexpr auto kSilverAddress = Hide("Stage/Items/TreasureBoxSilver");
constexpr auto kGoldAddress = Hide("Stage/Items/TreasureBoxGold");
constexpr auto kAppearEffect = Hide("Stage/Effects/TreasureBoxAppear");
constexpr auto kOpenTrigger = Hide("Open");
constexpr auto kRankLog = Hide("MapTreasureBoxGenerator: rank ");
constexpr auto kNoStore = Hide("MapTreasureBoxGenerator: the interrupted-stage store");

void LogRank(TreasureBoxKind rank) {
    engine::Debug::Log(kRankLog.Reveal() + std::to_string(static_cast<int32_t>(rank)));
}
} // namespace

// ---- MapTreasureBox ----

std::string MapTreasureBox::AppearEffectAddress() {
    return kAppearEffect.Reveal();
}

int MapTreasureBox::OpenTrigger() {
    // Hashed once, on the first call, and shared by all boxes from then on.
    static const int id = engine::Animator::StringToHash(kOpenTrigger.Reveal());
    return id;
}

float MapTreasureBox::OpenScale(float parentWorldScale, float appearScale) {
    // A parent scale of 0.5 against an appear scale of 2 gives 1.25; equal or larger parents give
    // 1. For a parent scale of zero or more the result stays from 1 to below 2, and an appear
    // scale still at zero gives 1 without dividing.
    return parentWorldScale < appearScale ? parentWorldScale / appearScale + 1.0f : 1.0f;
}

void MapTreasureBox::Setup(uint32_t id, TreasureBoxKind rank) {
    _kind = rank;
    SetUId(id);
}

void MapTreasureBox::Reset() {
    DirtyItem::Reset();
    _animator = GetGameObject().GetComponentInChildren<engine::Animator>();
}

void MapTreasureBox::OnCatched() {
    DirtyItem::OnCatched();
    GameSound::Play(SoundId::SE_TreasureBoxGet, false, SoundChannel::SE);
}

void MapTreasureBox::FinishCatch(CatchFinisher& finisher) {
    // The callback is copied out of the finisher, so the lambda that runs after the opening does
    // not refer to the finisher itself.
    std::function<void(engine::Component&)> opened = finisher.TreasureBoxOpened();
    RunTask(OpenAsync(finisher.TreasureBoxTarget(), [opened](MapTreasureBox& box) {
        if (opened) opened(box);
    }));
}

void MapTreasureBox::Start() {
    RunTask(StartAsync());
}

engine::Task<> MapTreasureBox::StartAsync() {
    engine::Task<> appearing = AppearAsync(AppearEffectAddress());
    co_await appearing;
    // Measured only after the appearance has finished. Until then _appearScale is zero, and
    // OpenTask gets a factor of 1 from OpenScale.
    _appearScale = GetTransform().LossyScale();
}

engine::Task<> MapTreasureBox::OpenAsync(engine::Transform* parentTransform,
                                         std::function<void(MapTreasureBox&)> onOpened) {
    return OpenTask(engine::Ref<engine::Transform>(parentTransform), std::move(onOpened));
}

engine::Task<> MapTreasureBox::OpenTask(engine::Ref<engine::Transform> parent,
                                        std::function<void(MapTreasureBox&)> onOpened) {
    engine::Transform& self = GetTransform();
    self.SetParent(parent.Get(), true);
    // The box keeps its world size on reparenting, so s is its local size under the new parent.
    // With the local scale briefly at one, LossyScale reads the parent's own world scale; s is
    // then put back as the start of the tween. A box of world scale 1 under a parent of 0.5 has s
    // = 2 and f = 0.5 / 1 + 1 = 1.5, so it shrinks from 2 to 1.5 locally.
    const float s = self.LocalScale().x;
    self.SetLocalScale(engine::Vector3::One());
    const float f = OpenScale(self.LossyScale().x, _appearScale.x);
    self.SetLocalScale({s, s, s});

    engine::CancellationToken ct = GetCancellationTokenOnDestroy();
    engine::Transform* spinning = &self;
    // One full turn over the opening time; the end callback sets the identity rotation, so the box
    // finishes exactly upright in its parent's space.
    const std::shared_ptr<ProgressTimer> spin = ProgressTimer::Start(
        kOpenSeconds, ct,
        [spinning](float p) {
            spinning->SetLocalRotation(engine::Quaternion::AngleAxis(p * 360.0f, engine::Vector3::Up()));
        },
        [spinning] { spinning->SetLocalRotation(engine::Quaternion::Identity()); }, false);

    engine::Tween move = engine::Tweens::LocalMove(self, engine::Vector3::Zero(), kOpenSeconds);
    // The open animation starts when the move arrives, not after the whole wait. The links tie
    // both tweens to the box's game object.
    move.SetLink(GetGameObject()).OnComplete([this] { PlayOpening(); });
    engine::Tween scale = engine::Tweens::Scale(self, engine::Vector3{f, f, f}, kOpenSeconds);
    scale.SetLink(GetGameObject());
    std::vector<engine::Task<>> tweens;
    tweens.push_back(move.AwaitCompletion(ct));
    tweens.push_back(scale.AwaitCompletion(ct));
    engine::Task<> both = engine::WhenAll(std::move(tweens));
    co_await both;

    // The spin runs on its own timer and may end after the tweens, so it is awaited separately.
    // Then 0.5 s more pass before the callback, at least 0.9 s in all.
    engine::Task<> spun = engine::WaitUntil([spin] { return !spin->IsRunning(); }, ct);
    co_await spun;
    engine::Task<> settling = engine::Delay(kAfterOpenSeconds, ct);
    co_await settling;
    if (onOpened) onOpened(*this);
}

void MapTreasureBox::PlayOpening() {
    engine::Animator* animator = _animator.Get();
    // A box without an animator opens without trigger or sound; OpenTask still goes on to its
    // callback.
    if (animator == nullptr) return;
    animator->SetTrigger(OpenTrigger());
    GameSound::Play(SoundId::SE_TreasureBoxOpen, false, SoundChannel::SE);
}

void MapTreasureBox::DestroyTreasureBox() {
    if (!engine::Application::IsPlaying()) return;
    StageInterruptionStore* store = StageInterruptionStore::Instance();
    // With no active record nothing happens at all: the box is not destroyed either.
    if (store == nullptr || !store->IsInterrupted()) return;
    store->GetStageData().TreasureBoxDict().RemoveIfPresent(UId());
    engine::Object::Destroy(&GetGameObject());
}

// ---- MapTreasureBoxGenerator ----

std::string MapTreasureBoxGenerator::BoxAddress(TreasureBoxKind kind) {
    const std::array<std::string, 2> addresses{kSilverAddress.Reveal(), kGoldAddress.Reveal()};
    // The array order has to match the enum values, silver at 0 and gold at 1. A negative kind
    // becomes a huge index in the cast and is rejected by At.
    return engine::At(addresses, static_cast<std::size_t>(static_cast<int32_t>(kind)));
}

float MapTreasureBoxGenerator::RankStatusValue(UserData* userData) {
    if (userData == nullptr) return 0.0f;
    const ITownSaveData* town = userData->GetSTownData();
    if (town == nullptr) return 0.0f;
    const std::optional<float> rate = town->StatusValueRate(STownStatusKind::TreasureBoxRankUp);
    if (!rate) return 0.0f;
    // The town hands the value over divided by 100; rounding back to 1/10000 undoes that
    // division's float error, so a bonus of 70 is 70 again and not 69.99999.
    return static_cast<float>(std::round(static_cast<double>(*rate) * 100.0 * 10000.0) / 10000.0);
}

TreasureBoxKind MapTreasureBoxGenerator::RankFor(float statusValue, int32_t draw) {
    // Compared in thousandths, so fractions count: 12.5 becomes 12500, which beats a draw of 12
    // (12000) but not 13 (13000). A value of 0 still gives gold on a draw of 0. The 64-bit product
    // cannot overflow for a 32-bit draw.
    const int64_t value = engine::Mathf::TruncToInt(statusValue * 1000.0f);
    return value >= static_cast<int64_t>(draw) * 1000 ? TreasureBoxKind::Gold : TreasureBoxKind::Sliver;
}

void MapTreasureBoxGenerator::Awake() {
    DestroyChildren();
}

void MapTreasureBoxGenerator::DestroyChildren() {
    DestroyGeneratorChildren(GetTransform());
}

void MapTreasureBoxGenerator::SetupAsync(UserData* userData, TreasureBoxKind rank) {
    RunTask(SetupTask(userData, rank));
}

engine::Task<> MapTreasureBoxGenerator::SetupTask(UserData* userData, TreasureBoxKind rank) {
    DestroyChildren();
    if (_creationProhibited) co_return;
    LogRank(rank);
    if (rank == TreasureBoxKind::Invalid) {
        const int32_t r = engine::Random::RangeInclusive(0, 100);
        // Both ends of the draw are included: at 30 percent the draws 0 to 30 pass, 31 of 101
        // values. A stored kind skips this block, so a resumed box is not rolled again.
        if (r > _appearPercent) co_return;
        const float v = RankStatusValue(userData);
        const int32_t g = engine::Random::RangeInclusive(0, 100);
        rank = RankFor(v, g);
    }
    LogRank(rank);
    engine::Task<engine::GameObject*> creating = CreateBoxAsync(rank);
    co_await creating;
    // Recorded only after creation. On a resumed stage the id is already there, and AddIfAbsent
    // leaves the stored kind alone.
    engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal())
        .GetStageData()
        .TreasureBoxDict()
        .AddIfAbsent(UId(), static_cast<int32_t>(rank));
}

engine::Task<engine::GameObject*> MapTreasureBoxGenerator::CreateBoxAsync(TreasureBoxKind rank) {
    engine::Task<std::shared_ptr<const engine::Prefab>> loading =
        AssetLoader::LoadAssetAsync<engine::Prefab>(BoxAddress(rank), GetCancellationTokenOnDestroy(), false);
    const std::shared_ptr<const engine::Prefab> prefab = co_await loading;
    engine::GameObject* object = engine::Object::Instantiate(*prefab);
    framework::TransformExtensions::SetParent(object, this, false);
    framework::TransformExtensions::SetLocalPosition(&object->GetTransform(), 0.0f, 0.0f, 0.0f);
    // The box takes the generator's id, the key under which DestroyTreasureBox later removes the
    // entry.
    if (MapTreasureBox* box = object->GetComponent<MapTreasureBox>()) box->Setup(UId(), rank);
    co_return object;
}

void MapTreasureBoxGenerator::SetupAll(const std::vector<engine::Ref<MapTreasureBoxGenerator>>& generators,
                                       UserData* userData) {
    StageInterruptionStore& store = engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal());
    const bool resumed = store.IsInterrupted();
    for (const auto& ref : generators) {
        MapTreasureBoxGenerator* g = ref.Get();
        if (g == nullptr) continue;
        if (!resumed) {
            g->SetupAsync(userData, TreasureBoxKind::Invalid);
            continue;
        }
        int32_t stored = 0;
        if (store.GetStageData().TreasureBoxDict().TryGetValue(g->UId(), stored)) {
            g->SetupAsync(userData, static_cast<TreasureBoxKind>(stored));
        } else {
            // Prohibiting must come before the set-up: Invalid would otherwise start a new roll
            // and could bring back a box already taken. The set-up still runs to clear the
            // children.
            g->ProhibitCreation();
            g->SetupAsync(userData, TreasureBoxKind::Invalid);
        }
    }
}

} // namespace game
