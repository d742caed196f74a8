// What the ring's drawing routines send to OpenGL, read back through feedback
// mode: which steps and segments are drawn, and the lit colours they get.
#include "scenes/ring/RingDrawing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "geom/GlHelpers.h"
#include "scenes/ring/RingGeometry.h"
#include "support/GlTestSupport.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double tolerance = 1e-4;  // feedback positions come back through float window coordinates

// Finds which of a fixed set of points lies near a query, through a grid of small cells.
class NearPoints {
public:
    explicit NearPoints(std::vector<Vector3> points) : points_(std::move(points)) {
        for (int i = 0; i < static_cast<int>(points_.size()); ++i) cells_[key(cell(points_[i]))].push_back(i);
    }
    // Indices of every point within tolerance of q, lowest first.
    std::vector<int> findAll(const Vector3& q) const {
        std::vector<int> found;
        const Cell c = cell(q);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    const auto it = cells_.find(key({c.x + dx, c.y + dy, c.z + dz}));
                    if (it == cells_.end()) continue;
                    for (int i : it->second)
                        if ((points_[i] - q).length() < tolerance) found.push_back(i);
                }
        std::sort(found.begin(), found.end());
        return found;
    }
    // The lowest index of a point within tolerance of q, or -1.
    int find(const Vector3& q) const {
        const std::vector<int> found = findAll(q);
        return found.empty() ? -1 : found.front();
    }

private:
    struct Cell {
        long long x, y, z;
    };
    static Cell cell(const Vector3& p) {
        const double size = 1e-3;
        return {std::llround(p.x / size), std::llround(p.y / size), std::llround(p.z / size)};
    }
    static long long key(const Cell& c) { return (c.x * 20011 + c.y) * 20011 + c.z; }
    std::vector<Vector3> points_;
    std::unordered_map<long long, std::vector<int>> cells_;
};

// Light 0 as the scenes set it, but without highlights, so that a lit colour is the
// material times one factor per vertex and tells the materials apart.
void lightWithoutHighlights() {
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    setLight(GL_LIGHT0, GL_POSITION, 0, 10, 10);
    setLight(GL_LIGHT0, GL_AMBIENT, 0.3, 0.3, 0.3);
    setLight(GL_LIGHT0, GL_DIFFUSE, 0.8, 0.8, 0.8);
    setLight(GL_LIGHT0, GL_SPECULAR, 0, 0, 0);
}

enum class Paint { Wall, Face, Tube, Red, Pink, Unknown };

const char* paintName(Paint p) {
    switch (p) {
        case Paint::Wall: return "wall";
        case Paint::Face: return "face";
        case Paint::Tube: return "tube";
        case Paint::Red: return "red";
        case Paint::Pink: return "pink";
        default: return "unknown";
    }
}

// Which material lit a vertex: the ratios of its channels survive the lighting factor.
Paint paintOf(const std::array<float, 4>& c) {
    const double r = c[0], g = c[1], b = c[2];
    const double close = 0.01;
    if (std::fabs(g - b) < close && g < 0.2 * r) return Paint::Red;
    if (std::fabs(g - b) < close && g > 0.4 * r && g < 0.7 * r) return Paint::Pink;
    if (std::fabs(r - g) < close && b > 1.8 * r) return Paint::Wall;
    if (std::fabs(r - g) < close && b > r - close && b < 1.3 * r) return Paint::Tube;
    if (g > r + close && b > g + close) return Paint::Face;
    return Paint::Unknown;
}

std::string sequence(const std::vector<Paint>& paints) {
    std::string s;
    for (Paint p : paints) s += std::string(s.empty() ? "" : " ") + paintName(p);
    return s;
}

std::vector<FeedbackPrimitive> capture(const std::function<void()>& draw) {
    return captureFeedback([&] {
        lightWithoutHighlights();
        draw();
    });
}

// Every step's two vertices of one strip, as candidates: point 2i and 2i + 1 belong to step i.
NearPoints stripPoints(int flags, double p) {
    std::vector<Vector3> points;
    for (int i = 0; i < ringBandSteps; ++i) {
        const StripStep st = bandStripStep(flags, i, p);
        points.push_back(st.first);
        points.push_back(st.second);
    }
    return NearPoints(points);
}

class RingDrawing : public ::testing::Test {
protected:
    TestFrame frame;
};

}  // namespace

