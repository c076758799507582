/*
 * Shows and hides a page, at once or by tweening its local x. SetActive with true, SlideIn and
 * SlideOut all begin with CancelPendingSlideOut, so a new slide never competes with an older one.
 * SlideOut starts both a tween and a timed task, and that task, DeactivateAfterSlide, is what
 * finally switches the page off.
 */
#include "framework/widgets/ItemDisplayView.h"

#include "engine/async/Waits.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace framework {

void ItemDisplayView::Awake() {
    // Both slides scale this width: a page 1000 wide starts or ends its slide at x = 1100 or
    // -1100.
    _pageWidth = engine::Deref(engine::AsRectTransform(&GetTransform()), "ItemDisplayView: rect transform")
                     .GetRect()
                     .width;
    GetGameObject().SetActive(false);
}

void ItemDisplayView::Start() {
    _onStartDisplay.Invoke(*this);
}

float ItemDisplayView::LocalX() const {
    return GetTransform().LocalPosition().x;
}

void ItemDisplayView::SetLocalX(float x) {
    engine::Vector3 p = GetTransform().LocalPosition();
    p.x = x;
    GetTransform().SetLocalPosition(p);
}

void ItemDisplayView::CancelPendingSlideOut() {
    if (_pendingHide) {
        _pendingHide->Cancel();
        _pendingHide.reset();
    }
    _slide.Kill();
}

void ItemDisplayView::SetActive(bool active) {
    if (active) {
        CancelPendingSlideOut();
        // A slide cut short can leave the page off centre, so x is put back before it is shown.
        SetLocalX(0);
    }
    GetGameObject().SetActive(active);
}

void ItemDisplayView::SlideIn(SlideDirection direction) {
    CancelPendingSlideOut();
    float startX = LocalX();
    if (direction == SlideDirection::Right) startX = _pageWidth * SlideFactor;
    if (direction == SlideDirection::Left) startX = _pageWidth * -SlideFactor;
    // Placed at the side before activation, so the page does not appear at its old position first.
    SetLocalX(startX);
    GetGameObject().SetActive(true);
    _slide = engine::Tweens::LocalMoveX(GetTransform(), 0, SlideSeconds);
}

void ItemDisplayView::SlideOut(SlideDirection direction) {
    CancelPendingSlideOut();
    SetLocalX(0);
    float endX = 0;
    if (direction == SlideDirection::Right) endX = _pageWidth * SlideFactor;
    if (direction == SlideDirection::Left) endX = _pageWidth * -SlideFactor;
    _slide = engine::Tweens::LocalMoveX(GetTransform(), endX, SlideSeconds);
    // The source must exist before the task starts, since the task takes its token and a later
    // show cancels through it.
    _pendingHide = std::make_unique<engine::CancellationTokenSource>();
    RunTask(DeactivateAfterSlide(_pendingHide->Token()));
}

engine::Task<> ItemDisplayView::DeactivateAfterSlide(engine::CancellationToken ct) {
    co_await engine::Delay(SlideSeconds, engine::Time::Realtime(), ct, true);
    _pendingHide.reset();
    GetGameObject().SetActive(false);
}

} // namespace framework
