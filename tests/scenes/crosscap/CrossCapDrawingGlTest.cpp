// What the cross-cap drawing routines send to OpenGL, read back through
// feedback mode: how many pieces each draws, where, and in which colours.
#include "scenes/crosscap/CrossCapDrawing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "geom/GlHelpers.h"
#include "scenes/crosscap/CrossCapMeshes.h"
#include "scenes/crosscap/CrossCapSurfaces.h"
#include "support/GlTestSupport.h"

namespace {

// Feedback positions come back through float window coordinates of an 800 x 600 frame.
constexpr double feedbackTolerance = 2e-3;

// Runs a drawing routine with lighting off, so the colours in the feedback are the current colour
// and not a lighting result. White is the starting colour for routines that set none. A GL error
// left behind by the routine fails the test that called this.
std::vector<FeedbackPrimitive> unlit(const std::function<void()>& draw) {
    glDisable(GL_LIGHTING);
    glColor3d(1, 1, 1);
    std::vector<FeedbackPrimitive> out = captureFeedback(draw);
    EXPECT_EQ(firstGlError(), static_cast<unsigned>(GL_NO_ERROR));
    return out;
}

// Euclidean distance between two colours in RGB; the alpha component is ignored.
double colourDistance(const std::array<float, 4>& c, const Vector3& rgb) {
    return std::sqrt((c[0] - rgb.x) * (c[0] - rgb.x) + (c[1] - rgb.y) * (c[1] - rgb.y) + (c[2] - rgb.z) * (c[2] - rgb.z));
}

class CrossCapDrawing : public testing::Test {
protected:
    TestFrame frame_;  // an 800 x 600 viewport whatever the window's size
};

}  // namespace

