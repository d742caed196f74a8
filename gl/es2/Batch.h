// The vertices and indices waiting for one draw: primitives with the same state
// gathered into one vertex buffer, each vertex with its own material and its own
// matrix (an entry of the batch's matrix palette). Pure: no GL.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "gl/es2/Matrix.h"

/// A vertex with all it may carry.
struct BatchVertex {
    float position[4];  // x, y, z, palette entry
    float normalOrColor[4];  // lit, the normal (x, y, z); unlit, the colour: never both read
    float ambient[4];
    float diffuse[4];
    float specular[4];  // r, g, b, shininess
    float aux[4];       // texture s, t; or, on a wide line's corner, the other end and +1 or -1
    float line[2];      // a wide line's corner: side (-1, +1) and half width in pixels; else 0
};

/// What a batch keeps of every vertex: the rest is kept per vertex only in a batch where it
/// varies, else once for the batch.
struct CoreVertex {
    CoreVertex() {}  // left as it is: a batch writes every vertex it adds
    CoreVertex(const float p[4], const float n[4]) {
        std::memcpy(position, p, sizeof position);
        std::memcpy(normalOrColor, n, sizeof normalOrColor);
    }
    float position[4];
    float normalOrColor[4];
};

/// One run of indices of one kind, in drawing order.
struct BatchRun {
    bool lines;      // GL_LINES pairs, else triangles
    int first;       // into indices
    int count;
    int entry = -1;  // the palette entry of all its vertices; -1, each vertex's own
    /// One triangle strip: quad strips (see writeQuadStripAsTriangleStrip), each after the
    /// one before through its last index once more; a run that a strip follows ends with
    /// that index, so that it is of an even count and can be drawn alone or with the next.
    bool strip = false;
};

class Batch {
public:
    /// Matrices an entry holds: clip (projection x modelview), modelview, normal matrix.
    struct PaletteEntry {
        Matrix clip;
        Matrix modelview;
        Matrix normal;
    };
    /// The parts of a vertex beyond position and normal or colour, a bit each: the
    /// material's ambient, diffuse and specular with shininess, and the texture
    /// coordinates with the wide-line corner (aux and line).
    enum Part : unsigned { Ambient = 1, Diffuse = 2, Specular = 4, Extra = 8 };
    static constexpr int partCount = 4;
    static constexpr unsigned materialParts = Ambient | Diffuse | Specular;
    static constexpr unsigned allParts = materialParts | Extra;

    explicit Batch(int paletteSize) : paletteSize_(paletteSize) {}

    bool empty() const { return indices_.empty(); }
    /// Some vertex is the corner of a wide line.
    bool hasWideLines() const { return wideLines_; }
    /// The parts in which some vertex differs from the others: these the batch keeps per
    /// vertex (part(p)), the others once (shared()).
    unsigned varying() const { return varying_; }
    /// The material's parts among them (the others go to the shader as uniforms).
    unsigned varyingMaterial() const { return varying_ & materialParts; }
    /// The ambient part varies but is the diffuse one at every vertex (as glColorMaterial
    /// and GL_AMBIENT_AND_DIFFUSE give them): it has no array of its own.
    bool ambientFromDiffuse() const { return ambientFromDiffuse_; }
    /// Room for `vertices` more vertices under 16-bit indices, and for one more palette entry.
    bool hasRoom(int vertices) const;
    /// The palette entry for the matrices of `version`, added when new; -1 when the palette is full.
    int paletteEntry(unsigned version, const PaletteEntry& entry);
    /// Whether the palette has an entry for the matrices of `version`, or room for one.
    bool takes(unsigned version) const {
        return (!palette_.empty() && version == paletteVersion_) || static_cast<int>(palette_.size()) < paletteSize_;
    }
    /// The entry of `version`, when the palette has it (takes() said so): -1 when it is new.
    int entryOf(unsigned version) const {
        return !palette_.empty() && version == paletteVersion_ ? static_cast<int>(palette_.size()) - 1 : -1;
    }

