#include "engine/backend/sdl/SdlRenderBackend.h"

#include "engine/core/Debug.h"

#include <string_view>

namespace engine {

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SdlRenderOptions options)
    : _renderer(renderer), _options(std::move(options)), _fonts(_options.FontDirectory), _images(renderer),
      _texts(renderer, _fonts, _options.TextCacheEntries, _options.TextCacheBytes) {
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

SdlRenderBackend::~SdlRenderBackend() = default;

void SdlRenderBackend::Check(int rc, const char* what) {
    if (rc == 0) return;
    ++_failures;
    if (_reported.insert(what).second) Debug::LogError(std::string(what) + " failed: " + SDL_GetError());
}

void SdlRenderBackend::BeginFrame() {
    ++_frame;
    _frameOpen = true;
    SetClip(nullptr);
    const SDL_Color c = ToSdlColor(_options.ClearColor);
    Check(SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a), "SDL_SetRenderDrawColor");
    Check(SDL_RenderClear(_renderer), "SDL_RenderClear");
}

void SdlRenderBackend::EndFrame() {
    _frameOpen = false;
    _images.Collect(_frame);
}

void SdlRenderBackend::CompleteFrame() {
    if (_frame == _completedFrame) BeginFrame(); // nothing drew since the last one
    if (_frameOpen) EndFrame();
    _completedFrame = _frame;
}

Vector2Int SdlRenderBackend::OutputSize() const {
    Vector2Int size;
    SDL_RenderGetLogicalSize(_renderer, &size.x, &size.y);
    if (size.x > 0 && size.y > 0) return size;
    if (SDL_GetRendererOutputSize(_renderer, &size.x, &size.y) != 0) return {};
    return size;
}

TextMetrics SdlRenderBackend::MeasureText(const FontRef& font, std::string_view utf8) const {
    return _fonts.Measure(font, utf8);
}

void SdlRenderBackend::SetClip(const SDL_Rect* r) {
    _clipEmpty = r != nullptr && (r->w <= 0 || r->h <= 0);
    Check(SDL_RenderSetClipRect(_renderer, _clipEmpty ? nullptr : r), "SDL_RenderSetClipRect");
}

void SdlRenderBackend::Submit(const DrawList& list) {
    if (!_frameOpen) BeginFrame();
    _triangles.Clear();
    const ScreenFlip flip(static_cast<float>(OutputSize().y));
    Check(SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND), "SDL_SetRenderDrawBlendMode");
    for (const auto& c : list.Commands())
        Draw(c, flip);
    FlushTriangles();
    SetClip(nullptr);
}

// Shapes SDL has no call for go through one batch of triangles, drawn before
// anything of another kind so that painter's order holds.
void SdlRenderBackend::FlushTriangles() {
    if (!_triangles.Indices.empty()) {
        Check(SDL_RenderGeometry(_renderer, _triangles.Texture, _triangles.Vertices.data(),
                                 static_cast<int>(_triangles.Vertices.size()), _triangles.Indices.data(),
                                 static_cast<int>(_triangles.Indices.size())),
              "SDL_RenderGeometry");
    }
    _triangles.Clear(); // the texture too: another draw may set a tint on it
}

// One batch holds one texture: a change draws what was batched first.
void SdlRenderBackend::UseTexture(SDL_Texture* texture) {
    if (texture == _triangles.Texture) return;
    FlushTriangles();
    _triangles.Texture = texture;
    // The vertex colours tint a batch; a tint left on the texture by an image draw must not.
    if (texture != nullptr) {
        Check(SDL_SetTextureColorMod(texture, 255, 255, 255), "SDL_SetTextureColorMod");
        Check(SDL_SetTextureAlphaMod(texture, 255), "SDL_SetTextureAlphaMod");
    }
}

void SdlRenderBackend::Draw(const DrawCommand& c, const ScreenFlip& flip) {
    using Kind = DrawCommand::Kind;
    if (c.Type == Kind::SetClip || c.Type == Kind::ClearClip) {
        FlushTriangles();
        if (c.Type == Kind::ClearClip) {
            SetClip(nullptr);
        } else {
            const SDL_Rect r = flip.PixelArea(c.Area);
            SetClip(&r);
        }
        return;
    }
    if (_clipEmpty) return;
    switch (c.Type) {
    case Kind::FillRect:
        if (c.Rotation != 0) {
            UseTexture(nullptr);
            AppendRotatedRect(_triangles, flip, c.Area, c.Rotation, ToSdlColor(c.Fill));
        } else {
            FlushTriangles();
            const SDL_Color col = ToSdlColor(c.Fill);
            const SDL_FRect r = flip.Area(c.Area);
            Check(SDL_SetRenderDrawColor(_renderer, col.r, col.g, col.b, col.a), "SDL_SetRenderDrawColor");
            Check(SDL_RenderFillRectF(_renderer, &r), "SDL_RenderFillRectF");
        }
        break;
    case Kind::FillEllipse:
        UseTexture(nullptr);
        AppendEllipse(_triangles, flip, c.Area, ToSdlColor(c.Fill));
        break;
    case Kind::FillPolygon:
        if (c.Pixels) {
            // A picture that cannot be drawn leaves the polygon out, as an image would be.
            SDL_Texture* tex = _images.Get(c.Pixels, _frame);
            if (tex == nullptr || c.UVs.size() != c.Points.size()) break;
            // SDL's software renderer maps a triangle's texture coordinates onto whole
            // texels, one fewer than the picture has, so a small picture (a tile's
            // weights) would lose its last row and column: on a rectangle (a tile under a
            // top-down camera, a sprite) it is copied as an image instead.
            const auto placed = _software ? PictureOnRectangle(c.Points, c.UVs, c.PointColors) : std::nullopt;
            if (placed) {
                FlushTriangles();
                DrawPlacedPicture(c, *placed, flip);
                break;
            }
            UseTexture(tex);
            AppendPolygon(_triangles, flip, c.Points, c.PointColors, c.Fill, c.UVs);
        } else {
            UseTexture(nullptr);
            AppendPolygon(_triangles, flip, c.Points, c.PointColors, c.Fill);
        }
        break;
    case Kind::Image:
        FlushTriangles();
        DrawImage(c, flip);
        break;
    case Kind::Text:
        FlushTriangles();
        DrawText(c, flip);
        break;
    default:
        break;
    }
}

