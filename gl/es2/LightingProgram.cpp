/*
 * Draws a batch of gathered GL 1.1 geometry through ES 2 shaders that compute the lighting, the
 * palette transforms and Mesa-like wide lines. build() comes first, with a palette size such as
 * paletteSizeFor() gives. Each draw() then works out a VariantKey from the batch and the
 * FixedState, and variant() compiles that combination on first use and keeps it in variants_. With
 * the program chosen, draw() sets the uniforms, points the attributes at the vertex data and
 * issues one draw call for each run. Row counts, attribute order and uniform names tie the shader
 * text to the C++ around it, so both change together.
 */
#include "gl/es2/LightingProgram.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "gl/es2/Gles.h"

namespace {

// Palette entries hold 10 rows: 4 of the clip matrix, 3 of the modelview, 3 of the normal matrix.
constexpr int rowsPerEntry = 10;
// The shader's light arrays are declared with a literal 2, so this and vertexSource have to change
// together, and the 32 vectors set aside in paletteSizeFor() must still cover them.
constexpr int maximumLights = 2;
// Vertices an entry of the palette has, on average, from which a batch is drawn an entry at a time.
constexpr std::size_t entryVertices = 128;

// Compiled behind the #define lines that variant() writes, which pick the #if branches. The shift
// in wideLineCorner is the least obvious part. Take an x-major line running right from x = 10.75,
// y = 5.6: majorDiff is 0.25 and minorDiff 0.1, so the start is past the column's centre but
// inside the diamond (0.35 < 0.5). The quad alone would not draw the column (would is false), the
// rule wants it (draw is true), so shift is -0.25 - 0.5 = -0.75 and the end moves back to x = 10.
const char* vertexSource = R"(
attribute vec4 a_position;
attribute vec3 a_normal;
attribute vec4 a_color;
attribute vec4 a_ambient;
attribute vec4 a_diffuse;
attribute vec4 a_specular;
attribute vec4 a_aux;
attribute vec2 a_line;
uniform vec4 u_matrices[PALETTE_ROWS];
uniform vec4 u_lightPosition[2];
uniform vec4 u_lightAmbient[2];
uniform vec4 u_lightDiffuse[2];
uniform vec4 u_lightSpecular[2];
uniform vec4 u_sceneAmbient;
uniform vec4 u_emission;
uniform vec4 u_viewport;  // x, y: the centre in window coordinates; z, w: half the size
uniform bool u_forceFront;
uniform float u_zero;  // 0, for what the compiler must not simplify
// The parts of the material that are the same for the whole batch come as uniforms, which
// the driver need not fetch per vertex.
uniform vec4 u_material[3];
#if AMBIENT_FROM_DIFFUSE
#define M_AMBIENT a_diffuse
#elif VERTEX_AMBIENT
#define M_AMBIENT a_ambient
#else
#define M_AMBIENT u_material[0]
#endif
#if VERTEX_DIFFUSE
#define M_DIFFUSE a_diffuse
#else
#define M_DIFFUSE u_material[1]
#endif
#if VERTEX_SPECULAR
#define M_SPECULAR a_specular
#else
#define M_SPECULAR u_material[2]
#endif
#if UNIFORM_ALPHA
varying vec3 v_front;  // the alpha, the same at every vertex, is a uniform of the fragment shader
#else
varying vec4 v_front;
#endif
#if TWO_SIDE
varying vec3 v_back;  // the back's alpha is the front's
#endif
#if TEXTURED
varying vec2 v_tex;
#endif

// Column by column, multiply and add, as Mesa's fixed-function vertex program does it: the
// same float roundings put every vertex on the same spot.
vec4 clipOf(int b, vec4 p) {
    vec4 c0 = vec4(u_matrices[b].x, u_matrices[b + 1].x, u_matrices[b + 2].x, u_matrices[b + 3].x);
    vec4 c1 = vec4(u_matrices[b].y, u_matrices[b + 1].y, u_matrices[b + 2].y, u_matrices[b + 3].y);
    vec4 c2 = vec4(u_matrices[b].z, u_matrices[b + 1].z, u_matrices[b + 2].z, u_matrices[b + 3].z);
    vec4 c3 = vec4(u_matrices[b].w, u_matrices[b + 1].w, u_matrices[b + 2].w, u_matrices[b + 3].w);
    return c0 * p.x + c1 * p.y + c2 * p.z + c3 * p.w;
}

// GL 1.1's lighting: emission, the scene's ambient, and every enabled light's ambient,
// diffuse and specular terms (no attenuation, no spot). Of the front side, and with TWO_SIDE
// of the back too, whose normal is the front's negated: the light's and the halfway
// directions and the specular power serve both, each side summing its terms in the same
// order as alone (negation is exact, so each side's figures are those it would get alone).
void shade(vec3 n, vec3 eye, out vec4 front, out vec4 back) {
    vec3 cf = u_emission.rgb + M_AMBIENT.rgb * u_sceneAmbient.rgb;
    vec3 cb = cf;
#if LOCAL_VIEWER
    vec3 toEye = normalize(-eye);
#else
    vec3 toEye = vec3(0.0, 0.0, 1.0);
#endif
    for (int i = 0; i < LIGHTS; ++i) {
        vec4 lp = u_lightPosition[i];
        vec3 vp = normalize(lp.w != 0.0 ? lp.xyz - eye : lp.xyz);
        float nvp = dot(n, vp);
        vec3 ambient = M_AMBIENT.rgb * u_lightAmbient[i].rgb;
        vec3 diffuse = M_DIFFUSE.rgb * u_lightDiffuse[i].rgb;
        vec3 specular = M_SPECULAR.rgb * u_lightSpecular[i].rgb;
        float nh = dot(n, normalize(vp + toEye));
        // A side turned away from the halfway vector has no highlight (pow(max(n.h, 0), s) is 0).
        float f = M_SPECULAR.w > 0.0 ? pow(abs(nh), M_SPECULAR.w) : 1.0;
        cf += ambient;
        if (nvp > 0.0) {
            cf += nvp * diffuse;
            cf += (nh > 0.0 || M_SPECULAR.w <= 0.0 ? f : 0.0) * specular;
        }
#if TWO_SIDE
        cb += ambient;
        if (nvp < 0.0) {
            cb += -nvp * diffuse;
            cb += (nh < 0.0 || M_SPECULAR.w <= 0.0 ? f : 0.0) * specular;
        }
#endif
    }
    float alpha = clamp(M_DIFFUSE.a, 0.0, 1.0);
    front = vec4(clamp(cf, 0.0, 1.0), alpha);
    back = vec4(clamp(cb, 0.0, 1.0), alpha);
}

#if WIDE_LINES
// a * b + c rounded once, from float operations each rounded (Dekker's product, Knuth's sum);
// u_zero, 0 though the compiler cannot know it, keeps it from folding the error terms away.
vec2 fusedMultiplyAdd(vec2 a, vec2 b, vec2 c) {
    vec2 p = a * b;
    vec2 ta = a * 4097.0, tb = b * 4097.0;
    vec2 ah = ta - (ta + u_zero - a), bh = tb - (tb + u_zero - b);
    vec2 al = a - ah, bl = b - bh;
    vec2 e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    vec2 s = p + c;
    vec2 v = s - p + u_zero;
    vec2 err = (p - (s - v)) + (c - v);
    return s + (err + e);
}

// A corner of a wide line, as Mesa's rasteriser draws aliased wide lines: a quad across the
// major axis, each end cut square across it at the end point, unless the diamond exit rule
// says otherwise of the column (x-major) or row the end point lies in. The start's column is
// drawn when the line leaves its diamond (the point inside it, or the column's centre still
// ahead); the end's when the line passed the centre and left the diamond. Where the quad from
// the end point would draw otherwise, that end moves along the line to the pixel boundary.
// In window coordinates, pixel centres on halves, as the rasteriser computes them.
vec2 wideLineCorner(vec4 clip, vec4 q) {
    // Divided by w, then scaled and moved in one multiply-add, as Mesa's viewport transform
    // is (on processors with fused multiply-add): on a diagonal line the last bit of each end
    // decides its major axis.
    vec2 self = fusedMultiplyAdd(clip.xy * (1.0 / clip.w), u_viewport.zw, u_viewport.xy);
    vec2 other = fusedMultiplyAdd(q.xy * (1.0 / q.w), u_viewport.zw, u_viewport.xy);
    bool start = a_aux.w > 0.0;
    vec2 d = start ? other - self : self - other;
    bool xMajor = abs(d.x) >= abs(d.y);
    float dMajor = xMajor ? d.x : d.y;
    float dMinor = xMajor ? d.y : d.x;
    float majorDiff = fract(xMajor ? self.x : self.y) - 0.5;
    float minorDiff = fract(xMajor ? self.y : self.x) - 0.5;
    bool inDiamond = abs(majorDiff) + abs(minorDiff) < 0.5;
    bool ahead = dMajor > 0.0 ? majorDiff < 0.0 : majorDiff > 0.0;   // the centre still to come
    bool passed = dMajor > 0.0 ? majorDiff > 0.0 : majorDiff < 0.0;
    bool would, draw;
    if (start) {
        would = majorDiff == 0.0 ? dMajor < 0.0 : ahead;
        draw = ahead || inDiamond;
    } else {
        would = majorDiff == 0.0 || passed;
        draw = passed && !inDiamond;
    }
    float shift = 0.0;
    if (would != draw) {
        bool down = start ? (dMajor > 0.0) == draw : (dMajor > 0.0) != draw;
        shift = down ? -majorDiff - 0.5 : -majorDiff + 0.5;
    }
    // The end on the rasteriser's grid of 1/256 pixel, then moved across by half the width,
    // so that the way back through the viewport transform cannot move it off the grid.
    vec2 end = self + (xMajor ? vec2(shift, shift * (dMinor / dMajor)) : vec2(shift * (dMinor / dMajor), shift));
    end = floor((end - 0.5) * 256.0 + 0.5) / 256.0 + 0.5;
    float across = a_line.x * a_line.y;
    vec2 corner = end + (xMajor ? vec2(0.0, across) : vec2(across, 0.0));
    return (corner - u_viewport.xy) / u_viewport.zw * clip.w;
}
#endif

void main() {
#if SINGLE_MATRIX
    // One palette entry: constant indices, which the driver need not gather per vertex.
    const int b = 0;
#else
    int b = int(a_position.w + 0.5) * 10;
#endif
    vec4 p = vec4(a_position.xyz, 1.0);
    vec4 clip = clipOf(b, p);
#if WIDE_LINES
    if (a_line.y > 0.0) {
        vec4 q = clipOf(b, vec4(a_aux.xyz, 1.0));
        if (clip.w > 0.0 && q.w > 0.0) clip.xy = wideLineCorner(clip, q);
    }
#endif
    gl_Position = clip;
#if TEXTURED
    v_tex = a_aux.xy;
#endif
#if LIGHTING
    vec3 eye = vec3(u_matrices[b + 4].x, u_matrices[b + 5].x, u_matrices[b + 6].x) * p.x +
               vec3(u_matrices[b + 4].y, u_matrices[b + 5].y, u_matrices[b + 6].y) * p.y +
               vec3(u_matrices[b + 4].z, u_matrices[b + 5].z, u_matrices[b + 6].z) * p.z +
               vec3(u_matrices[b + 4].w, u_matrices[b + 5].w, u_matrices[b + 6].w);
    vec3 n = vec3(dot(u_matrices[b + 7].xyz, a_normal), dot(u_matrices[b + 8].xyz, a_normal),
                  dot(u_matrices[b + 9].xyz, a_normal));
#if NORMALIZE
    n = normalize(n);
#endif
    vec4 litFront, litBack;
    shade(n, eye, litFront, litBack);
#if UNIFORM_ALPHA
    v_front = litFront.rgb;
#else
    v_front = litFront;
#endif
#if TWO_SIDE
    // Lines take the front colour: GL_LINES runs by the uniform, wide lines' corners by their own mark.
    bool front = u_forceFront;
#if WIDE_LINES
    front = front || a_line.y > 0.0;
#endif
    v_back = front ? litFront.rgb : litBack.rgb;
#endif
#else
    v_front = clamp(a_color, 0.0, 1.0);
#endif
}
)";

