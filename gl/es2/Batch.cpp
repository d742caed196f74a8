#include "gl/es2/Batch.h"

#include <algorithm>
#include <cstddef>

#include "gl/es2/FaceApi.h"
#include "gl/es2/PrimitiveAssembler.h"

namespace {
constexpr int maximumVertices = 65535;
}

bool Batch::hasRoom(int vertices) const {
    return static_cast<int>(core_.size()) + vertices <= maximumVertices;
}

int Batch::paletteEntry(unsigned version, const PaletteEntry& entry) {
    if (!palette_.empty() && version == paletteVersion_) return static_cast<int>(palette_.size()) - 1;
    if (static_cast<int>(palette_.size()) >= paletteSize_) return -1;
    palette_.push_back(entry);
    paletteVersion_ = version;
    return static_cast<int>(palette_.size()) - 1;
}

const float* Batch::partOf(const BatchVertex& v, int k) {
    // The extra part is aux and line, which follow one another.
    static_assert(offsetof(BatchVertex, line) == offsetof(BatchVertex, aux) + 4 * sizeof(float), "aux, then line");
    switch (k) {
        case 0: return v.ambient;
        case 1: return v.diffuse;
        case 2: return v.specular;
        default: return v.aux;
    }
}

void Batch::pushParts(const BatchVertex& like) {
    auto push = [](std::vector<Float4>& to, const float* from) {
        Float4& f = to.emplace_back();
        std::memcpy(f.v, from, sizeof f.v);
    };
    if ((varying_ & Ambient) && !ambientFromDiffuse_) push(material_[0], like.ambient);
    if (varying_ & Diffuse) push(material_[1], like.diffuse);
    if (varying_ & Specular) push(material_[2], like.specular);
    if (varying_ & Extra) {
        Float6& f = extra_.emplace_back();
        std::memcpy(f.v, like.aux, sizeof f.v);
    }
}

void Batch::resizeParts(std::size_t n, std::size_t drop) {
    for (int k = 0; k < partCount; ++k) {
        if (!(varying_ & (1u << k))) continue;
        if (k == 0 && ambientFromDiffuse_) continue;
        if (k < 3) {
            material_[k].erase(material_[k].begin(), material_[k].begin() + static_cast<std::ptrdiff_t>(drop));
            material_[k].resize(n);
        } else {
            extra_.erase(extra_.begin(), extra_.begin() + static_cast<std::ptrdiff_t>(drop));
            extra_.resize(n);
        }
    }
}

void Batch::attributesChanged(const BatchVertex& like, unsigned moved) {
    if (!core_.empty() && !keepsAlready(moved)) keepDiffering(like);  // else the first vertex brings its own
}

namespace {
bool ambientIsDiffuse(const BatchVertex& v) { return std::memcmp(v.ambient, v.diffuse, sizeof v.ambient) == 0; }
}  // namespace

void Batch::keepDiffering(const BatchVertex& v) {
    if (ambientFromDiffuse_ && !ambientIsDiffuse(v)) {
        // The ambient part leaves the diffuse: it takes the diffuse's values so far.
        material_[0] = material_[1];
        ambientFromDiffuse_ = false;
    }
    for (int k = 0; k < partCount; ++k) {
        if (varying_ & (1u << k)) continue;
        const float* now = partOf(v, k);
        const float* kept = partOf(shared_, k);
        if (std::memcmp(now, kept, sizeof(float) * floatsOf(k)) == 0) continue;
        if (k == 0 && ambientIsDiffuse(v) && ambientIsDiffuse(shared_)) {
            // Then the diffuse part differs too, and its array serves both.
            ambientFromDiffuse_ = true;
            varying_ |= Ambient;
            continue;
        }
        // From now on per vertex: the vertices so far all have the shared value.
        if (k < 3) {
            Float4 f;
            std::memcpy(f.v, kept, sizeof f.v);
            material_[k].assign(core_.size(), f);
        } else {
            Float6 f;
            std::memcpy(f.v, kept, sizeof f.v);
            extra_.assign(core_.size(), f);
        }
        varying_ |= 1u << k;
    }
}

