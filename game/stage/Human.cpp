/*
 * Runs a stage human who cries or cheers as the cleaning goes on. An owner starts crying, listens
 * to its dirty objects and turns happy with a reward once none is dirty; a gallery human owns no
 * objects and cheers at a clean sweep. Setup picks the role's wiring first and then applies the
 * interruption data, which can replace the crying at once. The stage data's set of human ids links
 * the two ends: Setup fills or reads it, and finishing the cleaning takes the id out.
 */
#include "game/stage/Human.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/common/ComponentExtensions.h"
#include "game/save/StageInterruptionStore.h"
#include "game/save/UserData.h"
#include "game/services/AssetLoader.h"

namespace game {

namespace {
constexpr auto kHappyTrigger = Hide("Happy");
constexpr auto kCryEffect = Hide("Effects/HumanCry");
constexpr auto kHappyEffect = Hide("Effects/HumanHappy");
constexpr auto kHead = Hide("Head");
constexpr auto kNoStore = Hide("Human: the interrupted-stage store");
constexpr auto kBadReward = Hide("Human: the reward \"{0}\" is not two integers");

// Returns the first row matching both numbers, or null when the masters, the world table or the
// row is absent. The caller accepts null and then pays no reward.
const WorldMasterRow* FindWorldRow(int32_t worldId, int32_t stageNo) {
    const MasterManager* masters = MasterManagerAccess::Get();
    if (masters == nullptr || masters->World() == nullptr) return nullptr;
    for (const WorldMasterRow& row : masters->World()->Rows()) {
        if (row.WorldId == worldId && row.StageNo == stageNo) return &row;
    }
    return nullptr;
}
} // namespace

int32_t Human::HappyTriggerId() {
    static const int32_t id = engine::Animator::StringToHash(kHappyTrigger.Reveal());
    return id;
}

std::string Human::HappyTriggerName() {
    return kHappyTrigger.Reveal();
}

// ShowMood indexes this array with the HumanMood value, so its order must follow that enum.
const std::array<std::string, 2>& Human::MoodParticleAddresses() {
    static const std::array<std::string, 2> addresses{kCryEffect.Reveal(), kHappyEffect.Reveal()};
    return addresses;
}

std::string Human::HeadName() {
    return kHead.Reveal();
}

void Human::Reset() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    _headTransform = ComponentExtensions::FindChildRecursive(GetTransform(), kHead.Reveal());
}

void Human::Setup(UserData& userData) {
    const StageProgressData& progress = userData.StageProgressData();
    Setup(userData, FindWorldRow(progress.WorldId(), progress.StageNo()));
}

void Human::Setup(UserData& userData, const WorldMasterRow* worldRow) {
    // Has to come before the role's wiring, which looks only at the list and would miss a lone
    // _dirtyObject.
    DirtyObject2DirtyObjects();
    // Copied, so that the reward can still be read when the cleaning ends, however long the
    // caller's row lives.
    _worldRow = worldRow != nullptr ? std::make_unique<WorldMasterRow>(*worldRow) : nullptr;
    switch (_role) {
    case HumanRole::DirtyObjectOwner:
        for (const auto& ref : _dirtyObjects) {
            if (DirtyObject* object = ref.Get()) object->RegisterAllCleanedEvent([this] { OnAllCleaned(); });
        }
        ShowMood(HumanMood::Cry);
        break;
    case HumanRole::Gallery:
        // With the list empty, the rim loop at the end of Setup has nothing to light for a gallery
        // human.
        _dirtyObjects.clear();
        if (auto* phase = userData.StageProgressData().Phase())
            phase->Subscribe(*this, [this](const GamePhase& value) { OnPhaseChanged(value); });
        break;
    }
    ApplyInterruptionData();
    for (const auto& ref : _dirtyObjects) {
        if (DirtyObject* object = ref.Get(); object != nullptr && object->IsExistsDirty())
            object->SetRimEnable(true);
    }
}

// The set holds the humans still waiting. A new stage adds this one; in a resumed stage a missing
// id means it had already been satisfied, so it turns happy again without a second reward. This
// must run after the owner's Cry mood is shown, or the crying would replace the happy effect.
void Human::ApplyInterruptionData() {
    StageInterruptionStore& store = engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal());
    auto& humans = store.GetStageData().HumanHashSet();
    if (!store.IsInterrupted()) {
        humans.Add(UId());
        return;
    }
    if (humans.Contains(UId())) return;
    ShowMood(HumanMood::Happy);
    if (_animator) _animator->SetTrigger(HappyTriggerId());
}