// Gets the same #define lines as vertexSource, so the varyings of both have the same types; a
// mismatch would fail at linking. Where u_textureS.x or u_textureT.x is set, the coordinate is
// clamped to 0..1 before scale and offset: with scale 0.5 and offset 0.25, 1.7 becomes 1 and then
// 0.75. The colour multiplies the texel, alpha included.
const char* fragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_sampler;
uniform vec3 u_textureS;
uniform vec3 u_textureT;
uniform float u_lodBias;
#if UNIFORM_ALPHA
uniform float u_alpha;
varying vec3 v_front;
#else
varying vec4 v_front;
#endif
#if TWO_SIDE
varying vec3 v_back;
#endif
#if TEXTURED
varying vec2 v_tex;
#endif

void main() {
#if UNIFORM_ALPHA && TWO_SIDE
    vec4 c = vec4(gl_FrontFacing ? v_front : v_back, u_alpha);
#elif UNIFORM_ALPHA
    vec4 c = vec4(v_front, u_alpha);
#elif TWO_SIDE
    // One alpha for both sides: one value fewer for the rasteriser to interpolate.
    vec4 c = gl_FrontFacing ? v_front : vec4(v_back, v_front.a);
#else
    vec4 c = v_front;
#endif
#if TEXTURED
    {
        vec2 st = v_tex;
        if (u_textureS.x > 0.5) st.x = clamp(st.x, 0.0, 1.0) * u_textureS.y + u_textureS.z;
        if (u_textureT.x > 0.5) st.y = clamp(st.y, 0.0, 1.0) * u_textureT.y + u_textureT.z;
        c *= texture2D(u_sampler, st, u_lodBias);
    }
#endif
    gl_FragColor = c;
}
)";

