#pragma once
// A stage character that reacts to the player's cleaning. An owner of dirty objects cries over
// them (their rims lit) and, once the last of them is clean, turns happy and pays the stage's
// quest money and gems; an onlooker (gallery) turns happy at the clean sweep. The record keeps
// the characters not yet made happy by their objects, so a resumed stage shows the others happy
// again without paying twice.

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/data/WorldServiceMasters.h"
#include "game/save/StageEnums.h"
#include "game/services/ParticleController.h"
#include "game/stage/DirtyObject.h"
#include "game/stage/MapObject.h"
#include "game/stage/MoneyDropPort.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class UserData;

enum class HumanRole : int32_t { Gallery = 0, DirtyObjectOwner = 1 };
enum class HumanMood : int32_t { Cry = 0, Happy = 1 };

class Human final : public MapObject {
public:
    static constexpr engine::Vector3 kMoodLocalPosition{0.0f, 0.018f, 0.0f};
    static constexpr float kMoodLocalScale = 0.012f;
    static constexpr float kRewardDirectionY = 1.0f;

    static int32_t HappyTriggerId();
    static std::string HappyTriggerName();
    static const std::array<std::string, 2>& MoodParticleAddresses();
    static std::string HeadName();

    // Object-template data.
    void SetAnimator(engine::Animator* animator) { _animator = animator; }
    void SetHeadTransform(engine::Transform* head) { _headTransform = head; }
    void SetRole(HumanRole role) { _role = role; }
    void SetDirtyObject(DirtyObject* object) { _dirtyObject = object; }
    void SetDirtyObjects(std::vector<engine::Ref<DirtyObject>> objects) {
        _dirtyObjects = std::move(objects);
    }
    // What adding the component in the editor does: the object's animator and its head.
    void Reset();

    // With the stage's world row found in the master manager by the user data's world and stage.
    // engine::NullReferenceError without an interrupted-stage store.
    void Setup(UserData& userData);
    // The same with the row given (none: no row matched, and an owner pays nothing).
    void Setup(UserData& userData, const WorldMasterRow* worldRow);
    void ApplyInterruptionData();
    void DirtyObject2DirtyObjects();
    void ShowMood(HumanMood mood);
    void OnAllCleaned();
    void OnPhaseChanged(GamePhase phase);
    void SpawnReward(DropCurrency kind, std::string_view reward);

    HumanRole Role() const { return _role; }
    const std::vector<engine::Ref<DirtyObject>>& DirtyObjects() const { return _dirtyObjects; }
    ParticleController* MoodParticle() const { return _moodParticle.Get(); }
    const WorldMasterRow* WorldRow() const { return _worldRow.get(); }

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _headTransform;
    HumanRole _role = HumanRole::Gallery;
    engine::Ref<DirtyObject> _dirtyObject;
    std::vector<engine::Ref<DirtyObject>> _dirtyObjects;
    engine::Ref<ParticleController> _moodParticle;
    std::unique_ptr<WorldMasterRow> _worldRow;
};

} // namespace game
