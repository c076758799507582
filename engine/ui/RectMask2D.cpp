/*
 * Registers the mask in its RectTransform's parts from Awake to OnDestroy; switching it on or off
 * marks only the visuals dirty, not the layout.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiPartLink.h"

namespace engine {

void RectMask2D::Awake() {
    _rect = ui_detail::LinkPart(*this, &RectTransform::Parts::mask, "RectMask2D");
}

void RectMask2D::OnEnable() {
    ui_detail::MarkVisualDirty();
}

void RectMask2D::OnDisable() {
    ui_detail::MarkVisualDirty();
}

void RectMask2D::OnDestroy() {
    ui_detail::UnlinkPart(_rect, *this, &RectTransform::Parts::mask);
}

} // namespace engine
