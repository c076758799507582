/*
 * Turns draw lists into OpenGL calls. 2D commands are gathered as triangles in ranges of equal
 * texture and clip; a scene command, or the end of the list, flushes them, so painter's order
 * holds across both kinds. Scenes draw at once from their own vertex array with depth testing.
 * Both paths share the letterbox, the current clip and the image cache, and each sets the GL state
 * it relies on, since the other changes it. SetTarget gives the sizes and must come before the
 * first frame; drawing opens a frame by itself if none is open.
 */
#include "engine/backend/sdl/GlRenderBackend.h"

#include "engine/backend/sdl/FloorDetail.h"
#include "engine/core/Debug.h"
#include "engine/render/SceneFrame.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// The attribute offsets and the raw upload rely on structs without padding: here 8 bytes of
// position, 4 of colour and 8 of texture coordinates make 20.
static_assert(sizeof(SDL_Vertex) == 20, "SDL_Vertex is uploaded as it is");
// Two 12-byte vectors, two 4-byte colours and two 8-byte pairs make 48.
static_assert(sizeof(SceneVertex) == 48, "SceneVertex is uploaded as it is");

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT: GL takes buffer offsets as pointers
}

void Upload(const GlApi& gl, GLenum target, GLuint buffer, std::size_t bytes, const void* data) {
    gl.BindBuffer(target, buffer);
    // A fresh store each time: the driver need not wait for the last draw from the old one.
    gl.BufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

// Elements keep the matrix's own index order. DrawScene uploads them with transpose off, so that
// order has to be column by column.
void ToArray(const Matrix4x4& m, float (&out)[16]) {
    for (int i = 0; i < 16; ++i)
        out[i] = m[i];
}

} // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(const GlApi& gl, SdlRenderOptions options,
                                                         std::string& error) {
    std::unique_ptr<GlRenderBackend> b(new GlRenderBackend(gl, std::move(options)));
    if (!b->Init(error)) return nullptr;
    return b;
}

// Members are initialised in the order the class declares them, not the order written here. The
// options must stay declared before the fonts, and the fonts before the text cache, because each
// is read by the next. The values come from _options, as the parameter has been moved from by
// then.
GlRenderBackend::GlRenderBackend(const GlApi& gl, SdlRenderOptions options)
    : _gl(gl), _options(std::move(options)), _fonts(_options.FontDirectory), _images(gl),
      _texts(gl, _fonts, _options.TextCacheEntries, _options.TextCacheBytes) {}

