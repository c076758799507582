/*
 * Holds one element's size overrides and marks its layout dirty when one is set or the component
 * is switched on or off. Awake links it into the rectangle's parts, where LayoutGroup looks it up
 * while collecting children, and OnDestroy unlinks it.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiPartLink.h"

namespace engine {
namespace {
// Does not compare with the old value, so setting the same number again still marks the layout.
void Set(RectTransform* rt, float& field, float v) {
    field = v;
    ui_detail::MarkLayoutDirty(rt);
}
} // namespace

void LayoutElement::SetIgnoreLayout(bool on) {
    _ignore = on;
    ui_detail::MarkLayoutDirty(_rect);
}
void LayoutElement::SetMinWidth(float v) {
    Set(_rect, _minWidth, v);
}
void LayoutElement::SetMinHeight(float v) {
    Set(_rect, _minHeight, v);
}
void LayoutElement::SetPreferredWidth(float v) {
    Set(_rect, _preferredWidth, v);
}
void LayoutElement::SetPreferredHeight(float v) {
    Set(_rect, _preferredHeight, v);
}
void LayoutElement::SetFlexibleWidth(float v) {
    Set(_rect, _flexibleWidth, v);
}
void LayoutElement::SetFlexibleHeight(float v) {
    Set(_rect, _flexibleHeight, v);
}

void LayoutElement::Awake() {
    _rect = ui_detail::LinkPart(*this, &RectTransform::Parts::layoutElement, "LayoutElement");
}
void LayoutElement::OnEnable() {
    ui_detail::MarkLayoutDirty(_rect);
}
// IgnoreLayout counts only while the component is enabled, so disabling it can bring the element
// back into its group.
void LayoutElement::OnDisable() {
    ui_detail::MarkLayoutDirty(_rect);
}
void LayoutElement::OnDestroy() {
    ui_detail::UnlinkPart(_rect, *this, &RectTransform::Parts::layoutElement);
}

} // namespace engine
