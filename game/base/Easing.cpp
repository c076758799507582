#include "game/base/Easing.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"
#include "game/base/HiddenText.h"

#include <array>

namespace game {
namespace {

// The engine's curve for each type that has one, in the order of EasingType.
constexpr std::array<engine::Ease, 31> kEngineCurves = {
    engine::Ease::Linear,     engine::Ease::InSine,     engine::Ease::OutSine,      engine::Ease::InOutSine,
    engine::Ease::InQuad,     engine::Ease::OutQuad,    engine::Ease::InOutQuad,    engine::Ease::InCubic,
    engine::Ease::OutCubic,   engine::Ease::InOutCubic, engine::Ease::InQuart,      engine::Ease::OutQuart,
    engine::Ease::InOutQuart, engine::Ease::InQuint,    engine::Ease::OutQuint,     engine::Ease::InOutQuint,
    engine::Ease::InExpo,     engine::Ease::OutExpo,    engine::Ease::InOutExpo,    engine::Ease::InCirc,
    engine::Ease::OutCirc,    engine::Ease::InOutCirc,  engine::Ease::InBack,       engine::Ease::OutBack,
    engine::Ease::InOutBack,  engine::Ease::InBounce,   engine::Ease::OutBounce,    engine::Ease::InOutBounce,
    engine::Ease::InElastic,  engine::Ease::OutElastic, engine::Ease::InOutElastic,
};
static_assert(static_cast<std::size_t>(EasingType::EaseInZeroOne) == kEngineCurves.size());

// The expo and elastic curves end at 1 already within 1e-6 of the end, where 2^-10t never
// reaches 0; the engine's curves do so only at the end itself.
bool SnapsToOneNearTheEnd(EasingType type) {
    switch (type) {
    case EasingType::EaseOutExpo:
    case EasingType::EaseInOutExpo:
    case EasingType::EaseInElastic:
    case EasingType::EaseOutElastic:
    case EasingType::EaseInOutElastic:
        return true;
    default:
        return false;
    }
}

float Curve(float t, EasingType type) {
    switch (type) {
    case EasingType::EaseInZeroOne:
        return 1.0f;
    case EasingType::EaseOutZeroOne:
        return 0.0f;
    case EasingType::EaseInOutZeroOne:
        return t < 0.5f ? 0.0f : 1.0f;
    default:
        break;
    }
    if (SnapsToOneNearTheEnd(type) && engine::Mathf::Approximately(t, 1.0f)) return 1.0f;
    return engine::EvaluateEase(kEngineCurves[static_cast<std::size_t>(type)], t);
}

} // namespace

float Easing::Evaluate(float x, float min, float max, EasingType type) {
    if (!(x > min)) return 0.0f; // also NaN
    if (x >= max) return 1.0f;
    const auto number = static_cast<int32_t>(type);
    if (number < 0 || number >= kEasingTypeCount) {
        static constexpr auto kOutOfRange = Hide("Easing type is out of range. Parameter: type, value: ");
        throw engine::ArgumentOutOfRangeError(kOutOfRange.Reveal() + engine::ToString(number));
    }
    return Curve((x - min) / (max - min), type);
}

float Easing::Evaluate(float t, EasingType type) {
    return Evaluate(t, 0.0f, 1.0f, type);
}

} // namespace game
