#pragma once
// Shrinks a user-interface rectangle to the screen's safe area (the part that notches and
// rounded corners leave free), once, at its first frame.
#include "engine/core/Component.h"

namespace game {

class CanvasSafeAreaAdjuster final : public engine::Behaviour {
public:
    void Adjust();

protected:
    void Start() override { Adjust(); }
};

} // namespace game
