#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geom/Clock.h"
#include "scenes/moebius/MoebiusStrip.h"
#include "support/GlTestSupport.h"

namespace {

constexpr double pi = 3.141592653589793;

// How many feedback polygons one quad of a quad strip, and one GL_POLYGON quad, become.
int polygonsPerStripQuad() {
    return polygonCount(captureFeedback([] {
        glBegin(GL_QUAD_STRIP);
        glVertex3d(0, 0, 0);
        glVertex3d(1, 0, 0);
        glVertex3d(0, 1, 0);
        glVertex3d(1, 1, 0);
        glEnd();
    }));
}
int polygonsPerPolygonQuad() {
    return polygonCount(captureFeedback([] {
        glBegin(GL_POLYGON);
        glVertex3d(0, 0, 0);
        glVertex3d(1, 0, 0);
        glVertex3d(1, 1, 0);
        glVertex3d(0, 1, 0);
        glEnd();
    }));
}

// drawStrip turns the strip's coordinates: (x, y, z) is drawn at (-y, -z, x).
Vector3 drawn(const Vector3& v) { return {-v.y, -v.z, v.x}; }

class StripDrawing : public testing::Test {
protected:
    void SetUp() override {
        Clock::freeze(0);
        glDeleteLists(2, 1);
    }
    void TearDown() override {
        Clock::release();
        glDeleteLists(2, 1);
        EXPECT_EQ(firstGlError(), 0u);
    }
    std::vector<FeedbackPrimitive> draw() {
        return captureFeedback([this] { strip.drawStrip(); });
    }
    MoebiusStrip strip;
};

TEST_F(StripDrawing, MapPatchStepsFollowTheLength) {
    const int perQuad = polygonsPerStripQuad();
    ASSERT_GT(perQuad, 0);
    strip.bend = 1;
    struct Case {
        double x0, x1;
        int steps;
    };
    const Case cases[] = {{0, 1, 256}, {0.3, 0.304, 10}, {0.998, 1.002, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x0);
        const auto ps = captureFeedback([&] { strip.drawMapPatch(0, 1, k.x0, k.x1); });
        EXPECT_EQ(polygonCount(ps), 2 * k.steps * perQuad);  // both faces
    }
}

TEST_F(StripDrawing, LongStripsHave256Steps) {
    const int perQuad = polygonsPerStripQuad();
    strip.bend = 0.5;
    EXPECT_EQ(polygonCount(captureFeedback([&] { strip.drawStripBand(0.5, 0.025, -0.5, 0.025, 0, -1, 0); })), 256 * perQuad);
    EXPECT_EQ(polygonCount(captureFeedback([&] { strip.drawShiftedStripBand(0.5, 0.025, -0.5, 0.025, 0, -1, 0.1, 0); })),
              256 * perQuad);
    EXPECT_EQ(polygonCount(captureFeedback([&] { strip.drawStripBandRange(0.5, 0.025, -0.5, 0.025, 0, -1, 0, 0, 0.1, 10); })),
              10 * perQuad);
    EXPECT_TRUE(captureFeedback([&] { strip.drawStripBandRange(0.5, 0.025, -0.5, 0.025, 0, -1, 0, 0, 0.1, 0); }).empty());
}

TEST_F(StripDrawing, EndCapsShowUntilTheBandCloses) {
    const int perPolygon = polygonsPerPolygonQuad();
    strip.mode = 0;
    strip.control = 1;
    const int closed = polygonCount(draw());
    for (double c : {0.0, 0.5, 0.999}) {
        SCOPED_TRACE(c);
        strip.control = c;
        EXPECT_EQ(polygonCount(draw()), closed + 2 * perPolygon);
    }
}

TEST_F(StripDrawing, UnknownModesDrawNothing) {
    for (int mode : {2, 7, -1}) {
        strip.mode = mode;
        EXPECT_TRUE(draw().empty()) << mode;
    }
}

// The widest reach of the picture across the band: the band's width stands
// upright (along the drawn y) at the middle of the loop.
double acrossReach(const std::vector<FeedbackPrimitive>& ps) {
    double reach = 0;
    for (const FeedbackPrimitive& p : ps)
        for (const Vector3& v : p.vertices) reach = std::max(reach, std::abs(v.y));
    return reach;
}

TEST_F(StripDrawing, CutPiecesMoveApartWithTheControl) {
    struct Case {
        int mode;
        double control, reach;
    };
    // Intact: half the width (plus the thickness where the width leans). Open:
    // the outer pieces have moved by a quarter or a half.
    const Case cases[] = {{3, 0, 0.5}, {3, 1, 0.75}, {5, 0, 0.5}, {5, 1, 1.0}, {0, 1, 0.5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << k.mode << " control " << k.control);
        strip.mode = k.mode;
        strip.control = k.control;
        EXPECT_NEAR(acrossReach(draw()), k.reach, 0.002);
    }
}

TEST_F(StripDrawing, HiddenMiddleThirdLeavesOutFourStrips) {
    const int perQuad = polygonsPerStripQuad();
    strip.mode = 5;
    strip.control = 0.5;
    strip.middleStyle = 0;
    const int shown = polygonCount(draw());
    strip.middleStyle = 1;
    EXPECT_EQ(polygonCount(draw()), shown);
    strip.middleStyle = 2;
    EXPECT_EQ(polygonCount(draw()), shown - 4 * 256 * perQuad);
}

TEST_F(StripDrawing, WheelBandListIsRebuiltOnlyWhenDirty) {
    strip.mode = 1;
    ASSERT_TRUE(strip.listDirty);
    const int band = polygonCount(draw());
    EXPECT_GT(band, 0);
    EXPECT_FALSE(strip.listDirty);
    EXPECT_TRUE(glIsList(2));

    // Empty the cached list behind the strip's back: a clean strip keeps calling it.
    glNewList(2, GL_COMPILE);
    glEndList();
    EXPECT_EQ(polygonCount(draw()), 0);
    strip.surfaceStyle = 1;  // the scene, not the strip, marks a new style dirty
    EXPECT_EQ(polygonCount(draw()), 0);

    // (The striped picture is left out here: Mesa's feedback mode crashes on a
    // list that mixes quad strips and polygons.)
    strip.surfaceStyle = 2;
    strip.listDirty = true;
    EXPECT_EQ(polygonCount(draw()), band);  // the translucent band: the same four long strips
    EXPECT_FALSE(strip.listDirty);
    EXPECT_EQ(polygonCount(draw()), band);
}

TEST_F(StripDrawing, TranslucentStyleBlendsAndRestoresDepthWrites) {
    strip.mode = 1;
    strip.surfaceStyle = 2;
    glBlendFunc(GL_ONE, GL_ZERO);
    strip.drawStrip();
    GLint src = 0, dst = 0;
    GLboolean depthMask = GL_FALSE;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(depthMask);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// The wheel's hub: a wheel radius plus half the thickness off the face, on the side of n.
Vector3 hubAt(const MoebiusStrip& s, double x) {
    const StripFrame f = s.stripFrame(x);
    return drawn(f.c + (s.thickness / 2 + 0.3) * f.n);
}

TEST_F(StripDrawing, WheelsRollOnBothFaces) {
    strip.mode = 1;
    const int bandOnly = static_cast<int>(draw().size());
    strip.addWheel();
    struct Case {
        int time;
        double x;
    };
    // Added at time 0 at x = 1; a lap takes ten seconds and ends on the other face.
    const Case cases[] = {{0, 1}, {2500, 1.25}, {10000, 2}, {12500, 2.25}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.time);
        Clock::freeze(k.time);
        const auto ps = draw();
        const int wheel = static_cast<int>(ps.size()) - bandOnly;
        ASSERT_GT(wheel, 0);
        double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
        for (int i = 0; i < wheel; ++i)  // the wheels come before the band
            for (const Vector3& v : ps[i].vertices) {
                const double c[3] = {v.x, v.y, v.z};
                for (int a = 0; a < 3; ++a) {
                    lo[a] = std::min(lo[a], c[a]);
                    hi[a] = std::max(hi[a], c[a]);
                }
            }
        const Vector3 hub = hubAt(strip, k.x);
        EXPECT_NEAR((lo[0] + hi[0]) / 2, hub.x, 0.005);
        EXPECT_NEAR((lo[1] + hi[1]) / 2, hub.y, 0.005);
        EXPECT_NEAR((lo[2] + hi[2]) / 2, hub.z, 0.005);
    }
    // Same place, opposite faces.
    const Vector3 a = hubAt(strip, 1), b = hubAt(strip, 2);
    EXPECT_NEAR(a.z, b.z, 1e-9);
    EXPECT_NEAR(a.y, -b.y, 1e-9);
    EXPECT_GT(std::abs(a.y), 0.3);
}

TEST_F(StripDrawing, EveryPictureDrawsWithoutGlErrors) {
    for (int mode : {0, 1, 3, 4, 5, 6}) {
        for (double control : {0.0, 0.3, 1.0, -0.4}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " control " << control);
            strip.mode = mode;
            strip.control = control;
            strip.regionColours = {1, 7, -3, 4, 0, 6};  // out-of-range indices show grey
            EXPECT_FALSE(draw().empty());
            EXPECT_EQ(firstGlError(), 0u);
        }
    }
}

}  // namespace
