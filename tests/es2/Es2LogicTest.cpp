// The ES 2 back end's pure parts, without GL: how primitives fall into triangles and
// segments, how batches gather and order them, gluDisk's tessellation and the normal matrix.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "gl/es2/Batch.h"
#include "gl/es2/Disk.h"
#include "gl/es2/FaceApi.h"
#include "gl/es2/Matrix.h"
#include "gl/es2/PrimitiveAssembler.h"

namespace {

struct AssemblyCase {
    unsigned mode;
    int count;
    std::vector<int> triangles;
    std::vector<int> lines;
};

using Triangle = std::array<int, 3>;

// The triangles GL draws for a triangle strip over indices [first, first + count), in
// order (even ones s_i s_i+1 s_i+2, odd ones s_i+1 s_i s_i+2), without the degenerate ones
// that join strips.
std::vector<Triangle> stripTriangles(const std::vector<std::uint16_t>& s, int first, int count) {
    std::vector<Triangle> out;
    for (int i = 0; i + 2 < count; ++i) {
        const int a = s[first + i], b = s[first + i + 1], c = s[first + i + 2];
        if (a == b || b == c || a == c) continue;
        out.push_back(i % 2 == 0 ? Triangle{a, b, c} : Triangle{b, a, c});
    }
    return out;
}

// Mesa's triangles for a quad strip of `count` vertices from `first` on, in order.
std::vector<Triangle> quadStripTriangles(int first, int count) {
    const std::vector<int> t = assemblePrimitive(GL_QUAD_STRIP, count).triangles;
    std::vector<Triangle> out;
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) out.push_back({first + t[k], first + t[k + 1], first + t[k + 2]});
    return out;
}

std::vector<Triangle> joined(std::vector<Triangle> a, const std::vector<Triangle>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(PrimitiveAssembler, CutsEveryPrimitiveAsMesaDoes) {
    const AssemblyCase cases[] = {
        {GL_TRIANGLES, 7, {0, 1, 2, 3, 4, 5}, {}},
        {GL_TRIANGLE_STRIP, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}, {}},
        {GL_TRIANGLE_FAN, 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}, {}},
        {GL_POLYGON, 4, {0, 1, 2, 0, 2, 3}, {}},
        {GL_QUADS, 9, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, {}},
        // A quad strip's quad v0 v1 v3 v2 is cut along v0 - v3.
        {GL_QUAD_STRIP, 6, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}, {}},
        {GL_QUAD_STRIP, 3, {}, {}},
        {GL_LINES, 5, {}, {0, 1, 2, 3}},
        {GL_LINE_STRIP, 4, {}, {0, 1, 1, 2, 2, 3}},
        {GL_LINE_LOOP, 3, {}, {0, 1, 1, 2, 2, 0}},
        {GL_LINE_STRIP, 1, {}, {}},
        {GL_TRIANGLES, 2, {}, {}},
    };
    for (const AssemblyCase& c : cases) {
        const AssembledPrimitive a = assemblePrimitive(c.mode, c.count);
        EXPECT_EQ(a.triangles, c.triangles) << "mode " << c.mode << ", " << c.count << " vertices";
        EXPECT_EQ(a.lines, c.lines) << "mode " << c.mode << ", " << c.count << " vertices";
    }
    EXPECT_TRUE(isPrimitiveMode(GL_POLYGON));
    EXPECT_FALSE(isPrimitiveMode(GL_POLYGON + 1));
}

TEST(PrimitiveAssembler, AQuadStripAsATriangleStripCutsItsQuadsAsMesaDoes) {
    for (int count : {3, 4, 5, 6, 11}) {
        SCOPED_TRACE(count);
        const int n = quadStripAsTriangleStripCount(count);
        EXPECT_EQ(n, count >= 4 ? 1 + count / 2 * 2 : 0);
        std::vector<std::uint16_t> strip(static_cast<std::size_t>(n));
        writeQuadStripAsTriangleStrip(count, 7, strip.data());
        EXPECT_EQ(stripTriangles(strip, 0, n), quadStripTriangles(7, count));
    }
}