void SdlRenderBackend::DrawImage(const DrawCommand& c, const ScreenFlip& flip) {
    SDL_Texture* tex = _images.Get(c.Pixels, _frame);
    if (tex == nullptr) return;
    const SDL_Color tint = ToSdlColor(c.Fill);
    Check(SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b), "SDL_SetTextureColorMod");
    Check(SDL_SetTextureAlphaMod(tex, tint.a), "SDL_SetTextureAlphaMod");
    const SDL_FRect dst = flip.Area(c.Area);
    // A negative size mirrors the image along that axis.
    int flipFlags = SDL_FLIP_NONE;
    if (c.Area.width < 0) flipFlags |= SDL_FLIP_HORIZONTAL;
    if (c.Area.height < 0) flipFlags |= SDL_FLIP_VERTICAL;
    if (c.Rotation == 0 && flipFlags == SDL_FLIP_NONE) {
        Check(SDL_RenderCopyF(_renderer, tex, nullptr, &dst), "SDL_RenderCopyF");
    } else {
        // SDL turns clockwise on a y-down target; the engine's degrees are counter-clockwise.
        Check(SDL_RenderCopyExF(_renderer, tex, nullptr, &dst, -static_cast<double>(c.Rotation), nullptr,
                                static_cast<SDL_RendererFlip>(flipFlags)),
              "SDL_RenderCopyExF");
    }
}

void SdlRenderBackend::DrawPlacedPicture(const DrawCommand& c, const PicturePlacement& placed,
                                         const ScreenFlip& flip) {
    DrawCommand image;
    image.Type = DrawCommand::Kind::Image;
    image.Pixels = c.Pixels;
    image.Area = placed.Area;
    image.Rotation = placed.Degrees;
    image.Fill = c.Fill;
    if (!placed.Clip) {
        DrawImage(image, flip);
        return;
    }
    // SDL scales a clip to the output and rounds it on its own, which can open a seam
    // between neighbouring pictures: under a scale they overlap by an output pixel.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    const float padX = sx > 0 && sx != 1 ? 1 / sx : 0, padY = sy > 0 && sy != 1 ? 1 / sy : 0;
    const Rect area = *placed.Clip;
    // Within the list's own clip, if it set one.
    SDL_Rect clip =
        flip.PixelArea(Rect(area.x - padX, area.y - padY, area.width + 2 * padX, area.height + 2 * padY));
    const bool hadClip = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
    SDL_Rect previous{0, 0, 0, 0};
    if (hadClip) {
        SDL_RenderGetClipRect(_renderer, &previous);
        if (SDL_IntersectRect(&previous, &clip, &clip) != SDL_TRUE) return;
    }
    if (clip.w <= 0 || clip.h <= 0) return;
    Check(SDL_RenderSetClipRect(_renderer, &clip), "SDL_RenderSetClipRect");
    DrawImage(image, flip);
    Check(SDL_RenderSetClipRect(_renderer, hadClip ? &previous : nullptr), "SDL_RenderSetClipRect");
}

// The position is the left end of the baseline.
void SdlRenderBackend::DrawText(const DrawCommand& c, const ScreenFlip& flip) {
    if (c.Text.empty()) return;
    const TextTexture& t = _texts.Get(c.Font, c.Text);
    if (!t.texture) return;
    const SDL_Color tint = ToSdlColor(c.Fill);
    Check(SDL_SetTextureColorMod(t.texture.get(), tint.r, tint.g, tint.b), "SDL_SetTextureColorMod");
    Check(SDL_SetTextureAlphaMod(t.texture.get(), tint.a), "SDL_SetTextureAlphaMod");
    const SDL_FPoint topLeft = flip.Point(Vector2(c.Area.x, c.Area.y + static_cast<float>(t.ascent)));
    const SDL_FRect dst{topLeft.x, topLeft.y, static_cast<float>(t.width), static_cast<float>(t.height)};
    Check(SDL_RenderCopyF(_renderer, t.texture.get(), nullptr, &dst), "SDL_RenderCopyF");
}

} // namespace engine
