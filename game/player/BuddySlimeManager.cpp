/*
 * Keeps the number of buddies at the limit given by the buddy talent's level. Setup subscribes to
 * the phase, the talent and the shower unlock; Update starts at most one spawn per interval while
 * the stage is played, and CreateBuddyAsync loads, registers, sets up and shows the buddy. Loading
 * spans frames, so loads under way count towards the limit, and the limit is checked again when
 * one ends. The buddies' trades are passed on through this object's own OnTradeEvent.
 */
#include "game/player/BuddySlimeManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/player/BuddySlimeController.h"
#include "game/player/BuddySlimeTemplate.h"
#include "game/player/BuddyStage.h"
#include "game/player/PlayerController.h"
#include "game/player/Talent.h"
#include "game/save/StageProgressData.h"
#include "game/save/UserData.h"
#include "game/services/AssetLoader.h"
#include "game/services/ParticleController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr auto kBuddyName = Hide("BuddySlime{0}");
constexpr auto kNoController = Hide("BuddySlimeManager: the buddy object has no buddy controller");
constexpr int32_t kFullCircleDegrees = 360;
// Counts beyond this are meaningless and would not fit an int.
constexpr float kCountLimit = 1.0e9f;

// Drops the fraction: 2.9 gives 2. Casting a NaN, an infinity or a value too large for an int is
// undefined in C++, so the first two become 0 and the rest is clamped before the cast.
int32_t TruncatedCount(float rate) {
    if (!std::isfinite(rate)) return 0;
    return static_cast<int32_t>(std::clamp(rate, -kCountLimit, kCountLimit));
}

Talent* FindTalent(UserData& userData, TalentKind kind) {
    for (ITalent* talent : userData.Talents()) {
        // The search ends at the first talent of the kind, so the result is null if that one is
        // not a Talent.
        if (talent != nullptr && talent->Kind() == kind) return dynamic_cast<Talent*>(talent);
    }
    return nullptr;
}
} // namespace

BuddySlimeManager::~BuddySlimeManager() = default;

void BuddySlimeManager::SetAppearParticle(ParticleController* particle) {
    _appearParticle = particle;
}

ParticleController* BuddySlimeManager::AppearParticle() const {
    return _appearParticle.Get();
}

void BuddySlimeManager::Awake() {
    if (_buddyAddress.empty()) _buddyAddress = BuddySlimeTemplate::Address();
}

void BuddySlimeManager::Setup(UserData* userData, WorldMasterRow worldRow, IBuddyStage& stage,
                              PlayerController& player) {
    BuddySlimeTemplate::EnsureRegistered();
    _userData = userData;
    _worldRow = std::make_unique<WorldMasterRow>(std::move(worldRow));
    // Each buddy is handed this stage as a plain pointer and keeps it, so the stage must outlive
    // the buddies.
    _stage = &stage;
    _player = &player;
    // Without user data nothing is subscribed and IsPlaying stays false, so Update never spawns.
    if (userData == nullptr) return;
    StageProgressData& progress = userData->StageProgressData();
    if (auto* phase = progress.Phase())
        phase->Subscribe(*this, [this](const GamePhase& p) { OnPhaseChanged(p); });
    if (Talent* buddy = FindTalent(*userData, TalentKind::Buddy)) {
        // The base rate is the rate of the level's row, so it changes only with the level.
        buddy->ObserveLevel().Subscribe(*this, [this, buddy](const int32_t& level) {
            // Levels below 1 read the row of level 1.
            SetBuddyMaxCount(TruncatedCount(buddy->GetRateAt(std::max(level, 1))));
        });
    }
    if (auto* unlocked = progress.ShowerUnlockedSignal())
        unlocked->Subscribe(*this, [this](const engine::Unit&) { OnShowerUnlocked(); });
}

void BuddySlimeManager::OnPhaseChanged(GamePhase phase) {
    if (phase != GamePhase::CleanSweep && phase != GamePhase::AdCleanSweep) return;
    for (BuddySlimeController* buddy : Buddies())
        buddy->OnCleanSweep();
}

void BuddySlimeManager::OnShowerUnlocked() {
    if (_stage == nullptr) return;
    // Buddies hold their own copy of the positions, so the new list has to be handed to each.
    // Those created later ask the stage themselves.
    for (BuddySlimeController* buddy : Buddies())
        buddy->SetTradeAreaPositions(_stage->UnlockTradeAreaPositions());
}

bool BuddySlimeManager::IsPlaying() const {
    // Phase() is tested first because it may be null, and IsPlaying is asked only once there is a
    // phase.
    return _userData != nullptr && _userData->StageProgressData().Phase() != nullptr &&
           _userData->StageProgressData().IsPlaying();
}

void BuddySlimeManager::PruneDestroyed() {
    std::erase_if(_buddies, [](const engine::Ref<BuddySlimeController>& b) { return b.Get() == nullptr; });
}

// Returns a separate list, so a loop over it survives changes to _buddies made by the calls
// inside. Buddies already marked for destruction are left out, though their entries may still be
// in _buddies.
std::vector<BuddySlimeController*> BuddySlimeManager::Buddies() const {
    std::vector<BuddySlimeController*> live;
    live.reserve(_buddies.size());
    for (const engine::Ref<BuddySlimeController>& ref : _buddies) {
        BuddySlimeController* buddy = ref.Get();
        if (buddy != nullptr && !buddy->GetGameObject().IsDestroyPending()) live.push_back(buddy);
    }
    return live;
}

