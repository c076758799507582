/*
 * Supplies the colour, RectTransform link and default drawing that UI graphics share. Colour and
 * tint changes mark only the visuals, whereas enabling or disabling marks the layout, since a
 * graphic's preferred size can feed into it.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiPartLink.h"

namespace engine {

void Graphic::SetColor(Color c) {
    _color = c;
    ui_detail::MarkVisualDirty();
}

void Graphic::SetStateTint(Color c) {
    _stateTint = c;
    ui_detail::MarkVisualDirty();
}

RectTransform& Graphic::GetRectTransform() const {
    if (_rect != nullptr) return *_rect;
    return RectTransformOf(GetGameObject());
}

Color Graphic::DrawColor() const {
    // Multiplied per channel, alpha included: a colour alpha of 0.8 with a tint alpha of 0.5 draws
    // at 0.4.
    return Color(_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b,
                 _color.a * _stateTint.a);
}

// The default look is a plain filled rectangle; a subclass overrides this to draw something else.
void Graphic::Populate(UiDrawContext& ctx) const {
    const RectTransform& rt = GetRectTransform();
    ctx.FillLocalRect(rt, ctx.RectOf(rt), ctx.Tinted(DrawColor()));
}

void Graphic::Awake() {
    _rect = ui_detail::LinkPart(*this, &RectTransform::Parts::graphic, "Graphic");
}

void Graphic::OnEnable() {
    ui_detail::MarkLayoutDirty(_rect);
}

void Graphic::OnDisable() {
    ui_detail::MarkLayoutDirty(_rect);
}

void Graphic::OnDestroy() {
    ui_detail::UnlinkPart(_rect, *this, &RectTransform::Parts::graphic);
}

} // namespace engine