// Returns the shader's name, or 0 with the driver's log in *error, which must not be null here. 0
// is not a valid shader name in GL, so callers can test the result alone.
unsigned compile(GLenum kind, const std::string& source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Indexed by attribute location: variant() binds name i to location i, so the order has to be that
// of Attribute. Eight is also the least number of vertex attributes that ES 2 guarantees, so a
// ninth may not fit on some devices.
const char* attributeNames[] = {"a_position", "a_normal", "a_color", "a_ambient",
                                "a_diffuse",  "a_specular", "a_aux", "a_line"};
// Plain Ambient, Diffuse and Specular are locations, while Batch::Ambient and its fellows are bits
// of a mask. draw() addresses these three as Ambient + k, so they must stay consecutive and in
// this order.
enum Attribute { Position, Normal, Color, Ambient, Diffuse, Specular, Aux, Line };

}  // namespace

// The buffer keeps its storage from batch to batch and grows by doubling: a new store for
// every batch costs the driver fresh pages each time. (Buffers of its own for each batch of a
// frame, so that no upload waits for drawing still to be rasterised, measured no faster on
// llvmpipe, and took 10 MB more.)
void LightingProgram::reserve(unsigned target, std::size_t bytes, std::size_t* capacity) {
    // The buffer must already be bound to target. Growing throws the old contents away, which
    // draw() can afford because it uploads the whole batch afterwards.
    if (bytes <= *capacity) return;
    // With nothing allocated yet, a request for 200000 bytes goes through 65536 and 131072 to
    // 262144.
    std::size_t grown = std::max<std::size_t>(*capacity, 64 * 1024);
    while (grown < bytes) grown *= 2;
    glBufferData(target, static_cast<GLsizeiptr>(grown), nullptr, GL_DYNAMIC_DRAW);
    *capacity = grown;
}