TEST(Batch, QuadStripsFollowingOnAreOneStripJoinedByDegenerateTriangles) {
    Batch batch(4);
    BatchVertex v{};
    for (int k = 0; k < 17; ++k) batch.push(v, static_cast<float>(k), 0, 0);
    batch.addPrimitive(GL_QUAD_STRIP, 0, 6, true, 0);   // vertices 0-5
    batch.addPrimitive(GL_QUAD_STRIP, 6, 5, true, 0);   // 6-9, the odd one left out
    batch.addPrimitive(GL_QUAD_STRIP, 11, 4, true, 1);  // 11-14, another palette entry
    batch.addPrimitive(GL_TRIANGLES, 14, 3, true, 1);
    const std::vector<Triangle> first = joined(quadStripTriangles(0, 6), quadStripTriangles(6, 4));
    const std::vector<Triangle> second = quadStripTriangles(11, 4);
    const std::vector<std::uint16_t>& indices = batch.indices();
    // Drawn an entry at a time, each strip run stands alone, and is even, so that the
    // strip after it begins at an even place when they are drawn as one.
    const std::vector<BatchRun>& byEntry = batch.entryRuns();
    ASSERT_EQ(byEntry.size(), 3u);
    ASSERT_TRUE(byEntry[0].strip && byEntry[1].strip);
    EXPECT_FALSE(byEntry[2].strip);
    EXPECT_EQ(byEntry[0].count % 2, 0);
    EXPECT_EQ(byEntry[0].first + byEntry[0].count, byEntry[1].first);
    EXPECT_EQ(stripTriangles(indices, byEntry[0].first, byEntry[0].count), first);
    EXPECT_EQ(stripTriangles(indices, byEntry[1].first, byEntry[1].count), second);
    // An index a vertex, one more a strip and one a join (the last one's before the next
    // entry's run), where triangles would take 24 for these four quads.
    EXPECT_EQ(byEntry[0].count, 7 + 1 + 5 + 1);
    EXPECT_EQ(byEntry[1].count, 5);
    // With each vertex's own entry: one strip of all three, then the triangle.
    std::vector<BatchRun> runs;
    std::vector<std::uint16_t> scratch;
    const std::vector<std::uint16_t>& ordered = batch.runs(&runs, &scratch);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].strip);
    EXPECT_EQ(stripTriangles(ordered, runs[0].first, runs[0].count), joined(first, second));
}

TEST(Batch, OpaqueStripsApartInTheBatchAreJoinedWhenGathered) {
    Batch batch(4);
    BatchVertex v{};
    for (int k = 0; k < 20; ++k) batch.push(v, static_cast<float>(k), 0, 0);
    batch.addPrimitive(GL_QUAD_STRIP, 0, 4, true, 0);
    batch.addPrimitive(GL_TRIANGLES, 4, 3, true, 0);
    batch.addPrimitive(GL_LINES, 7, 2, true, 0);
    batch.addPrimitive(GL_QUAD_STRIP, 9, 6, true, 0);
    batch.addPrimitive(GL_TRIANGLES, 15, 3, true, 0);
    std::vector<BatchRun> runs;
    std::vector<std::uint16_t> scratch;
    const std::vector<std::uint16_t>& ordered = batch.runs(&runs, &scratch);
    ASSERT_EQ(runs.size(), 3u);  // triangles, strip, lines
    EXPECT_FALSE(runs[0].strip || runs[0].lines);
    EXPECT_EQ(runs[0].count, 6);
    ASSERT_TRUE(runs[1].strip);
    EXPECT_EQ(stripTriangles(ordered, runs[1].first, runs[1].count),
              joined(quadStripTriangles(0, 4), quadStripTriangles(9, 6)));
    EXPECT_TRUE(runs[2].lines);
    // Blended, nothing moves: the runs keep the batch's order.
    Batch blended(4);
    for (int k = 0; k < 20; ++k) blended.push(v, static_cast<float>(k), 0, 0);
    blended.addPrimitive(GL_QUAD_STRIP, 0, 4, false, 0);
    blended.addPrimitive(GL_TRIANGLES, 4, 3, false, 0);
    blended.addPrimitive(GL_QUAD_STRIP, 7, 4, false, 0);
    blended.runs(&runs, &scratch);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].strip && !runs[1].strip && runs[2].strip);
}

