/*
 * Takes fixed-function OpenGL calls and draws them through ES 2. Vertices gather in batch_ over
 * many begin/end pairs, each with its own material values and the index of its matrices in the
 * batch's palette, so that these can change without a draw. A setter of state that a whole batch
 * shares first calls stateChanging, which flushes, and only then writes state_. drawBatch sends
 * state_ to the driver, uploads a changed texture and hands the batch to program_. Calls that can
 * go into a display list start with record, whose answer says whether to stop there; callList
 * replays them through the same methods.
 */
#include "gl/es2/Backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "gl/es2/Gles.h"
#include "gl/es2/PrimitiveAssembler.h"

namespace {

constexpr int maximumStackDepth = 32;  // Mesa's modelview stack; projection has at least 2
// Vertices from which a batch is drawn before a part of them starts to vary, rather than
// giving them all that part.
constexpr int manyVertices = 2048;

void copy4(Vec4& to, const float* from) { std::memcpy(to.data(), from, sizeof(float) * 4); }

// Doubles from 1, so anything up to 1 gives 1, a power of two gives itself (64 gives 64) and 72
// gives 128.
int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

}  // namespace

// Each stack starts with one matrix, so top() has something to return from the first call;
// popMatrix refuses to take the last one. Light 0 starts with white diffuse and specular light, as
// OpenGL defines it. The last call copies the initial attributes into vertex_, so it comes after
// the state it reads.
Backend::Backend() {
    modelview_.push_back(Matrix::identity());
    projection_.push_back(Matrix::identity());
    state_.lights[0].diffuse = {1, 1, 1, 1};
    state_.lights[0].specular = {1, 1, 1, 1};
    vertexAttributesChanged();
}

// Needs a current GL context, since it queries the driver and builds the shaders. A second call
// after success does nothing. A failure sets failed_, which keeps ensureStarted from trying again
// at every draw, and writes the message only when error is not null.
bool Backend::start(std::string* error) {
    if (started_) return true;
#if defined(__GLIBC__)
    // llvmpipe shades a draw's vertices into a store it allocates for the draw and frees
    // after it: a large batch's store went back to the system at every free (the heap
    // trimmed, or an mmap undone) and came back as fresh pages at the next draw, page
    // faults and the rasteriser threads' TLBs flushed every frame. The heap keeps what is
    // freed instead (a few megabytes at most).
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
    std::string why;
    GLint uniformVectors = 0;
    ::glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &uniformVectors);
    // The palette size follows from the uniform vectors the driver offers. The batch and the
    // shader program must be given the same size: the index a vertex carries is an index into the
    // shader's palette.
    paletteSize_ = LightingProgram::paletteSizeFor(uniformVectors);
    batch_ = Batch(paletteSize_);
    if (!program_.build(paletteSize_, &why)) {
        failed_ = true;
        if (error) *error = "the ES 2 back end cannot start: " + why;
        return false;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    ::glGetIntegerv(GL_VIEWPORT, viewport);
    // A viewport set before the start stays; the driver's own is taken only while width and height
    // are both still 0.
    if (state_.viewport[2] == 0 && state_.viewport[3] == 0)
        state_.viewport = {viewport[0], viewport[1], viewport[2], viewport[3]};
    started_ = true;
    return true;
}

// Lets the calls that draw start the back end on first use, so state can be set before a context
// exists. After a failed start it returns false at once, and the callers drop what they were to
// draw.
bool Backend::ensureStarted() {
    if (started_) return true;
    if (failed_) return false;
    return start(nullptr);
}

// Keeps the first error only: later ones are dropped until error() has handed it out, as
// glGetError's callers expect.
void Backend::setError(GLenum e) {
    if (error_ == GL_NO_ERROR) error_ = e;
}

// Returns true when the caller must stop: the command was stored and the list is only being
// compiled. It returns false both outside a list and under GL_COMPILE_AND_EXECUTE, where the
// command is stored and also carried out. Callers therefore record before they check their
// arguments, and a bad argument in a compiled list raises its error at replay.
bool Backend::record(const ListCommand& command) {
    if (!recording_) return false;
    recorded_.commands.push_back(command);
    return !executing_;
}

bool Backend::recorded(ListCommand::Op op, double v0, double v1, double v2, double v3) {
    return record(ListCommand(op, v0, v1, v2, v3));
}

// To be called before a write to state_, not after: drawBatch reads state_ when it draws, so
// vertices already gathered would otherwise be drawn with the new value. Does nothing for an empty
// batch, which makes a run of state changes cheap.
void Backend::stateChanging() {
    if (!batch_.empty()) flush();
}

// matrixMode lets in two modes only, so whatever is not the projection is the modelview.
std::vector<Matrix>& Backend::stack() { return matrixMode_ == GL_PROJECTION ? projection_ : modelview_; }
Matrix& Backend::top() { return stack().back(); }

// [SECTION] Immediate mode

Batch::PaletteEntry Backend::currentEntry() const {
    // The normal matrix is worked out under lighting only; without it the modelview matrix fills
    // the slot. The first matrix takes a vertex from object to clip coordinates in one step.
    const Matrix& mv = modelview_.back();
    return {projection_.back().times(mv), mv, state_.lighting ? mv.normalMatrix() : mv};
}

void Backend::useCurrentMatrices() {
    // The palette entry of the matrices of the moment, computed only when they are new to the batch.
    int entry = batch_.entryOf(matrixVersion_);
    if (entry < 0) entry = batch_.paletteEntry(matrixVersion_, currentEntry());
    vertex_.position[3] = static_cast<float>(entry);
}

void Backend::begin(GLenum mode) {
    ListCommand c{ListCommand::Begin};
    c.a = mode;
    if (record(c)) return;
    // A begin inside an open primitive reports GL_INVALID_OPERATION and leaves that primitive as
    // it is; otherwise the mode is what was wrong.
    if (inBegin_ || !isPrimitiveMode(mode)) {
        setError(inBegin_ ? GL_INVALID_OPERATION : GL_INVALID_ENUM);
        return;
    }
    if (ensureStarted()) {
        // The matrices cannot change before glEnd: the primitive's palette entry is known
        // now, and each vertex takes it as it comes.
        if (!batch_.takes(matrixVersion_)) {
            flush();
            if (!batch_.takes(matrixVersion_)) batch_.clear();  // a palette of primitives that drew nothing
        }
        useCurrentMatrices();
    }
    // Set even if the back end could not start, so that the matching end raises no error;
    // emitPrimitive then discards the vertices. primitiveStart_ is read after the possible flush,
    // which changes the vertex count.
    inBegin_ = true;
    primitiveMode_ = mode;
    primitiveStart_ = batch_.vertexCount();
}

