/*
 * Runs the surface's draw methods in a GL context and judges them by the state they leave and by
 * the primitives that feedback mode reports, not by pixels. A typical test creates a TestFrame,
 * gets a finished grid from built, calls sceneState and captures one draw call with
 * captureFeedback. The result is then counted in polygons, or its vertices are matched to grid
 * positions, which relies on sceneState leaving the modelview matrix at identity. The expected
 * counts come from a grid of 50 columns by 100 rows, that is 49 by 99 quads.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "geom/GlHelpers.h"
#include "scenes/klein/BottleStyleRow.h"
#include "scenes/klein/KleinSurface.h"
#include "scenes/klein/LabelPlacement.h"
#include "support/GlTestSupport.h"

namespace {

// The lighting a scene sets up before it draws.
void sceneState() {
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    // The states switched off from here on are the ones the first test expects to find still off,
    // so a draw that enables one and forgets to restore it is caught.
    glDisable(GL_LIGHT4);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    glDepthMask(GL_TRUE);
    // Back faces are lit with reversed normals. A one-sided surface shows both faces of its
    // polygons, and without this the back ones would be lit as if they faced the other way.
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1);
    setLight(GL_LIGHT0, GL_POSITION, 0, 10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The morph has to be set before buildSpine, because the control points depend on it, and
// buildGrid comes last because it places its points around the spine. The cut is left as the
// constructor sets it.
KleinSurface built(int kind, double morph) {
    KleinSurface s(kind);
    s.morph = morph;
    s.buildSpine();
    s.buildGrid();
    return s;
}

// A linear search with a strict comparison, so of several equally near points the first one wins;
// the colour test depends on that where two columns coincide. For an empty list the result is
// 1e300 and which is not written.
double distanceToNearest(const Vector3& v, const std::vector<Vector3>& points, int* which = nullptr) {
    double best = 1e300;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const double d = (v - points[k]).length();
        if (d < best) {
            best = d;
            if (which) *which = static_cast<int>(k);
        }
    }
    return best;
}

// Starts inside out, so the first point added becomes both corners. A box that received no point
// keeps low above high.
struct Box {
    Vector3 low{1e300, 1e300, 1e300}, high{-1e300, -1e300, -1e300};
    void add(const Vector3& v) {
        low = Vector3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = Vector3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
};

// One textured vertex reported by feedback mode, its coordinates divided through by q.
struct TexturedVertex {
    Vector3 position;
    double s, t;
};

// A corner shared by several polygons appears once for each of them, and primitives of other kinds
// are skipped. Reported coordinates (1, 0.8, 0, 2), for example, become s = 0.5 and t = 0.4.
std::vector<TexturedVertex> texturedPolygonVertices(const std::vector<FeedbackPrimitive>& primitives) {
    std::vector<TexturedVertex> out;
    for (const FeedbackPrimitive& p : primitives) {
        if (p.kind != FeedbackPrimitive::Polygon) continue;
        for (std::size_t k = 0; k < p.vertices.size(); ++k) {
            const std::array<float, 4>& st = p.texCoords[k];
            out.push_back({p.vertices[k], st[0] / st[3], st[1] / st[3]});
        }
    }
    return out;
}

}  // namespace

TEST(KleinSurfaceGl, LeavesTheScenesStateAfterEveryPicture) {
    TestFrame frame;
    struct Case {
        std::string name;
        std::function<void(KleinSurface&)> draw;
        int kind;
        double morph;
    };
    // The mode is captured by value because the returned function is stored in the table and runs
    // long after this call has ended.
    const auto withMode = [](int mode) {
        return [mode](KleinSurface& s) {
            s.drawMode = mode;
            s.draw();
        };
    };
    const std::vector<Case> cases = {
        {"rectangle with edges", [](KleinSurface& s) { s.draw(); }, 0, 0.3},
        {"bending with edges", [](KleinSurface& s) { s.draw(); }, 1, 0.7},
        {"solid", withMode(0), 2, 0},
        {"striped", withMode(1), 2, 0},
        {"glass", withMode(2), 2, 0},
        {"unknown style", withMode(5), 2, 0},
        {"glass surface alone", [](KleinSurface& s) { s.drawMode = 2; s.drawSurface(); }, 2, 0},
        {"label", [](KleinSurface& s) { s.draw(); }, 4, 0.07},
        {"label across the seam", [](KleinSurface& s) { s.draw(); }, 4, 0.48},
        {"label mirrored", [](KleinSurface& s) { s.draw(); }, 4, -0.01},
        {"whole, before cutting", [](KleinSurface& s) { s.draw(); }, 7, 0},
        {"halves turning", [](KleinSurface& s) { s.draw(); }, 7, 0.25},
        {"halves flattening", [](KleinSurface& s) { s.draw(); }, 7, 0.75},
        {"glass halves", withMode(2), 7, 0.6},
        {"style row", [](KleinSurface&) { BottleStyleRow row; row.draw(); }, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sceneState();
        // Makes the matrix differ from identity, so a draw that ended by loading the identity
        // instead of restoring the caller's matrix would fail the comparison below.
        glTranslated(0, 0, -10);
        GLdouble before[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, before);
        KleinSurface s = built(c.kind, c.morph);
        c.draw(s);
        EXPECT_EQ(firstGlError(), static_cast<unsigned>(GL_NO_ERROR));
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
        EXPECT_FALSE(glIsEnabled(GL_LIGHT4));
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
        // Starts as false so that a query that writes nothing fails the check.
        GLboolean depthMask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        EXPECT_TRUE(depthMask);
        GLdouble after[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, after);
        // Compared exactly: restoring a saved matrix gives back the same bits, while undoing a
        // rotation by its inverse would leave rounding errors that build up from frame to frame.
        for (int k = 0; k < 16; ++k) EXPECT_EQ(after[k], before[k]);
        EXPECT_EQ(s.cut, 0);
    }
}

TEST(KleinSurfaceGl, StylesDrawAllStripsEveryOtherOrTwice) {
    TestFrame frame;
    // A fresh surface and a fresh scene state for each count, so no mode can influence the next
    // one.
    auto count = [](int mode) {
        KleinSurface s = built(2, 0);
        s.drawMode = mode;
        sceneState();
        return polygonCount(captureFeedback([&] { s.drawSurface(); }));
    };
    const int solid = count(0);
    // 99 strips of 49 quads, each quad giving the same number of polygons.
    ASSERT_GT(solid, 0);
    EXPECT_EQ(solid % (99 * 49), 0);
    // Striped drawing takes strips 0, 2, ..., 98, which are 50 of the 99. Multiplying crosswise
    // keeps the comparison in whole numbers.
    EXPECT_EQ(count(1) * 99, solid * 50);
    EXPECT_EQ(count(2), 2 * solid);
    // A mode outside the known styles draws as many polygons as the solid one.
    EXPECT_EQ(count(7), solid);
    EXPECT_TRUE(glIsList(23));
}

TEST(KleinSurfaceGl, RowsDrawOnlyTheirStripsAndColumns) {
    TestFrame frame;
    KleinSurface s = built(2, 0);
    sceneState();
    const int quad = polygonCount(captureFeedback([&] { s.drawRows(10, 11, 1, 5, 6); }));
    ASSERT_GT(quad, 0);
    struct Case {
        int first, last, step, firstColumn, lastColumn, quads;
    };
    // The last row and column are exclusive as strips: rows 14 to 24 with columns 20 to 30 give 10
    // x 10 = 100 quads. An empty range and a step of 0 draw nothing, so a zero step must not loop
    // forever, and limits past the grid are clamped to it, which gives the full 99 x 49.
    const Case cases[] = {{0, 99, 1, 0, 49, 99 * 49}, {14, 24, 1, 20, 30, 100}, {0, 99, 2, 0, 49, 50 * 49},
                          {5, 5, 1, 0, 49, 0},        {0, 99, 0, 0, 49, 0},     {-5, 200, 1, -3, 60, 99 * 49}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
        const int n = polygonCount(captureFeedback([&] { s.drawRows(c.first, c.last, c.step, c.firstColumn, c.lastColumn); }));
        EXPECT_EQ(n, c.quads * quad);
    }
}

TEST(KleinSurfaceGl, ColumnTubeFollowsItsColumn) {
    TestFrame frame;
    KleinSurface s = built(2, 0);
    sceneState();
    glDisable(GL_LIGHTING);
    for (int k : {0, 25, 49}) {
        SCOPED_TRACE(k);
        std::vector<Vector3> column, neighbour;
        for (int j = 0; j < s.rows; ++j) {
            column.push_back(s.position(k, j));
            // Column 49 has no column after it, so its neighbour is taken from the other side.
            neighbour.push_back(s.position(k == 49 ? 48 : k + 1, j));
        }
        const auto primitives = captureFeedback([&] { s.drawColumnTube(k / 49.0, 0, 0.25); });
        // 6 sides of 99 quads.
        EXPECT_EQ(polygonCount(primitives) % (6 * 99), 0);
        double farthestFromNeighbour = 0;
        for (const Vector3& v : allVertices(primitives)) {
            ASSERT_LT(distanceToNearest(v, column), 0.0401);
            farthestFromNeighbour = std::max(farthestFromNeighbour, distanceToNearest(v, neighbour));
        }
        // Shows that the bound above can tell one column from the next. The largest distance is
        // used because in the neck, at radius 0.22, neighbouring columns are only about 2 pi 0.22
        // / 49 = 0.028 apart and a tube around one lies close to the other.
        EXPECT_GT(farthestFromNeighbour, 0.05);
    }
}

TEST(KleinSurfaceGl, GluedEdgesCarryTheSameColours) {
    TestFrame frame;
    sceneState();
    glDisable(GL_LIGHTING);  // the colours as given, not lit

    // The colour of each grid point of a line, read from the tube around it.
    auto coloursAlong = [](KleinSurface& s, bool row, int k, const std::function<void()>& draw) {
        std::vector<Vector3> points;
        const int n = row ? s.columns : s.rows;
        for (int m = 0; m < n; ++m) points.push_back(row ? s.position(m, k) : s.position(k, m));
        std::map<int, std::array<float, 4>> colours;
        for (const FeedbackPrimitive& p : captureFeedback(draw)) {
            for (std::size_t v = 0; v < p.vertices.size(); ++v) {
                int which = 0;
                // Each tube vertex is assigned to the grid point it surrounds. Several vertices
                // share a point and the last one read sets its colour, so the map has one entry
                // for each distinct point that was reached.
                distanceToNearest(p.vertices[v], points, &which);
                colours[which] = p.colours[v];
            }
        }
        return colours;
    };
    auto expectSame = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c], b[c], 1.0 / 255);
    };

    // Closing the bottle glues row 99, column i, to row 0, column 49 - i.
    KleinSurface bottle = built(1, 1);
    // The two hue ranges run in opposite directions because the gluing reverses the columns: the
    // last row starts at 0.25 in column 0, which meets column 49 of row 0, where the other tube
    // has arrived at 0.25.
    auto last = coloursAlong(bottle, true, 99, [&] { bottle.drawRowTube(1, 0.25, 0.5); });
    auto first = coloursAlong(bottle, true, 0, [&] { bottle.drawRowTube(0, 0.5, 0.25); });
    // Columns 0 and 49 are one point (the first of them answers for both), where the row tube's
    // two ends meet in different colours.
    ASSERT_EQ(last.size(), 49u);
    ASSERT_EQ(first.size(), 49u);
    bool varies = false;
    for (int i = 1; i < 49; ++i) {
        SCOPED_TRACE(i);
        expectSame(last[i], first[49 - i]);
        // Guards against a tube of one single colour, which would pass the comparison above
        // without showing that the direction is right.
        varies = varies || std::abs(last[i][1] - last[0][1]) > 0.1f;
    }
    EXPECT_TRUE(varies);

    // Rolling glues column 0 to column 49, row by row.
    KleinSurface cylinder = built(0, 1);
    // Rolling joins the columns without a reversal, so both tubes get the same hue range. The open
    // ends of the cylinder keep the 100 rows apart, hence 100 entries on each side.
    auto left = coloursAlong(cylinder, false, 0, [&] { cylinder.drawColumnTube(0, 0, 0.25); });
    auto right = coloursAlong(cylinder, false, 49, [&] { cylinder.drawColumnTube(1, 0, 0.25); });
    ASSERT_EQ(left.size(), 100u);
    ASSERT_EQ(right.size(), 100u);
    for (int j = 0; j < 100; ++j) expectSame(left[j], right[j]);
    // The hue starts red at row 0.
    expectSame(left[0], {1, 0, 0, 1});
}

TEST(KleinSurfaceGl, EdgesAreFourTubes) {
    TestFrame frame;
    KleinSurface s = built(0, 0.5);
    sceneState();
    const int column = polygonCount(captureFeedback([&] { s.drawColumnTube(0, 0, 0.25); }));
    const int row = polygonCount(captureFeedback([&] { s.drawRowTube(0, 0.5, 0.25); }));
    EXPECT_EQ(column * 49, row * 99);  // 6 x 99 quads against 6 x 49
    EXPECT_EQ(polygonCount(captureFeedback([&] { s.drawEdges(); })), 2 * column + 2 * row);
}

// Each half is drawn with the full grid, so two halves give twice the polygons of the whole
// bottle. At morph 0 nothing is cut yet and one copy is drawn.
TEST(KleinSurfaceGl, CutInTwoMovesTheHalvesApart) {
    TestFrame frame;
    const int whole = [] {
        KleinSurface s = built(7, 0);
        sceneState();
        return polygonCount(captureFeedback([&] { s.drawSurface(); }));
    }();
    struct Case {
        double morph;
        int copies;
    };
    const Case cases[] = {{0, 1}, {0.25, 2}, {0.5, 2}, {0.75, 2}, {1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.morph);
        KleinSurface s = built(7, c.morph);
        // Copied before drawing, because drawCutInTwo rebuilds the grid for a half. The exact
        // comparison afterwards shows that the whole tube has been put back, not just the cut
        // value.
        const std::vector<Vector3> wholeTube = s.positions;
        sceneState();
        const auto primitives = captureFeedback([&] { s.drawCutInTwo(); });
        EXPECT_EQ(polygonCount(primitives), c.copies * whole);
        EXPECT_EQ(s.cut, 0);
        for (std::size_t m = 0; m < wholeTube.size(); ++m) ASSERT_EQ(s.positions[m].z, wholeTube[m].z);
    }

    // Fully apart: the first half moved by 2.65 along -y, its mirror partner at
    // (x, 2.65 - y, z), so the picture is symmetric about y = 0.
    KleinSurface s = built(7, 0.5);
    // The smallest cut used here turns the grid into a half tube that is still almost round. Its
    // box is measured by hand, then the grid is made whole again so that drawing starts from the
    // usual state.
    s.cut = 0.00001;
    s.buildGrid();
    Box half;
    for (const Vector3& p : s.positions) half.add(p);
    s.cut = 0;
    s.buildGrid();
    sceneState();
    Box drawn;
    for (const Vector3& v : allVertices(captureFeedback([&] { s.drawCutInTwo(); }))) drawn.add(v);
    // Both outer limits come from the half's lowest y, since mirroring turns the lowest point into
    // the highest. With a lowest y of -1 the picture would reach from -3.65 to 3.65.
    EXPECT_NEAR(drawn.low.y, half.low.y - 2.65, 1e-3);
    EXPECT_NEAR(drawn.high.y, 2.65 - half.low.y, 1e-3);
    EXPECT_NEAR(drawn.low.x, half.low.x, 1e-3);
    EXPECT_NEAR(drawn.high.x, half.high.x, 1e-3);
    EXPECT_NEAR(drawn.low.z, half.low.z, 1e-3);
    EXPECT_NEAR(drawn.high.z, half.high.z, 1e-3);
}

TEST(KleinSurfaceGl, BottleRebuildsItselfWhenDrawn) {
    TestFrame frame;
    KleinSurface s(2);
    const std::vector<Vector3> fresh = s.positions;
    // Wipes the grid, so the positions can match the fresh ones only if draw has computed them
    // again.
    for (Vector3& p : s.positions) p = Vector3();
    sceneState();
    captureFeedback([&] { s.draw(); });
    for (std::size_t m = 0; m < fresh.size(); ++m) ASSERT_EQ(s.positions[m].x, fresh[m].x);
}

TEST(KleinSurfaceGl, TexturedPatchSpansItsRowsColumnsAndCoordinates) {
    TestFrame frame;
    KleinSurface s = built(4, 0.48);
    sceneState();
    // The part of the 0.48 label before the seam: rows 96 to 99, t 0 -> 0.4, s 0 -> 1.
    const LabelPatch p = labelPlacement(0.48, 100, 50).patches[1];
    const auto vertices = texturedPolygonVertices(captureFeedback([&] {
        // The t range runs along the rows and the s range across the columns, here from column 20
        // to column 30.
        s.drawTexturedPatch(p.rows.first, p.rows.last, 1, p.rows.firstColumn, p.rows.lastColumn, p.t0, p.t1,
                            p.sFirst, p.sLast);
    }));
    ASSERT_FALSE(vertices.empty());
    std::vector<Vector3> firstColumn, lastColumn;
    for (int j = 96; j <= 99; ++j) {
        firstColumn.push_back(s.position(20, j));
        lastColumn.push_back(s.position(30, j));
    }
    double low = 1, high = 0;
    for (const TexturedVertex& v : vertices) {
        EXPECT_GE(v.t, -1e-6);
        EXPECT_LE(v.t, 0.4 + 1e-6);
        low = std::min(low, v.t);
        high = std::max(high, v.t);
        // Only vertices on the two s edges are tied to a column. A patch with its s direction
        // swapped would put them on the opposite column and fail.
        if (v.s < 1e-6) {
            EXPECT_LT(distanceToNearest(v.position, firstColumn), 1e-3);
        }
        if (v.s > 1 - 1e-6) {
            EXPECT_LT(distanceToNearest(v.position, lastColumn), 1e-3);
        }
    }
    EXPECT_NEAR(low, 0, 1e-6);
    EXPECT_NEAR(high, 0.4, 1e-6);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}
