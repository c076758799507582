#pragma once
// The fonts text is drawn and measured with: DejaVu Sans, regular and bold, opened
// on first use for each pixel size and style. A missing or unreadable font file is
// logged once and yields no font; callers then draw nothing and measure with a
// fixed advance, so a layout still comes out.

#include "engine/backend/sdl/LruCache.h"
#include "engine/backend/sdl/SdlOptions.h"
#include "engine/backend/sdl/SdlSubsystems.h"
#include "engine/render/RenderBackend.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {

// A font and a text: the key of the text caches.
struct FontText {
    FontRef Font;
    std::string Text;
    friend bool operator==(const FontText&, const FontText&) = default;
};

struct FontTextHash {
    std::size_t operator()(const FontText& k) const;
};

class SdlFontSet {
public:
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 512;

    explicit SdlFontSet(std::filesystem::path directory = DefaultFontDirectory);
    ~SdlFontSet();
    SdlFontSet(const SdlFontSet&) = delete;
    SdlFontSet& operator=(const SdlFontSet&) = delete;

    // The open font for ref, or null when it cannot be had (logged once per file).
    TTF_Font* Get(const FontRef& ref);
    // Width, line height, ascent and the left edge of each byte; cached.
    TextMetrics Measure(const FontRef& ref, std::string_view utf8);
    // The file a font resolves to.
    std::filesystem::path FileFor(const FontRef& ref) const;

private:
    TextMetrics Compute(TTF_Font* font, std::string_view utf8);

    SdlSubsystems _ttf;
    std::filesystem::path _dir;
    std::map<std::tuple<bool, bool, int>, TTF_Font*> _fonts; // (bold, italic, size); null: failed
    std::set<std::string> _reported;
    LruCache<FontText, TextMetrics, FontTextHash> _metrics;
};

} // namespace engine