// Stopping halfway is fine: names not yet created are still 0, and the destructor skips those.
bool GlRenderBackend::Init(std::string& error) {
    if (!BuildFlatProgram(_gl, _flat, error)) return false;
    for (int i = 0; i < kShadings; ++i) {
        if (!BuildSceneProgram(_gl, i, _scene[i], error)) return false;
    }
    const uint8_t white[4] = {255, 255, 255, 255};
    // One white pixel lets shapes and batches without a picture go through the same textured
    // programs.
    _white = MakeTexture(_gl, 1, 1, white);
    constexpr int kDetailSize = 128;
    const std::vector<uint8_t> detail = MakeFloorDetail(kDetailSize);
    _detail = MakeTexture(_gl, kDetailSize, kDetailSize, detail.data());
    // These calls act on the texture bound at the moment, so they belong right after the detail
    // texture is made, before anything else is bound.
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    _gl.GenVertexArrays(1, &_flatArray);
    _gl.GenBuffers(1, &_flatVertices);
    _gl.GenBuffers(1, &_flatIndices);
    _gl.BindVertexArray(_flatArray);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _flatVertices);
    // The index buffer binding is stored in the bound vertex array, while each VertexAttribPointer
    // call records the buffer bound to GL_ARRAY_BUFFER. Both must therefore be bound after the
    // array and before the pointers are set.
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _flatIndices);
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SDL_Vertex),
                            Offset(offsetof(SDL_Vertex, position)));
    _gl.EnableVertexAttribArray(1);
    // Normalised bytes reach the shader as fractions, so 255 arrives as 1.0.
    _gl.VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SDL_Vertex),
                            Offset(offsetof(SDL_Vertex, color)));
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SDL_Vertex),
                            Offset(offsetof(SDL_Vertex, tex_coord)));

    _gl.GenVertexArrays(1, &_sceneArray);
    _gl.GenBuffers(1, &_sceneVertices);
    _gl.GenBuffers(1, &_sceneIndices);
    _gl.BindVertexArray(_sceneArray);
    _gl.BindBuffer(GL_ARRAY_BUFFER, _sceneVertices);
    _gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _sceneIndices);
    constexpr auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
    _gl.EnableVertexAttribArray(0);
    _gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SceneVertex, Position)));
    _gl.EnableVertexAttribArray(1);
    _gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SceneVertex, Normal)));
    _gl.EnableVertexAttribArray(2);
    _gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(SceneVertex, Color)));
    _gl.EnableVertexAttribArray(3);
    _gl.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(SceneVertex, Second)));
    _gl.EnableVertexAttribArray(4);
    _gl.VertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SceneVertex, UV)));
    _gl.EnableVertexAttribArray(5);
    _gl.VertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SceneVertex, Bias)));
    // Unbinding keeps later buffer bindings from altering the scene's array.
    _gl.BindVertexArray(0);

    // Uniforms stay with their program, so values that never change are set once here: pictures on
    // texture unit 0, floor detail on unit 1, and the bias step.
    _gl.UseProgram(_flat.Program);
    _gl.Uniform1i(_flat.Texture, 0);
    for (const GlSceneProgram& p : _scene) {
        _gl.UseProgram(p.Program);
        _gl.Uniform1i(p.Texture, 0);
        _gl.Uniform1i(p.Detail, 1);
        _gl.Uniform1f(p.BiasStep, kBiasStep);
    }
    _gl.UseProgram(0);
    // GL keeps an error flag until it is read, so one check covers all the calls above, though it
    // cannot say which of them failed.
    if (const GLenum e = _gl.GetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

// The context must still be current here, since every deletion is a GL call.
GlRenderBackend::~GlRenderBackend() {
    for (GLuint* array : {&_flatArray, &_sceneArray}) {
        if (*array != 0) _gl.DeleteVertexArrays(1, array);
    }
    for (GLuint* buffer : {&_flatVertices, &_flatIndices, &_sceneVertices, &_sceneIndices}) {
        if (*buffer != 0) _gl.DeleteBuffers(1, buffer);
    }
    if (_flat.Program != 0) _gl.DeleteProgram(_flat.Program);
    for (const GlSceneProgram& p : _scene) {
        if (p.Program != 0) _gl.DeleteProgram(p.Program);
    }
}

void GlRenderBackend::SetTarget(GLuint framebuffer, Vector2Int pixels, Vector2Int logical) {
    _framebuffer = framebuffer;
    _pixels = pixels;
    // A logical size that is zero or negative in either direction falls back to the target's own
    // pixels.
    _logical = logical.x > 0 && logical.y > 0 ? logical : pixels;
    _box = Letterbox::Fit(_pixels, _logical);
}

TextMetrics GlRenderBackend::MeasureText(const FontRef& font, std::string_view utf8) const {
    return _fonts.Measure(font, utf8);
}

// The box's Y counts from the top and GL's from the bottom, hence the conversion. With a target
// 600 high, a box at Y 100 with height 400 and scale 2, bottom is 100; the logical rectangle (10,
// 20, 30, 40) at box X 0 becomes x 20 to 80 and y 140 to 220. Negative widths and heights are put
// in order first.
void GlRenderBackend::Scissor(const Rect& r) const {
    const float bottom = static_cast<float>(_pixels.y - _box.Y - _box.Height);
    const float s = _box.Scale;
    const float xa = std::min(r.x, r.x + r.width), xb = std::max(r.x, r.x + r.width);
    const float ya = std::min(r.y, r.y + r.height), yb = std::max(r.y, r.y + r.height);
    int x0 = static_cast<int>(std::lround(static_cast<float>(_box.X) + xa * s));
    int x1 = static_cast<int>(std::lround(static_cast<float>(_box.X) + xb * s));
    int y0 = static_cast<int>(std::lround(bottom + ya * s));
    int y1 = static_cast<int>(std::lround(bottom + yb * s));
    // Never onto the bars.
    x0 = std::max(x0, _box.X);
    x1 = std::min(x1, _box.X + _box.Width);
    y0 = std::max(y0, static_cast<int>(bottom));
    y1 = std::min(y1, static_cast<int>(bottom) + _box.Height);
    // A rectangle wholly outside the box would give a negative size, which GL rejects as an error;
    // 0 cuts everything away instead.
    _gl.Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Clears twice: the whole target to black with the scissor off, then just the letterboxed picture
// to the clear colour with it on. The depth mask must be on, because clearing depth obeys it.
void GlRenderBackend::BeginFrame() {
    ++_frame;
    _frameOpen = true;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _gl.Disable(GL_SCISSOR_TEST);
    _gl.Viewport(0, 0, _pixels.x, _pixels.y);
    _gl.DepthMask(GL_TRUE);
    _gl.ClearColor(0, 0, 0, 1);
    _gl.ClearDepth(1);
    _gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _gl.Enable(GL_SCISSOR_TEST);
    Scissor(Rect(0, 0, static_cast<float>(_logical.x), static_cast<float>(_logical.y)));
    const Color c = _options.ClearColor;
    _gl.ClearColor(c.r, c.g, c.b, c.a);
    _gl.Clear(GL_COLOR_BUFFER_BIT);
}

void GlRenderBackend::EndFrame() {
    _frameOpen = false;
    _images.Collect(_frame);
}

void GlRenderBackend::CompleteFrame() {
    // Equal numbers mean no frame has begun since the last completion. If both are 7, an empty
    // frame 8 is begun, ended and recorded. If EndFrame already closed frame 8, the numbers differ
    // and 8 is only recorded.
    if (_frame == _completedFrame) BeginFrame(); // nothing drew since the last one
    if (_frameOpen) EndFrame();
    _completedFrame = _frame;
}

void GlRenderBackend::Submit(const DrawList& list) {
    if (!_frameOpen) BeginFrame();
    _clip.reset();
    _clipEmpty = false;
    for (const DrawCommand& c : list.Commands()) {
        switch (c.Type) {
        case DrawCommand::Kind::SetClip: {
            // A negative extent still covers an area, so only a zero width or height makes the
            // clip empty. Drawing is then skipped until the clip is changed or cleared.
            const float w = std::fabs(c.Area.width), h = std::fabs(c.Area.height);
            _clipEmpty = w <= 0 || h <= 0;
            _clip = c.Area;
            break;
        }
        case DrawCommand::Kind::ClearClip:
            _clip.reset();
            _clipEmpty = false;
            break;
        case DrawCommand::Kind::Scene:
            // 2D commands that came earlier in the list must reach the target before the scene, or
            // they would end up on top of it.
            Flush2D();
            if (c.Scene && !_clipEmpty) DrawScene(*c.Scene, c.Gray);
            break;
        default:
            if (!_clipEmpty) Add2D(c);
            break;
        }
    }
    // Nothing stays batched between lists, so the next list starts with no ranges and no clip.
    Flush2D();
    _clip.reset();
    _clipEmpty = false;
}

// A new range starts on a change of texture or clip; ranges are drawn in order.
void GlRenderBackend::UseTexture(GLuint texture) {
    // Clips match when both are absent or when all four numbers are exactly equal.
    const bool sameClip =
        !_ranges.empty() && _ranges.back().Clip.has_value() == _clip.has_value() &&
        (!_clip ||
         (_ranges.back().Clip->x == _clip->x && _ranges.back().Clip->y == _clip->y &&
          _ranges.back().Clip->width == _clip->width && _ranges.back().Clip->height == _clip->height));
    if (!_ranges.empty() && _ranges.back().Texture == texture && sameClip) return;
    const int first = static_cast<int>(_triangles.Indices.size());
    // The range starts at the current end of the indices, so this has to run before the shape's
    // triangles are appended. Its count starts at 0 and is raised by Add2D.
    _ranges.push_back({texture, _clip, first, 0});
    _texture = texture;
}

void GlRenderBackend::Add2D(const DrawCommand& c) {
    using Kind = DrawCommand::Kind;
    const ScreenFlip flip(static_cast<float>(_logical.y));
    // Remembers how many indices there were, so that whatever number the shape appends can be
    // credited to its range.
    const std::size_t before = _triangles.Indices.size();
    switch (c.Type) {
    case Kind::FillRect:
        UseTexture(_white.Name());
        AppendRotatedRect(_triangles, flip, c.Area, c.Rotation, ToSdlColor(c.Fill));
        break;
    case Kind::FillEllipse:
        UseTexture(_white.Name());
        AppendEllipse(_triangles, flip, c.Area, ToSdlColor(c.Fill));
        break;
    case Kind::FillPolygon:
        if (c.Pixels) {
            // A picture that cannot be drawn leaves the polygon out, as an image would be.
            const GLuint tex = _images.Get(c.Pixels, _frame);
            // Texture coordinates pair with points one to one. Returning before UseTexture leaves
            // the open range as it was, so the next shape can still join it.
            if (tex == 0 || c.UVs.size() != c.Points.size()) return;
            UseTexture(tex);
            AppendPolygon(_triangles, flip, c.Points, c.PointColors, c.Fill, c.UVs);
        } else {
            UseTexture(_white.Name());
            AppendPolygon(_triangles, flip, c.Points, c.PointColors, c.Fill);
        }
        break;
    case Kind::Image: {
        const GLuint tex = _images.Get(c.Pixels, _frame);
        if (tex == 0) return;
        UseTexture(tex);
        AppendImageQuad(_triangles, flip, c.Area, c.Rotation, ToSdlColor(c.Fill));
        break;
    }
    case Kind::Text: {
        if (c.Text.empty()) return;
        const GlTextTexture& t = _texts.Get(c.Font, c.Text);
        if (t.texture.Name() == 0) return;
        UseTexture(t.texture.Name());
        // The position is the left end of the baseline; the line's box hangs from its top.
        const float top = c.Area.y + static_cast<float>(t.ascent);
        AppendImageQuad(_triangles, flip,
                        Rect(c.Area.x, top - static_cast<float>(t.height), static_cast<float>(t.width),
                             static_cast<float>(t.height)),
                        0, ToSdlColor(c.Fill));
        break;
    }
    default:
        return;
    }
    // Each case that gets this far has called UseTexture, so there is a last range to add to.
    // Growing from 6 indices to 12 adds 6 to its count.
    _ranges.back().Count += static_cast<int>(_triangles.Indices.size() - before);
}

void GlRenderBackend::Flush2D() {
    if (!_triangles.Indices.empty()) {
        _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        // The viewport covers just the letterboxed picture, with its bottom edge measured up from
        // the target's bottom.
        _gl.Viewport(_box.X, _pixels.y - _box.Y - _box.Height, _box.Width, _box.Height);
        _gl.Disable(GL_DEPTH_TEST);
        _gl.Disable(GL_CULL_FACE);
        _gl.Enable(GL_BLEND);
        // Alpha uses its own factors so an opaque target stays opaque: half-transparent over alpha
        // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        _gl.Enable(GL_SCISSOR_TEST);
        _gl.UseProgram(_flat.Program);
        _gl.Uniform2f(_flat.Size, static_cast<float>(_logical.x), static_cast<float>(_logical.y));
        _gl.BindVertexArray(_flatArray);
        // The vertex array must be bound before these uploads, because binding the index buffer
        // changes whichever array is current.
        Upload(_gl, GL_ARRAY_BUFFER, _flatVertices, _triangles.Vertices.size() * sizeof(SDL_Vertex),
               _triangles.Vertices.data());
        Upload(_gl, GL_ELEMENT_ARRAY_BUFFER, _flatIndices, _triangles.Indices.size() * sizeof(int),
               _triangles.Indices.data());
        _gl.ActiveTexture(GL_TEXTURE0);
        for (const Range& r : _ranges) {
            if (r.Count == 0) continue;
            Scissor(r.Clip ? *r.Clip
                           : Rect(0, 0, static_cast<float>(_logical.x), static_cast<float>(_logical.y)));
            _gl.BindTexture(GL_TEXTURE_2D, r.Texture != 0 ? r.Texture : _white.Name());
            // First counts indices while GL wants a byte offset, so a range starting at index 6
            // begins at byte 24 with 4-byte ints.
            _gl.DrawElements(GL_TRIANGLES, r.Count, GL_UNSIGNED_INT,
                             Offset(static_cast<std::size_t>(r.First) * sizeof(int)));
        }
        _gl.BindVertexArray(0);
    }
    // Runs even when nothing was drawn, so the ranges never refer to indices that are gone.
    _triangles.Clear();
    _ranges.clear();
    _texture = 0;
}

// Draws one camera's world into its part of the picture, in the order of its batches, straight
// away rather than through the 2D ranges.
void GlRenderBackend::DrawScene(const SceneView& s, bool gray) {
    if (s.Indices.empty() || s.Vertices.empty()) return;
    const float bottom = static_cast<float>(_pixels.y - _box.Y - _box.Height);
    const float k = _box.Scale;
    // Edges are rounded, not widths, so neighbouring viewports meet without a gap. At scale 1.5
    // and box X 0, a shared edge at 101 lands on 151.5 and becomes 152 for both.
    const int x0 = static_cast<int>(std::lround(static_cast<float>(_box.X) + s.Viewport.x * k));
    const int x1 =
        static_cast<int>(std::lround(static_cast<float>(_box.X) + (s.Viewport.x + s.Viewport.width) * k));
    const int y0 = static_cast<int>(std::lround(bottom + s.Viewport.y * k));
    const int y1 = static_cast<int>(std::lround(bottom + (s.Viewport.y + s.Viewport.height) * k));
    if (x1 <= x0 || y1 <= y0) return;
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _gl.Viewport(x0, y0, x1 - x0, y1 - y0);
    _gl.Enable(GL_SCISSOR_TEST);
    // Clearing ignores the viewport and obeys the scissor, so this also keeps the depth clear
    // below from touching the rest of the target.
    Scissor(_clip ? *_clip : s.Viewport);
    // Each camera's world is its own: what an earlier camera drew does not hide it.
    _gl.DepthMask(GL_TRUE);
    _gl.Clear(GL_DEPTH_BUFFER_BIT);
    _gl.Enable(GL_DEPTH_TEST);
    // At equal depth the later triangle wins, so a surface drawn again in the same place shows.
    _gl.DepthFunc(GL_LEQUAL);
    // The view matrix mirrors the left-handed world into GL's right-handed one, so a face that
    // turns counter-clockwise seen from outside lands clockwise on screen.
    _gl.FrontFace(GL_CW);
    _gl.CullFace(GL_BACK);
    _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    float matrix[16];
    ToArray(s.Projection * s.View, matrix);
    const SceneLight& l = s.Light;
    // Uniforms belong to a program, so all of them get the camera and light before the batches
    // switch between them.
    for (const GlSceneProgram& p : _scene) {
        _gl.UseProgram(p.Program);
        _gl.UniformMatrix4fv(p.ViewProjection, 1, GL_FALSE, matrix);
        _gl.Uniform3f(p.Eye, s.Eye.x, s.Eye.y, s.Eye.z);
        _gl.Uniform3f(p.SunDirection, l.Direction.x, l.Direction.y, l.Direction.z);
        _gl.Uniform3f(p.Sun, l.Sun.r, l.Sun.g, l.Sun.b);
        _gl.Uniform3f(p.Sky, l.Sky.r, l.Sky.g, l.Sky.b);
        _gl.Uniform3f(p.Equator, l.Equator.r, l.Equator.g, l.Equator.b);
        _gl.Uniform3f(p.Ground, l.Ground.r, l.Ground.g, l.Ground.b);
        _gl.Uniform1i(p.Gray, gray ? 1 : 0);
    }

    _gl.BindVertexArray(_sceneArray);
    Upload(_gl, GL_ARRAY_BUFFER, _sceneVertices, s.Vertices.size() * sizeof(SceneVertex), s.Vertices.data());
    Upload(_gl, GL_ELEMENT_ARRAY_BUFFER, _sceneIndices, s.Indices.size() * sizeof(uint32_t),
           s.Indices.data());
    _gl.ActiveTexture(GL_TEXTURE1);
    _gl.BindTexture(GL_TEXTURE_2D, _detail.Name());
    // Unit 0 is made active again because the loop's BindTexture works on the active unit and
    // would otherwise replace the detail texture.
    _gl.ActiveTexture(GL_TEXTURE0);
    for (const SceneBatch& b : s.Batches) {
        if (b.Count == 0) continue;
        GLuint texture = _white.Name();
        if (b.Texture) {
            texture = _images.Get(b.Texture, _frame);
            // A batch whose picture yields no texture is left out, while one that names no picture
            // is drawn with white.
            if (texture == 0) continue;
        }
        _gl.BindTexture(GL_TEXTURE_2D, texture);
        const auto shading = static_cast<std::size_t>(b.Shading);
        // A shading beyond the programs built falls back to the first instead of reading past the
        // array.
        _gl.UseProgram(_scene[shading < std::size(_scene) ? shading : 0].Program);
        if (b.Cull) {
            _gl.Enable(GL_CULL_FACE);
        } else {
            _gl.Disable(GL_CULL_FACE);
        }
        // Blended batches are tested against depth but do not write it, so they never hide what is
        // drawn later. An opaque batch behind one must therefore come before it, or it would paint
        // over it.
        if (b.Blend) {
            _gl.Enable(GL_BLEND);
            _gl.DepthMask(GL_FALSE);
        } else {
            _gl.Disable(GL_BLEND);
            _gl.DepthMask(GL_TRUE);
        }
        _gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.Count), GL_UNSIGNED_INT,
                         Offset(static_cast<std::size_t>(b.First) * sizeof(uint32_t)));
    }
    _gl.BindVertexArray(0);
    // A blended last batch leaves depth writes off, and a depth clear does nothing in that state,
    // so the mask is put back.
    _gl.DepthMask(GL_TRUE);
    _gl.Disable(GL_DEPTH_TEST);
    _gl.Disable(GL_CULL_FACE);
    _gl.Enable(GL_BLEND);
}

