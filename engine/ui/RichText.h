#pragma once
// Rich-text markup of UI texts: <b>, <i>, <color=#RRGGBB[AA]> (or a colour name),
// <size=N> and <link="id">…</link>. The parse yields runs of one style each and the
// table of links with the characters (code points of the shown text) they cover. A tag
// that is not one of these, or is malformed, is shown as written.

#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextStyle {
    bool Bold = false;
    bool Italic = false;
    float Size = -1; // the text's own size when negative
    bool HasColor = false;
    Color Tint = Color::White();
    int Link = -1; // index into the links, or -1
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::string Text; // UTF-8, no markup
    TextStyle Style;
    int FirstCharacter = 0;
};

struct TextLink {
    std::string Id;
    int FirstCharacter = 0;
    int CharacterCount = 0;
};

struct ParsedText {
    std::vector<TextRun> Runs;
    std::vector<TextLink> Links;
    int CharacterCount = 0;
};

// With rich false the whole source is one plain run.
ParsedText ParseRichText(std::string_view source, bool rich);
// "#RGB", "#RRGGBB", "#RRGGBBAA" or a basic colour name; false when it is none of these.
bool ParseTextColor(std::string_view s, Color& out);

} // namespace engine
