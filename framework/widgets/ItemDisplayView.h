#pragma once
// One page of a tabbed screen: holds the container its owner fills with items, tells the
// owner when it is displayed for the first time, and appears or disappears at once or by
// sliding sideways by 1.1 of its own width. It hides itself when created, having measured
// its width, so a page is expected to be active when its scene loads.
//
// A slide-out deactivates the page 0.5 s (real time) after it began. Showing the page again
// before then (SlideIn, or SetActive with true) cancels that pending deactivation and the
// slide-out's motion, so a quick switch back never leaves a blank page.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
}

namespace framework {

// A page slides in from the side it names and slides out towards it.
enum class SlideDirection : int32_t { Right = 0, Left = 1 };

class ItemDisplayView final : public engine::Behaviour {
public:
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float SlideFactor = 1.1f;

    engine::Ref<engine::GameObject> _content;
    // Raised at the page's first frame, the first time it is shown.
    engine::Event<ItemDisplayView, ItemDisplayView&> _onStartDisplay;

    engine::GameObject* Content() const { return _content.Get(); }
    float PageWidth() const { return _pageWidth; }

    // True: back at x = 0 and active. False: inactive, x unchanged.
    void SetActive(bool active);
    void SlideIn(SlideDirection direction);
    // Returns at once; the page deactivates itself when the slide's time is up.
    void SlideOut(SlideDirection direction);
    bool IsDeactivationPending() const { return _pendingHide != nullptr; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Task<> DeactivateAfterSlide(engine::CancellationToken ct);
    void CancelPendingSlideOut();
    float LocalX() const;
    void SetLocalX(float x);

    float _pageWidth = 0;
    engine::Tween _slide;
    std::unique_ptr<engine::CancellationTokenSource> _pendingHide;
};

} // namespace framework
