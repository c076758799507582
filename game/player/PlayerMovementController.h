#pragma once
// The player slime's movement in a stage: it walks and reads the stick only while the stage is
// being played, walks faster with a full tank, crawls on a trade area, slows down in dirty
// objects, is knocked back by the enemy, feeds the animator its walk and cleaning values, and
// strikes the celebration pose at the stage clear. The player controller drives its phases.

#include "game/player/SlimeContacts.h"
#include "game/player/SlimeMovementController.h"

#include <cstdint>

namespace game {

enum class StagePhase : int32_t { None = 0, StageStart = 1, StageCleanSweep = 2, StageClear = 3 };

class PlayerMovementController final : public SlimeMovementController, public IAreaSlimeMovement {
public:
    // As the power-up areas and the unlock zones read them.
    float StoppingTime() const override { return SlimeMovementController::StoppingTime(); }
    bool IsMoving() const override { return SlimeMovementController::IsMoving(); }

    static constexpr float kDirtySpeedRate = 0.8f;
    static constexpr float kDirtySpeedReduction = 0.6f;
    static constexpr float kTradeAreaHold = 0.05f;
    static constexpr float kTradeAreaSpeed = 0.1f;
    static constexpr int32_t kFullTankLevels = 2;
    static constexpr int32_t kCleanFrames = 3;
    static constexpr float kBoundTime = 1.0f;
    static constexpr int64_t kVibrationMilliseconds = 3;

    void OnStageStart();
    void OnStageCleanSweep();
    void OnStageClear();
    void CleanDirt() { _cleanFrameCount = kCleanFrames; }
    void UpdateDirt(float fillRatio) { _isDirtFull = fillRatio >= 1.0f; }

    StagePhase Phase() const { return _stagePhase; }
    bool IsDirtFull() const { return _isDirtFull; }
    int32_t CleanFrameCount() const { return _cleanFrameCount; }
    float TradeAreaTime() const { return _tradeAreaTime; }

    // The speed the next step would walk at (the override, else speed rate x dirty factor).
    float CurrentSpeed();

protected:
    void UpdateMovement(float dt) override;
    bool TryGetSpeedOverride(float& speed) override;
    void OnInputAction(const engine::InputAction& action) override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void SlowDownOnDirtyObject(engine::Collider& other);
    void OnEnemyContact(engine::Collider& other);

    StagePhase _stagePhase = StagePhase::None;
    bool _isDirtFull = false;
    int32_t _cleanFrameCount = 0;
    float _tradeAreaTime = 0.0f;
};

} // namespace game
