/*
 * Turns GLSL source strings into linked OpenGL programs and looks up the uniform locations their
 * users need. Both builders hand a vertex and a fragment text to Link, which runs Compile on each.
 * A program or shader name of 0 is the failure signal all the way up, and the reason travels
 * beside it in the error string. A GL context must be current during a build, and the finished
 * program belongs to whoever holds the output struct, which has no destructor to delete it.
 */
#include "engine/backend/sdl/GlShaders.h"

#include <string>
#include <vector>

namespace engine {
namespace {

// Maps pixels to clip space and flips y, since clip space points up. With u_size 800x600, the
// point (400, 150) becomes x = 400/800*2-1 = 0 and y = 1-150/600*2 = 0.5, halfway up the upper
// half. The layout locations are fixed here, so vertex attributes must be set up with the same
// numbers.
constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
uniform vec2 u_size;
out vec4 v_color;
out vec2 v_uv;
void main() {
    // Positions arrive with the origin at the top left, as SDL's geometry has them.
    gl_Position = vec4(a_position.x / u_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_size.y * 2.0, 0.0, 1.0);
    v_color = a_color;
    v_uv = a_uv;
}
)";

// The texture is sampled for every pixel, with no untextured branch: a shape keeps its plain
// vertex colour only where the bound texture is opaque white. White text pictures take on the
// vertex colour the same way.
constexpr const char* kFlatFragment = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

// There is no model matrix, so positions and normals must arrive in world space. The depth bias is
// multiplied by clip.w because the GPU later divides by w: a bias of 3 with a step of 0.001 then
// moves the vertex 0.003 nearer in normalised depth, whatever its distance. Without that factor
// the shift would shrink as things get farther away.
constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_second;
layout(location = 4) in vec2 a_uv;
layout(location = 5) in vec2 a_params; // depth bias in order steps, shading
uniform mat4 u_viewProjection;
uniform float u_biasStep;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec4 v_second;
out vec2 v_uv;
flat out int v_shading;
void main() {
    vec4 clip = u_viewProjection * vec4(a_position, 1.0);
    clip.z -= a_params.x * u_biasStep * clip.w;
    gl_Position = clip;
    v_world = a_position;
    v_normal = a_normal;
    v_color = a_color;
    v_second = a_second;
    v_uv = a_uv;
    v_shading = int(a_params.y + 0.5);
}
)";

// SHADING, defined before this, picks one of: 0 unlit, 1 lit, 2 floor tile, 3 textured,
// 4 shadow, 5 particle (SceneShading). One program each: a software rasteriser runs every
// branch of a shader for every pixel.
constexpr const char* kSceneFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec4 v_second;
in vec2 v_uv;
flat in int v_shading;
uniform vec3 u_eye;
uniform vec3 u_sunDirection;
uniform vec3 u_sun;
uniform vec3 u_sky;
uniform vec3 u_equator;
uniform vec3 u_ground;
uniform sampler2D u_texture;
uniform sampler2D u_detail;
uniform int u_gray;
out vec4 o_color;

vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(u_equator, u_sky, n.y) : mix(u_equator, u_ground, -n.y);
}

// Diffuse sun over a three-colour ambient, a soft highlight and a faint rim, so that a round
// body shades from its lit side to its far side and a box's faces differ.
vec3 Light(vec3 n, vec3 base, float shine) {
    vec3 toLight = -u_sunDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(u_eye - v_world);
    vec3 halfway = normalize(toEye + toLight);
    float highlight = pow(max(dot(n, halfway), 0.0), 32.0) * shine;
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12 * shine;
    return base * (Ambient(n) + u_sun * diffuse) + u_sun * highlight + vec3(rim);
}

// A floor tile: the weight picture says how dirty each spot is. Dirt is a blotchy, grainy
// crust with darker clumps; clean floor is smooth with faint grout lines and a sheen. The
// detail comes from a small tiling noise picture (blotches in r, grain in g, finer blotches
// in b, clumps in a), far cheaper per pixel than computed noise on a software rasteriser.
vec4 Floor() {
    vec4 picture = texture(u_texture, v_uv);
    vec3 clean = v_color.rgb;
    vec3 dirt = v_second.rgb;
    vec3 span = dirt - clean;
    float weight = clamp(dot(picture.rgb - clean, span) / max(dot(span, span), 1e-5), 0.0, 1.0);
    vec2 p = v_world.xz;
    vec4 coarse = texture(u_detail, p * 0.37);
    vec4 fine = texture(u_detail, p * 2.3);
    float blotch = coarse.r * 0.6 + fine.b * 0.4;
    // The dirt's edge is ragged: the blotches eat into it.
    float cover = smoothstep(0.22, 0.62, weight + (blotch - 0.5) * 0.5);
    vec3 crust = dirt * (0.7 + 0.5 * blotch) * (0.88 + 0.24 * fine.g);
    crust = mix(crust, dirt * 0.5, smoothstep(0.7, 0.8, coarse.a) * 0.7);
    vec2 cell = abs(fract(p / 0.75) - 0.5);
    float grout = smoothstep(0.46, 0.5, max(cell.x, cell.y));
    vec3 floorColor = clean * (1.0 - 0.12 * grout) * (0.96 + 0.08 * coarse.g);
    vec3 base = mix(floorColor, crust, cover);
    vec3 lit = Light(normalize(v_normal), base, (1.0 - cover) * 0.5);
    return vec4(lit, picture.a * v_color.a);
}