    /// Adds vertices and their indices (relative to the first of them) of one kind. When
    /// `reorderable` (opaque, depth-tested drawing) lines may go after every triangle.
    void add(const std::vector<BatchVertex>& vertices, const std::vector<int>& indices, bool lines,
             bool reorderable, int entry = 0);
    /// Appends a vertex at (x, y, z) with the rest of `like`, whose parts beyond the core
    /// differ from the batch's shared ones only where the batch keeps them per vertex: the
    /// recorder says so through attributesChanged whenever they change.
    void push(const BatchVertex& like, float x, float y, float z) {
        if (core_.empty()) shared_ = like;
        CoreVertex& c = core_.emplace_back();
        const float p[4] = {x, y, z, like.position[3]};
        std::memcpy(c.position, p, sizeof p);
        std::memcpy(c.normalOrColor, like.normalOrColor, sizeof c.normalOrColor);
        if (varying_) pushParts(like);
    }
    /// The parts of the vertices to come are now `like`'s: those that differ from the
    /// shared ones are kept per vertex from now on. `moved` may name the only parts that
    /// can have changed since the last call (or push), to spare comparing the others.
    void attributesChanged(const BatchVertex& like, unsigned moved = allParts);
    /// Whether attributesChanged(like, moved) would have the batch keep a part per vertex
    /// that it keeps once now (or give the ambient part an array of its own).
    bool wouldKeepMore(const BatchVertex& like, unsigned moved = allParts) const;
    /// Appends `v` as it is, its parts compared with the shared ones (which, in a batch
    /// with no vertex yet, are those of `like`, the vertices to come).
    void pushChecked(const BatchVertex& v, const BatchVertex& like);
    int vertexCount() const { return static_cast<int>(core_.size()); }
    /// Vertex k with all its parts.
    BatchVertex vertex(int k) const;
    /// Gives the vertices from `first` on palette entry `entry`.
    void setEntry(int first, int entry);
    /// Drops the vertices from `first` on.
    void truncate(int first);
    /// Indices of the primitive `mode` (as glBegin's) over the `count` vertices from
    /// vertex `first` on, all of palette entry `entry`, cut as PrimitiveAssembler cuts it
    /// (a quad strip as a triangle strip of the same triangles, in a strip run).
    void addPrimitive(unsigned mode, int first, int count, bool reorderable, int entry);
    /// Indices, relative to vertex `first` of the store, of vertices already in it, all of
    /// palette entry `entry`.
    void addIndices(int first, const std::vector<int>& indices, bool lines, bool reorderable, int entry = 0);
    void clear();
    /// Clears all but the vertices from `first` on, which stay, with no indices yet, on
    /// palette entry 0 (a primitive still open when the batch is drawn).
    void clearBefore(int first);

    const std::vector<CoreVertex>& core() const { return core_; }
    /// A part kept per vertex: for Extra six floats a vertex (aux, line), else four.
    const float* part(Part p) const {
        return p == Extra ? reinterpret_cast<const float*>(extra_.data())
                          : reinterpret_cast<const float*>(material_[materialSlot(p)].data());
    }
    std::size_t partBytes(Part p) const {
        return p == Extra ? extra_.size() * sizeof(Float6) : material_[materialSlot(p)].size() * sizeof(Float4);
    }
    /// The parts the batch keeps once, where they do not vary.
    const BatchVertex& shared() const { return shared_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    const std::vector<PaletteEntry>& palette() const { return palette_; }
    /// The runs to draw, in order, into `runs`, and the indices they are over: the batch's
    /// own, or, when a reorderable batch has one run of all its triangles and one of all its
    /// lines, those gathered in `scratch`.
    const std::vector<std::uint16_t>& runs(std::vector<BatchRun>* runs, std::vector<std::uint16_t>* scratch) const;
    /// The runs to draw, in order, over the batch's indices, each of one kind and one palette
    /// entry, for drawing an entry at a time.
    const std::vector<BatchRun>& entryRuns() const { return runs_; }

private:
    static std::size_t floatsOf(int k) { return k == 3 ? 6 : 4; }
    static int materialSlot(Part p) { return p == Ambient ? 0 : p == Diffuse ? 1 : 2; }  // in material_
    static const float* partOf(const BatchVertex& v, int k);
    void pushParts(const BatchVertex& like);
    void keepDiffering(const BatchVertex& v);
    /// Nothing to compare: every part that moved is kept per vertex already, and none of
    /// them is an ambient or diffuse part that share one array.
    bool keepsAlready(unsigned moved) const {
        return (moved & ~varying_) == 0 && !(ambientFromDiffuse_ && (moved & (Ambient | Diffuse)));
    }
    /// Each part kept per vertex without its first `drop` vertices, then `n` long.
    void resizeParts(std::size_t n, std::size_t drop);
    void noteIndices(int start, int count, bool lines, bool reorderable, int entry);
    void addQuadStrip(int first, int count, bool reorderable, int entry);

    int paletteSize_;
    std::vector<CoreVertex> core_;
    struct Float4 {
        float v[4];
    };
    struct Float6 {
        float v[6];
    };
    std::vector<Float4> material_[3];  // ambient, diffuse, specular
    std::vector<Float6> extra_;
    BatchVertex shared_{};
    unsigned varying_ = 0;
    bool ambientFromDiffuse_ = false;
    std::vector<std::uint16_t> indices_;
    std::vector<BatchRun> runs_;
    std::vector<PaletteEntry> palette_;
    unsigned paletteVersion_ = 0;
    bool reorderable_ = true;
    bool wideLines_ = false;
};