// ES 2 lets a draw read vertex and index arrays in the program's own memory, which a driver
// such as llvmpipe reads in place, with no copy into a buffer object; WebGL wants buffer objects.
bool LightingProgram::clientArrays() {
#if defined(__EMSCRIPTEN__)
    // draw() then copies vertices and indices into vertexBuffer_ and indexBuffer_, and its
    // pointers are byte offsets into them.
    return false;
#else
    // The driver then reads the batch's own vectors, which must stay unchanged until the draw
    // calls have returned.
    return true;
#endif
}

// With the 128 vectors that ES 2 guarantees, (128 - 32) / 10 gives 9 entries; with 1024 the
// quotient 99 is capped at 64. A tiny or negative remainder still gives 1, since the shader's
// array cannot be empty.
int LightingProgram::paletteSizeFor(int vertexUniformVectors) {
    // What the lights and the rest take, with room to spare.
    const int free = vertexUniformVectors - 32;
    return std::max(1, std::min(64, free / rowsPerEntry));
}

bool LightingProgram::build(int paletteSize, std::string* error) {
    // Set before the first variant(), which writes it into the shader as PALETTE_ROWS; programs
    // already compiled would not follow a later change.
    paletteSize_ = paletteSize;
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The commonest variant now, so that a shader the driver refuses shows at once.
    return variant(VariantKey{true, true, true, 1, true, false, false, true, 0, false, true}, error) != nullptr;
}

