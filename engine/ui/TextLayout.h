#pragma once
// Places the runs of a parsed text in a rectangle: lines broken at newlines and, when
// wrapping, at spaces (a word longer than the line is broken where it overflows),
// aligned per line and as a block. It keeps a box per character, so a point can be
// matched to a character and so to a link. Sizes come from the render backend's text
// metrics, measured at the text's own size in canvas units.

#include "engine/math/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace engine {

class RenderBackend;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextLayoutSettings {
    FontRef Font; // family, size (canvas units), bold and italic of the text
    Rect Area;    // local rectangle
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true; // break lines that overflow the width
    float LineSpacing = 1;
};

struct TextPiece {
    std::string Text;
    Vector2 Baseline; // local, left end of the baseline
    FontRef Font;
    int Run = 0;
};

struct TextLayout {
    std::vector<TextPiece> Pieces;
    std::vector<Rect> CharacterBoxes; // per character; zero size for a line break
    Vector2 Size;                     // widest line, all lines' height

    // The character whose box holds the local point, or -1.
    int CharacterAt(Vector2 local) const;
};

TextLayout LayOutText(const ParsedText& text, const TextLayoutSettings& settings,
                      const RenderBackend& measure);

} // namespace engine
