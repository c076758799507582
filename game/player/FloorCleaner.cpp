/*
 * Moves load into and out of the dirt tank and runs two timers beside it. Collect adds load and
 * restarts the clock that CheckExpiry measures against the collect period; Trade removes load and
 * raises the trade event. OnFloorStay and Update form a pair: contact zeroes the off-floor timer,
 * and Update counts it up until cleaning is reported as ended.
 */
#include "game/player/FloorCleaner.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/rx/ObservableEx.h"
#include "game/base/GameClock.h"
#include "game/base/GameConstants.h"
#include "game/save/UserData.h"

namespace game {

void FloorCleaner::Setup(UserData& userData, const WorldMasterRow& worldRow) {
    _userData = &userData;
    // Holds a copy, so the caller's row need not outlive this call.
    _worldRow = std::make_unique<WorldMasterRow>(worldRow);
    // A repeated Setup replaces the flag object, so a pointer obtained earlier from
    // OnUpdateExpiredCollectPeriod must be fetched again.
    if (_expiredCollect) _expiredCollect->Dispose();
    _expiredCollect = std::make_unique<engine::ReactiveProperty<bool>>(false);
    _expiryCheck.Dispose();
    _expiryCheck = engine::ObservableEx::EveryUpdate(*this).Subscribe([this] { CheckExpiry(); });
}

bool FloorCleaner::CanCollect() const {
    if (_userData == nullptr) return false;
    return _userData->DirtTankData().HasRoom() && !_userData->MovementModel().IsBound();
}

bool FloorCleaner::CanTrade() const {
    if (_userData == nullptr) return false;
    return _userData->DirtTankData().HasLoad();
}

float FloorCleaner::CleanAreaRadius() const {
    const engine::SphereCollider* sphere = _sphereCollider.Get();
    return sphere != nullptr ? sphere->Radius() : 1.0f;
}

void FloorCleaner::SetSphereRadius(float radius) {
    if (engine::SphereCollider* sphere = _sphereCollider.Get()) sphere->SetRadius(radius);
}

void FloorCleaner::AddSphereRadius(float delta) {
    if (engine::SphereCollider* sphere = _sphereCollider.Get()) sphere->SetRadius(sphere->Radius() + delta);
}

void FloorCleaner::Collect(float count) {
    if (_userData == nullptr) return;
    // With a dirt rate of 0.5, a count of 4 adds 2 to the load.
    _userData->DirtTankData().AddLoad(_worldRow->DirtRate * count);
    _lastCollectTime = static_cast<float>(engine::Time::ScaledTime());
    _expiredCollect->SetValue(false);
}

void FloorCleaner::CheckExpiry() {
    // The flag rises once and then waits for Collect to clear it. It is held back while the tank
    // is full or the slime is knocked back, but the clock keeps running, so it can rise as soon as
    // collecting is possible again.
    if (_expiredCollect->Value() || !CanCollect()) return;
    if (static_cast<float>(engine::Time::ScaledTime()) - _lastCollectTime > _collectPeriod)
        _expiredCollect->SetValue(true);
}

void FloorCleaner::OnFloorStay() {
    _offFloorTimer = 0.0f;
    // Publishes only on the change to being on the floor, not in each physics step of contact.
    if (!_onFloor && _userData != nullptr) {
        _userData->FloorCleanProgress().PublishCleaning(true);
        _onFloor = true;
    }
}

void FloorCleaner::Update() {
    if (!_onFloor || _userData == nullptr || _offFloorTimer >= kOffFloorDelay) return;
    _offFloorTimer += GameClock::GetDeltaTime();
    if (_offFloorTimer >= kOffFloorDelay) {
        _userData->FloorCleanProgress().PublishCleaning(false);
        _onFloor = false;
    }
}

void FloorCleaner::OnTradeArea(int index) {
    if (_userData == nullptr) return;
    DirtTankData& tank = _userData->DirtTankData();
    const float load = tank.GetLoad();
    if (load <= 0.0f) return;
    // Capacity 100 and a frame of 0.02 s give 0.02 * 100 / 2.5 = 0.8; with only 0.5 left, 0.5 is
    // traded. The rate depends on capacity, so a half-full tank empties in half the time.
    const float amount =
        engine::Mathf::Min(engine::Time::DeltaTime() * tank.GetCapacity() / kTradeSeconds, load);
    Trade(index, amount);
}

void FloorCleaner::Trade(int index, float amount) {
    if (_userData == nullptr) return;
    DirtTankData& tank = _userData->DirtTankData();
    // The load drops before the event is raised, so listeners that read the tank see the reduced
    // value.
    tank.AddLoad(-engine::Mathf::Min(amount, tank.GetLoad()));
    OnTradeEvent.Invoke(index, amount);
}

void FloorCleaner::TradeAll() {
    if (_userData == nullptr) return;
    Trade(0, _userData->DirtTankData().GetLoad());
}

void FloorCleaner::UpdateMapCleanRate(float cleanRate) {
    // Until a row matches, the period keeps its previous value, which starts at 0.
    if (const std::optional<float> period = GameConstants::FindCollectPeriod(cleanRate))
        _collectPeriod = *period;
}

void FloorCleaner::OnDestroy() {
    _expiryCheck.Dispose();
    if (_expiredCollect) _expiredCollect->Dispose();
}

} // namespace game
