#pragma once
// Treasure boxes and the places authored in the stage where one may appear. On a new stage each
// generator rolls whether it makes a box and whether it is silver or gold (gold grows likelier
// with the town's treasure-box building); a resumed stage makes again, of the same kind, exactly
// the boxes still in the record. A caught box is pulled in by the slime's view and opened with a
// short spin; once its reward has been taken the box leaves the record and the stage.

#include "engine/anim/Animator.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/base/GameConstants.h"
#include "game/stage/DirtyItem.h"
#include "game/stage/MapObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class UserData;

class MapTreasureBox final : public DirtyItem {
public:
    static constexpr float kOpenSeconds = 0.4f;      // spin, move and scale (engine time)
    static constexpr float kAfterOpenSeconds = 0.5f; // before the callback (engine time)

    static std::string AppearEffectAddress();
    // The animator trigger that opens the box.
    static int OpenTrigger();
    // L / d + 1 when L < d, otherwise 1.
    static float OpenScale(float parentWorldScale, float appearScale);

    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    TreasureBoxKind Rank() const { return _kind; }
    void Setup(uint32_t id, TreasureBoxKind rank);
    engine::Vector3 AppearScale() const { return _appearScale; }

    // Moves the box onto parentTransform, spinning and scaling it, plays the open animation, and
    // calls onOpened with the box no earlier than 0.9 s later.
    engine::Task<> OpenAsync(engine::Transform* parentTransform,
                             std::function<void(MapTreasureBox&)> onOpened);
    // During play, while the record is active: the box leaves the record and the stage.
    void DestroyTreasureBox();

    bool IsCatchable() const override { return false; }
    void OnCatched() override;
    // Opens onto the view's treasure-box target and tells the view when it has opened.
    void FinishCatch(CatchFinisher& finisher) override;
    void Reset() override;

protected:
    void Start() override;

private:
    engine::Task<> StartAsync();
    engine::Task<> OpenTask(engine::Ref<engine::Transform> parent,
                            std::function<void(MapTreasureBox&)> onOpened);
    void PlayOpening();

    engine::Ref<engine::Animator> _animator;
    engine::Vector3 _appearScale = engine::Vector3::Zero();
    TreasureBoxKind _kind = TreasureBoxKind::Invalid;
};

class MapTreasureBoxGenerator final : public MapObject {
public:
    // The template address of a box kind (Sliver or Gold); engine::IndexOutOfRangeError otherwise.
    static std::string BoxAddress(TreasureBoxKind kind);
    // The town building's treasure-box rank bonus, in percent; 0 without the town or the building.
    static float RankStatusValue(UserData* userData);
    // Gold when the integer part of value x 1000 is at least draw x 1000.
    static TreasureBoxKind RankFor(float statusValue, int32_t draw);

    void SetAppearPercent(int32_t percent) { _appearPercent = percent; }
    int32_t AppearPercent() const { return _appearPercent; }
    void ProhibitCreation() { _creationProhibited = true; }
    bool IsCreationProhibited() const { return _creationProhibited; }
    void DestroyChildren();
    // Starts the set-up and returns at once. Invalid: a new stage, the generator rolls.
    void SetupAsync(UserData* userData, TreasureBoxKind rank);
    engine::Task<engine::GameObject*> CreateBoxAsync(TreasureBoxKind rank);

    // What the stage set-up does with all the stage's generators: a new stage lets each roll; a
    // resumed stage makes the stored kind where the record has one and nothing elsewhere.
    static void SetupAll(const std::vector<engine::Ref<MapTreasureBoxGenerator>>& generators,
                         UserData* userData);

protected:
    void Awake() override;

private:
    engine::Task<> SetupTask(UserData* userData, TreasureBoxKind rank);

    int32_t _appearPercent = 0;
    bool _creationProhibited = false;
};

} // namespace game