void Backend::end() {
    if (record(ListCommand{ListCommand::End})) return;
    if (!inBegin_) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    // Cleared before emitPrimitive, so that a flush in there treats the primitive as closed. Where
    // its vertices must outlive a draw, emitPrimitive passes their start to drawBatch itself.
    inBegin_ = false;
    emitPrimitive();
}

// Rebuilds all of vertex_ that comes from current_ and state_, for when both may have changed at
// once, as in the constructor and popAttrib. The palette index in position[3] is left alone.
void Backend::vertexAttributesChanged() {
    normalOrColorChanged();
    vertex_.aux[0] = current_.texCoord[0];
    vertex_.aux[1] = current_.texCoord[1];
    vertexMaterialChanged();
    attributesChanged();
}

// One slot of the vertex serves for the normal under lighting and for the colour without it. It
// must be filled again whenever lighting is switched, or a colour would be read as a normal.
void Backend::normalOrColorChanged() {
    if (state_.lighting) std::memcpy(vertex_.normalOrColor, current_.normal, sizeof current_.normal);
    else std::memcpy(vertex_.normalOrColor, current_.color, sizeof current_.color);
}

void Backend::vertexMaterialChanged() {
    const Material& m = state_.material;
    // The shininess rides as the fourth component of the specular colour, in place of the alpha.
    // Two materials that differ in shininess alone thus differ in the Specular part.
    const float specular[4] = {m.specular[0], m.specular[1], m.specular[2], m.shininess};
    // Only a part that moves is news to the batch: a colour that gives the material the
    // values it has (colour material) keeps the batch's one material. A colour per vertex
    // moves one part, which the batch then already keeps per vertex: nothing more to check.
    unsigned moved = 0;
    // Compares the bytes of the four floats, copies them if they differ and sets the part's bit.
    // If only the diffuse colour changes, moved ends up as Batch::Diffuse and the batch hears of
    // that part alone.
    auto update = [&moved](float* to, const float* from, unsigned part) {
        if (std::memcmp(to, from, sizeof(float) * 4) == 0) return;
        std::memcpy(to, from, sizeof(float) * 4);
        moved |= part;
    };
    update(vertex_.ambient, m.ambient.data(), Batch::Ambient);
    update(vertex_.diffuse, m.diffuse.data(), Batch::Diffuse);
    update(vertex_.specular, specular, Batch::Specular);
    if (moved) attributesChanged(moved);
}

void Backend::attributesChanged(unsigned moved) {
    // A part that starts to vary in a batch of many vertices would be filled in for all of
    // them and fetched per vertex by the driver (and an alpha that varies interpolated at
    // every fragment): those vertices are drawn first, on their own.
    if (batch_.vertexCount() >= manyVertices && batch_.wouldKeepMore(vertex_, moved)) flush();
    batch_.attributesChanged(vertex_, moved);
}

// Under lighting the colour reaches a vertex only through the material, and only while colour
// material is on. With lighting off it goes into the vertex directly, and the material still
// follows it if colour material is on, ready for when lighting returns.
void Backend::colorChanged() {
    if (!state_.lighting) std::memcpy(vertex_.normalOrColor, current_.color, sizeof current_.color);
    if (state_.colorMaterial) applyColorMaterial();
}

void Backend::texCoord(double s, double t) {
    if (record(ListCommand(ListCommand::TexCoord, s, t))) return;
    current_.texCoord[0] = static_cast<float>(s);
    current_.texCoord[1] = static_cast<float>(t);
    // Compared after the narrowing to float, so two doubles that round to the same float count as
    // equal. current_ is already up to date here, which pushAttrib relies on.
    if (vertex_.aux[0] == current_.texCoord[0] && vertex_.aux[1] == current_.texCoord[1]) return;
    vertex_.aux[0] = current_.texCoord[0];
    vertex_.aux[1] = current_.texCoord[1];
    attributesChanged();
}

void Backend::rect(double x1, double y1, double x2, double y2) {
    // As Mesa draws it: a quad from (x1, y1) counter-clockwise.
    const float a = static_cast<float>(x1), b = static_cast<float>(y1), c = static_cast<float>(x2),
                d = static_cast<float>(y2);
    // rect has no list command of its own: the calls it makes record themselves, and a list
    // replays them one by one.
    begin(GL_QUADS);
    vertex(a, b, 0);
    vertex(c, b, 0);
    vertex(c, d, 0);
    vertex(a, d, 0);
    end();
}

// A width of 1.4 gives 1 and takes the ordinary path in emitPrimitive; 1.5 gives 2 and is drawn as
// quads.
float Backend::effectiveLineWidth() const {
    // Aliased lines are as wide as their width rounded to a whole pixel, 1 at least.
    return std::max(1.0f, std::round(state_.lineWidth));
}

