#pragma once
// What the stage interface reads of the stage's enemy: its world position and its state.
// The stage's enemy model (the user data's enemy part) implements it.

#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>

namespace game {

enum class EnemyState : int32_t { Normal = 0, Weak = 1, Dead = 2 };

class IEnemyModelState {
public:
    virtual ~IEnemyModelState() = default;
    // Each reports its current value when subscribed, then every change.
    virtual const engine::ReadOnlyReactiveProperty<engine::Vector3>& Position() const = 0;
    virtual const engine::ReadOnlyReactiveProperty<EnemyState>& State() const = 0;
};

} // namespace game