TEST_F(RingDrawing, BandStripDrawsTheStepsLeftByTheCut) {
    struct Case {
        double cut;
        int steps;
    };
    const Case cases[] = {{0, 650}, {0.5, 325}, {1, 0}};
    // Faces only: where the band closes, the last step of a wall lands on its first one.
    for (int flags : {3, 1, 2, 0}) {
        const NearPoints points = stripPoints(flags, 0.6);
        for (const Case& c : cases) {
            SCOPED_TRACE("flags=" + std::to_string(flags) + " cut=" + std::to_string(c.cut));
            const auto prims = capture([&] { drawBandStrip(flags, 0.6, c.cut); });
            std::set<int> steps;
            for (const FeedbackPrimitive& prim : prims) {
                for (const Vector3& v : prim.vertices) {
                    const int k = points.find(v);
                    ASSERT_GE(k, 0) << "a vertex off the strip at " << v.x << ", " << v.y << ", " << v.z;
                    steps.insert(k / 2);
                }
            }
            ASSERT_EQ(static_cast<int>(steps.size()), c.steps);
            if (c.steps > 0) {
                EXPECT_EQ(*steps.begin(), 0);
                EXPECT_EQ(*steps.rbegin(), c.steps - 1);
            }
        }
    }
    EXPECT_EQ(firstGlError(), 0u);
}

TEST_F(RingDrawing, CutFacesHaveRedEndsAndWallsStayDark) {
    const double cut = 0.5;  // 325 steps: red on 0 .. 2 and 321 .. 324
    for (int flags : {3, 1, 2, 0, 6, 4}) {
        SCOPED_TRACE("flags=" + std::to_string(flags));
        const bool wall = flags & RingStripWall;
        const NearPoints points = stripPoints(flags, 0.2);
        const auto prims = capture([&] {
            setRingColour(wall ? ringWallColour : ringFaceColour);
            drawBandStrip(flags, 0.2, cut);
        });
        int red = 0;
        for (const FeedbackPrimitive& prim : prims) {
            for (std::size_t v = 0; v < prim.vertices.size(); ++v) {
                const int i = points.find(prim.vertices[v]) / 2;
                const Paint paint = paintOf(prim.colours[v]);
                const bool end = i < 3 || i > 320;
                SCOPED_TRACE("step " + std::to_string(i) + " painted " + paintName(paint));
                EXPECT_EQ(paint, wall ? Paint::Wall : (end ? Paint::Red : Paint::Face));
                red += paint == Paint::Red;
            }
        }
        EXPECT_EQ(red > 0, !wall);
    }
}

TEST_F(RingDrawing, WholeBandHasNoRed) {
    const auto prims = capture([] {
        setRingColour(ringFaceColour);
        drawBandStrip(3, 0, 0);
    });
    ASSERT_FALSE(prims.empty());
    for (const FeedbackPrimitive& prim : prims)
        for (const auto& c : prim.colours) ASSERT_EQ(paintOf(c), Paint::Face);
}

TEST_F(RingDrawing, EdgeTubeDrawsTheSegmentsLeftByTheCut) {
    struct Case {
        double cut;
        int segments;
    };
    const Case cases[] = {{0, 200}, {0.5, 100}, {0.98, 4}, {1, 0}};
    // Candidates: the nine vertices of the tube's ring at each s = 0.01 f, f = 0 .. 199
    // (the ring at s = 2 is the one at s = 0).
    std::vector<Vector3> rings;
    for (int f = 0; f < 200; ++f) {
        const std::vector<TubeVertex> strip = tubeSegmentStrip(f, 0.4);
        for (int j = 0; j < 9; ++j) rings.push_back(strip[2 * j].position);
    }
    const NearPoints points(rings);
    for (const Case& c : cases) {
        SCOPED_TRACE("cut=" + std::to_string(c.cut));
        const auto prims = capture([&] {
            setRingColour(ringTubeColour);
            drawEdgeTube(0.4, c.cut);
        });
        std::set<int> segments;
        for (const FeedbackPrimitive& prim : prims) {
            // Each triangle spans two neighbouring rings; its segment is the lower one.
            std::set<int> ringsOfPrim;
            for (const Vector3& v : prim.vertices) {
                const int k = points.find(v);
                ASSERT_GE(k, 0);
                ringsOfPrim.insert(k / 9);
            }
            ASSERT_LE(ringsOfPrim.size(), 2u);
            const int low = *ringsOfPrim.begin();
            const int high = *ringsOfPrim.rbegin();
            const int segment = (high - low == 1) ? low : 199;  // 199 joins ring 199 to ring 0
            segments.insert(segment);
            const bool red = c.cut > 0 && (segment == 0 || segment == c.segments - 1);
            for (const auto& col : prim.colours) EXPECT_EQ(paintOf(col), red ? Paint::Red : Paint::Tube);
        }
        ASSERT_EQ(static_cast<int>(segments.size()), c.segments);
        if (c.segments > 0) {
            EXPECT_EQ(*segments.begin(), 0);
            EXPECT_EQ(*segments.rbegin(), c.segments - 1);
        }
    }
}

