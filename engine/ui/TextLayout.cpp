/*
 * Turns styled runs into positioned pieces of text and one box per character. LayOutText first
 * flattens the runs into a single glyph array, then cuts it into lines, measures each line, and
 * finally walks the lines from the top down, emitting pieces. Glyph indices tie the steps
 * together: lines are ranges of them, and box i belongs to glyph i, which is the index CharacterAt
 * returns.
 */
#include "engine/ui/TextLayout.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace engine {
namespace {

struct Glyph {
    int run;
    std::size_t byte; // in the run
    std::size_t length;
    float advance;
    bool space;
    bool newline;
};

struct Line {
    std::size_t first = 0; // glyph indices [first, end)
    std::size_t end = 0;
};

// The text's font with the run's markup on top. Markup can add bold or italic but not take them
// away, and a size of 0 or less keeps the text's size; 0.3 rounds to 0 and is raised to 1.
FontRef RunFont(const TextLayoutSettings& s, const TextStyle& style) {
    FontRef f = s.Font;
    f.Bold = f.Bold || style.Bold;
    f.Italic = f.Italic || style.Italic;
    if (style.Size > 0) f.PixelSize = std::max(1, Mathf::RoundToInt(style.Size));
    return f;
}

} // namespace

int TextLayout::CharacterAt(Vector2 local) const {
    for (std::size_t i = 0; i < CharacterBoxes.size(); ++i) {
        const Rect& r = CharacterBoxes[i];
        if (r.width <= 0) continue;
        // Half-open on the right and top, so a point on the edge two boxes share matches just the
        // one that starts there.
        if (local.x >= r.XMin() && local.x < r.XMax() && local.y >= r.YMin() && local.y < r.YMax())
            return static_cast<int>(i);
    }
    return -1;
}

TextLayout LayOutText(const ParsedText& text, const TextLayoutSettings& s, const RenderBackend& measure) {
    TextLayout out;
    std::vector<Glyph> glyphs;
    std::vector<TextMetrics> metrics;
    std::vector<FontRef> fonts;
    metrics.reserve(text.Runs.size());
    fonts.reserve(text.Runs.size());
    for (std::size_t r = 0; r < text.Runs.size(); ++r) {
        const TextRun& run = text.Runs[r];
        fonts.push_back(RunFont(s, run.Style));
        metrics.push_back(measure.MeasureText(fonts.back(), run.Text));
        const TextMetrics& m = metrics.back();
        const std::string& t = run.Text;
        for (std::size_t i = 0; i < t.size();) {
            // A character is a lead byte plus the UTF-8 continuation bytes (10xxxxxx) after it, so
            // a two-byte letter makes one glyph of length 2.
            std::size_t n = 1;
            while (i + n < t.size() && (static_cast<unsigned char>(t[i + n]) & 0xC0) == 0x80)
                ++n;
            const float x0 = i < m.CaretX.size() ? m.CaretX[i] : 0;
            const float x1 = i + n < m.CaretX.size() ? m.CaretX[i + n] : m.Width;
            const bool newline = t[i] == '\n';
            glyphs.push_back(Glyph{static_cast<int>(r), i, n, newline ? 0 : std::max(0.0f, x1 - x0),
                                   t[i] == ' ', newline});
            i += n;
        }
    }

    // Greedy breaking; a line that overflows goes back to its last space.
    std::vector<Line> lines;
    const float maxWidth = s.Area.width;
    Line line;
    float width = 0;
    std::size_t lastSpace = SIZE_MAX;
    for (std::size_t g = 0; g < glyphs.size(); ++g) {
        const Glyph& gl = glyphs[g];
        if (gl.newline) {
            line.end = g;
            lines.push_back(line);
            line = Line{g + 1, g + 1};
            width = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        // A space does not trigger a break but hangs past the edge, and g > line.first keeps at
        // least one glyph on a wrapped line however narrow the area. With 10-unit glyphs in a
        // width of 50, "ab cdef" overflows at e: the line ends after the space, c and d move down,
        // and width restarts at 20.
        if (s.Wrap && g > line.first && !gl.space && width + gl.advance > maxWidth + 1e-3f) {
            const std::size_t breakAt = lastSpace != SIZE_MAX ? lastSpace + 1 : g;
            line.end = breakAt;
            lines.push_back(line);
            line = Line{breakAt, breakAt};
            width = 0;
            for (std::size_t k = breakAt; k < g; ++k)
                width += glyphs[k].advance;
            lastSpace = SIZE_MAX;
        }
        if (gl.space) lastSpace = g;
        width += gl.advance;
    }
    // The last line is added even when it is empty, so an empty text still has one line and takes
    // its height from the base font.
    line.end = glyphs.size();
    lines.push_back(line);

    const TextMetrics base = measure.MeasureText(s.Font, "");
    // The anchors run in rows of three: MiddleRight is 5, so h is 2 (right) and v is 1 (middle).
    const int h = static_cast<int>(s.Alignment) % 3;
    const int v = static_cast<int>(s.Alignment) / 3;
    struct LineBox {
        float width, height, ascent;
    };
    std::vector<LineBox> boxes;
    boxes.reserve(lines.size());
    float total = 0;
    for (const Line& l : lines) {
        LineBox b{0, 0, 0};
        float trailing = 0;
        for (std::size_t g = l.first; g < l.end; ++g) {
            const Glyph& gl = glyphs[g];
            const TextMetrics& m = metrics[static_cast<std::size_t>(gl.run)];
            b.height = std::max(b.height, m.Height);
            b.ascent = std::max(b.ascent, m.Ascent);
            b.width += gl.advance;
            // Spaces at the line's end do not count for alignment or size; any other glyph resets
            // the sum.
            trailing = gl.space ? trailing + gl.advance : 0;
        }
        b.width -= trailing;
        if (b.height <= 0) {
            b.height = base.Height;
            b.ascent = base.Ascent;
        }
        b.height *= s.LineSpacing;
        total += b.height;
        out.Size.x = std::max(out.Size.x, b.width);
        boxes.push_back(b);
    }
    out.Size.y = total;

    float top = v == 0 ? s.Area.YMax() : v == 1 ? s.Area.Center().y + total / 2 : s.Area.YMin() + total;
    out.CharacterBoxes.assign(glyphs.size(), Rect());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        const LineBox& b = boxes[li];
        float x = h == 0 ? s.Area.XMin() : h == 1 ? s.Area.Center().x - b.width / 2 : s.Area.XMax() - b.width;
        const float bottom = top - b.height;
        // Spacing scales the height but not the ascent, so a LineSpacing above 1 adds its room
        // below the text.
        const float baseline = top - b.ascent;
        for (std::size_t g = l.first; g < l.end;) {
            // One piece per stretch of the same run.
            const int run = glyphs[g].run;
            TextPiece piece;
            piece.Run = run;
            piece.Font = fonts[static_cast<std::size_t>(run)];
            piece.Baseline = Vector2(x, baseline);
            const std::string& t = text.Runs[static_cast<std::size_t>(run)].Text;
            const std::size_t from = glyphs[g].byte;
            std::size_t to = from;
            for (; g < l.end && glyphs[g].run == run; ++g) {
                out.CharacterBoxes[g] = Rect(x, bottom, glyphs[g].advance, b.height);
                x += glyphs[g].advance;
                to = glyphs[g].byte + glyphs[g].length;
            }
            piece.Text = t.substr(from, to - from);
            out.Pieces.push_back(std::move(piece));
        }
        top = bottom;
    }
    return out;
}

} // namespace engine
