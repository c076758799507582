/*
 * Keeps three results derived from the text: its parsed runs, its layout and its preferred width.
 * Changed discards them all, and const getters rebuild each when it is next read. Drawing and link
 * lookup both go through Layout, whose pieces and character positions refer to the same parse.
 */
#include "engine/ui/Text.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiDirty.h"
#include "engine/ui/UiDraw.h"

namespace engine {

void Text::Changed() {
    _parsedValid = false;
    _layoutValid = false;
    _preferredValid = false;
    ui_detail::MarkLayoutDirty(LinkedRect());
}

void Text::SetText(std::string t) {
    // Setting the same text again keeps the cached results and causes no new layout.
    if (t == _text) return;
    _text = std::move(t);
    Changed();
}

void Text::SetRichText(bool on) {
    _rich = on;
    Changed();
}

void Text::SetFontSize(int size) {
    // Sizes below 1, including negative ones, become 1.
    _fontSize = std::max(1, size);
    Changed();
}

void Text::SetFontStyle(FontStyle s) {
    _style = s;
    Changed();
}

void Text::SetFontFamily(std::string family) {
    _family = std::move(family);
    Changed();
}

void Text::SetAlignment(TextAnchor a) {
    _alignment = a;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    _wrap = m;
    Changed();
}

void Text::SetLineSpacing(float s) {
    _lineSpacing = s;
    Changed();
}

const ParsedText& Text::Parsed() const {
    if (!_parsedValid) {
        // The parse depends only on the text and the rich flag, so a resize does not repeat it.
        _parsed = ParseRichText(_text, _rich);
        _parsedValid = true;
    }
    return _parsed;
}

const std::vector<TextLink>& Text::Links() const {
    return Parsed().Links;
}

TextLayoutSettings Text::Settings(Rect area, bool wrap) const {
    TextLayoutSettings s;
    s.Font.Family = _family;
    s.Font.PixelSize = _fontSize;
    s.Font.Bold = _style == FontStyle::Bold || _style == FontStyle::BoldAndItalic;
    s.Font.Italic = _style == FontStyle::Italic || _style == FontStyle::BoldAndItalic;
    s.Area = area;
    s.Alignment = _alignment;
    s.Wrap = wrap;
    s.LineSpacing = _lineSpacing;
    return s;
}

const TextLayout& Text::Layout() const {
    const Rect area = GetRectTransform().GetRect();
    const RenderBackend& backend = RenderBackend::Current();
    // The rectangle and the backend can change without a call to Changed, so both are compared
    // with those the layout was made for.
    if (!_layoutValid || !(area.Position() == _layoutArea.Position()) ||
        !(area.Size() == _layoutArea.Size()) || _layoutBackend != &backend) {
        _layout = LayOutText(Parsed(), Settings(area, _wrap == HorizontalWrapMode::Wrap), backend);
        _layoutArea = area;
        _layoutBackend = &backend;
        _layoutValid = true;
    }
    return _layout;
}

float Text::PreferredWidth() const {
    const RenderBackend& backend = RenderBackend::Current();
    if (!_preferredValid || _preferredBackend != &backend) {
        // Measured without wrapping and with an empty area, so the width does not depend on the
        // current rectangle and needs no area check.
        _preferredWidth = LayOutText(Parsed(), Settings(Rect(), false), backend).Size.x;
        _preferredBackend = &backend;
        _preferredValid = true;
    }
    return _preferredWidth;
}

float Text::PreferredHeight() const {
    // Unlike the width, this comes from the layout in the current rectangle, so with wrapping the
    // width must be settled before the height is read.
    return Layout().Size.y;
}

int Text::FindIntersectingLink(Vector2 screenPoint, const Camera* cam) const {
    const auto& links = Links();
    // Spares the projection and the layout when the text has no links.
    if (links.empty()) return -1;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, cam,
                                                                  local))
        return -1;
    const TextLayout& layout = Layout();
    const int c = layout.CharacterAt(local);
    if (c < 0) return -1;
    for (std::size_t i = 0; i < links.size(); ++i) {
        // The end is exclusive: a link from 5 with 3 characters covers 5, 6 and 7. An empty link
        // never matches, and of nested links the outer one is found first, since it was opened
        // first.
        if (c >= links[i].FirstCharacter && c < links[i].FirstCharacter + links[i].CharacterCount)
            return static_cast<int>(i);
    }
    return -1;
}

void Text::Populate(UiDrawContext& ctx) const {
    const TextLayout& layout = Layout();
    const RectTransform& rt = GetRectTransform();
    const float scale = ctx.PixelScale(rt);
    const Color base = DrawColor();
    const auto& runs = Parsed().Runs;
    for (const TextPiece& p : layout.Pieces) {
        if (p.Text.empty()) continue;
        // The index is valid because the layout was built from this parse and Changed discards
        // both together.
        const TextStyle& style = runs[static_cast<std::size_t>(p.Run)].Style;
        // A colour tag replaces the colour; the text's own opacity still applies.
        const Color c =
            style.HasColor ? Color(style.Tint.r, style.Tint.g, style.Tint.b, style.Tint.a * base.a) : base;
        FontRef font = p.Font;
        // Glyphs are requested at their size on screen: 14 at a scale of 1.5 becomes 21. The floor
        // of 1 keeps strongly shrunken text from reaching size 0.
        font.PixelSize = std::max(1, Mathf::RoundToInt(static_cast<float>(p.Font.PixelSize) * scale));
        ctx.List->DrawText(p.Text, ctx.ToScreen(rt, p.Baseline), font, ctx.Tinted(c));
    }
}

} // namespace engine
