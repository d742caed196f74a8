#include "gl/es2/Batch.h"

#include <cstddef>
#include <cstring>

namespace {
constexpr int maximumVertices = 65535;
}

bool Batch::hasRoom(int vertices) const {
    return static_cast<int>(vertices_.size()) + vertices <= maximumVertices;
}

int Batch::paletteEntry(unsigned version, const PaletteEntry& entry) {
    if (!palette_.empty() && version == paletteVersion_) return static_cast<int>(palette_.size()) - 1;
    if (static_cast<int>(palette_.size()) >= paletteSize_) return -1;
    palette_.push_back(entry);
    paletteVersion_ = version;
    return static_cast<int>(palette_.size()) - 1;
}

void Batch::add(const std::vector<BatchVertex>& vertices, const std::vector<int>& indices, bool lines,
                bool reorderable, int entry) {
    if (indices.empty()) return;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const BatchVertex& first = vertices_.front();
    for (const BatchVertex& v : vertices) {
        wideLines_ = wideLines_ || v.line[1] > 0;
        if (std::memcmp(v.ambient, first.ambient, sizeof v.ambient) != 0) varyingMaterial_ |= Ambient;
        if (std::memcmp(v.diffuse, first.diffuse, sizeof v.diffuse) != 0) varyingMaterial_ |= Diffuse;
        if (std::memcmp(v.specular, first.specular, sizeof v.specular) != 0) varyingMaterial_ |= Specular;
    }
    addIndices(base, indices, lines, reorderable, entry);
}

void Batch::addIndices(int first, const std::vector<int>& indices, bool lines, bool reorderable, int entry) {
    if (indices.empty()) return;
    const int start = static_cast<int>(indices_.size());
    indices_.resize(indices_.size() + indices.size());
    std::uint16_t* out = indices_.data() + start;
    for (int i : indices) *out++ = static_cast<std::uint16_t>(first + i);
    reorderable_ = reorderable_ && reorderable;
    if (!runs_.empty() && runs_.back().lines == lines && runs_.back().entry == entry) {
        runs_.back().count += static_cast<int>(indices.size());
    } else {
        runs_.push_back({lines, start, static_cast<int>(indices.size()), entry});
    }
}

void Batch::noteMaterial(const unsigned serials[3]) {
    if (!materialNoted_) {
        materialNoted_ = true;
        std::memcpy(materialSerials_, serials, sizeof materialSerials_);
        return;
    }
    for (int part = 0; part < 3; ++part)
        if (serials[part] != materialSerials_[part]) varyingMaterial_ |= 1u << part;
}

void Batch::clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    palette_.clear();
    reorderable_ = true;
    wideLines_ = false;
    varyingMaterial_ = 0;
    materialNoted_ = false;
}

const std::vector<std::uint16_t>& Batch::runs(std::vector<BatchRun>* runs, std::vector<std::uint16_t>* scratch) const {
    // Each vertex has its own entry: runs of one kind that follow on are one.
    runs->clear();
    for (const BatchRun& run : runs_) {
        if (!runs->empty() && runs->back().lines == run.lines) runs->back().count += run.count;
        else runs->push_back({run.lines, run.first, run.count});
    }
    if (!reorderable_ || runs->size() <= 2) return indices_;
    // Depth-tested, opaque and depth-writing: the nearest fragment wins whatever the
    // order, so the runs of each kind can be drawn together.
    scratch->clear();
    scratch->reserve(indices_.size());
    runs->clear();
    for (bool lines : {false, true}) {
        const int first = static_cast<int>(scratch->size());
        for (const BatchRun& run : runs_)
            if (run.lines == lines)
                scratch->insert(scratch->end(), indices_.begin() + run.first, indices_.begin() + run.first + run.count);
        const int count = static_cast<int>(scratch->size()) - first;
        if (count > 0) runs->push_back({lines, first, count});
    }
    return *scratch;
}