// Packs the key into one number for the map, each field in its own bits: the switches from 0,
// vertexMaterial from 7, lights from 10, ambientFromDiffuse in 14 and uniformAlpha in 15. The key
// in build() gives 1 + 2 + 4 + 8 + 64 + 1024 + 32768 = 33871. A new field needs unused bits, or
// two different shaders would share an entry.
unsigned LightingProgram::VariantKey::bits() const {
    return (lighting ? 1u : 0u) | (twoSide ? 2u : 0u) | (localViewer ? 4u : 0u) | (normalize ? 8u : 0u) |
           (textured ? 16u : 0u) | (wideLines ? 32u : 0u) | (singleMatrix ? 64u : 0u) |
           (vertexMaterial << 7) | (static_cast<unsigned>(lights) << 10) | (ambientFromDiffuse ? 1u << 14 : 0u) |
           (uniformAlpha ? 1u << 15 : 0u);
}

const LightingProgram::Variant* LightingProgram::variant(const VariantKey& key, std::string* error) {
    auto found = variants_.find(key.bits());
    // An entry whose program is 0 stands for a combination that failed before: it is answered with
    // null at once, so a refused shader is not compiled again every frame, and *error is left
    // untouched.
    if (found != variants_.end()) return found->second.program ? &found->second : nullptr;
    Variant& v = variants_[key.bits()];
    auto flag = [](const char* name, bool on) { return std::string("#define ") + name + (on ? " 1\n" : " 0\n"); };
    // Both sources test these names with #if, so the lines go in front of the text and each switch
    // is written as 0 or 1. TWO_SIDE and UNIFORM_ALPHA are held to 0 without lighting, because the
    // unlit branch writes only a vec4 v_front.
    const std::string defines = "#define PALETTE_ROWS " + std::to_string(paletteSize_ * rowsPerEntry) + "\n" +
                                flag("LIGHTING", key.lighting) + flag("TWO_SIDE", key.lighting && key.twoSide) +
                                flag("LOCAL_VIEWER", key.localViewer) + flag("NORMALIZE", key.normalize) +
                                flag("TEXTURED", key.textured) + flag("WIDE_LINES", key.wideLines) +
                                flag("SINGLE_MATRIX", key.singleMatrix) +
                                flag("VERTEX_AMBIENT", key.vertexMaterial & Batch::Ambient) +
                                flag("VERTEX_DIFFUSE", key.vertexMaterial & Batch::Diffuse) +
                                flag("VERTEX_SPECULAR", key.vertexMaterial & Batch::Specular) +
                                flag("AMBIENT_FROM_DIFFUSE", key.ambientFromDiffuse) +
                                flag("UNIFORM_ALPHA", key.lighting && key.uniformAlpha) +
                                "#define LIGHTS " + std::to_string(key.lights) + "\n";
    std::string why;
    const GLuint vs = compile(GL_VERTEX_SHADER, defines + vertexSource, &why);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, defines + fragmentSource, &why) : 0;
    if (!vs || !fs) {
        if (error) *error = why;
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at linking, so they are bound before it. Fixed numbers let draw() set
    // up its arrays without asking each program.
    for (int i = 0; i < 8; ++i) glBindAttribLocation(program, i, attributeNames[i]);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {0};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error) *error = std::string("shader program: ") + log;
        glDeleteProgram(program);
        return nullptr;
    }
    v.program = program;
    // A uniform that a variant does not use has location -1, which the glUniform calls ignore, so
    // draw() can set it without asking which variant it has.
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    v.matrices = at("u_matrices");
    v.lightPosition = at("u_lightPosition");
    v.lightAmbient = at("u_lightAmbient");
    v.lightDiffuse = at("u_lightDiffuse");
    v.lightSpecular = at("u_lightSpecular");
    v.sceneAmbient = at("u_sceneAmbient");
    v.emission = at("u_emission");
    v.viewport = at("u_viewport");
    v.zero = at("u_zero");
    v.forceFront = at("u_forceFront");
    v.sampler = at("u_sampler");
    v.textureS = at("u_textureS");
    v.textureT = at("u_textureT");
    v.lodBias = at("u_lodBias");
    v.material = at("u_material");
    v.alpha = at("u_alpha");
    return &v;
}