// The result is built in a local image and moved out at the end, so on failure the caller's
// picture is unchanged.
bool GlRenderBackend::ReadPixels(PixelImage& out) const {
    if (_pixels.x <= 0 || _pixels.y <= 0) return false;
    PixelImage image;
    image.Width = _pixels.x;
    image.Height = _pixels.y;
    const std::size_t row = static_cast<std::size_t>(_pixels.x) * 4;
    std::vector<uint8_t> upsideDown(row * static_cast<std::size_t>(_pixels.y));
    _gl.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Rows are packed without padding, matching the row size used for the buffer and the copies.
    _gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    _gl.ReadPixels(0, 0, _pixels.x, _pixels.y, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    if (const GLenum e = _gl.GetError(); e != GL_NO_ERROR) {
        Debug::LogError("glReadPixels failed: OpenGL error " + std::to_string(e));
        return false;
    }
    // GL's rows run from the bottom; a picture's from the top. The picture is opaque.
    image.Rgba.resize(upsideDown.size());
    for (int y = 0; y < _pixels.y; ++y) {
        // With a height of 3, output row 0 is taken from GL's row 2, row 1 from 1 and row 2 from
        // 0.
        const auto from = upsideDown.begin() +
                          static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(_pixels.y - 1 - y));
        std::copy(from, from + static_cast<std::ptrdiff_t>(row),
                  image.Rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    for (std::size_t i = 3; i < image.Rgba.size(); i += 4)
        image.Rgba[i] = 255;
    // The version counts on from the picture being replaced, so 4 becomes 5 and the new pixels can
    // be told from the old.
    image.Version = out.Version + 1;
    out = std::move(image);
    return true;
}

} // namespace engine
