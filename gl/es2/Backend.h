// The ES 2 back end's state and recorder: GL 1.1's current attributes, matrix
// stacks, lights, materials, display lists and texture objects, turning each
// glBegin/glEnd into batched triangles and lines drawn by LightingProgram.
// The face's functions (FaceApi.h) forward to the one instance.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gl/es2/Batch.h"
#include "gl/es2/DisplayList.h"
#include "gl/es2/FaceApi.h"
#include "gl/es2/FixedState.h"
#include "gl/es2/LightingProgram.h"
#include "gl/es2/OffscreenTarget.h"
#include "gl/es2/PrimitiveAssembler.h"

class Backend {
public:
    static Backend& instance();  // inline below: every GL call goes through it

    /// Needs a current ES 2 (or WebGL 1) context. False and why when it lacks what
    /// the back end needs; the other calls start it on first use.
    bool start(std::string* error);
    /// Draw calls issued so far (for the benchmarks).
    long drawCalls() const { return drawCalls_; }

    // Immediate mode.
    void begin(GLenum mode);
    void end();
    // Inline: one call a vertex, normal or colour of every primitive. Each value is built
    // whole before it is stored, so that the batch reads it back in one piece.
    void vertex(double x, double y, double z) {
        if (recording_ && recorded(ListCommand::Vertex, x, y, z, 0)) return;
        if (!inBegin_) return;  // GL leaves a vertex outside glBegin/glEnd undefined; nothing is drawn
        batch_.push(vertex_, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    void normal(double x, double y, double z) {
        if (recording_ && recorded(ListCommand::Normal, x, y, z, 0)) return;
        const float n[4] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), 0};
        std::memcpy(current_.normal, n, sizeof current_.normal);
        // A lit vertex reads x, y and z of its normal: the fourth is free.
        if (state_.lighting) std::memcpy(vertex_.normalOrColor, n, sizeof n);
    }
    void color(double r, double g, double b, double a) {
        if (recording_ && recorded(ListCommand::Color, r, g, b, a)) return;
        const float c[4] = {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
        std::memcpy(current_.color, c, sizeof c);
        colorChanged();
    }
    void texCoord(double s, double t);
    void rect(double x1, double y1, double x2, double y2);

    // Matrices.
    void matrixMode(GLenum mode);
    void loadIdentity();
    void pushMatrix();
    void popMatrix();
    void translate(float x, float y, float z);
    void rotate(float degrees, float x, float y, float z);
    void scale(float x, float y, float z);
    void multMatrix(const float m[16]);
    void ortho(double l, double r, double b, double t, double n, double f);
    void viewport(int x, int y, int width, int height);

    // State.
    void enable(GLenum cap, bool on);
    bool isEnabled(GLenum cap) const;
    void light(GLenum light, GLenum parameter, const float* values);
    void lightModel(GLenum parameter, float value);
    void material(GLenum face, GLenum parameter, const float* values);
    void colorMaterial(GLenum face, GLenum mode);
    void shadeModel(GLenum mode);
    void blendFunc(GLenum source, GLenum destination);
    void depthMask(bool flag);
    void colorMask(bool r, bool g, bool b, bool a);
    void scissor(int x, int y, int width, int height);
    void lineWidth(float width);
    void pushAttrib();
    void popAttrib();
    void pushClientAttrib();
    void popClientAttrib();

    // Textures and pixels.
    void genTextures(int n, GLuint* names);
    void bindTexture(GLenum target, GLuint name);
    void texImage2D(int level, int internalFormat, int width, int height, GLenum format, GLenum type,
                    const void* pixels);
    void texParameter(GLenum parameter, int value);
    void texEnv(GLenum parameter, float value);
    void pixelStore(GLenum parameter, int value);
    void clearColor(float r, float g, float b, float a);
    void clear(GLbitfield mask);
    void readPixels(int x, int y, int width, int height, GLenum format, GLenum type, void* pixels);
    void finish();
    void flush();

    // Display lists.
    void newList(GLuint list, GLenum mode);
    void endList();
    void callList(GLuint list);

    // Queries.
    GLenum error();
    void getIntegerv(GLenum parameter, GLint* values);
    void getFloatv(GLenum parameter, GLfloat* values);
    void getBooleanv(GLenum parameter, GLboolean* values);

    // The picking pass.
    void beginPickPass();
    void endPickPass();

private:
    struct Texture {
        unsigned es = 0;
        int width = 0, height = 0;
        int allocatedWidth = 0, allocatedHeight = 0;
        int wrapS = GL_REPEAT, wrapT = GL_REPEAT;
        int minFilter = 0x2702, magFilter = GL_LINEAR;  // GL_NEAREST_MIPMAP_LINEAR
        std::vector<unsigned char> rgba;  // the image as given, 4 bytes a texel
        std::vector<std::vector<unsigned char>> mips;  // levels 1, 2, ... as given, 4 bytes a texel
        int padS = 0, padT = 0;  // texels of border before the image on a clamped axis, at level 0
        bool dirty = false;
    };
    struct Current {
        float normal[3] = {0, 0, 1};
        float color[4] = {1, 1, 1, 1};
        float texCoord[2] = {0, 0};
    };
    struct Attributes {
        FixedState state;
        Current current;
    };

    Backend();
    bool ensureStarted();
    void setError(GLenum e);
    bool record(const ListCommand& command);  // true when the call is only recorded
    bool recorded(ListCommand::Op op, double v0, double v1, double v2, double v3);  // the same, out of line
    void stateChanging();                     // draws what waits before the state changes
    void applyColorMaterial();
    // The next vertex's attributes follow the current normal, colour, texture coordinates
    // and material; these refresh that copy when they change.
    void vertexAttributesChanged();
    void normalOrColorChanged();  // the vertex takes the normal when lit, else the colour
    void vertexMaterialChanged();
    void colorChanged();
    /// Tells the batch that the next vertices' attributes changed (only the parts `moved`).
    void attributesChanged(unsigned moved = Batch::allParts);
    std::vector<Matrix>& stack();
    Matrix& top();
    void matrixChanged() { ++matrixVersion_; }
    void emitPrimitive();
    /// Draws the batch; the vertices from `keepFrom` on (an open primitive's), when not -1, stay.
    void drawBatch(int keepFrom);
    /// The matrices of the moment as a palette entry.
    Batch::PaletteEntry currentEntry() const;
    /// Gives the vertices to come the palette entry of the matrices of the moment.
    void useCurrentMatrices();
    void uploadTexture(Texture& texture);
    TextureMapping textureMapping(const Texture& texture) const;
    void applyRasterState();
    float effectiveLineWidth() const;

    bool started_ = false;
    bool failed_ = false;
    LightingProgram program_;
    int paletteSize_ = 16;
    Batch batch_{16};
    FixedState state_;
    Current current_;
    std::vector<Matrix> modelview_;
    std::vector<Matrix> projection_;
    GLenum matrixMode_ = GL_MODELVIEW;
    unsigned matrixVersion_ = 1;
    bool inBegin_ = false;
    GLenum primitiveMode_ = 0;
    BatchVertex vertex_{};                 // the current attributes as a vertex takes them
    int primitiveStart_ = 0;              // the open primitive's first vertex in the batch
    std::vector<BatchVertex> primitive_;  // a wide line's vertices, taken out of the batch
    AssembledPrimitive assembled_;          // storage reused by every glEnd
    std::vector<BatchVertex> corners_;      // a wide line's quads, likewise
    std::vector<int> cornerIndices_;
    std::map<GLuint, DisplayList> lists_;
    bool recording_ = false;
    bool executing_ = false;
    GLuint recordingList_ = 0;
    DisplayList recorded_;
    int callDepth_ = 0;
    std::map<GLuint, Texture> textures_;
    GLuint nextTexture_ = 1;
    float texEnvMode_ = GL_MODULATE;
    float lodBias_ = 0;
    int packAlignment_ = 4, unpackAlignment_ = 4;
    std::vector<Attributes> attributeStack_;
    std::vector<std::pair<int, int>> clientStack_;
    GLenum error_ = GL_NO_ERROR;
    OffscreenTarget pickTarget_;
    int pickPreviousFramebuffer_ = 0;
    bool picking_ = false;
    long drawCalls_ = 0;
};

inline Backend& Backend::instance() {
    static Backend backend;
    return backend;
}