void main() {
#if SHADING == 1
    vec4 c = vec4(Light(normalize(v_normal), v_color.rgb, 1.0), v_color.a);
#elif SHADING == 2
    vec4 c = Floor();
#elif SHADING == 3
    vec4 c = v_color * texture(u_texture, v_uv);
#elif SHADING == 4
    float r = length(v_uv);
    vec4 c = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(0.55, 1.0, r)));
#elif SHADING == 5
    float r = length(v_uv);
    vec4 c = vec4(v_color.rgb * (1.15 - 0.3 * r), v_color.a * (1.0 - smoothstep(0.55, 1.0, r)));
#else
    vec4 c = v_color;
#endif
    if (u_gray != 0) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    o_color = c;
}
)";

// Gives back a shader name the caller must delete, or 0 with error filled in. On success error is
// left as it was, so the result has to be judged by the name and not by the text.
GLuint Compile(const GlApi& gl, GLenum type, const std::string& text, std::string& error) {
    const GLuint shader = gl.CreateShader(type);
    const char* source = text.c_str();
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when the driver has no log. At
    // least one zeroed byte is kept, so log.data() is a valid C string in either case.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("a shader does not compile: ") + log.data();
    gl.DeleteShader(shader);
    return 0;
}

GLuint Link(const GlApi& gl, const std::string& vertex, const std::string& fragment, std::string& error) {
    const GLuint vs = Compile(gl, GL_VERTEX_SHADER, vertex, error);
    if (vs == 0) return 0;
    const GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, fragment, error);
    if (fs == 0) {
        // The vertex shader has already compiled at this point and nobody else holds its name, so
        // it has to be released here.
        gl.DeleteShader(vs);
        return 0;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Deleting an attached shader only marks it; GL keeps it until the program that holds it goes.
    // The program therefore becomes the single thing to clean up, on success and on the failure
    // path below alike.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    GLint length = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("a program does not link: ") + log.data();
    gl.DeleteProgram(program);
    return 0;
}

} // namespace

// On failure only Program is written, as 0, and the uniform locations keep their previous values.
bool BuildFlatProgram(const GlApi& gl, GlFlatProgram& out, std::string& error) {
    out.Program = Link(gl, kFlatVertex, kFlatFragment, error);
    if (out.Program == 0) return false;
    out.Size = gl.GetUniformLocation(out.Program, "u_size");
    out.Texture = gl.GetUniformLocation(out.Program, "u_texture");
    return true;
}

bool BuildSceneProgram(const GlApi& gl, int shading, GlSceneProgram& out, std::string& error) {
    // GLSL wants #version ahead of everything but comments and blank space, which is why the scene
    // text carries none and gets it here, followed by the define. Shading 2 yields "#define
    // SHADING 2" and so the Floor branch; a value outside 1 to 5 falls through to the unlit #else.
    const std::string fragment =
        "#version 330 core\n#define SHADING " + std::to_string(shading) + "\n" + kSceneFragment;
    out.Program = Link(gl, kSceneVertex, fragment, error);
    if (out.Program == 0) return false;
    // A uniform that the chosen SHADING branch doesn't use is not active, and its location comes
    // back as -1. Unlit, for example, has no need of u_eye. GL ignores a value set at location -1,
    // so the same code can set the full list for each variant.
    const auto at = [&](const char* name) { return gl.GetUniformLocation(out.Program, name); };
    out.ViewProjection = at("u_viewProjection");
    out.BiasStep = at("u_biasStep");
    out.Eye = at("u_eye");
    out.SunDirection = at("u_sunDirection");
    out.Sun = at("u_sun");
    out.Sky = at("u_sky");
    out.Equator = at("u_equator");
    out.Ground = at("u_ground");
    out.Texture = at("u_texture");
    out.Detail = at("u_detail");
    out.Gray = at("u_gray");
    return true;
}

} // namespace engine