void BuddySlimeManager::Update() {
    if (!IsPlaying()) return;
    PruneDestroyed();
    // With a limit of 2, one buddy present and one loading make 2, so no further load starts.
    const int64_t counted = static_cast<int64_t>(_buddies.size()) + _loadingCount;
    if (counted >= _maxCount) return;
    // The timer runs only while there is room for a buddy. At the limit it stands still, and the
    // rest of the interval is waited out once a place is free.
    _spawnTimer -= GameClock::GetDeltaTime();
    if (_spawnTimer > 0.0f) return;
    _spawnTimer = kSpawnInterval;
    RunTask(SpawnBuddyAsync(GetCancellationTokenOnDestroy()));
}

engine::Task<> BuddySlimeManager::SpawnBuddyAsync(engine::CancellationToken ct) {
    const PlayerController* player = _player.Get();
    const engine::Vector3 p = player != nullptr ? player->CenterPosition() : GetTransform().Position();
    const auto degrees = static_cast<float>(engine::Random::Range(0, kFullCircleDegrees));
    // Forward turned by a random whole number of degrees about the up axis, so the buddy leaves in
    // a level direction.
    const engine::Vector3 d = engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()) *
                              engine::Vector3::Forward() * kAppearDirectionLength;
    engine::Task<BuddySlimeController*> creating = CreateBuddyAsync(p, d, ct);
    co_await creating;
}

engine::Task<BuddySlimeController*> BuddySlimeManager::CreateBuddyAsync(engine::Vector3 position,
                                                                        engine::Vector3 direction,
                                                                        engine::CancellationToken ct) {
    // Raised before the first await so that Update sees the load. Every way out of the load must
    // lower it again, the throwing one included, or a failed or cancelled load would hold a place
    // for good.
    ++_loadingCount;
    engine::GameObject* object = nullptr;
    try {
        engine::Task<engine::GameObject*> loading =
            AssetLoader::InstantiateAsync(_buddyAddress, ct, &GetTransform());
        object = co_await loading;
    } catch (...) {
        --_loadingCount;
        throw;
    }
    --_loadingCount;
    BuddySlimeController* buddy = object != nullptr ? object->GetComponent<BuddySlimeController>() : nullptr;
    if (buddy == nullptr) {
        engine::Debug::LogError(kNoController.Reveal(), this);
        co_return nullptr;
    }
    PruneDestroyed();
    // If the limit fell from 3 to 1 during the load and one buddy is present, 1 >= 1 drops the new
    // one.
    if (static_cast<int64_t>(_buddies.size()) >= _maxCount) {
        // The count dropped while it loaded.
        engine::Object::Destroy(object);
        co_return nullptr;
    }
    // The number is the list's length before the insertion, so the first buddy gets 0.
    object->SetName(engine::Format(kBuddyName.Reveal(), static_cast<int32_t>(_buddies.size())));
    // Listed before the setup is awaited, so the buddy already counts towards the limit and
    // receives new trade positions meanwhile.
    _buddies.emplace_back(buddy);
    buddy->SetStage(_stage);
    std::vector<engine::Vector3> tradeAreas;
    if (_stage != nullptr) tradeAreas = _stage->UnlockTradeAreaPositions();
    engine::Task<> setup =
        buddy->SetupAsync(_userData, *_worldRow, position, direction, std::move(tradeAreas), ct);
    co_await setup;
    buddy->OnTradeEvent.Add(*this,
                            [this](int32_t areaId, float amount) { OnTradeEvent.Invoke(areaId, amount); });
    // Play may have ended during the awaits. The buddy is then kept and returned, but does not
    // come out.
    if (IsPlaying()) {
        buddy->Appear();
        if (ParticleController* puff = _appearParticle.Get()) {
            engine::Transform& t = puff->GetTransform();
            t.SetPosition(position);
            // The body's scale is added to the base scale, so a bigger buddy gets a bigger puff.
            t.SetLocalScale(kAppearParticleScale + buddy->BodyScale());
            puff->Play(true, 0.0f, true);
        }
    }
    co_return buddy;
}

void BuddySlimeManager::SetBuddyMaxCount(int32_t count) {
    // Only a lower limit acts at once; a higher one is just stored and Update fills the places
    // over time.
    if (count < _maxCount) {
        PruneDestroyed();
        // Entries are in order of creation, so the newest go: from 3 to 1, indexes 1 and 2 are
        // destroyed. Pruning first keeps dead entries from taking the kept places, and a negative
        // limit keeps none.
        const std::size_t keep = static_cast<std::size_t>(std::max(count, 0));
        for (std::size_t i = keep; i < _buddies.size(); ++i) {
            if (BuddySlimeController* buddy = _buddies[i].Get())
                engine::Object::Destroy(&buddy->GetGameObject());
        }
        if (_buddies.size() > keep) _buddies.resize(keep);
    }
    _maxCount = count;
}

// Each buddy's remaining load comes back through the handler added in CreateBuddyAsync, and so
// reaches this object's OnTradeEvent.
void BuddySlimeManager::TradeRestAll() {
    for (BuddySlimeController* buddy : Buddies())
        buddy->TradeRest();
}

} // namespace game
