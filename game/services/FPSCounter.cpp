/*
 * Averages the per-frame rates in Update until the interval runs out, then writes the label; Awake
 * switches the object and its label off outside development builds.
 */
#include "game/services/FPSCounter.h"

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/base/HiddenText.h"

#include <charconv>

namespace game {

void FPSCounter::Awake() {
    if (engine::Application::IsDevelopmentBuild()) return;
    GetGameObject().SetActive(false);
    if (_text) _text->GetGameObject().SetActive(false);
}

void FPSCounter::Update() {
    if (!engine::Application::IsDevelopmentBuild()) return;
    const float dt = engine::Time::DeltaTime();
    _timeLeft -= dt;
    // This sums rates, not time: at time scale 1, frames of 0.01 s and 0.03 s average to (100 +
    // 33.3) / 2 = 66.7.
    _sum += engine::Time::TimeScale() / dt;
    ++_count;
    // _timeLeft starts at 0, so the first frame already publishes its own rate.
    if (_timeLeft > 0) return;
    _lastRate = _sum / static_cast<float>(_count);
    _sum = 0;
    _count = 0;
    _timeLeft = _updateInterval;
    if (!_text) return;
    char digits[48];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, _lastRate, std::chars_format::fixed, 1);
    const std::string rate =
        written.ec == std::errc() ? std::string(digits, written.ptr) : engine::ToString(_lastRate);
    _text->SetText(Hide("FPS ").Reveal() + rate);
}

} // namespace game