// A strip of n steps across has n quads, so the solid surface's 51 strips of 29 steps give 1479
// quads, or 2958 triangles. Striping cuts the strips to 26 and leaves the steps alone. The band
// advances by 0.025 towards its edge: 40 steps to reach 1, 4 to reach 0.1.
TEST_F(CrossCapDrawing, EachRoutineDrawsItsStepCount) {
    // Every quad of a strip comes back as two triangles.
    struct Case {
        const char* what;
        std::function<void()> draw;
        int quads;
    } cases[] = {
        {"solid surface", [] { drawCrossCapSurface(0.4, false); }, 51 * 29},
        {"striped surface", [] { drawCrossCapSurface(0.4, true); }, 26 * 29},
        {"plain rim", [] { drawCrossCapRim(0.4, false); }, 99 * 11},
        {"rainbow rim", [] { drawCrossCapRim(0.4, true); }, 99 * 11},
        {"cross-section", [] { drawCrossSection(0.4, 0.3); }, 50 * 9},
        {"band to the boundary", [] { drawBand(1, false); }, 92 * 40},
        {"striped band to the boundary", [] { drawBand(1, true); }, 46 * 40},
        {"band near the core", [] { drawBand(0.1, false); }, 92 * 4},
        {"band edge", [] { drawBandEdge(0.6); }, 93 * 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(triangleCount(unlit(c.draw)), 2 * c.quads);
    }
}

TEST_F(CrossCapDrawing, BandEdgeTubeAtOneRunsAlongTheBoundaryCircle) {
    const std::vector<FeedbackPrimitive> tube = unlit([] { drawBandEdge(1); });
    // An empty capture would let the loops below pass without checking a single vertex.
    ASSERT_FALSE(tube.empty());
    for (const FeedbackPrimitive& p : tube)
        for (const Vector3& v : p.vertices) {
            // Distance to the circle of radius 1.2 around (0, 0, -2) in the plane x = 0. The inner
            // hypot measures from the circle's centre within that plane, and the outer one adds
            // the offset in x. A vertex at (0, 1.2 + crossCapRimRadius, -2) gives exactly the
            // tube's radius.
            const double d = std::hypot(v.x, std::hypot(v.y, v.z + 2) - 1.2);
            ASSERT_NEAR(d, crossCapRimRadius, feedbackTolerance);
        }
}

TEST_F(CrossCapDrawing, MoebiusStripLiesWithinAQuarterOfTheCentreCircle) {
    // Distance to the circle of radius 2 around the origin in the plane z = 0: a vertex at (2.25,
    // 0, 0) lies at 0.25, just on the limit.
    for (const FeedbackPrimitive& p : unlit([] { drawCrossCapSurface(0, false); }))
        for (const Vector3& v : p.vertices) ASSERT_LE(std::hypot(std::hypot(v.x, v.y) - 2, v.z), 0.25 + feedbackTolerance);
}

TEST_F(CrossCapDrawing, RainbowRimRunsTwiceThroughTheHues) {
    // Unlit, every vertex shows the hue of its sample, i / 99 for i = 1 ... 100.
    const std::vector<FeedbackPrimitive> rim = unlit([] { drawCrossCapRim(0.5, true); });
    int reds = 0;
    for (const FeedbackPrimitive& p : rim)
        for (std::size_t k = 0; k < p.vertices.size(); ++k) {
            // Feedback does not say which sample a vertex came from, so its colour is compared
            // with the whole set of sample hues and the closest one has to match.
            double best = 1e9;
            for (int i = 1; i <= 100; ++i) best = std::min(best, colourDistance(p.colours[k], hueRgb(i / 99.0, 1)));
            ASSERT_LT(best, 1e-3);
            reds += colourDistance(p.colours[k], Vector3(1, 0, 0)) < 0.1;
        }
    EXPECT_GT(reds, 0);
}

TEST_F(CrossCapDrawing, CrossSectionTakesTheRimsColourWhereItStarts) {
    for (double vs : {0.0, 0.3, 0.55, 0.8}) {
        SCOPED_TRACE("vs=" + std::to_string(vs));
        // The section starts on the rim, at u = 0 and v = vs.
        const Vector3 start = crossCapPoint(0, vs, 0.6);
        const std::vector<FeedbackPrimitive> section = unlit([vs] { drawCrossSection(0.6, vs); });
        ASSERT_FALSE(section.empty());
        const std::array<float, 4> colour = section.front().colours.front();
        // The section has a single colour throughout, so its first vertex can stand for the rest
        // in the comparison with the rim.
        for (const FeedbackPrimitive& p : section)
            for (const auto& c : p.colours) ASSERT_LT(colourDistance(c, Vector3(colour[0], colour[1], colour[2])), 1e-6);
        // The rim vertex nearest to where the section starts.
        double nearest = 1e9;
        // Rim samples lie 2 / 99 apart in v and rarely fall on vs itself, hence the search. For vs
        // = 0.3 the closest is v = 30 / 99, about 0.303.
        std::array<float, 4> rimColour{};
        for (const FeedbackPrimitive& p : unlit([] { drawCrossCapRim(0.6, true); }))
            for (std::size_t k = 0; k < p.vertices.size(); ++k) {
                const double d = (p.vertices[k] - start).length();
                if (d < nearest) {
                    nearest = d;
                    rimColour = p.colours[k];
                }
            }
        // The vertices lie on the tube's surface, not on the rim curve, so even the nearest one
        // stays about a tube radius away from the start.
        EXPECT_LT(nearest, 0.1);
        // Neighbouring rim samples differ by a hue of 1 / 99.
        EXPECT_LT(colourDistance(rimColour, Vector3(colour[0], colour[1], colour[2])), 0.07);
    }
}

// Materials are OpenGL state that outlasts the drawing, so they can be read back once a routine
// returns. Diffuse and shininess are read from the back face and specular from the front, so
// between them the checks cover both sides.
TEST_F(CrossCapDrawing, MaterialsAndColourMaterialAfterEachRoutine) {
    struct Case {
        const char* what;
        std::function<void()> draw;
        float diffuse[4];
    } cases[] = {
        {"surface", [] { drawCrossCapSurface(0.2, false); }, {0.1f, 0.7f, 0.3f, 0.8f}},
        {"plain rim", [] { drawCrossCapRim(0.2, false); }, {0.5f, 0.5f, 0.2f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        glEnable(GL_LIGHTING);
        c.draw();
        GLfloat diffuse[4], specular[4], shininess;
        glGetMaterialfv(GL_BACK, GL_DIFFUSE, diffuse);
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        glGetMaterialfv(GL_BACK, GL_SHININESS, &shininess);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(diffuse[i], c.diffuse[i]);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(specular[i], 1);
        EXPECT_FLOAT_EQ(shininess, 50);
    }
    // These routines colour by vertex. If they left GL_COLOR_MATERIAL enabled, later glColor calls
    // would overwrite the materials of whatever is drawn next.
    for (const auto& draw : {std::function<void()>([] { drawCrossCapRim(0.2, true); }),
                             std::function<void()>([] { drawCrossSection(0.2, 0.4); })}) {
        draw();
        EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
    }
    EXPECT_EQ(firstGlError(), static_cast<unsigned>(GL_NO_ERROR));
}
