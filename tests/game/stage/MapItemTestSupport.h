#pragma once
// What the tests of the stage's map objects share: the stage fixture with the item templates
// registered and the application marked as started, a user data whose collection and town parts
// are fakes the tests read and set, a slime with a floor cleaner and an item catcher on kinematic
// bodies, dirty objects of given vertices, and a catchable stand-in that records its releases.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/rx/Subject.h"
#include "game/player/CatchableItem.h"
#include "game/player/FloorCleaner.h"
#include "game/player/ItemCatcher.h"
#include "game/save/UserData.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/StageItemTemplates.h"
#include "tests/game/stage/StageTestSupport.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace stage_test {

// Records every caught item the catcher counts into the collection, as (row id, count).
class RecordingCollection final : public game::ICollectionProgress {
public:
    std::vector<std::pair<int32_t, int32_t>> added;

    void SetCellCount(int32_t, int32_t, int32_t) override {}
    void RefreshBingoLines() override {}
    void SetSeenLines(int32_t, int32_t) override {}
    void AddCollected(const game::CollectionMasterRow& row, int32_t count) override {
        added.emplace_back(row.ID, count);
    }
    float StatusBonus(game::CollectionStatusType) const override { return 0.0f; }
    const engine::Observable<game::CollectionCategoryCard>& CardChanged() const override { return _cards; }
    const engine::Observable<game::CollectionCategoryCard>& BingoStateChanged() const override {
        return _cards;
    }
    void Dispose() override { _cards.Dispose(); }

private:
    engine::Subject<game::CollectionCategoryCard> _cards;
};

// A town whose treasure-box rank rate the test sets (none: no such building).
class FakeTown final : public game::ITownSaveData {
public:
    std::optional<float> treasureRate;

    void Load() override {}
    void Save() override {}
    std::optional<float> StatusValueRate(game::STownStatusKind kind) const override {
        return kind == game::STownStatusKind::TreasureBoxRankUp ? treasureRate : std::nullopt;
    }
    void AddStageCleared() override {}
    void OnVisit(int32_t) override {}
    int32_t VisitedCount() const override { return 0; }
    void Dispose() override {}
};

class FakeSlimePlayer final : public engine::Behaviour, public game::IItemCatcherPlayer {
public:
    engine::Ref<game::FloorCleaner> cleaner;
    bool moving = false;
    game::FloorCleaner* ItemCatcherFloorCleaner() const override { return cleaner.Get(); }
    bool IsMoving() const override { return moving; }
};

class FakeSlimeView final : public engine::Behaviour, public game::IItemCatcherView {
public:
    engine::Ref<engine::Transform> root;
    engine::Transform* RootCatchedItem() const override { return root.Get(); }
};

// A catchable stand-in: says whether it is held and records what is asked of it.
class RecordingItem final : public engine::Behaviour, public game::CatchableItem {
public:
    struct ReleaseCall {
        int index;
        int total;
        bool animation;
        engine::Transform* parent;
        engine::Vector3 offset;
    };
    bool held = true;
    int hides = 0;
    int completed = 0;
    std::vector<ReleaseCall> releases;
    ReleaseCompleted lastCompletion;

    bool IsCatchable() const override { return held; }
    void HideFromWorld() override { ++hides; }
    void Release(int index, int total, bool animation, engine::Transform* parent, engine::Vector3 offset,
                 engine::CancellationToken, ReleaseCompleted onComplete) override {
        releases.push_back({index, total, animation, parent, offset});
        lastCompletion = std::move(onComplete);
    }
    void OnCatchCompleted() override { ++completed; }
    engine::Component& ItemComponent() override { return *this; }
};

struct Slime {
    engine::GameObject* root = nullptr;
    game::FloorCleaner* cleaner = nullptr; // on its own child, sphere first
    game::ItemCatcher* catcher = nullptr;  // on its own child
    FakeSlimePlayer* player = nullptr;
    engine::Transform* caughtRoot = nullptr;
};

class MapItemFixture : public StageFixture {
protected:
    MapItemFixture();
    ~MapItemFixture() override;

    game::UserData& Items() { return *_items; }
    RecordingCollection& Collection() { return *_collection; }
    FakeTown& Town() { return *_town; }

    // A slime at (x, 0, z) on a kinematic body: a cleaner sphere of cleanRadius, then an item
    // catcher sphere of catchRadius; both set up on Items().
    Slime MakeSlime(float x, float z, float cleanRadius = 0.5f, float catchRadius = 0.8f);
    // An object whose mesh has these vertices (and colours, when given), at the placement.
    game::DirtyObject& MakeDirtyObject(std::vector<engine::Vector3> vertices,
                                       std::vector<engine::Color> colors = {},
                                       engine::Vector3 position = engine::Vector3::Zero(), float yaw = 0.0f,
                                       engine::Vector3 scale = engine::Vector3::One(), uint32_t uid = 7);
    // A collection item of that row id (category 1, cell id - 1) at (x, 0, z), with its data.
    engine::GameObject& MakeCollectionItem(int32_t rowId, float x, float z, uint32_t uid = 0xFFFFFFFFu);
    // Steps until pred holds, at most maxFrames; whether it held.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600);
    float Seconds() const;

private:
    std::unique_ptr<game::UserData> _items;
    RecordingCollection* _collection = nullptr;
    FakeTown* _town = nullptr;
    float _start = 0.0f;
};

} // namespace stage_test