// Turns the vertices from primitiveStart_ to the end of the batch into indexed geometry. Ordinary
// primitives keep their vertices and get indices; wide lines are copied out, taken off the batch
// and put back as quads. A primitive without indices, or a back end that did not start, leaves no
// vertices behind.
void Backend::emitPrimitive() {
    if (!ensureStarted()) {
        batch_.truncate(primitiveStart_);
        return;
    }
    const int count = batch_.vertexCount() - primitiveStart_;
    bool lines = false;
    const int indexCount = primitiveIndexCount(primitiveMode_, count, &lines);
    // With depth test and depth writes on and blending off, the nearest fragment wins whatever the
    // order of drawing, equal depths aside, so the batch may group such primitives. Blended ones
    // must keep the order they came in.
    const bool reorderable = state_.depthTest && state_.depthMask && !state_.blend;
    const float width = effectiveLineWidth();
    if (indexCount == 0) {
        batch_.truncate(primitiveStart_);
        return;
    }
    if (!(lines && width > 1)) {
        // drawBatch gets primitiveStart_ explicitly because inBegin_ is already false: flush would
        // clear the vertices of this primitive too. Afterwards primitiveStart_ is 0 and
        // vertex_.position[3] may hold another index, so addPrimitive must read both after this
        // point.
        if (!batch_.hasRoom(0)) {
            // No room left in this batch: draw it, and start the next with this primitive.
            drawBatch(primitiveStart_);
        }
        batch_.addPrimitive(primitiveMode_, primitiveStart_, count, reorderable,
                            static_cast<int>(vertex_.position[3]));
        return;
    }
    // A wide line: each segment becomes a quad of four corners, moved apart in the vertex
    // shader, which replace the line's vertices.
    primitive_.clear();
    // The vertices are copied before the truncation, because the batch's own storage is about to
    // be reused for the corners. From here on a flush loses nothing of this line.
    for (int k = primitiveStart_; k < batch_.vertexCount(); ++k) primitive_.push_back(batch_.vertex(k));
    batch_.truncate(primitiveStart_);
    assemblePrimitive(primitiveMode_, count, &assembled_);
    const AssembledPrimitive& a = assembled_;
    // The list holds two indices for each segment and a segment needs four corners, hence the
    // factor 2. A strip of 4 vertices has 3 segments, so 6 indices and 12 corners.
    if (!batch_.hasRoom(static_cast<int>(a.lines.size()) * 2)) {
        flush();
        // The flush emptied the batch, so the matrices of the moment need an entry in the new one.
        // The index is read only after this, and replaces the one the copied vertices still carry.
        useCurrentMatrices();
    }
    const float index = vertex_.position[3];
    std::vector<BatchVertex>& corners = corners_;
    std::vector<int>& triangles = cornerIndices_;
    corners.clear();
    triangles.clear();
    // The condition k + 1 keeps an odd index at the end, if there were one, from being read as
    // half a segment.
    for (std::size_t k = 0; k + 1 < a.lines.size(); k += 2) {
        const BatchVertex& p = primitive_[a.lines[k]];
        const BatchVertex& q = primitive_[a.lines[k + 1]];
        const int base = static_cast<int>(corners.size());
        for (int end = 0; end < 2; ++end) {
            const BatchVertex& self = end == 0 ? p : q;
            const BatchVertex& other = end == 0 ? q : p;
            // Each end gives two corners at the same position that differ only in side. The order
            // is p at -1, p at 1, q at -1, q at 1, which the triangle indices below count on.
            for (int side : {-1, 1}) {
                BatchVertex c = self;
                c.position[3] = index;
                // The corner carries the position of the segment's other end, so that the shader
                // can find the line's direction. Seen from p it points to q, seen from q it points
                // to p: the 1 or -1 in aux[3] tells the two ends apart. These values take the
                // slots of the texture coordinates.
                c.aux[0] = other.position[0];
                c.aux[1] = other.position[1];
                c.aux[2] = other.position[2];
                c.aux[3] = end == 0 ? 1.0f : -1.0f;
                c.line[0] = static_cast<float>(side);
                c.line[1] = width / 2;
                corners.push_back(c);
            }
        }
        // Two triangles that share the diagonal from corner 0 to corner 3. For the second segment
        // base is 4, which gives 4, 5, 7 and 4, 7, 6; these count from the first corner, and first
        // places them in the batch.
        triangles.insert(triangles.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
    }
    const int first = batch_.vertexCount();
    for (const BatchVertex& c : corners) batch_.pushChecked(c, vertex_);
    batch_.addIndices(first, triangles, false, reorderable, static_cast<int>(index));
}

// [SECTION] Matrices

void Backend::matrixMode(GLenum mode) {
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION) {
        setError(GL_INVALID_ENUM);
        return;
    }
    matrixMode_ = mode;
}

// The new matrix reaches the batch at the next begin, through useCurrentMatrices; primitives
// already gathered keep the palette entry they were given.
void Backend::loadIdentity() {
    top() = Matrix::identity();
    matrixChanged();
}

void Backend::pushMatrix() {
    if (record(ListCommand{ListCommand::PushMatrix})) return;
    std::vector<Matrix>& s = stack();
    if (static_cast<int>(s.size()) >= maximumStackDepth) {
        setError(GL_STACK_OVERFLOW);
        return;
    }
    // The copy equals the matrix it came from, so matrixChanged is not called and the palette
    // entry in use stays good. A push followed by drawing thus costs no new entry.
    s.push_back(s.back());
}

void Backend::popMatrix() {
    if (record(ListCommand{ListCommand::PopMatrix})) return;
    std::vector<Matrix>& s = stack();
    if (s.size() <= 1) {
        setError(GL_STACK_UNDERFLOW);
        return;
    }
    s.pop_back();
    // The matrix below may differ from the one dropped, so this counts as a change even when
    // nothing was altered between push and pop.
    matrixChanged();
}

void Backend::translate(float x, float y, float z) {
    if (record(ListCommand(ListCommand::Translate, x, y, z))) return;
    top().translate(x, y, z);
    matrixChanged();
}

void Backend::rotate(float degrees, float x, float y, float z) {
    if (record(ListCommand(ListCommand::Rotate, degrees, x, y, z))) return;
    top().rotate(degrees, x, y, z);
    matrixChanged();
}

void Backend::scale(float x, float y, float z) {
    if (record(ListCommand(ListCommand::Scale, x, y, z))) return;
    top().scale(x, y, z);
    matrixChanged();
}

void Backend::multMatrix(const float m[16]) {
    // The sixteen floats do not fit in a command. They go to the end of recorded_.matrices and the
    // command keeps the offset: 0 for the first matrix of a list, 16 for the second. The test on
    // recording_ comes first so that nothing is appended outside a list.
    if (recording_) {
        ListCommand c{ListCommand::MultMatrix};
        c.a = static_cast<unsigned>(recorded_.matrices.size());
        recorded_.matrices.insert(recorded_.matrices.end(), m, m + 16);
        if (record(c)) return;
    }
    Matrix b;
    std::memcpy(b.m, m, sizeof b.m);
    // Multiplied on the right, as glMultMatrix does: the new matrix acts on a vertex before the
    // ones already there.
    top() = top().times(b);
    matrixChanged();
}

void Backend::ortho(double l, double r, double b, double t, double n, double f) {
    // Equal bounds would make a divisor of zero in the projection's scale.
    if (l == r || b == t || n == f) {
        setError(GL_INVALID_VALUE);
        return;
    }
    top().ortho(static_cast<float>(l), static_cast<float>(r), static_cast<float>(b), static_cast<float>(t),
                static_cast<float>(n), static_cast<float>(f));
    matrixChanged();
}

void Backend::viewport(int x, int y, int width, int height) {
    if (width < 0 || height < 0) {
        setError(GL_INVALID_VALUE);
        return;
    }
    stateChanging();
    state_.viewport = {x, y, width, height};
}

// [SECTION] State

