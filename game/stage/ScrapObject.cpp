/*
 * Gives the scraps equal shares of the floor's dirt and keeps the interrupted-stage record in step
 * with them. SetupAll sets a scrap's worth first and then lets the record admit or destroy it.
 * After that a scrap leaves either through OnCatchCompleted, which also takes its id out of the
 * record, or through CollectAll, which pays its dirt into the tank and leaves the record as it is.
 */
#include "game/stage/ScrapObject.h"

#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"
#include "game/save/DirtTankData.h"
#include "game/save/StageInterruptionStore.h"
#include "game/services/GameSound.h"

namespace game {

namespace {
constexpr auto kNoStore = Hide("ScrapObject: the interrupted-stage store");
}

float ScrapObject::DirtCountPerScrap(int32_t scrapPercent, int32_t totalFloorDirtCount, int32_t scrapCount) {
    if (scrapCount <= 0) return 0.0f;
    // For example, 20 percent of 500 floor dirt over 4 scraps is 0.2 * 500 / 4 = 25 each.
    return static_cast<float>(static_cast<double>(scrapPercent) / 100.0 *
                              static_cast<double>(totalFloorDirtCount) / static_cast<double>(scrapCount));
}

void ScrapObject::SetupAll(const std::vector<engine::Ref<ScrapObject>>& scraps, int32_t scrapPercent,
                           int32_t totalFloorDirtCount) {
    // Counted before the record destroys anything, so a resumed stage divides by the scraps taken
    // earlier too and the remaining ones are not worth more than before.
    int32_t count = 0;
    for (const auto& ref : scraps)
        count += ref ? 1 : 0;
    const float each = DirtCountPerScrap(scrapPercent, totalFloorDirtCount, count);
    for (const auto& ref : scraps) {
        if (ScrapObject* scrap = ref.Get()) {
            scrap->Setup(each);
            scrap->ApplyInterruptionData();
        }
    }
}

void ScrapObject::CollectAll(const std::vector<engine::Ref<ScrapObject>>& scraps, DirtTankData& tank,
                             float dirtRate) {
    for (const auto& ref : scraps) {
        ScrapObject* scrap = ref.Get();
        if (scrap == nullptr) continue;
        tank.AddLoad(scrap->DirtCount() * dirtRate);
        engine::Object::Destroy(&scrap->GetGameObject());
    }
}

void ScrapObject::Start() {
    SetColliderActive(true);
}

void ScrapObject::ApplyInterruptionData() {
    StageInterruptionStore& store = engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal());
    auto& scraps = store.GetStageData().ScrapHashSet();
    if (!store.IsInterrupted()) {
        scraps.Add(UId());
        return;
    }
    if (!scraps.Contains(UId())) engine::Object::Destroy(&GetGameObject());
}

void ScrapObject::FinishCatch(CatchFinisher& finisher) {
    finisher.PlayScrapParticle();
}

void ScrapObject::OnCatchCompleted() {
    GameSound::Play(SoundId::SE_ScrapDelete, false, SoundChannel::SE);
    // With the id gone from the set, a resumed stage destroys this scrap in ApplyInterruptionData.
    engine::Deref(StageInterruptionStore::Instance(), kNoStore.Reveal())
        .GetStageData()
        .ScrapHashSet()
        .Remove(UId());
    engine::Object::Destroy(&GetGameObject());
}

} // namespace game
