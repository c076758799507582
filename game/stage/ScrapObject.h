#pragma once
// A piece of rubbish lying on the stage that the slime swallows for a fixed amount of dirt. The
// interrupted-stage record keeps the ids of the scraps still lying; a resumed stage destroys the
// ones taken before. The catcher never holds a scrap; the slime's view finishes it off through
// OnCatchCompleted.

#include "game/player/SlimeContacts.h"
#include "game/stage/DirtyItem.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace game {

class DirtTankData;

class ScrapObject final : public DirtyItem, public ICaughtDirtItem {
public:
    // What each of scrapCount scraps is worth so that together they make percent of the floor's
    // dirt (0 for no scraps).
    static float DirtCountPerScrap(int32_t scrapPercent, int32_t totalFloorDirtCount, int32_t scrapCount);

    // What the stage manager's set-up does with the stage's scraps: each that exists gets an equal
    // share of percent of the floor's dirt, so that together they are worth that percent, then the
    // record. Missing entries are passed over and share nothing.
    static void SetupAll(const std::vector<engine::Ref<ScrapObject>>& scraps, int32_t scrapPercent,
                         int32_t totalFloorDirtCount);
    // Collects the scraps still lying at once: each adds its dirt count times dirtRate to the
    // dirt tank and is destroyed.
    static void CollectAll(const std::vector<engine::Ref<ScrapObject>>& scraps, DirtTankData& tank,
                           float dirtRate);

    void Setup(float dirtCount) { _dirtCount = dirtCount; }
    float DirtCount() const override { return _dirtCount; }

    // New stage: the id joins the record's scrap set. Resumed stage: a scrap whose id is not in the
    // set was taken before and is destroyed. engine::NullReferenceError without a store.
    void ApplyInterruptionData();

    bool IsCatchable() const override { return false; }
    // Plays the delete sound, leaves the scrap set and destroys the scrap.
    void OnCatchCompleted() override;
    // The view plays its scrap-get particle.
    void FinishCatch(CatchFinisher& finisher) override;

protected:
    void Start() override;

private:
    float _dirtCount = 0.0f;
};

} // namespace game