TEST(Batch, OpaqueDepthTestedRunsDrawTrianglesThenLines) {
    Batch batch(4);
    const std::vector<BatchVertex> three(3);
    for (int k = 0; k < 3; ++k) {
        batch.add(three, {0, 1, 2}, false, true);
        batch.add(three, {0, 1, 1, 2}, true, true);
    }
    std::vector<BatchRun> runs;
    std::vector<std::uint16_t> scratch;
    const std::vector<std::uint16_t>& ordered = batch.runs(&runs, &scratch);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].lines);
    EXPECT_EQ(runs[0].count, 9);
    EXPECT_TRUE(runs[1].lines);
    EXPECT_EQ(runs[1].count, 12);
    EXPECT_EQ(ordered[3], 6);  // the second triangle's first vertex, after three line vertices
    EXPECT_EQ(ordered[9], 3);  // the first segment
}

TEST(Batch, BlendedRunsKeepTheirOrder) {
    Batch batch(4);
    const std::vector<BatchVertex> three(3);
    batch.add(three, {0, 1, 2}, false, true);
    batch.add(three, {0, 1}, true, false);
    batch.add(three, {0, 1, 2}, false, true);
    std::vector<BatchRun> runs;
    std::vector<std::uint16_t> scratch;
    const std::vector<std::uint16_t>& ordered = batch.runs(&runs, &scratch);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].lines, true);
    EXPECT_EQ(ordered[3], 3);
}

TEST(Batch, RunsKeepTheirEntryForDrawingAnEntryAtATime) {
    Batch batch(4);
    const std::vector<BatchVertex> three(3);
    batch.add(three, {0, 1, 2}, false, false, 0);
    batch.add(three, {0, 1, 2}, false, false, 0);
    batch.add(three, {0, 1, 2}, false, false, 1);
    batch.add(three, {0, 1}, true, false, 1);
    const std::vector<BatchRun>& byEntry = batch.entryRuns();
    ASSERT_EQ(byEntry.size(), 3u);
    EXPECT_EQ(byEntry[0].entry, 0);
    EXPECT_EQ(byEntry[0].count, 6);
    EXPECT_EQ(byEntry[1].entry, 1);
    EXPECT_EQ(byEntry[1].first, 6);
    EXPECT_TRUE(byEntry[2].lines);
    EXPECT_EQ(byEntry[2].entry, 1);
    // Drawn with each vertex's own entry, the triangles of both entries are one run.
    std::vector<BatchRun> runs;
    std::vector<std::uint16_t> scratch;
    batch.runs(&runs, &scratch);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].count, 9);
    EXPECT_EQ(runs[0].entry, -1);
}

TEST(Batch, PaletteGrowsPerMatrixVersionUntilFull) {
    Batch batch(2);
    const Batch::PaletteEntry entry{Matrix::identity(), Matrix::identity(), Matrix::identity()};
    EXPECT_EQ(batch.paletteEntry(5, entry), 0);
    EXPECT_EQ(batch.paletteEntry(5, entry), 0);
    EXPECT_EQ(batch.paletteEntry(6, entry), 1);
    EXPECT_EQ(batch.paletteEntry(7, entry), -1);
    batch.clear();
    EXPECT_EQ(batch.paletteEntry(7, entry), 0);
    EXPECT_TRUE(batch.hasRoom(65535));
    EXPECT_FALSE(batch.hasRoom(65536));
}

TEST(Batch, KeepsPerVertexOnlyThePartsThatVary) {
    Batch batch(4);
    BatchVertex v{};
    v.diffuse[0] = 0.5f;
    batch.push(v, 1, 2, 3);
    batch.push(v, 4, 5, 6);
    EXPECT_EQ(batch.varying(), 0u);
    // A new diffuse colour: from now on per vertex, the two before keeping the old one.
    v.diffuse[0] = 0.25f;
    batch.attributesChanged(v);
    batch.push(v, 7, 8, 9);
    EXPECT_EQ(batch.varying(), static_cast<unsigned>(Batch::Diffuse));
    ASSERT_EQ(batch.partBytes(Batch::Diffuse), 3 * 4 * sizeof(float));
    EXPECT_FLOAT_EQ(batch.part(Batch::Diffuse)[0], 0.5f);
    EXPECT_FLOAT_EQ(batch.part(Batch::Diffuse)[8], 0.25f);
    EXPECT_FLOAT_EQ(batch.shared().diffuse[0], 0.5f);
    EXPECT_FLOAT_EQ(batch.vertex(2).diffuse[0], 0.25f);
    EXPECT_FLOAT_EQ(batch.vertex(2).position[2], 9);
    // A wide line's corner brings its own extra part.
    BatchVertex corner = v;
    corner.line[1] = 1.5f;
    batch.pushChecked(corner, v);
    EXPECT_TRUE(batch.hasWideLines());
    EXPECT_EQ(batch.varying(), static_cast<unsigned>(Batch::Diffuse | Batch::Extra));
    EXPECT_FLOAT_EQ(batch.part(Batch::Extra)[3 * 6 + 5], 1.5f);
    EXPECT_FLOAT_EQ(batch.part(Batch::Extra)[5], 0);
}

