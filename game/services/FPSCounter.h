#pragma once
// The frame rate of a development build, averaged over a short interval and shown in a
// label; in other builds it hides itself and its label.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class FPSCounter final : public engine::Behaviour {
public:
    engine::Ref<engine::Text> _text;
    float _updateInterval = 0.5f;

    float ShownRate() const { return _lastRate; }

protected:
    void Awake() override;
    void Update() override;

private:
    float _sum = 0;
    int _count = 0;
    float _timeLeft = 0;
    float _lastRate = 0;
};

} // namespace game