void Backend::enable(GLenum cap, bool on) {
    ListCommand c{on ? ListCommand::Enable : ListCommand::Disable};
    c.a = cap;
    if (record(c)) return;
    bool* flag = nullptr;
    // Stays true for switches that act on the batch as a whole. Colour material needs no draw,
    // because its effect goes into the vertices' material values.
    bool needsFlush = true;
    switch (cap) {
        case GL_LIGHTING: flag = &state_.lighting; break;
        case GL_NORMALIZE: flag = &state_.normalize; break;
        case GL_DEPTH_TEST: flag = &state_.depthTest; break;
        case GL_BLEND: flag = &state_.blend; break;
        case GL_SCISSOR_TEST: flag = &state_.scissorTest; break;
        case GL_TEXTURE_2D: flag = &state_.texture2D; break;
        case GL_CULL_FACE: flag = &state_.cullFace; break;
        case GL_DITHER: flag = &state_.dither; break;
        case GL_COLOR_MATERIAL:
            flag = &state_.colorMaterial;
            needsFlush = false;
            break;
        // Switches the drawing code turns off (picking) or on without effect on what it draws.
        case GL_AUTO_NORMAL:
        case GL_FOG:
        case GL_TEXTURE_1D:
        case GL_ALPHA_TEST:
        case GL_COLOR_LOGIC_OP:
            // Switching one of these off agrees with how things are drawn and passes in silence.
            // Switching one on raises an error, except for GL_AUTO_NORMAL.
            if (on && cap != GL_AUTO_NORMAL) setError(GL_INVALID_ENUM);
            return;
        default:
            if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + FixedState::lightCount) {
                flag = &state_.lights[cap - GL_LIGHT0].enabled;
                break;
            }
            setError(GL_INVALID_ENUM);
            return;
    }
    // A switch set to the value it has must not break the batch, as drawing code often repeats its
    // settings.
    if (*flag == on) return;
    if (needsFlush) stateChanging();
    *flag = on;
    // From the moment colour material is on the material follows the current colour, without
    // waiting for the next colour call. Likewise a change of lighting changes what the shared
    // normal-or-colour slot of vertex_ must hold.
    if (cap == GL_COLOR_MATERIAL && on) applyColorMaterial();
    if (cap == GL_LIGHTING) normalOrColorChanged();
}

// Answers from state_, so it never waits for the driver. An unknown capability is simply off and
// sets no error.
bool Backend::isEnabled(GLenum cap) const {
    switch (cap) {
        case GL_LIGHTING: return state_.lighting;
        case GL_NORMALIZE: return state_.normalize;
        case GL_DEPTH_TEST: return state_.depthTest;
        case GL_BLEND: return state_.blend;
        case GL_SCISSOR_TEST: return state_.scissorTest;
        case GL_TEXTURE_2D: return state_.texture2D;
        case GL_COLOR_MATERIAL: return state_.colorMaterial;
        case GL_CULL_FACE: return state_.cullFace;
        case GL_DITHER: return state_.dither;
        default:
            if (cap >= GL_LIGHT0 && cap < GL_LIGHT0 + FixedState::lightCount)
                return state_.lights[cap - GL_LIGHT0].enabled;
            return false;
    }
}

// Reads four floats whatever the parameter is, so the caller must pass an array of four.
void Backend::light(GLenum which, GLenum parameter, const float* values) {
    ListCommand c{ListCommand::Light};
    c.a = which;
    c.b = parameter;
    for (int i = 0; i < 4; ++i) c.v[i] = values[i];
    if (record(c)) return;
    if (which < GL_LIGHT0 || which >= GL_LIGHT0 + FixedState::lightCount) {
        setError(GL_INVALID_ENUM);
        return;
    }
    stateChanging();
    Light& l = state_.lights[which - GL_LIGHT0];
    switch (parameter) {
        case GL_AMBIENT: copy4(l.ambient, values); break;
        case GL_DIFFUSE: copy4(l.diffuse, values); break;
        case GL_SPECULAR: copy4(l.specular, values); break;
        // The stored position is in eye coordinates, so later matrix calls do not move the light.
        // Under a translation by (0, 0, -5), the position (0, 0, 1, 1) becomes (0, 0, -4, 1),
        // while the directional (0, 0, 1, 0) stays as it is, its w of 0 cancelling the last
        // column.
        case GL_POSITION: {
            // Into eye coordinates by the modelview matrix of the moment, summed as Mesa does.
            const float* m = modelview_.back().m;
            for (int i = 0; i < 4; ++i) {
                float sum = m[i] * values[0];
                sum += m[4 + i] * values[1];
                sum += m[8 + i] * values[2];
                sum += m[12 + i] * values[3];
                l.position[i] = sum;
            }
            break;
        }
        default: setError(GL_INVALID_ENUM); break;
    }
}

void Backend::lightModel(GLenum parameter, float value) {
    ListCommand c{ListCommand::LightModel};
    c.a = parameter;
    c.v[0] = value;
    if (record(c)) return;
    stateChanging();
    if (parameter == GL_LIGHT_MODEL_TWO_SIDE) state_.twoSide = value != 0;
    else if (parameter == GL_LIGHT_MODEL_LOCAL_VIEWER) state_.localViewer = value != 0;
    else setError(GL_INVALID_ENUM);
}

// There is one material for both sides: face is checked, but front and back write to the same
// values. Ambient, diffuse, specular and shininess travel in the vertices and need no flush here;
// vertexMaterialChanged passes them on.
void Backend::material(GLenum face, GLenum parameter, const float* values) {
    ListCommand c{ListCommand::Material};
    c.a = face;
    c.b = parameter;
    // The shininess may come as a pointer to a single float, so no more than one is read for it.
    for (int i = 0; i < (parameter == GL_SHININESS ? 1 : 4); ++i) c.v[i] = values[i];
    if (record(c)) return;
    if (face != GL_FRONT_AND_BACK && face != GL_FRONT && face != GL_BACK) {
        setError(GL_INVALID_ENUM);
        return;
    }
    Material& m = state_.material;
    switch (parameter) {
        case GL_AMBIENT: copy4(m.ambient, values); break;
        case GL_DIFFUSE: copy4(m.diffuse, values); break;
        case GL_AMBIENT_AND_DIFFUSE:
            copy4(m.ambient, values);
            copy4(m.diffuse, values);
            break;
        case GL_SPECULAR: copy4(m.specular, values); break;
        case GL_EMISSION:
            // The emission is not among the values a vertex carries. What was gathered is drawn
            // with the old one first.
            stateChanging();
            copy4(m.emission, values);
            break;
        case GL_SHININESS:
            if (values[0] < 0 || values[0] > 128) {
                setError(GL_INVALID_VALUE);
                return;
            }
            m.shininess = values[0];
            break;
        default: setError(GL_INVALID_ENUM); break;
    }
    vertexMaterialChanged();
}

// The mode is kept even while colour material is off, and takes effect when enable switches it on.
// While it is on, the current colour is applied at once under the new mode. The face is recorded
// but plays no part, as there is one material.
void Backend::colorMaterial(GLenum face, GLenum mode) {
    ListCommand c{ListCommand::ColorMaterial};
    c.a = face;
    c.b = mode;
    if (record(c)) return;
    state_.colorMaterialMode = mode;
    if (state_.colorMaterial) applyColorMaterial();
}