TEST(Batch, AnAmbientPartEqualToTheDiffuseSharesItsArrayUntilTheyPart) {
    Batch batch(4);
    BatchVertex v{};
    auto colour = [&v](float ambient, float diffuse) {
        v.ambient[0] = ambient;
        v.diffuse[0] = diffuse;
    };
    colour(0.5f, 0.5f);
    batch.push(v, 0, 0, 0);
    colour(0.25f, 0.25f);  // as colour material changes both
    batch.attributesChanged(v);
    batch.push(v, 1, 0, 0);
    EXPECT_EQ(batch.varyingMaterial(), static_cast<unsigned>(Batch::Ambient | Batch::Diffuse));
    EXPECT_TRUE(batch.ambientFromDiffuse());
    EXPECT_EQ(batch.partBytes(Batch::Ambient), 0u);
    EXPECT_FLOAT_EQ(batch.vertex(1).ambient[0], 0.25f);
    colour(0.125f, 0.75f);  // apart: the ambient gets its own array, the values so far included
    batch.attributesChanged(v);
    batch.push(v, 2, 0, 0);
    EXPECT_FALSE(batch.ambientFromDiffuse());
    ASSERT_EQ(batch.partBytes(Batch::Ambient), 3 * 4 * sizeof(float));
    const float* ambient = batch.part(Batch::Ambient);
    EXPECT_FLOAT_EQ(ambient[0], 0.5f);
    EXPECT_FLOAT_EQ(ambient[4], 0.25f);
    EXPECT_FLOAT_EQ(ambient[8], 0.125f);
    EXPECT_FLOAT_EQ(batch.part(Batch::Diffuse)[8], 0.75f);
}

