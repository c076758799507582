#pragma once
// Slides a panel into view from the right or left, or out of view to the right or left, by
// moving both of its anchors 1.1 parent widths along x, and raises OnAnimationFinish when the
// slide ends. After an out slide the panel stays where it went, still active.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace framework {

enum class SlideType : int32_t { RightIn = 0, LeftIn = 1, RightOut = 2, LeftOut = 3 };

class SlideUIAnimation final : public engine::Behaviour {
public:
    static constexpr float Distance = 1.1f;

    bool PlayOnAwake = false;
    SlideType Type = SlideType::RightIn;
    float DurationTime = 1.0f;
    engine::Event<SlideUIAnimation> OnAnimationFinish;

    // A type outside the four moves nothing and raises nothing.
    void Play(SlideType type);

protected:
    void Awake() override;

private:
    engine::Ref<engine::RectTransform> _rect;
};

} // namespace framework