// Writes the current colour into the parts of the material that the mode names, ambient and
// diffuse if it is none of the other four. Parts written under an earlier mode keep the colour
// they had then.
void Backend::applyColorMaterial() {
    Material& m = state_.material;
    const float* c = current_.color;
    switch (state_.colorMaterialMode) {
        case GL_AMBIENT: copy4(m.ambient, c); break;
        case GL_DIFFUSE: copy4(m.diffuse, c); break;
        case GL_SPECULAR: copy4(m.specular, c); break;
        case GL_EMISSION:
            // Emission is shared by the whole batch, so under this mode a colour call draws what
            // is pending; in the other modes colours vary within a batch.
            stateChanging();
            copy4(m.emission, c);
            break;
        default:
            copy4(m.ambient, c);
            copy4(m.diffuse, c);
            break;
    }
    vertexMaterialChanged();
}

void Backend::shadeModel(GLenum mode) { state_.flatShading = mode == GL_FLAT; }

void Backend::blendFunc(GLenum source, GLenum destination) {
    ListCommand c{ListCommand::BlendFunc};
    c.a = source;
    c.b = destination;
    if (record(c)) return;
    // Both factors are compared before the flush, so repeating the same blend function keeps the
    // batch whole.
    if (state_.blendSource == source && state_.blendDestination == destination) return;
    stateChanging();
    state_.blendSource = source;
    state_.blendDestination = destination;
}

void Backend::depthMask(bool flag) {
    ListCommand c{ListCommand::DepthMask};
    c.a = flag;
    if (record(c)) return;
    if (state_.depthMask == flag) return;
    stateChanging();
    state_.depthMask = flag;
}

void Backend::colorMask(bool r, bool g, bool b, bool a) {
    stateChanging();
    state_.colorMask = {r, g, b, a};
}

void Backend::scissor(int x, int y, int width, int height) {
    stateChanging();
    state_.scissor = {x, y, width, height};
}

void Backend::lineWidth(float width) {
    ListCommand c{ListCommand::LineWidth};
    c.v[0] = width;
    if (record(c)) return;
    // Written as a negation so that a NaN, for which every comparison is false, is refused along
    // with 0 and negative widths.
    if (!(width > 0)) {
        setError(GL_INVALID_VALUE);
        return;
    }
    state_.lineWidth = width;  // each line carries its width: no new batch
}

// Saves the whole of state_ and current_, with no choice of groups. The matrix stacks and the
// pixel alignments are not part of it.
void Backend::pushAttrib() {
    attributeStack_.push_back({state_, current_});
}

void Backend::popAttrib() {
    if (attributeStack_.empty()) {
        setError(GL_STACK_UNDERFLOW);
        return;
    }
    // The pending vertices belong to the state about to be replaced, so they are drawn first. Once
    // both parts are restored, vertex_ has to be rebuilt, because it still holds the attributes
    // set since the push.
    stateChanging();
    state_ = attributeStack_.back().state;
    current_ = attributeStack_.back().current;
    attributeStack_.pop_back();
    vertexAttributesChanged();
}

void Backend::pushClientAttrib() { clientStack_.push_back({packAlignment_, unpackAlignment_}); }

void Backend::popClientAttrib() {
    if (clientStack_.empty()) {
        setError(GL_STACK_UNDERFLOW);
        return;
    }
    packAlignment_ = clientStack_.back().first;
    unpackAlignment_ = clientStack_.back().second;
    clientStack_.pop_back();
}

// [SECTION] Textures and pixels

void Backend::genTextures(int n, GLuint* names) {
    for (int i = 0; i < n; ++i) {
        names[i] = nextTexture_++;
        textures_[names[i]];
    }
}

void Backend::bindTexture(GLenum target, GLuint name) {
    if (target != GL_TEXTURE_2D) {
        setError(GL_INVALID_ENUM);
        return;
    }
    if (state_.boundTexture == name) return;
    // The texture is looked up when the batch is drawn, so all of a batch uses one texture. A name
    // that genTextures never gave out gets an entry here as well, except for 0.
    stateChanging();
    state_.boundTexture = name;
    if (name) textures_[name];
}

// Keeps the image in memory as RGBA, whatever was passed, and marks the texture dirty; the upload
// waits for a draw. That way the wrap and filter modes, which decide on the border and the levels,
// can still be set after the image.
void Backend::texImage2D(int level, int internalFormat, int width, int height, GLenum format, GLenum type,
                         const void* pixels) {
    auto it = textures_.find(state_.boundTexture);
    if (it == textures_.end() || type != GL_UNSIGNED_BYTE || (format != GL_RGB && format != GL_RGBA) || width < 0 ||
        height < 0 || (internalFormat != 3 && internalFormat != 4 && internalFormat != static_cast<int>(GL_RGB) &&
                       internalFormat != static_cast<int>(GL_RGBA))) {
        setError(GL_INVALID_VALUE);
        return;
    }
    stateChanging();
    Texture& t = it->second;
    // Level 0 starts a new image; a finer level's image follows the levels before it.
    std::vector<unsigned char>* image = &t.rgba;
    if (level == 0) {
        t.width = width;
        t.height = height;
        // A new level 0 drops all finer levels, which belonged to the old image. Levels therefore
        // have to be given after level 0.
        t.mips.clear();
    } else {
        // Level k sits at mips[k - 1]. A level that is skipped stays empty, and uploadTexture
        // stops counting at it because its size does not match.
        if (t.mips.size() < static_cast<std::size_t>(level)) t.mips.resize(static_cast<std::size_t>(level));
        image = &t.mips[static_cast<std::size_t>(level) - 1];
    }
    // Filled with 255 first, so a null pointer, which OpenGL allows for reserving an image, leaves
    // it white and opaque.
    image->assign(static_cast<std::size_t>(width) * height * 4, 255);
    const int channels = format == GL_RGB ? 3 : 4;
    const bool keepAlpha = internalFormat == 4 || internalFormat == static_cast<int>(GL_RGBA);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    // Rows in the caller's memory start at multiples of the alignment. Three RGB texels take 9
    // bytes, so with an alignment of 4 the next row starts at byte 12.
    const std::size_t stride = (rowBytes + unpackAlignment_ - 1) / unpackAlignment_ * unpackAlignment_;
    const unsigned char* in = static_cast<const unsigned char*>(pixels);
    if (in)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = in + y * stride + x * channels;
                unsigned char* q = &(*image)[(static_cast<std::size_t>(y) * width + x) * 4];
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[2];
                // The alpha is kept only if the data has one and the internal format asks for it;
                // otherwise the texel is opaque.
                q[3] = channels == 4 && keepAlpha ? p[3] : 255;
            }
    t.dirty = true;
}

void Backend::texParameter(GLenum parameter, int value) {
    auto it = textures_.find(state_.boundTexture);
    if (it == textures_.end()) return;
    stateChanging();
    Texture& t = it->second;
    switch (parameter) {
        case GL_TEXTURE_WRAP_S: t.wrapS = value; break;
        case GL_TEXTURE_WRAP_T: t.wrapT = value; break;
        case GL_TEXTURE_MIN_FILTER: t.minFilter = value; break;
        case GL_TEXTURE_MAG_FILTER: t.magFilter = value; break;
        default: setError(GL_INVALID_ENUM); return;
    }
    // Wrap and filter modes change the layout of the uploaded image, not just the driver's
    // parameters, so the texture is uploaded again at its next draw.
    t.dirty = true;
}