bool Batch::wouldKeepMore(const BatchVertex& v, unsigned moved) const {
    if (core_.empty() || keepsAlready(moved)) return false;
    if (ambientFromDiffuse_ && !ambientIsDiffuse(v)) return true;
    for (int k = 0; k < partCount; ++k) {
        if (varying_ & (1u << k)) continue;
        if (std::memcmp(partOf(v, k), partOf(shared_, k), sizeof(float) * floatsOf(k)) != 0) return true;
    }
    return false;
}

void Batch::pushChecked(const BatchVertex& v, const BatchVertex& like) {
    if (core_.empty()) shared_ = like;
    keepDiffering(v);
    core_.emplace_back(v.position, v.normalOrColor);
    pushParts(v);
    wideLines_ = wideLines_ || v.line[1] > 0;
}

BatchVertex Batch::vertex(int k) const {
    BatchVertex v = shared_;
    const CoreVertex& c = core_[static_cast<std::size_t>(k)];
    std::memcpy(v.position, c.position, sizeof v.position);
    std::memcpy(v.normalOrColor, c.normalOrColor, sizeof v.normalOrColor);
    const std::size_t i = static_cast<std::size_t>(k);
    if (varying_ & Ambient) std::memcpy(v.ambient, material_[ambientFromDiffuse_ ? 1 : 0][i].v, sizeof v.ambient);
    if (varying_ & Diffuse) std::memcpy(v.diffuse, material_[1][i].v, sizeof v.diffuse);
    if (varying_ & Specular) std::memcpy(v.specular, material_[2][i].v, sizeof v.specular);
    if (varying_ & Extra) std::memcpy(v.aux, extra_[i].v, sizeof extra_[i].v);
    return v;
}

void Batch::setEntry(int first, int entry) {
    const float e = static_cast<float>(entry);
    for (std::size_t k = static_cast<std::size_t>(std::max(0, first)); k < core_.size(); ++k) core_[k].position[3] = e;
}

void Batch::truncate(int first) {
    const std::size_t n = static_cast<std::size_t>(std::clamp(first, 0, static_cast<int>(core_.size())));
    core_.resize(n);
    resizeParts(n, 0);
}

void Batch::add(const std::vector<BatchVertex>& vertices, const std::vector<int>& indices, bool lines,
                bool reorderable, int entry) {
    if (indices.empty()) return;
    const int base = static_cast<int>(core_.size());
    for (const BatchVertex& v : vertices) pushChecked(v, vertices.front());
    addIndices(base, indices, lines, reorderable, entry);
}

void Batch::addIndices(int first, const std::vector<int>& indices, bool lines, bool reorderable, int entry) {
    if (indices.empty()) return;
    const int start = static_cast<int>(indices_.size());
    indices_.resize(indices_.size() + indices.size());
    std::uint16_t* out = indices_.data() + start;
    for (int i : indices) *out++ = static_cast<std::uint16_t>(first + i);
    noteIndices(start, static_cast<int>(indices.size()), lines, reorderable, entry);
}

namespace {

// Readies a strip of an odd count in `to` for the next quad strip: its last index once more
// (degenerate triangles up to the next's first real one), the next to begin at an even place.
void joinStrip(std::vector<std::uint16_t>* to) {
    const std::uint16_t last = to->back();
    to->push_back(last);
}

}  // namespace

void Batch::addPrimitive(unsigned mode, int first, int count, bool reorderable, int entry) {
    if (mode == GL_QUAD_STRIP) {
        addQuadStrip(first, count, reorderable, entry);
        return;
    }
    bool lines = false;
    const int n = primitiveIndexCount(mode, count, &lines);
    if (n == 0) return;
    const int start = static_cast<int>(indices_.size());
    indices_.resize(indices_.size() + static_cast<std::size_t>(n));
    writePrimitiveIndices(mode, count, static_cast<unsigned>(first), indices_.data() + start);
    noteIndices(start, n, lines, reorderable, entry);
}

