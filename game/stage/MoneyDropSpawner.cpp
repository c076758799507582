/*
 * Throws money and gem pieces into the stage, for cleaning and for rewards. Cleaning fills a trade
 * cache that is paid out in pieces of a fixed value, or handed over directly as an amount once the
 * stage has been won; rewards come in through the burst and async calls. Every route ends in
 * Burst, which loads and caches the piece template, and in SpawnOne, which places and pushes one
 * piece. Setup must come first, as it supplies the rate, piece value, scale and cancellation
 * token. Coroutines share an alive flag with the spawner and check it after waiting, before they
 * touch its members.
 */
#include "game/stage/MoneyDropSpawner.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/services/AssetLoader.h"
#include "game/stage/OwnedMaterial.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace game {

namespace {
constexpr auto kGemAddress = Hide("Stage/Items/Gem");
constexpr auto kSmallMoneyAddress = Hide("Stage/Items/MoneySmall");
constexpr auto kLargeMoneyAddress = Hide("Stage/Items/MoneyLarge");
constexpr auto kTradeRateLog = Hide("MoneyDropSpawner: trade rate {0}");
constexpr auto kLoadFailed = Hide("MoneyDropSpawner: the piece template did not load: ");
constexpr auto kBadItemValue =
    Hide("MoneyDropSpawner: a piece value that is not positive; nothing is thrown");
constexpr float kMinDirection = 1e-5f;

MoneyDropSpawner*& InstanceSlot() {
    static MoneyDropSpawner* instance = nullptr;
    return instance;
}

int32_t CeilToInt(float value) {
    // Clamped while still a double, because converting a value outside the int32 range is
    // undefined. 2.1 becomes 3 and -0.5 becomes 0.
    const double up = std::ceil(static_cast<double>(value));
    return static_cast<int32_t>(std::clamp(up, -2147483648.0, 2147483647.0));
}

std::string FormatRate(float rate) {
    std::string text = kTradeRateLog.Reveal();
    const std::string slot = "{0}";
    if (auto at = text.find(slot); at != std::string::npos)
        text.replace(at, slot.size(), std::to_string(rate));
    return text;
}
} // namespace

std::string MoneyDropSpawner::GemAddress() {
    return kGemAddress.Reveal();
}
std::string MoneyDropSpawner::SmallMoneyAddress() {
    return kSmallMoneyAddress.Reveal();
}
std::string MoneyDropSpawner::LargeMoneyAddress() {
    return kLargeMoneyAddress.Reveal();
}

// The newest spawner takes over both registrations, the one for its own type and the one for the
// drop port.
MoneyDropSpawner::MoneyDropSpawner() {
    InstanceSlot() = this;
    IMoneyDropPort::SetInstance(this);
}

// The alive flag falls first: coroutines still waiting hold their own share of it, and when they
// wake they stop instead of using the destroyed spawner.
MoneyDropSpawner::~MoneyDropSpawner() {
    *_alive = false;
    _phaseSubscription.Dispose();
    // Cleared only if it still points here, so a newer spawner that has taken over stays
    // registered.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
    IMoneyDropPort::Clear(this);
}

MoneyDropSpawner* MoneyDropSpawner::Instance() {
    return InstanceSlot();
}

void MoneyDropSpawner::Setup(UserData& userData, engine::CancellationToken ct, float tradeRate,
                             float itemValue, float itemScale) {
    // Only a resumed stage takes the cache from the record; otherwise the member keeps the value
    // it had.
    if (StageInterruptionStore* store = StageInterruptionStore::Instance();
        store != nullptr && store->IsInterrupted())
        _tradeCache = store->GetPlayerData().TradeCache();
    // Once one of these phases is reached, AddCleanedAmount stops throwing pieces and reports
    // amounts through OnDirectAmount.
    _phaseSubscription = userData.StageProgressData().Phase()->Subscribe([this](const GamePhase& phase) {
        if (phase == GamePhase::CleanSweep || phase == GamePhase::AdCleanSweep ||
            phase == GamePhase::StageClear)
            _isSpawning = false;
    });
    _cancellation = ct;
    _itemScale = itemScale;
    _tradeRate = tradeRate;
    _itemValue = itemValue;
    float bonus = 0.0f;
    if (ITownSaveData* town = userData.GetSTownData())
        bonus = town->StatusValueRate(STownStatusKind::ShowerEfficiencyUp).value_or(0.0f);
    // The bonus is a fraction: a rate of 2 with a bonus of 0.25 becomes 2.5. _tradeRate was set
    // from the argument just above, so calling Setup again does not compound the bonus.
    _tradeRate = _tradeRate * (1.0f + bonus);
    engine::Debug::Log(FormatRate(_tradeRate));
}