TEST(Batch, TellsWhetherAChangeWouldKeepAPartPerVertex) {
    // The batch before: two vertices, diffuse 0.5, and the ambient the diffuse's where asked.
    struct Case {
        const char* what;
        bool diffuseVaries;  // a third vertex with diffuse 0.25 (ambient along) already in
        float ambient, diffuse, shininess, s;
        unsigned moved;  // the parts the change names
        bool more;
    };
    const unsigned all = Batch::allParts;
    const Case cases[] = {
        {"the same values", false, 0.5f, 0.5f, 0, 0, all, false},
        {"a new diffuse", false, 0.5f, 0.25f, 0, 0, all, true},
        {"a new shininess", false, 0.5f, 0.5f, 10, 0, all, true},
        {"a new texture coordinate", false, 0.5f, 0.5f, 0, 1, all, true},
        {"a diffuse already kept per vertex", true, 0.125f, 0.125f, 0, 0, all, false},
        {"the ambient leaving the diffuse it shares", true, 0.5f, 0.125f, 0, 0, all, true},
        {"a new diffuse named alone", false, 0.5f, 0.25f, 0, 0, Batch::Diffuse, true},
        {"a new shininess named alone", true, 0.25f, 0.25f, 10, 0, Batch::Specular, true},
        {"named parts already kept per vertex", true, 0.125f, 0.125f, 0, 0, Batch::Ambient | Batch::Diffuse, false},
        {"the ambient named alone leaving the diffuse", true, 0.5f, 0.25f, 0, 0, Batch::Ambient, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Batch batch(4);
        BatchVertex v{};
        v.ambient[0] = v.diffuse[0] = 0.5f;
        EXPECT_FALSE(batch.wouldKeepMore(v));  // an empty batch takes the first vertex's parts
        batch.push(v, 0, 0, 0);
        batch.push(v, 1, 0, 0);
        if (c.diffuseVaries) {
            v.ambient[0] = v.diffuse[0] = 0.25f;
            batch.attributesChanged(v);
            batch.push(v, 2, 0, 0);
        }
        v.ambient[0] = c.ambient;
        v.diffuse[0] = c.diffuse;
        v.specular[3] = c.shininess;
        v.aux[0] = c.s;
        const unsigned before = batch.varying();
        const bool ambientShared = batch.ambientFromDiffuse();
        EXPECT_EQ(batch.wouldKeepMore(v, c.moved), c.more);
        batch.attributesChanged(v, c.moved);
        EXPECT_EQ(batch.varying() != before || batch.ambientFromDiffuse() != ambientShared, c.more);
    }
}

TEST(Batch, APrimitiveStillOpenMovesToTheNextBatch) {
    Batch batch(4);
    BatchVertex v{};
    v.position[3] = 2;  // palette entry 2
    for (int k = 0; k < 4; ++k) batch.push(v, static_cast<float>(k), 0, 0);
    batch.addPrimitive(GL_QUADS, 0, 4, true, 2);
    for (int k = 4; k < 6; ++k) batch.push(v, static_cast<float>(k), 0, 0);  // glBegin, two vertices so far
    EXPECT_EQ(batch.indices().size(), 6u);
    batch.clearBefore(4);
    EXPECT_TRUE(batch.empty());
    ASSERT_EQ(batch.vertexCount(), 2);
    EXPECT_FLOAT_EQ(batch.core()[0].position[0], 4);
    EXPECT_FLOAT_EQ(batch.core()[1].position[3], 0);  // on the new batch's first entry
    batch.push(v, 6, 0, 0);
    batch.addPrimitive(GL_TRIANGLES, 0, 3, true, 0);
    EXPECT_EQ(batch.indices(), (std::vector<std::uint16_t>{0, 1, 2}));
}

TEST(Disk, RingsOfQuadStripsAndAFanWithoutAHole) {
    const std::vector<DiskPrimitive> ring = diskPrimitives(10, 20, 40, 20);
    ASSERT_EQ(ring.size(), 20u);
    for (const DiskPrimitive& p : ring) {
        EXPECT_EQ(p.mode, static_cast<unsigned>(GL_QUAD_STRIP));
        EXPECT_EQ(p.xy.size(), 41u * 4);
    }
    // The outer ring first, starting on the y axis; the strip closes where it starts.
    EXPECT_FLOAT_EQ(ring[0].xy[0], 0);
    EXPECT_FLOAT_EQ(ring[0].xy[1], 20);
    EXPECT_FLOAT_EQ(ring[0].xy[3], 19.5f);
    EXPECT_EQ(ring[0].xy[40 * 4 + 1], ring[0].xy[1]);
    const std::vector<DiskPrimitive> full = diskPrimitives(0, 5, 40, 20);
    ASSERT_EQ(full.size(), 20u);
    EXPECT_EQ(full[0].mode, static_cast<unsigned>(GL_TRIANGLE_FAN));
    EXPECT_EQ(full[0].xy.size(), 2u + 41 * 2);
    EXPECT_FLOAT_EQ(std::hypot(full[0].xy[2], full[0].xy[3]), 0.25f);
    EXPECT_TRUE(diskPrimitives(0, 5, 1, 20).empty());
    EXPECT_TRUE(diskPrimitives(6, 5, 40, 20).empty());
    EXPECT_TRUE(diskPrimitives(0, NAN, 40, 20).empty());
}

TEST(Matrix, NormalMatrixUndoesScalingAndKeepsRotation) {
    Matrix m = Matrix::identity();
    m.rotate(30, 0, 0, 1);
    m.scale(2, 4, 8);
    const Matrix n = m.normalMatrix();
    // A normal of the plane x = 0 stays perpendicular to the plane's turned image.
    const float nx = n.at(0, 0), ny = n.at(1, 0);
    const float tx = m.at(0, 1), ty = m.at(1, 1);  // the image of the y axis, within the plane
    EXPECT_NEAR(nx * tx + ny * ty, 0, 1e-6);
    Matrix singular = Matrix::identity();
    singular.scale(0, 1, 1);
    EXPECT_EQ(singular.normalMatrix().m[0], 1);
}