void Backend::texEnv(GLenum parameter, float value) {
    if (parameter == GL_TEXTURE_LOD_BIAS) {  // of GL_TEXTURE_FILTER_CONTROL: added to every level choice
        // textureMapping reads the bias at the draw, so a new value needs the old batch drawn
        // first; the same value again costs nothing.
        if (value != lodBias_) stateChanging();
        lodBias_ = value;
        return;
    }
    if (parameter != GL_TEXTURE_ENV_MODE || value != static_cast<float>(GL_MODULATE)) {
        setError(GL_INVALID_ENUM);  // MODULATE is the one mode the drawing code uses
        return;
    }
    texEnvMode_ = value;
}

void Backend::pixelStore(GLenum parameter, int value) {
    // The alignment divides in the row strides of texImage2D and readPixels, so it must never
    // become 0.
    if (value != 1 && value != 2 && value != 4 && value != 8 &&
        (parameter == GL_PACK_ALIGNMENT || parameter == GL_UNPACK_ALIGNMENT)) {
        setError(GL_INVALID_VALUE);
        return;
    }
    if (parameter == GL_PACK_ALIGNMENT) packAlignment_ = value;
    else if (parameter == GL_UNPACK_ALIGNMENT) unpackAlignment_ = value;
    else if (value != 0) setError(GL_INVALID_ENUM);  // row length and skips: only their default, 0
}

namespace {

bool mipmapFilter(int filter) {
    return filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_NEAREST ||
           filter == GL_NEAREST_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR;
}

// A level half the size of the one given (at least 1 a side), each texel the mean of the
// two or four below it: the levels past the last one the program gave.
std::vector<unsigned char> halved(const std::vector<unsigned char>& image, int width, int height) {
    // An odd size rounds down and leaves the last column or row out: 5 gives 2, made from texels 0
    // to 3. A side of 1 stays 1 and is read once instead of twice.
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<unsigned char> out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0, n = 0;
                for (int dy = 0; dy < (height > 1 ? 2 : 1); ++dy)
                    for (int dx = 0; dx < (width > 1 ? 2 : 1); ++dx, ++n)
                        sum += image[((static_cast<std::size_t>(2 * y + dy)) * width + 2 * x + dx) * 4 + c];
                // Adding half the count before the division rounds to the nearest value: 0, 0, 255
                // and 255 sum to 510, and 512 / 4 gives 128 rather than 127.
                out[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<unsigned char>((sum + n / 2) / n);
            }
    return out;
}

}  // namespace

void Backend::uploadTexture(Texture& t) {
    // The levels the program gave that follow from level 0 by halving (a mipmapped image).
    int given = 1;
    if (mipmapFilter(t.minFilter))
        while (static_cast<std::size_t>(given) <= t.mips.size() &&
               t.mips[static_cast<std::size_t>(given) - 1].size() ==
                   static_cast<std::size_t>(std::max(1, t.width >> given)) * std::max(1, t.height >> given) * 4)
            ++given;
    const bool mipmapped = given > 1;
    // GL_CLAMP samples the border colour beyond the image's edge; ES has no border, so a
    // clamped axis gets a band of black texels on each side and coordinates mapped inside
    // it. The band is 2^(levels - 1) texels at level 0, so that every level keeps at least
    // one texel of it and the image at the same place relative to the whole. Sizes are
    // powers of two so that WebGL 1 may repeat the other axis and take the levels.
    const bool borderS = t.wrapS == GL_CLAMP, borderT = t.wrapT == GL_CLAMP;
    // With 3 given levels the band is 4 texels wide, and 2 and 1 at the levels after. An image 64
    // wide then needs 72 texels, and 128 are allocated.
    const int pad = 1 << (given - 1);
    t.padS = borderS ? pad : 0;
    t.padT = borderT ? pad : 0;
    t.allocatedWidth = nextPowerOfTwo(t.width + 2 * t.padS);
    t.allocatedHeight = nextPowerOfTwo(t.height + 2 * t.padT);
    if (!t.es) ::glGenTextures(1, &t.es);
    ::glBindTexture(GL_TEXTURE_2D, t.es);
    ::glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    std::vector<unsigned char> level;
    int levelWidth = t.allocatedWidth, levelHeight = t.allocatedHeight;
    int previousWidth = levelWidth, previousHeight = levelHeight;  // of the level in `level`
    // The given levels are copied into the padded layout; past them each level is made from the
    // one before, down to 1 by 1, as ES 2 wants a full chain for a mipmap filter. Without mipmaps
    // the loop ends after level 0.
    for (int k = 0;; ++k) {
        if (k < given) {
            const int w = std::max(1, t.width >> k), h = std::max(1, t.height >> k);
            const std::vector<unsigned char>& image = k == 0 ? t.rgba : t.mips[static_cast<std::size_t>(k) - 1];
            level.assign(static_cast<std::size_t>(levelWidth) * levelHeight * 4, 0);
            // The border of an RGB texture is black and opaque.
            if (borderS || borderT)
                for (std::size_t i = 3; i < level.size(); i += 4) level[i] = 255;
            const int dx = t.padS >> k, dy = t.padT >> k;
            for (int y = 0; y < h; ++y)
                std::memcpy(&level[((static_cast<std::size_t>(y) + dy) * levelWidth + dx) * 4],
                            &image[static_cast<std::size_t>(y) * w * 4], static_cast<std::size_t>(w) * 4);
        } else {
            // Works on the padded level, band included, so the image keeps its place in the
            // smaller levels. The sizes passed are those of the level still in the buffer, which
            // is why they are saved before each upload.
            level = halved(level, previousWidth, previousHeight);
        }
        previousWidth = levelWidth;
        previousHeight = levelHeight;
        ::glTexImage2D(GL_TEXTURE_2D, k, GL_RGBA, levelWidth, levelHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        if (!mipmapped || (levelWidth == 1 && levelHeight == 1)) break;
        levelWidth = std::max(1, levelWidth / 2);
        levelHeight = std::max(1, levelHeight / 2);
    }
    // A mipmap filter on a texture with a single level would leave it incomplete, and ES samples
    // an incomplete texture as black. Such a filter is reduced to one that reads level 0 alone.
    const bool linear = t.minFilter == GL_LINEAR || t.minFilter == GL_LINEAR_MIPMAP_LINEAR;
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      mipmapped ? t.minFilter : linear ? GL_LINEAR : GL_NEAREST);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.magFilter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, borderS ? GL_CLAMP_TO_EDGE : t.wrapS);
    ::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, borderT ? GL_CLAMP_TO_EDGE : t.wrapT);
    t.dirty = false;
}

