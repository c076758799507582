/*
 * Turns yes/no signals into bit sets and derives the arrow's targets from them. The collect
 * conditions decide the cue and the dirt target, the guide conditions decide the power-up target,
 * and the tank signal sets the trade target directly. All of them end in SetTargetKind, which
 * publishes the hidden arrow when no kind is left; UpdatePlayerPosition publishes the visible one.
 */
#include "game/save/PlayerAreaState.h"

#include <limits>
#include <utility>

namespace game {

namespace {

// Other bits stay as they are: clearing 1 in 3 leaves 2.
template <class Flag> int32_t WithFlag(int32_t set, Flag flag, bool on) {
    const auto bit = static_cast<int32_t>(flag);
    return on ? (set | bit) : (set & ~bit);
}

template <class Flag> bool HasFlag(int32_t set, Flag flag) {
    return (set & static_cast<int32_t>(flag)) != 0;
}

} // namespace

PlayerAreaState::PlayerAreaState() {
    // Leaves the counter at 0 and sets the guide's OnDirt; the invisible events reach no one yet.
    OnDirtChanged(false);
    // The slime starts outside the areas, so the guide set is 1 + 2 = 3 and waits for
    // EnableUpdate.
    _powerupGuideConditions = WithFlag(_powerupGuideConditions, PowerupGuideCondition::OnUpdateArea, true);
    UpdatePowerupTarget();
}

void PlayerAreaState::Dispose() {
    _collectChanged.Dispose();
    _targetChanged.Dispose();
}

void PlayerAreaState::OnDirtChanged(bool on) {
    if (on) {
        // Counts "on" signals, so with two floors entered, leaving one still counts as on dirt.
        // The limit test prevents signed overflow.
        if (_onFloorCounter < std::numeric_limits<int32_t>::max()) ++_onFloorCounter;
    } else if (_onFloorCounter > 0) {
        --_onFloorCounter; // two "off" signals in a row leave 0, not -1
    }
    SetCollectFlag(_onFloorCounter > 0, CollectCondition::OnDirt);
    _powerupGuideConditions =
        WithFlag(_powerupGuideConditions, PowerupGuideCondition::OnDirt, _onFloorCounter == 0);
    UpdatePowerupTarget();
    // Comes after both target updates, so the arrow is redrawn at the last known position without
    // waiting for a move.
    UpdatePlayerPosition(_playerPosition);
}

void PlayerAreaState::SetInPowerupArea(bool inside) {
    _powerupGuideConditions = WithFlag(_powerupGuideConditions, PowerupGuideCondition::OnUpdateArea, !inside);
    UpdatePowerupTarget();
}

void PlayerAreaState::SetEnableUpdate(bool on) {
    _powerupGuideConditions = WithFlag(_powerupGuideConditions, PowerupGuideCondition::EnableUpdate, on);
    UpdatePowerupTarget();
}

void PlayerAreaState::SetEnableCollect(bool on) {
    SetCollectFlag(on, CollectCondition::EnableCollect);
}

void PlayerAreaState::SetCleanAreaTarget(bool on) {
    SetTargetKind(on, SearchTargetKind::CleanArea);
}

void PlayerAreaState::UpdatePlayerPosition(engine::Vector3 position) {
    _playerPosition = position;
    // Nothing to publish here: clearing the last kind has already sent the hidden event.
    if (_targetKinds <= 0) return;
    // A full tank wins over a level-up, which wins over more dirt.
    engine::Vector3 target = engine::Vector3::Zero();
    if (HasFlag(_targetKinds, SearchTargetKind::CleanArea)) {
        target = FindNearestPoint(position, _tradeAreaPoints);
    } else if (HasFlag(_targetKinds, SearchTargetKind::PowerupArea)) {
        target = FindNearestPoint(position, _powerupAreaPoints);
    } else if (HasFlag(_targetKinds, SearchTargetKind::Dirt)) {
        target = _nearestDirtPosition;
    }
    _targetChanged.OnNext(SearchTargetEvent{true, target});
}

engine::Vector3 PlayerAreaState::FindNearestPoint(engine::Vector3 position,
                                                  const std::vector<engine::Vector3>& points) {
    engine::Vector3 nearest = engine::Vector3::Zero();
    bool found = false;
    float best = 0.0f;
    for (const engine::Vector3& point : points) {
        const float distance = engine::Vector3::Distance(position, point);
        if (!found || distance < best) {
            nearest = point;
            best = distance;
            found = true;
        }
    }
    return nearest;
}

void PlayerAreaState::SetTargetKind(bool on, SearchTargetKind kind) {
    _targetKinds = WithFlag(_targetKinds, kind, on);
    // Setting a kind shows nothing until the next move; the last one cleared hides the arrow.
    if (_targetKinds <= 0) _targetChanged.OnNext(SearchTargetEvent{false, engine::Vector3::Zero()});
}

void PlayerAreaState::SetCollectFlag(bool on, CollectCondition flag) {
    _collectConditions = WithFlag(_collectConditions, flag, on);
    // The flags are 1 and 2, so only both together, 3, exceed 2.
    const bool collect = _collectConditions > 2; // both conditions
    _collectChanged.OnNext(collect);
    SetTargetKind(collect, SearchTargetKind::Dirt);
}

void PlayerAreaState::UpdatePowerupTarget() {
    // The flags add up to 7; without the smallest one the set is 6, which is not enough.
    SetTargetKind(_powerupGuideConditions > 6, SearchTargetKind::PowerupArea);
}

} // namespace game
