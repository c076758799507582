#pragma once
// The boost: a timed power-up taken after catching a boost item. Counts the boosts taken
// (saved), runs the one boost timer on game time (it stands still while the game is paused),
// publishes the remaining fraction as a gauge and announces start, end and refusal. A user-data
// section.
//
// A second boost taken while one runs prolongs it: the remaining time is set to the new duration
// and no event is published. The gauge stays measured against the first duration (1 - progress,
// progress = 1 - remaining / first duration), so after a prolongation of equal length it is 1
// again. A cancelled timer (stage teardown) calls nothing back, so no End follows it.

#include "engine/core/Cancellation.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "game/base/ProgressTimer.h"
#include "game/save/BoostEvent.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <memory>

namespace game {

class BoostData final : public IUserDataSection {
public:
    void Load() override;
    void Save() override;
    // StageClear: a running boost ends on the timer's next step (its remaining time becomes 0).
    void OnEvent(UserDataEvent kind) override;
    // Completes the streams and the gauge; a running timer goes on.
    void Dispose() override;

    // Counts the boost (stored at once); prolongs a running boost, or starts one and publishes Start.
    void StartBoost(float duration, engine::CancellationToken cancellation);
    void PublishCancel();
    void PublishBoostCount();
    // The timer's callbacks.
    void OnBoostProgress(float progress);
    void OnBoostFinished();

    int32_t BoostCount() const { return _boostCount; }
    bool IsBoosting() const { return _boostTimer != nullptr; }

    const engine::Observable<BoostEvent>& BoostEvents() const { return _boostEvents; }
    const engine::Observable<int32_t>& BoostCountChanged() const { return _boostCountChanged; }
    const engine::ReadOnlyReactiveProperty<float>& Gauge() const { return _gauge; }

private:
    int32_t _boostCount = 0;
    std::shared_ptr<ProgressTimer> _boostTimer;
    engine::ReactiveProperty<float> _gauge{0.0f};
    engine::Subject<BoostEvent> _boostEvents;
    engine::Subject<int32_t> _boostCountChanged;
    // The timer outlives this object when it is not cancelled; its callbacks test this first.
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};

} // namespace game