void MoneyDropSpawner::AddCleanedAmount(CurrencyKind kind, float amount, engine::Vector3 position) {
    _tradeCache += _tradeRate * amount;
    if (_isSpawning) {
        // Guards the division below. The cache is kept, and goes on growing with each call.
        if (_itemValue <= 0.0f) {
            engine::Debug::LogError(kBadItemValue.Reveal());
        } else if (_tradeCache >= _itemValue) {
            // Rounding up pays part of the last piece in advance, and the cache goes negative by
            // that part. With a piece value of 5, a cache of 10.5 throws 3 pieces and leaves -4.5,
            // which later cleaning must make good before the next throw. After a throw the cache
            // therefore lies above minus one piece value and at most at zero.
            const int32_t n = CeilToInt(_tradeCache / _itemValue);
            StartBurst(kind, n, _itemValue, kTradeDelaySeconds, kTradeSpawnRange, kTradeSpawnPower, 1.0f,
                       position);
            _tradeCache = static_cast<float>(static_cast<double>(_tradeCache) -
                                             static_cast<double>(_itemValue) * static_cast<double>(n));
        }
    } else {
        // The whole cache is handed over, including what was left from the last throw, and starts
        // again from zero.
        OnDirectAmount.Invoke(_tradeCache);
        _tradeCache = 0.0f;
    }
    MirrorTradeCache();
}

// Keeps the record in step after each cleaned amount; this is the value Setup reads back on a
// resumed stage. Without a store it does nothing.
void MoneyDropSpawner::MirrorTradeCache() const {
    StageInterruptionStore* store = StageInterruptionStore::Instance();
    if (store == nullptr) return;
    try {
        store->GetPlayerData().SetTradeCache(_tradeCache);
    } catch (const engine::NullReferenceError&) {
        // The store has not loaded its records yet: nothing to mirror into.
    }
}

void MoneyDropSpawner::SpawnBurst(CurrencyKind kind, int32_t count, float spawnRate, float spawnDirectionY,
                                  engine::Vector3 position) {
    // spawnRate is the value of each single piece, not a speed. The pieces are thrown together,
    // with no delay.
    StartBurst(kind, count, spawnRate, 0.0f, kBurstSpawnRange, kRewardSpawnPower, spawnDirectionY, position);
}

engine::Task<> MoneyDropSpawner::SpawnAsync(CurrencyKind kind, int32_t value, int32_t count, float spawnRange,
                                            float spawnDirectionY, engine::Vector3 position,
                                            engine::CancellationToken ct) {
    return SpawnEvery(kind, value, count, spawnRange, spawnDirectionY, kItemInterval, position, ct, _alive);
}

engine::Task<> MoneyDropSpawner::SpawnAsync(CurrencyKind kind, int32_t value, int32_t count,
                                            float spawnDirectionY, engine::Vector3 position,
                                            engine::CancellationToken ct) {
    return SpawnEvery(kind, value, count, kTradeSpawnRange, spawnDirectionY, kItemInterval, position, ct,
                      _alive);
}

engine::Task<> MoneyDropSpawner::SpawnAsync(DropCurrency kind, int32_t value, int32_t count, float spawnRange,
                                            float spawnDirectionY, engine::Vector3 position,
                                            engine::CancellationToken ct) {
    // Whatever is not Gem is thrown as money.
    const CurrencyKind currency = kind == DropCurrency::Gem ? CurrencyKind::Gem : CurrencyKind::Money;
    return SpawnEvery(currency, value, count, spawnRange, spawnDirectionY, kItemInterval, position, ct,
                      _alive);
}

engine::Task<> MoneyDropSpawner::SpawnAfterDelayAsync(CurrencyKind kind, int32_t value, int32_t count,
                                                      float spawnRange, float spawnDirectionY,
                                                      float delayTime, engine::Vector3 position,
                                                      engine::CancellationToken ct) {
    // The delay is passed as the interval, so it comes before each piece and not just once: three
    // pieces with 0.5 s appear at about 0.5, 1.0 and 1.5 s.
    return SpawnEvery(kind, value, count, spawnRange, spawnDirectionY, delayTime, position, ct, _alive);
}