// Says where the image lies within the larger allocated texture. It needs the sizes uploadTexture
// works out, so it is called after any upload. For the image 64 wide with a band of 4 in 128
// texels, the scale is 0.5 and the offset 0.03125: coordinates 0 to 1 span texels 4 to 68.
TextureMapping Backend::textureMapping(const Texture& t) const {
    TextureMapping m;
    m.lodBias = lodBias_;
    if (t.wrapS == GL_CLAMP) {
        m.clampS = true;
        m.scaleS = static_cast<float>(t.width) / t.allocatedWidth;
        m.offsetS = static_cast<float>(t.padS) / t.allocatedWidth;
    } else {
        m.scaleS = static_cast<float>(t.width) / t.allocatedWidth;
    }
    if (t.wrapT == GL_CLAMP) {
        m.clampT = true;
        m.scaleT = static_cast<float>(t.height) / t.allocatedHeight;
        m.offsetT = static_cast<float>(t.padT) / t.allocatedHeight;
    } else {
        m.scaleT = static_cast<float>(t.height) / t.allocatedHeight;
    }
    return m;
}

// Sends these settings in full for every draw and clear instead of tracking what the driver has.
// The setters need only write state_, and GL calls made elsewhere in between do no harm to them.
void Backend::applyRasterState() {
    const FixedState& s = state_;
    s.depthTest ? ::glEnable(GL_DEPTH_TEST) : ::glDisable(GL_DEPTH_TEST);
    ::glDepthMask(s.depthMask);
    s.blend ? ::glEnable(GL_BLEND) : ::glDisable(GL_BLEND);
    ::glBlendFunc(s.blendSource, s.blendDestination);
    ::glColorMask(s.colorMask[0], s.colorMask[1], s.colorMask[2], s.colorMask[3]);
    s.scissorTest ? ::glEnable(GL_SCISSOR_TEST) : ::glDisable(GL_SCISSOR_TEST);
    ::glScissor(s.scissor[0], s.scissor[1], s.scissor[2], s.scissor[3]);
    ::glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    ::glDisable(GL_CULL_FACE);
}

// Needs no flush: clear alone reads this colour, and it draws the pending batch first.
void Backend::clearColor(float r, float g, float b, float a) {
    state_.clearColor = {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
                         std::clamp(a, 0.0f, 1.0f)};
}