void Human::DirtyObject2DirtyObjects() {
    if (_dirtyObject && _dirtyObjects.empty()) _dirtyObjects = {_dirtyObject};
}

// At most one mood is tracked at a time. The old reference is dropped before the new effect is
// made, so if that fails the human is left with no current mood. Without a head the effect hangs
// on the human itself.
void Human::ShowMood(HumanMood mood) {
    if (ParticleController* shown = _moodParticle.Get()) {
        // Left in place to fade out on its own.
        shown->Stop(true, false);
        _moodParticle = nullptr;
    }
    const std::string& address = MoodParticleAddresses()[static_cast<std::size_t>(mood)];
    engine::GameObject* effect = AssetLoader::Instantiate(
        address, GetCancellationTokenOnDestroy(), _headTransform ? _headTransform.Get() : &GetTransform());
    if (effect == nullptr) return;
    auto* particle = effect->GetComponent<ParticleController>();
    if (particle == nullptr) return;
    _moodParticle = particle;
    effect->GetTransform().SetLocalPosition(kMoodLocalPosition);
    effect->GetTransform().SetLocalScale({kMoodLocalScale, kMoodLocalScale, kMoodLocalScale});
    particle->Play(true, 0.0f, false);
}

// Runs for each object's event, but goes on only when none is dirty: with two objects, the first
// event returns early and the second pays. Objects that no longer exist count as done.
void Human::OnAllCleaned() {
    for (const auto& ref : _dirtyObjects) {
        if (DirtyObject* object = ref.Get(); object != nullptr && object->IsExistsDirty()) return;
    }
    ShowMood(HumanMood::Happy);
    if (_animator) _animator->SetTrigger(HappyTriggerId());
    if (IMoneyDropPort::HasInstance() && _worldRow) {
        SpawnReward(DropCurrency::Money, _worldRow->HumanQuestMoney);
        SpawnReward(DropCurrency::Gem, _worldRow->HumanQuestGem);
    }
    // Taking the id out is what lets a resumed stage see this human as satisfied. Unlike in
    // ApplyInterruptionData, a missing store is tolerated here.
    if (StageInterruptionStore* store = StageInterruptionStore::Instance())
        store->GetStageData().HumanHashSet().Remove(UId());
}

void Human::OnPhaseChanged(GamePhase phase) {
    if (phase != GamePhase::CleanSweep && phase != GamePhase::AdCleanSweep) return;
    ShowMood(HumanMood::Happy);
    if (_animator) _animator->SetTrigger(HappyTriggerId());
}

// Reads the reward as value, comma, count: "10,3" gives value 10 and count 3. Text without a
// comma, or with a part that is no integer or too large, is logged and drops nothing.
void Human::SpawnReward(DropCurrency kind, std::string_view reward) {
    const std::size_t comma = reward.find(',');
    int32_t value = 0;
    int32_t count = 0;
    try {
        if (comma == std::string_view::npos) throw engine::FormatError("no comma");
        value = engine::ParseInt(reward.substr(0, comma));
        const std::string_view rest = reward.substr(comma + 1);
        // Cuts at a further comma, so "10,3,7" still gives count 3; with no further comma the
        // whole rest is parsed.
        count = engine::ParseInt(rest.substr(0, rest.find(',')));
    } catch (const engine::FormatError&) {
        engine::Debug::LogError(engine::Format(kBadReward.Reveal(), std::string(reward)), this);
        return;
    } catch (const engine::OverflowError&) {
        engine::Debug::LogError(engine::Format(kBadReward.Reveal(), std::string(reward)), this);
        return;
    }
    IMoneyDropPort* drops = IMoneyDropPort::Instance();
    if (drops == nullptr) return;
    // Not awaited, so cleaning does not wait for the drops; the token ties the task to this
    // human's lifetime.
    RunTask(drops->SpawnAsync(kind, value, count, IMoneyDropPort::kDefaultSpawnRange, kRewardDirectionY,
                              GetTransform().Position(), GetCancellationTokenOnDestroy()));
}

} // namespace game