// Returns the number of draw calls made, 0 when the batch is empty or its shader did not build.
// The program, buffers and attribute arrays stay bound as set here, so whatever draws next has to
// set its own.
int LightingProgram::draw(const Batch& batch, const FixedState& state, bool textured, const TextureMapping& mapping) {
    if (batch.empty()) return 0;
    int count = 0;
    for (const Light& light : state.lights) count += light.enabled;
    count = std::min(count, maximumLights);
    // A vertex's own entry costs the driver a gather of its matrices from the palette; where
    // the entries have many vertices each, a draw an entry, with its matrices the only ones,
    // costs less.
    const std::size_t entries = batch.palette().size();
    // With 3 entries the batch needs at least 384 vertices for this. A single entry needs no
    // switching and gets the SINGLE_MATRIX shader anyway.
    const bool entryAtATime = entries > 1 && batch.core().size() >= entryVertices * entries;
    // Lit, a vertex's alpha is its diffuse part's: when that is the same at every vertex,
    // the fragment shader takes it as a uniform, one value fewer for the rasteriser to
    // interpolate at every fragment.
    float alpha = batch.shared().diffuse[3];
    bool uniformAlpha = state.lighting;
    // Only a diffuse part kept per vertex has to be scanned; otherwise the shared alpha holds for
    // all. The comparison is exact, and the first vertex that differs ends the loop and keeps
    // alpha a varying.
    if (uniformAlpha && (batch.varying() & Batch::Diffuse)) {
        const float* d = batch.part(Batch::Diffuse);
        alpha = d[3];
        for (std::size_t k = 1, n = batch.core().size(); k < n && uniformAlpha; ++k) uniformAlpha = d[4 * k + 3] == alpha;
    }
    // Light count, material parts and uniform alpha are held at zero without lighting, so that
    // they do not split unlit batches into further variants.
    const VariantKey key{state.lighting, state.twoSide, state.localViewer, state.lighting ? count : 0,
                         state.normalize, textured, batch.hasWideLines(), entries == 1 || entryAtATime,
                         state.lighting ? batch.varyingMaterial() : 0u, state.lighting && batch.ambientFromDiffuse(),
                         uniformAlpha};
    const Variant* v = variant(key, nullptr);
    if (!v) return 0;
    glUseProgram(v->program);

    std::vector<float>& rows = rows_;
    // Writes from the start of u_matrices whatever first is, so an entry sent on its own lands in
    // rows 0 to 9, where SINGLE_MATRIX looks. In a full palette entry 3 takes rows 30 to 39, with
    // clip in 30 to 33, modelview in 34 to 36 and normal in 37 to 39, and a vertex finds it
    // through position.w = 3.
    auto uploadEntries = [&rows, &batch, v](std::size_t first, std::size_t entryCount) {
        rows.clear();
        auto addRows = [&rows](const Matrix& m, int n) {
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < 4; ++c) rows.push_back(m.at(r, c));
        };
        for (std::size_t k = first; k < first + entryCount; ++k) {
            const Batch::PaletteEntry& e = batch.palette()[k];
            addRows(e.clip, 4);
            addRows(e.modelview, 3);
            addRows(e.normal, 3);
        }
        glUniform4fv(v->matrices, static_cast<GLsizei>(rows.size() / 4), rows.data());
    };
    if (!entryAtATime) uploadEntries(0, entries);
    if (state.lighting) {
        float position[maximumLights * 4] = {}, ambient[maximumLights * 4] = {}, diffuse[maximumLights * 4] = {},
              specular[maximumLights * 4] = {};
        int n = 0;
        for (const Light& light : state.lights) {
            // Packs the enabled lights together: with lights 0 and 5 on, they fill slots 0 and 1.
            // Enabled lights after the second are passed over.
            if (!light.enabled || n == maximumLights) continue;
            for (int k = 0; k < 4; ++k) {
                position[n * 4 + k] = light.position[k];
                ambient[n * 4 + k] = light.ambient[k];
                diffuse[n * 4 + k] = light.diffuse[k];
                specular[n * 4 + k] = light.specular[k];
            }
            ++n;
        }
        glUniform4fv(v->lightPosition, maximumLights, position);
        glUniform4fv(v->lightAmbient, maximumLights, ambient);
        glUniform4fv(v->lightDiffuse, maximumLights, diffuse);
        glUniform4fv(v->lightSpecular, maximumLights, specular);
        glUniform4fv(v->sceneAmbient, 1, state.modelAmbient.data());
        glUniform4fv(v->emission, 1, state.material.emission.data());
        // Clamped as the vertex shader clamps a varying alpha, so both ways give the same colour.
        if (uniformAlpha) glUniform1f(v->alpha, std::clamp(alpha, 0.0f, 1.0f));
        // With all three parts per vertex the shader reads none of u_material. Otherwise the three
        // vectors go up together, in the order the M_ macros index them; the fourth specular value
        // is the exponent of the highlight.
        if (key.vertexMaterial != (Batch::Ambient | Batch::Diffuse | Batch::Specular)) {
            const BatchVertex& shared = batch.shared();
            float material[12];
            std::memcpy(material, shared.ambient, sizeof shared.ambient);
            std::memcpy(material + 4, shared.diffuse, sizeof shared.diffuse);
            std::memcpy(material + 8, shared.specular, sizeof shared.specular);
            glUniform4fv(v->material, 3, material);
        }
    }
    if (key.wideLines) glUniform1f(v->zero, 0.0f);
    // Centre and half size: a viewport of 0, 0, 800, 600 gives 400, 300, 400, 300, which take clip
    // coordinates divided by w to window coordinates.
    glUniform4f(v->viewport, state.viewport[0] + state.viewport[2] * 0.5f, state.viewport[1] + state.viewport[3] * 0.5f,
                state.viewport[2] * 0.5f, state.viewport[3] * 0.5f);
    if (textured) {
        glUniform1i(v->sampler, 0);
        glUniform3f(v->textureS, mapping.clampS ? 1.0f : 0.0f, mapping.scaleS, mapping.offsetS);
        glUniform3f(v->textureT, mapping.clampT ? 1.0f : 0.0f, mapping.scaleT, mapping.offsetT);
        glUniform1f(v->lodBias, mapping.lodBias);
    }

    // Drawing entry by entry uses the batch's own indices with entryRuns(). Otherwise runs() is
    // handed runs_ and orderedIndices_ to fill, so it has to be called before runs_ is read.
    const std::vector<std::uint16_t>& ordered = entryAtATime ? batch.indices() : batch.runs(&runs_, &orderedIndices_);
    const std::vector<BatchRun>& runs = entryAtATime ? batch.entryRuns() : runs_;
    // The vertices' core, and each part kept per vertex in an array of its own; the other
    // parts are the same for every vertex (the material's as uniforms, the rest as the
    // attribute's constant value).
    struct Stream {
        const void* data;
        std::size_t bytes;
        std::size_t offset;
    };
    const std::size_t n = batch.core().size();
    Stream streams[1 + Batch::partCount];
    int streamCount = 0;
    std::size_t total = 0;
    // Notes an array and its place if all were laid end to end: after a core of 3200 bytes,
    // diffuse for 100 vertices at 16 bytes each starts at 3200, and total becomes 4800.
    auto stream = [&](const void* data, std::size_t bytes) {
        streams[streamCount++] = {data, bytes, total};
        total += bytes;
        return streamCount - 1;
    };
    const int core = stream(batch.core().data(), n * sizeof(CoreVertex));
    // -1 marks a part with no array: one that is the same at every vertex, or an ambient part that
    // the shader reads from the diffuse one.
    int partStream[Batch::partCount] = {-1, -1, -1, -1};
    // The first three must follow the order of the attribute locations, as Ambient + k below
    // relies on it; Extra, at 3, is handled by itself.
    const Batch::Part parts[Batch::partCount] = {Batch::Ambient, Batch::Diffuse, Batch::Specular, Batch::Extra};
    for (int k = 0; k < Batch::partCount; ++k)
        if ((batch.varying() & parts[k]) && !(parts[k] == Batch::Ambient && batch.ambientFromDiffuse()))
            partStream[k] = stream(batch.part(parts[k]), batch.partBytes(parts[k]));
    // The vertices and indices where they lie, or, in buffer objects, from their start.
    const char* indexBase = nullptr;
    // glVertexAttribPointer takes its last argument as an address when no array buffer is bound
    // and as a byte offset when one is, hence the two forms.
    auto base = [&](int s) {
        return clientArrays() ? static_cast<const char*>(streams[s].data)
                              : reinterpret_cast<const char*>(static_cast<std::uintptr_t>(streams[s].offset));
    };
    if (clientArrays()) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        indexBase = reinterpret_cast<const char*>(ordered.data());
    } else {
        // Binding comes first: reserve() and glBufferSubData work on whatever is bound to the
        // target.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        reserve(GL_ARRAY_BUFFER, total, &vertexCapacity_);
        for (int k = 0; k < streamCount; ++k)
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(streams[k].offset),
                            static_cast<GLsizeiptr>(streams[k].bytes), streams[k].data);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        const std::size_t indexBytes = ordered.size() * sizeof(std::uint16_t);
        reserve(GL_ELEMENT_ARRAY_BUFFER, indexBytes, &indexCapacity_);
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), ordered.data());
    }
    auto array = [](int attribute, int size, int stride, const char* pointer) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, stride, pointer);
    };
    array(Position, 4, sizeof(CoreVertex), base(core) + offsetof(CoreVertex, position));
    // Normal and Color read the same floats: a lit batch keeps a normal there and an unlit one a
    // colour, and each shader reads only the one it needs.
    array(Normal, 3, sizeof(CoreVertex), base(core) + offsetof(CoreVertex, normalOrColor));
    array(Color, 4, sizeof(CoreVertex), base(core) + offsetof(CoreVertex, normalOrColor));
    for (int k = 0; k < 3; ++k) {
        // An array left enabled by an earlier batch could point at memory that is gone, so a part
        // without a stream is switched off.
        if (partStream[k] >= 0) array(Ambient + k, 4, 4 * sizeof(float), base(partStream[k]));
        else glDisableVertexAttribArray(Ambient + k);
    }
    // Extra has six floats a vertex: four of aux (the texture coordinates, or a wide line's other
    // end and its start mark) and two of line, which therefore begin 16 bytes in and repeat every
    // 24.
    if (partStream[3] >= 0) {
        array(Aux, 4, 6 * sizeof(float), base(partStream[3]));
        array(Line, 2, 6 * sizeof(float), base(partStream[3]) + 4 * sizeof(float));
    } else {
        glDisableVertexAttribArray(Aux);
        glDisableVertexAttribArray(Line);
        glVertexAttrib4fv(Aux, batch.shared().aux);
        glVertexAttrib2fv(Line, batch.shared().line);
    }
    int entry = -1;
    for (const BatchRun& run : runs) {
        // Consecutive runs of one entry share an upload; entry starts at -1 so that the first run
        // sends its matrices.
        if (entryAtATime && run.entry != entry) {
            entry = run.entry;
            uploadEntries(static_cast<std::size_t>(entry), 1);
        }
        // Lines have no back face: with two-sided lighting this makes v_back equal to the front
        // colour.
        glUniform1i(v->forceFront, run.lines);
        // Indices are 16 bits, so one batch can address at most 65536 vertices. The run's first
        // counts indices, not bytes: a run starting at index 30 begins 60 bytes in.
        glDrawElements(run.lines ? GL_LINES : run.strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, run.count,
                       GL_UNSIGNED_SHORT, indexBase + static_cast<std::size_t>(run.first) * sizeof(std::uint16_t));
    }
    return static_cast<int>(runs.size());
}