engine::Task<> MoneyDropSpawner::SpawnEvery(CurrencyKind kind, int32_t value, int32_t count, float spawnRange,
                                            float spawnDirectionY, float interval, engine::Vector3 position,
                                            engine::CancellationToken ct, std::shared_ptr<bool> alive) {
    // Checked before the first wait, so an empty reward finishes at once.
    if (value <= 0 || count <= 0) co_return;
    for (int32_t i = 0; i < count; ++i) {
        // The wait comes before the throw, so even the first piece is one interval late. The
        // caller's token ends this wait; the burst itself runs under the token given to Setup.
        engine::Task<> wait = engine::Delay(interval, GameClock::AsClock(), ct);
        co_await wait;
        if (!*alive) co_return;
        // Only starts the burst. The task can finish while the template of the last piece is still
        // loading.
        StartBurst(kind, 1, static_cast<float>(value), 0.0f, spawnRange, kRewardSpawnPower, spawnDirectionY,
                   position);
    }
}

void MoneyDropSpawner::StartBurst(CurrencyKind kind, int32_t count, float spawnRate, float spawnDelaySeconds,
                                  float spawnRange, float spawnPower, float spawnDirectionY,
                                  engine::Vector3 base) {
    // Callers do not wait for the burst, so they cannot tell from the return when, or whether,
    // pieces appeared.
    Burst(kind, count, spawnRate, spawnDelaySeconds, spawnRange, spawnPower, spawnDirectionY, base, _alive)
        .Forget();
}

std::string MoneyDropSpawner::TemplateAddress(CurrencyKind kind) const {
    if (kind == CurrencyKind::Gem) return GemAddress();
    // The size follows the value set in Setup, not that of the piece being thrown, so reward money
    // uses the same template. A value exactly at the limit still gives the small one.
    return _itemValue > kLargeMoneyValue ? LargeMoneyAddress() : SmallMoneyAddress();
}

engine::Task<> MoneyDropSpawner::Burst(CurrencyKind kind, int32_t count, float spawnRate,
                                       float spawnDelaySeconds, float spawnRange, float spawnPower,
                                       float spawnDirectionY, engine::Vector3 base,
                                       std::shared_ptr<bool> alive) {
    // A negative count stops here; a count of zero still loads and caches the template but throws
    // nothing.
    if (count < 0) co_return;
    const std::string address = TemplateAddress(kind);
    // Copied before the first wait, since members may not be read after one until alive has been
    // checked.
    const engine::CancellationToken ct = _cancellation;
    std::shared_ptr<const engine::Prefab> prefab;
    if (auto it = _templateCache.find(address); it != _templateCache.end()) {
        prefab = it->second;
    } else {
        bool failed = false;
        try {
            engine::Task<std::shared_ptr<const engine::Prefab>> load =
                AssetLoader::LoadAssetAsync<engine::Prefab>(address, ct, false);
            co_await load;
            prefab = load.GetResult();
        } catch (const engine::OperationCanceled&) {
            // Cancellation is not a load failure: it ends the coroutine without the error log
            // below.
            throw;
        } catch (const std::exception&) {
            failed = true;
        }
        // Nothing is cached on failure, so the next burst tries the load again.
        if (failed || prefab == nullptr) {
            engine::Debug::LogError(kLoadFailed.Reveal() + address);
            co_return;
        }
        if (!*alive) co_return;
        // If a second burst loaded the same address meanwhile, emplace keeps the entry already
        // there; this burst goes on with its own pointer.
        _templateCache.emplace(address, prefab);
    }
    // Counted from the moment the template is ready, so a slow first load adds to the delay.
    if (spawnDelaySeconds > 0.0f) {
        engine::Task<> wait = engine::Delay(spawnDelaySeconds, GameClock::AsClock(), ct);
        co_await wait;
        if (!*alive) co_return;
    }
    for (int32_t i = 0; i < count; ++i)
        SpawnOne(*prefab, spawnRate, spawnRange, spawnPower, spawnDirectionY, base);
}

