/*
 * Opens font faces on demand, keeps them by bold, italic and clamped size, and measures text with
 * them. Measure looks in its cache first, then asks Get for a font and lets Compute build the
 * metrics, or takes the fixed-advance fallback when Get yields null. Opened fonts and failed
 * attempts both stay until the object is destroyed, and one set of reported keys stops a missing
 * family or file from being logged again.
 */
#include "engine/backend/sdl/SdlFontSet.h"

#include "engine/core/Debug.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::string_view Family = "DejaVuSans";

// The shifts of the running seed make the result depend on call order, so equal values mixed in
// one after another do not cancel out as under a plain xor.
void HashMix(std::size_t& seed, std::size_t v) {
    seed ^= v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

// The fixed-advance measure the headless backend uses; stands in when no font opens.
TextMetrics FallbackMetrics(const FontRef& font, std::string_view utf8) {
    static const NullRenderBackend fixed;
    return fixed.MeasureText(font, utf8);
}

} // namespace

std::size_t FontTextHash::operator()(const FontText& k) const {
    std::size_t h = std::hash<std::string>()(k.Text);
    HashMix(h, std::hash<std::string>()(k.Font.Family));
    HashMix(h, static_cast<std::size_t>(k.Font.PixelSize));
    // Separate bits keep the styles apart: bold gives 1, italic 2, both 3.
    HashMix(h, (k.Font.Bold ? 1u : 0u) | (k.Font.Italic ? 2u : 0u));
    return h;
}

// A failed start of the font library leaves the object usable: Get then returns null and Measure
// falls back.
SdlFontSet::SdlFontSet(std::filesystem::path directory)
    : _ttf(SdlSubsystems::Fonts), _dir(std::move(directory)), _metrics(2048, 2048) {
    if (!_ttf.Ok()) Debug::LogError("Text is not available: " + _ttf.Error());
}

// The body runs before the members are destroyed, so fonts are closed while _ttf still exists.
// Null entries are remembered failures.
SdlFontSet::~SdlFontSet() {
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) TTF_CloseFont(font);
    }
}

std::filesystem::path SdlFontSet::FileFor(const FontRef& ref) const {
    return _dir / (ref.Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

TTF_Font* SdlFontSet::Get(const FontRef& ref) {
    if (!_ttf.Ok()) return nullptr;
    // The family affects only this warning; the file depends on Bold alone. The "family:" prefix
    // keeps these keys apart from the file paths in the same set.
    if (ref.Family != Family && _reported.insert("family:" + ref.Family).second) {
        Debug::LogWarning("Font family '" + ref.Family + "' is not available; drawing it in DejaVu Sans");
    }
    // Clamped before the key is made, so sizes 600 and 512 share one open font.
    const int size = std::clamp(ref.PixelSize, MinPixelSize, MaxPixelSize);
    const auto key = std::make_tuple(ref.Bold, ref.Italic, size);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;

    const auto file = FileFor(ref);
    TTF_Font* font = nullptr;
    // With an error code, a failing lookup counts as a missing file instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (_reported.insert(file.string()).second) {
            Debug::LogError("Font file missing: " + file.string() +
                            " (install fonts-dejavu-core); text will not be drawn");
        }
    } else {
        // 72 dpi: the point size is the pixel size.
        font = TTF_OpenFont(file.c_str(), size);
        if (font == nullptr) {
            if (_reported.insert(file.string()).second) {
                Debug::LogError("Cannot open font " + file.string() + ": " + TTF_GetError());
            }
        } else if (ref.Italic) {
            // No italic file is shipped with the two faces; FreeType slants the glyphs.
            TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
        }
    }
    _fonts.emplace(key, font); // a failure is kept too, so it is not retried every frame
    return font;
}

// Fallback metrics are cached like real ones, which matches Get never retrying a failed font.
TextMetrics SdlFontSet::Measure(const FontRef& ref, std::string_view utf8) {
    FontText key{ref, std::string(utf8)};
    if (auto* hit = _metrics.Find(key)) return *hit;
    TTF_Font* font = Get(ref);
    TextMetrics m = font != nullptr ? Compute(font, utf8) : FallbackMetrics(ref, utf8);
    _metrics.Put(key, m, 1);
    return m;
}

// Caret positions are prefix widths, so kerning between glyphs is part of them.
TextMetrics SdlFontSet::Compute(TTF_Font* font, std::string_view utf8) {
    // CaretX gets one entry per byte plus a final one for the end. For "aé", three bytes, it holds
    // 0, the width of "a" twice, then the full width.
    TextMetrics m;
    m.Height = static_cast<float>(TTF_FontLineSkip(font));
    m.Ascent = static_cast<float>(TTF_FontAscent(font));
    m.CaretX.reserve(utf8.size() + 1);
    std::string prefix;
    prefix.reserve(utf8.size());
    float last = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes (10xxxxxx) repeat the caret of their character, so a prefix is never
        // cut inside a sequence.
        if ((byte & 0xC0) != 0x80 && i > 0) {
            prefix.assign(utf8.data(), i);
            int w = 0;
            if (TTF_SizeUTF8(font, prefix.c_str(), &w, nullptr) == 0) last = static_cast<float>(w);
        }
        m.CaretX.push_back(last);
    }
    int total = 0;
    if (!utf8.empty()) {
        const std::string all(utf8);
        if (TTF_SizeUTF8(font, all.c_str(), &total, nullptr) != 0) {
            Debug::LogError(std::string("TTF_SizeUTF8 failed: ") + TTF_GetError());
            total = 0;
        }
    }
    m.Width = static_cast<float>(total);
    m.CaretX.push_back(m.Width);
    return m;
}

} // namespace engine
