#pragma once
// A UI text: one string, with rich-text markup when RichText is on, laid out in its
// rectangle with the render backend's font metrics (a fixed advance headless, the real
// font on the desktop). It keeps a box per character, so a tap can find the link under
// it. Sizes are in canvas units; the drawn font is scaled to the screen.

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine {

class Camera;
class RenderBackend;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string t);
    bool RichText() const { return _rich; }
    void SetRichText(bool on);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return _style; }
    void SetFontStyle(FontStyle s);
    const std::string& FontFamily() const { return _family; }
    void SetFontFamily(std::string family);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode HorizontalOverflow() const { return _wrap; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s);

    // The links of the markup, in order of their opening tags.
    const std::vector<TextLink>& Links() const;
    // The index of the link under a screen point (cam: the canvas camera, null for an
    // overlay canvas), or -1.
    int FindIntersectingLink(Vector2 screenPoint, const Camera* cam) const;
    // The layout at the current rectangle.
    const TextLayout& Layout() const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    void Populate(UiDrawContext& ctx) const override;

private:
    void Changed();
    const ParsedText& Parsed() const;
    TextLayoutSettings Settings(Rect area, bool wrap) const;

    std::string _text;
    bool _rich = true;
    int _fontSize = 32;
    FontStyle _style = FontStyle::Normal;
    std::string _family = FontRef{}.Family;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _wrap = HorizontalWrapMode::Wrap;
    float _lineSpacing = 1;

    // Caches, rebuilt when the text, its style, its rectangle or the backend changes.
    mutable bool _parsedValid = false;
    mutable ParsedText _parsed;
    mutable bool _layoutValid = false;
    mutable TextLayout _layout;
    mutable Rect _layoutArea;
    mutable const RenderBackend* _layoutBackend = nullptr;
    mutable bool _preferredValid = false;
    mutable float _preferredWidth = 0;
    mutable const RenderBackend* _preferredBackend = nullptr;
};

} // namespace engine