void Backend::clear(GLbitfield mask) {
    if (!ensureStarted()) return;
    // What was gathered came before the clear and must be drawn before it. The raster state is
    // then set explicitly, since flush does nothing for an empty batch and glClear obeys the
    // scissor box and the colour and depth masks.
    flush();
    applyRasterState();
    ::glClearColor(state_.clearColor[0], state_.clearColor[1], state_.clearColor[2], state_.clearColor[3]);
    ::glClearDepthf(1.0f);
    ::glClear(mask & (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
}

// Inside begin and end the vertices of the open primitive are kept; otherwise -1 says that nothing
// is.
void Backend::flush() { drawBatch(inBegin_ ? primitiveStart_ : -1); }

// Draws every finished primitive, then empties the batch or, when keepFrom is 0 or more, keeps the
// vertices from there on. All draws of batches go through here.
void Backend::drawBatch(int keepFrom) {
    if (batch_.empty()) return;
    if (!ensureStarted()) {
        batch_.clear();
        primitiveStart_ = 0;
        return;
    }
    applyRasterState();
    bool textured = false;
    TextureMapping mapping;
    if (state_.texture2D && state_.boundTexture) {
        auto it = textures_.find(state_.boundTexture);
        // An entry without an image, as genTextures leaves it, has a width of 0 and is drawn
        // untextured. The upload comes before the mapping, which depends on the sizes it sets.
        if (it != textures_.end() && it->second.width > 0) {
            if (it->second.dirty || !it->second.es) uploadTexture(it->second);
            ::glActiveTexture(GL_TEXTURE0);
            ::glBindTexture(GL_TEXTURE_2D, it->second.es);
            textured = true;
            mapping = textureMapping(it->second);
        }
    }
    // The draw takes the indices alone: the vertices of a primitive still open (a state change
    // between glBegin and glEnd, or a batch out of room) have none yet, and go to the next batch.
    drawCalls_ += program_.draw(batch_, state_, textured, mapping);
    if (keepFrom < 0) {
        batch_.clear();
        return;
    }
    // The kept vertices move to the front. If the open primitive began at vertex 880 of 900, its
    // 20 vertices become 0 to 19 and its start becomes 0. The current matrices are then given an
    // entry in the emptied batch for the vertices still to come.
    batch_.clearBefore(keepFrom);
    primitiveStart_ = 0;
    useCurrentMatrices();
}

void Backend::readPixels(int x, int y, int width, int height, GLenum format, GLenum type, void* pixels) {
    if (type != GL_UNSIGNED_BYTE || (format != GL_RGB && format != GL_RGBA) || width < 0 || height < 0) {
        setError(GL_INVALID_ENUM);
        return;
    }
    flush();
    if (width == 0 || height == 0) return;
    // Reads RGBA even when RGB is wanted, because ES guarantees that pair of format and type for
    // every framebuffer. The rows are then repacked for the caller.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    ::glPixelStorei(GL_PACK_ALIGNMENT, 4);
    ::glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const int channels = format == GL_RGB ? 3 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    // The caller's rows are padded to the pack alignment: 5 RGB pixels take 15 bytes, and with an
    // alignment of 4 the rows lie 16 apart. The padding bytes are not written.
    const std::size_t stride = (rowBytes + packAlignment_ - 1) / packAlignment_ * packAlignment_;
    unsigned char* out = static_cast<unsigned char*>(pixels);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const unsigned char* p = &rgba[(static_cast<std::size_t>(row) * width + col) * 4];
            std::memcpy(out + row * stride + col * channels, p, channels);
        }
}

void Backend::finish() {
    flush();
    ::glFinish();
}

// [SECTION] Display lists

void Backend::newList(GLuint list, GLenum mode) {
    if (recording_ || list == 0 || (mode != GL_COMPILE && mode != GL_COMPILE_AND_EXECUTE)) {
        setError(recording_ ? GL_INVALID_OPERATION : GL_INVALID_VALUE);
        return;
    }
    recording_ = true;
    executing_ = mode == GL_COMPILE_AND_EXECUTE;
    recordingList_ = list;
    recorded_.clear();
}

void Backend::endList() {
    if (!recording_) {
        setError(GL_INVALID_OPERATION);
        return;
    }
    recording_ = false;
    executing_ = false;
    // The list takes the commands, the recorder the list's old storage: a list recorded anew
    // every frame (the glass passes) grows no buffer after the first.
    lists_[recordingList_].swap(recorded_);
    recorded_.clear();
}

// A list calls others by name, looked up at replay, so redefining an inner list changes what the
// outer one draws. An unknown name does nothing. The depth limit of 64 ends a list that calls
// itself.
void Backend::callList(GLuint list) {
    ListCommand c{ListCommand::CallList};
    c.a = list;
    if (record(c)) return;
    auto it = lists_.find(list);
    if (it == lists_.end() || callDepth_ >= 64) return;
    ++callDepth_;
    // Replayed through the same calls; a list that is being replayed records nothing.
    const bool wasRecording = recording_;
    // Under GL_COMPILE_AND_EXECUTE the outer list already holds the CallList command; recording
    // the replayed commands as well would make them run twice. The flag is put back at the end so
    // that the outer recording goes on.
    recording_ = false;
    float values[4];
    // The reference stays valid throughout: no command in a list defines or deletes one, so lists_
    // does not change during the replay.
    const DisplayList& replayed = it->second;
    for (const ListCommand& c2 : replayed.commands) {
        // Commands store doubles, while many calls take floats or a pointer to them. Vertices,
        // normals, colours and texture coordinates are passed on as doubles, the way they were
        // recorded.
        for (int i = 0; i < 4; ++i) values[i] = static_cast<float>(c2.v[i]);
        switch (c2.op) {
            case ListCommand::Begin: begin(c2.a); break;
            case ListCommand::End: end(); break;
            case ListCommand::Vertex: vertex(c2.v[0], c2.v[1], c2.v[2]); break;
            case ListCommand::Normal: normal(c2.v[0], c2.v[1], c2.v[2]); break;
            case ListCommand::Color: color(c2.v[0], c2.v[1], c2.v[2], c2.v[3]); break;
            case ListCommand::TexCoord: texCoord(c2.v[0], c2.v[1]); break;
            case ListCommand::Material: material(c2.a, c2.b, values); break;
            case ListCommand::Light: light(c2.a, c2.b, values); break;
            case ListCommand::LightModel: lightModel(c2.a, values[0]); break;
            case ListCommand::ColorMaterial: colorMaterial(c2.a, c2.b); break;
            case ListCommand::Enable: enable(c2.a, true); break;
            case ListCommand::Disable: enable(c2.a, false); break;
            case ListCommand::BlendFunc: blendFunc(c2.a, c2.b); break;
            case ListCommand::DepthMask: depthMask(c2.a != 0); break;
            case ListCommand::LineWidth: lineWidth(values[0]); break;
            case ListCommand::PushMatrix: pushMatrix(); break;
            case ListCommand::PopMatrix: popMatrix(); break;
            case ListCommand::Translate: translate(values[0], values[1], values[2]); break;
            case ListCommand::Rotate: rotate(values[0], values[1], values[2], values[3]); break;
            case ListCommand::Scale: scale(values[0], values[1], values[2]); break;
            case ListCommand::MultMatrix: multMatrix(&replayed.matrices[c2.a]); break;
            case ListCommand::CallList: callList(c2.a); break;
        }
    }
    recording_ = wasRecording;
    --callDepth_;
}

// [SECTION] Queries

GLenum Backend::error() {
    if (error_ != GL_NO_ERROR) {
        const GLenum e = error_;
        error_ = GL_NO_ERROR;
        return e;
    }
    return started_ ? ::glGetError() : GL_NO_ERROR;
}

// State kept on this side is answered without the driver. Only limits and colour depths are passed
// on, and those need a current context. An unknown parameter leaves the values untouched.
void Backend::getIntegerv(GLenum parameter, GLint* values) {
    switch (parameter) {
        case GL_VIEWPORT:
            for (int i = 0; i < 4; ++i) values[i] = state_.viewport[i];
            return;
        case GL_MATRIX_MODE: values[0] = static_cast<GLint>(matrixMode_); return;
        case GL_MODELVIEW_STACK_DEPTH: values[0] = static_cast<GLint>(modelview_.size()); return;
        case GL_PROJECTION_STACK_DEPTH: values[0] = static_cast<GLint>(projection_.size()); return;
        case GL_DRAW_BUFFER: values[0] = GL_BACK; return;
        case GL_RED_BITS:
        case GL_GREEN_BITS:
        case GL_BLUE_BITS:
        case GL_MAX_VIEWPORT_DIMS:
        case GL_MAX_RENDERBUFFER_SIZE_EXT: ::glGetIntegerv(parameter, values); return;
        default: setError(GL_INVALID_ENUM); return;
    }
}

// Matrices come out as sixteen floats in the column order they are stored in, so the caller needs
// room for all of them. The line width is the one that was set, not the rounded one used for
// drawing.
void Backend::getFloatv(GLenum parameter, GLfloat* values) {
    switch (parameter) {
        case GL_MODELVIEW_MATRIX: std::memcpy(values, modelview_.back().m, sizeof(float) * 16); return;
        case GL_PROJECTION_MATRIX: std::memcpy(values, projection_.back().m, sizeof(float) * 16); return;
        case GL_LINE_WIDTH: values[0] = state_.lineWidth; return;
        default: setError(GL_INVALID_ENUM); return;
    }
}

void Backend::getBooleanv(GLenum parameter, GLboolean* values) {
    if (parameter == GL_DEPTH_WRITEMASK) values[0] = state_.depthMask;
    else setError(GL_INVALID_ENUM);
}

// [SECTION] The picking pass

void Backend::beginPickPass() {
    if (!ensureStarted() || picking_) return;
    // Pending primitives belong to the framebuffer bound so far, so they are drawn before the
    // binding changes.
    flush();
    // The target reaches from the origin to the viewport's far corner, so window coordinates mean
    // the same in both. A viewport at (10, 20) of 300 by 200 gives a target of 310 by 220. It is
    // created anew only when that size changes.
    const int w = state_.viewport[0] + state_.viewport[2], h = state_.viewport[1] + state_.viewport[3];
    if (w <= 0 || h <= 0) return;
    if (pickTarget_.width() != w || pickTarget_.height() != h) {
        if (!pickTarget_.create(w, h, nullptr)) return;
    }
    ::glGetIntegerv(GL_FRAMEBUFFER_BINDING, &pickPreviousFramebuffer_);
    ::glBindFramebuffer(GL_FRAMEBUFFER, pickTarget_.framebuffer());
    picking_ = true;
}

void Backend::endPickPass() {
    if (!picking_) return;
    // Has to come before the old framebuffer is bound again, or the last picked primitives would
    // appear in the visible image. Pixels of the pass must be read before this call, while the
    // target is still bound.
    flush();
    ::glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(pickPreviousFramebuffer_));
    picking_ = false;
}