void MoneyDropSpawner::SpawnOne(const engine::Prefab& prefab, float spawnRate, float spawnRange,
                                float spawnPower, float spawnDirectionY, engine::Vector3 base) {
    engine::GameObject* object = engine::Object::Instantiate(prefab);
    if (object == nullptr) return;
    auto* item = object->GetComponent<ValuableItem>();
    if (item == nullptr) return;
    // A piece carries a whole number: a value of 2.5 is rounded up to 3.
    item->Setup(CeilToInt(spawnRate));
    item->Release();
    // Only x and z of the random point are used, so pieces scatter sideways and all start 0.5
    // above the base. With a range of 2, a p.x of 0.5 shifts the piece by 1.
    const engine::Vector3 p = engine::Random::InsideUnitSphere();
    object->GetTransform().SetPosition({base.x + p.x * spawnRange, base.y + 0.5f, base.z + p.z * spawnRange});
    object->GetTransform().SetLocalScale({_itemScale, _itemScale, _itemScale});
    const engine::Vector3 q = engine::Random::InsideUnitSphere();
    // The upward part is fixed and only the sideways part is random. With spawnDirectionY at 1 and
    // q.x = 0.6, q.z = 0, the direction becomes about (0.51, 0.86, 0). Normalizing gives each
    // piece the same impulse strength, spawnPower; a vector too short to normalize gives no push.
    const engine::Vector3 raw{q.x, spawnDirectionY, q.z};
    const engine::Vector3 direction =
        raw.Magnitude() > kMinDirection ? raw.Normalized() : engine::Vector3::Zero();
    if (engine::Rigidbody* body = item->Body()) {
        // A scale of 0 or less would divide by zero: the drag is left as the template gives it.
        const float dragScale = std::min(_itemScale, 1.0f);
        // Smaller pieces get more drag: a scale of 0.5 turns a drag of 2 into 4. Scales of 1 and
        // above leave it unchanged.
        if (dragScale > 0.0f) body->SetDrag(body->Drag() / dragScale);
        body->AddForce(direction * spawnPower, engine::ForceMode::Impulse);
    }
    // Raised last, so listeners get a piece that already has its value, place and push.
    OnItemSpawned.Invoke(*item);
}

// Withdraws the spawner while the object lives on. The alive flag stays true, so bursts already
// under way still finish.
void MoneyDropSpawner::Dispose() {
    InstanceSlot() = nullptr;
    IMoneyDropPort::Clear(this);
    _phaseSubscription.Dispose();
}

// ---- the piece templates ----

namespace {
void RegisterPiece(const std::string& address, CurrencyKind kind, engine::Color color, engine::Vector3 size,
                   float drag) {
    // An address that is already registered keeps its template, which also makes repeated calls
    // harmless.
    if (engine::AssetRegistry::IsRegistered(address)) return;
    // Captured by value, because the builder runs later, when a piece is instantiated and these
    // arguments are gone.
    engine::AssetRegistry::RegisterPrefab(address, [kind, color, size, drag](engine::Transform* parent) {
        engine::GameObject* root =
            engine::GameObject::Create(kind == CurrencyKind::Gem ? "Gem" : "Money", parent);
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->SetDrag(drag);
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        root->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::CreateBox(size));
        root->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            root->AddComponent<OwnedMaterial>()->Hold(color));
        // The body and collider must exist by now; SpawnOne reaches the body through the item to
        // set drag and impulse.
        root->AddComponent<ValuableItem>()->SetParts(body, box, kind);
        ValuableItem::PutOnLayer(*root, ValuableItem::LayerName());
        return root;
    });
}
} // namespace

// Registers simple coloured boxes under the same addresses that TemplateAddress hands to the
// loader. Gems get four times the drag of money, 2 against 0.5, so they slow down sooner after the
// push.
void RegisterValuableItemTemplates() {
    RegisterPiece(MoneyDropSpawner::GemAddress(), CurrencyKind::Gem, {0.3f, 0.8f, 1.0f, 1.0f},
                  {0.25f, 0.25f, 0.25f}, 2.0f);
    RegisterPiece(MoneyDropSpawner::SmallMoneyAddress(), CurrencyKind::Money, {1.0f, 0.85f, 0.2f, 1.0f},
                  {0.3f, 0.08f, 0.3f}, 0.5f);
    RegisterPiece(MoneyDropSpawner::LargeMoneyAddress(), CurrencyKind::Money, {1.0f, 0.75f, 0.1f, 1.0f},
                  {0.45f, 0.12f, 0.45f}, 0.5f);
}

} // namespace game