TEST_F(RingDrawing, CapsArePinkAndCloseBothCuts) {
    const auto prims = capture([] {
        setRingColour(ringCapColour);
        setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0, 0, 0, 0);
        drawCutCaps(0.8, 0.5);
    });
    std::vector<Vector3> corners;
    for (const CapPolygon& cap : cutCapPolygons(0.8, 0.5))
        for (const Vector3& v : cap.corners) corners.push_back(v);
    const NearPoints points(corners);
    std::set<int> seen;
    for (const FeedbackPrimitive& prim : prims) {
        for (std::size_t v = 0; v < prim.vertices.size(); ++v) {
            const int k = points.find(prim.vertices[v]);
            ASSERT_GE(k, 0);
            seen.insert(k);
            EXPECT_EQ(paintOf(prim.colours[v]), Paint::Pink);
        }
    }
    // 16 corners, of which the two caps at s = 0 share two (they meet at the centre line).
    EXPECT_EQ(seen.size(), 14u);
    const RingFrame near = ringFrame(0, 0.8);
    const RingFrame far = ringFrame(324 / 649.0, 0.8);
    for (int k : seen) {
        const Vector3 c = corners[k];
        EXPECT_TRUE(std::fabs((c - near.c).dot(near.t)) < tolerance || std::fabs((c - far.c).dot(far.t)) < tolerance);
    }
}

// The ring in its drawing order, read as the run of materials that the primitives show.
TEST_F(RingDrawing, RingDrawsWallsFacesTubeAndCapsInOrder) {
    struct Case {
        double cut, edge;
        const char* runs;
    };
    const Case cases[] = {
        {0, 0, "wall face tube"},
        {0.5, 0, "wall red face red face red face red face red tube pink"},
        {0, 0.5, "wall face red tube red"},
        // The first tube segment's red joins the red end of the last face.
        {0.5, 0.5, "wall red face red face red face red face red tube red pink"},
        {1, 0, "tube"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cut=" + std::to_string(c.cut) + " edge=" + std::to_string(c.edge));
        const auto prims = capture([&] { drawRing(0.5, c.cut, c.edge); });
        std::vector<Paint> runs;
        for (const FeedbackPrimitive& prim : prims) {
            Paint paint = paintOf(prim.colours.front());
            for (const auto& col : prim.colours)
                if (paintOf(col) == Paint::Red) paint = Paint::Red;  // a triangle where red meets the face
            if (runs.empty() || runs.back() != paint) runs.push_back(paint);
        }
        EXPECT_EQ(sequence(runs), c.runs);
    }
}

TEST_F(RingDrawing, RingLeavesNoHighlightForWhatFollows) {
    drawRing(0, 0.3, 0.3);
    GLfloat specular[4] = {1, 1, 1, 1};
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    for (float v : specular) EXPECT_EQ(v, 0.0f);
    GLfloat back[4] = {1, 1, 1, 1};
    glGetMaterialfv(GL_BACK, GL_SPECULAR, back);
    for (float v : back) EXPECT_EQ(v, 0.0f);
    GLfloat shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 50.0f);
    EXPECT_EQ(firstGlError(), 0u);
}

// Feedback of the whole band at phase pi against the band at phase 0: the same
// lit vertices, up to the order the strips come in.
TEST_F(RingDrawing, DialAtPiDrawsTheSameBandAsAtZero) {
    for (double cut : {0.0, 0.5}) {
        SCOPED_TRACE("cut=" + std::to_string(cut));
        auto lit = [&](double p) {
            std::vector<Vector3> points;
            std::vector<std::array<float, 4>> colours;
            for (const FeedbackPrimitive& prim : capture([&] { drawRing(p, cut, 1); })) {
                points.insert(points.end(), prim.vertices.begin(), prim.vertices.end());
                colours.insert(colours.end(), prim.colours.begin(), prim.colours.end());
            }
            return std::make_pair(points, colours);
        };
        const auto atZero = lit(0);
        const auto atPi = lit(pi);
        ASSERT_EQ(atZero.first.size(), atPi.first.size());
        ASSERT_FALSE(atZero.first.empty());
        const NearPoints zero(atZero.first);
        // Hole walls and faces share corners in different materials, so look for one with the colour too.
        for (std::size_t v = 0; v < atPi.first.size(); ++v) {
            bool found = false;
            for (int k : zero.findAll(atPi.first[v])) {
                bool alike = true;
                for (int ch = 0; ch < 3; ++ch) alike = alike && std::fabs(atPi.second[v][ch] - atZero.second[k][ch]) < 1e-3;
                found = found || alike;
            }
            ASSERT_TRUE(found) << "vertex " << v << " at pi has no match at 0";
        }
    }
}
