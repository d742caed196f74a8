// The ES 2 back end's pure parts, without GL: how primitives fall into triangles and
// segments, how batches gather and order them, gluDisk's tessellation and the normal matrix.
#include <gtest/gtest.h>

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
