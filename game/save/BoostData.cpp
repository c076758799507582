/*
 * Keeps at most one boost timer and turns its progress into the gauge and the boost events.
 * StartBoost creates the timer or resets the time of the one it holds; OnBoostFinished lets go of
 * it, which is what allows a later StartBoost to publish Start again.
 */
#include "game/save/BoostData.h"

#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"

#include <limits>
#include <string>

namespace game {

namespace {

using framework::SaveStore;

constexpr auto kBoostCountKey = game::Hide("user.boostCount");

} // namespace

void BoostData::Load() {
    _boostCount = SaveStore::GetOr(kBoostCountKey.Reveal(), 0);
}

void BoostData::Save() {
    SaveStore::SetInt(kBoostCountKey.Reveal(), _boostCount);
}

void BoostData::OnEvent(UserDataEvent kind) {
    // Only the time is cut here, so the gauge, the timer and the End event are still settled in
    // OnBoostFinished.
    if (kind == UserDataEvent::StageClear && _boostTimer) _boostTimer->SetRemainingTime(0.0f);
}

void BoostData::Dispose() {
    _boostEvents.Dispose();
    _boostCountChanged.Dispose();
    _gauge.Dispose();
}

void BoostData::StartBoost(float duration, engine::CancellationToken cancellation) {
    // Saturated: the count only grows.
    if (_boostCount < std::numeric_limits<int32_t>::max()) ++_boostCount;
    Save();
    if (_boostTimer) {
        _boostTimer->SetRemainingTime(duration);
        return;
    }
    // Held weakly because a shared copy in the callbacks would keep the token alive, and the test
    // guarding the bare this could never fail.
    std::weak_ptr<const int> alive = _lifetime;
    _boostTimer = ProgressTimer::Start(
        duration, std::move(cancellation),
        [this, alive](float progress) {
            if (!alive.expired()) OnBoostProgress(progress);
        },
        [this, alive] {
            if (!alive.expired()) OnBoostFinished();
        },
        true);
    _boostEvents.OnNext(BoostEvent{BoostEventKind::Start});
}

void BoostData::PublishCancel() {
    _boostEvents.OnNext(BoostEvent{BoostEventKind::Cancel});
}

void BoostData::PublishBoostCount() {
    _boostCountChanged.OnNext(_boostCount);
}

void BoostData::OnBoostProgress(float progress) {
    // A 10 s boost with 4 s left has progress 0.6 and shows 0.4.
    _gauge.SetValue(1.0f - progress);
}

void BoostData::OnBoostFinished() {
    _gauge.SetValue(0.0f);
    // Released before End goes out, so a subscriber already sees IsBoosting() as false and may
    // start a new boost.
    _boostTimer.reset();
    _boostEvents.OnNext(BoostEvent{BoostEventKind::End});
}

} // namespace game