// A quad strip goes to the driver as a triangle strip, two indices a quad where triangles
// take six: the driver's work per index (its vertex cache) is a good part of the drawing
// thread's. It joins a strip before it, whatever that one's palette entry: the join's
// index ends the run before, so that it can be drawn on its own or with the next.
void Batch::addQuadStrip(int first, int count, bool reorderable, int entry) {
    const int n = quadStripAsTriangleStripCount(count);
    if (n == 0) return;
    reorderable_ = reorderable_ && reorderable;
    const bool follows = !runs_.empty() && runs_.back().strip;
    if (follows) {
        joinStrip(&indices_);
        runs_.back().count += 1;
    }
    if (!follows || runs_.back().entry != entry)
        runs_.push_back({false, static_cast<int>(indices_.size()), 0, entry, true});
    const std::size_t start = indices_.size();
    indices_.resize(start + static_cast<std::size_t>(n));
    writeQuadStripAsTriangleStrip(count, static_cast<unsigned>(first), indices_.data() + start);
    runs_.back().count += n;
}

void Batch::noteIndices(int start, int count, bool lines, bool reorderable, int entry) {
    reorderable_ = reorderable_ && reorderable;
    if (!runs_.empty() && !runs_.back().strip && runs_.back().lines == lines && runs_.back().entry == entry) {
        runs_.back().count += count;
    } else {
        runs_.push_back({lines, start, count, entry});
    }
}

void Batch::clear() {
    core_.clear();
    for (std::vector<Float4>& m : material_) m.clear();
    extra_.clear();
    indices_.clear();
    runs_.clear();
    palette_.clear();
    reorderable_ = true;
    wideLines_ = false;
    varying_ = 0;
    ambientFromDiffuse_ = false;
}

void Batch::clearBefore(int first) {
    first = std::clamp(first, 0, static_cast<int>(core_.size()));
    const std::size_t n = static_cast<std::size_t>(first);
    core_.erase(core_.begin(), core_.begin() + static_cast<std::ptrdiff_t>(n));
    resizeParts(core_.size(), n);
    indices_.clear();
    runs_.clear();
    palette_.clear();
    reorderable_ = true;
    wideLines_ = false;
    setEntry(0, 0);
    if (core_.empty()) clear();
}

const std::vector<std::uint16_t>& Batch::runs(std::vector<BatchRun>* runs, std::vector<std::uint16_t>* scratch) const {
    // Each vertex has its own entry: runs of one kind that follow on are one.
    runs->clear();
    for (const BatchRun& run : runs_) {
        // Strips that follow on are joined already (see addQuadStrip).
        if (!runs->empty() && runs->back().lines == run.lines && runs->back().strip == run.strip)
            runs->back().count += run.count;
        else
            runs->push_back({run.lines, run.first, run.count, -1, run.strip});
    }
    if (!reorderable_ || runs->size() <= 3) return indices_;
    // Depth-tested, opaque and depth-writing: the nearest fragment wins whatever the
    // order, so the runs of each kind can be drawn together.
    scratch->clear();
    scratch->reserve(indices_.size());
    runs->clear();
    const struct {
        bool lines, strip;
    } kinds[] = {{false, false}, {false, true}, {true, false}};
    for (const auto& kind : kinds) {
        const int first = static_cast<int>(scratch->size());
        for (const BatchRun& run : runs_) {
            if (run.lines != kind.lines || run.strip != kind.strip) continue;
            // Strips apart in the batch join here (those that follow on are joined already).
            if (kind.strip && (static_cast<int>(scratch->size()) - first) % 2 == 1) joinStrip(scratch);
            scratch->insert(scratch->end(), indices_.begin() + run.first, indices_.begin() + run.first + run.count);
        }
        const int count = static_cast<int>(scratch->size()) - first;
        if (count > 0) runs->push_back({kind.lines, first, count, -1, kind.strip});
    }
    return *scratch;
}
