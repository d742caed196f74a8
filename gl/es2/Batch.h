// The vertices and indices waiting for one draw: primitives with the same state
// gathered into one vertex buffer, each vertex with its own material and its own
// matrix (an entry of the batch's matrix palette). Pure: no GL.
#pragma once

#include <cstdint>
#include <vector>

#include "gl/es2/Matrix.h"

struct BatchVertex {
    float position[4];  // x, y, z, palette entry
    float normalOrColor[4];  // lit, the normal (x, y, z); unlit, the colour: never both read
    float ambient[4];
    float diffuse[4];
    float specular[4];  // r, g, b, shininess
    float aux[4];       // texture s, t; or, on a wide line's corner, the other end and +1 or -1
    float line[2];      // a wide line's corner: side (-1, +1) and half width in pixels; else 0
};

/// One run of indices of one kind, in drawing order.
struct BatchRun {
    bool lines;      // GL_LINES pairs, else triangles
    int first;       // into indices
    int count;
    int entry = -1;  // the palette entry of all its vertices; -1, each vertex's own
};

class Batch {
public:
    /// Matrices an entry holds: clip (projection x modelview), modelview, normal matrix.
    struct PaletteEntry {
        Matrix clip;
        Matrix modelview;
        Matrix normal;
    };

    explicit Batch(int paletteSize) : paletteSize_(paletteSize) {}

    bool empty() const { return indices_.empty(); }
    /// Some vertex is the corner of a wide line.
    bool hasWideLines() const { return wideLines_; }
    /// The material's parts, ambient, diffuse and specular with shininess, a bit each.
    enum MaterialPart : unsigned { Ambient = 1, Diffuse = 2, Specular = 4 };
    /// The parts in which some vertex differs from the first (the others go as uniforms, not
    /// per vertex).
    unsigned varyingMaterial() const { return varyingMaterial_; }
    /// Room for `vertices` more vertices under 16-bit indices, and for one more palette entry.
    bool hasRoom(int vertices) const;
    /// The palette entry for the matrices of `version`, added when new; -1 when the palette is full.
    int paletteEntry(unsigned version, const PaletteEntry& entry);
    /// Adds vertices and their indices (relative to the first of them) of one kind. When
    /// `reorderable` (opaque, depth-tested drawing) lines may go after every triangle.
    void add(const std::vector<BatchVertex>& vertices, const std::vector<int>& indices, bool lines,
             bool reorderable, int entry = 0);
    /// The batch's vertices, for a recorder to append a primitive's straight into; its
    /// indices follow with addIndices once it is complete (until then empty() stays as it was).
    std::vector<BatchVertex>& vertexStore() { return vertices_; }
    /// Indices, relative to vertex `first` of the store, of vertices already in it, all of
    /// palette entry `entry`.
    void addIndices(int first, const std::vector<int>& indices, bool lines, bool reorderable, int entry = 0);
    /// The material of the vertices being added, by a number a part that changes with it:
    /// the batch keeps its first and notes which parts another followed in.
    void noteMaterial(const unsigned serials[3]);
    void clear();

    const std::vector<BatchVertex>& vertices() const { return vertices_; }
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
    int paletteSize_;
    std::vector<BatchVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<BatchRun> runs_;
    std::vector<PaletteEntry> palette_;
    unsigned paletteVersion_ = 0;
    bool reorderable_ = true;
    bool wideLines_ = false;
    unsigned varyingMaterial_ = 0;
    bool materialNoted_ = false;
    unsigned materialSerials_[3] = {0, 0, 0};
};
