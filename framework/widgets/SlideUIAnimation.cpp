/*
 * Shifts both anchors of a rectangle by the same horizontal amount and tweens them together, so
 * the panel moves without changing size. Awake caches the rectangle that Play works on, so Play
 * has to come after it.
 */
#include "framework/widgets/SlideUIAnimation.h"

#include "engine/core/Errors.h"
#include "engine/tween/Tweens.h"

namespace framework {

void SlideUIAnimation::Awake() {
    _rect = engine::AsRectTransform(&GetTransform());
    if (PlayOnAwake) Play(Type);
}

void SlideUIAnimation::Play(SlideType type) {
    auto& rect = engine::Deref(_rect.Get(), "SlideUIAnimation: rect transform");
    const engine::Vector2 min = rect.AnchorMin();
    const engine::Vector2 max = rect.AnchorMax();
    const engine::Vector2 right{Distance, 0};
    engine::Vector2 minTarget = min;
    engine::Vector2 maxTarget = max;
    switch (type) {
    // An in slide jumps to the shifted place and tweens back to the anchors read on entry: a min.x
    // of 0 starts at 1.1 and ends at 0.
    case SlideType::RightIn:
        rect.SetAnchorMin(min + right);
        rect.SetAnchorMax(max + right);
        break;
    case SlideType::LeftIn:
        rect.SetAnchorMin(min - right);
        rect.SetAnchorMax(max - right);
        break;
    case SlideType::RightOut:
        minTarget = min + right;
        maxTarget = max + right;
        break;
    case SlideType::LeftOut:
        minTarget = min - right;
        maxTarget = max - right;
        break;
    default:
        return;
    }
    engine::Tweens::AnchorMin(rect, minTarget, DurationTime);
    engine::Ref<SlideUIAnimation> self(this);
    // Both tweens have the same duration, so one completion callback is enough for the slide. The
    // Ref lets it do nothing when the component is gone.
    engine::Tweens::AnchorMax(rect, maxTarget, DurationTime).OnComplete([self] {
        if (auto* s = self.Get()) s->OnAnimationFinish.Invoke();
    });
}

} // namespace framework
