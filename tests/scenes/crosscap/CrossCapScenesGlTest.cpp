// The cross-cap scenes drawn for real: which models each control state
// draws (through feedback mode) and what the first frame looks like.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "geom/Clock.h"
#include "geom/GlHelpers.h"
#include "overlay/Dial.h"
#include "overlay/Slider.h"
#include "scenes/crosscap/CrossCapTestScenes.h"
#include "scenes/crosscap/RimStyleRow.h"
#include "scenes/crosscap/SurfaceStyleRow.h"
#include "support/GlTestSupport.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Quads of each model, as the drawing routines lay them out.
constexpr int solidSurface = 51 * 29;
// 26 is half of 51 rounded up, the number of even columns from 0 to 50, so the first and the last
// of them both count.
constexpr int stripedSurface = 26 * 29;
constexpr int rimTube = 99 * 11;
constexpr int sectionTube = 50 * 9;
// The band's quads, unlike these tubes', vary with the slider, so the band test works them out in
// its own table.
constexpr int edgeTube = 93 * 9;

// The scene's 3D view through feedback, unlit so that colours are the current colour;
// the box is deep enough for a model 8 units away.
std::vector<FeedbackPrimitive> feedbackOf(Scene& scene) {
    glDisable(GL_LIGHTING);
    std::vector<FeedbackPrimitive> out = captureFeedback([&scene] { scene.draw(); }, 20);
    // Checking here makes a GL error raised while drawing fail the test whose trace is active,
    // instead of surfacing in a later one.
    EXPECT_EQ(firstGlError(), static_cast<unsigned>(GL_NO_ERROR));
    return out;
}

// morphScene() and bandScene() hand out the same objects to each test, so a slider or row moved by
// one test would still be moved in the next. The constructor therefore puts the controls back to
// their starting state and freezes the clock before each test; a test sets just what it wants
// different. A new control on either scene needs its reset here too.
class CrossCapScenesGl : public testing::Test {
protected:
    CrossCapScenesGl() {
        Clock::freeze(1000);
        CrossCapMorphScene& m = morphScene();
        m.slider().setValue(0);
        m.surfaceRow().setSelected(1);
        m.rimRow().setSelected(1);
        m.dial().setAngle(0);
        bandScene().slider().setValue(0);
        bandScene().styleRow().setSelected(1);
    }
    // Runs even when an ASSERT has ended the test early, so the frozen clock does not leak into
    // the next test.
    ~CrossCapScenesGl() override { Clock::release(); }

    // A lit frame as the viewer draws it, without the overlay.
    void render(Scene& scene) { drawSceneView(scene, frame_); }

    TestFrame frame_;
};

}  // namespace

// Rims 1 and 2 give the same count, so this test cannot tell them apart. Rim 3 adds the section
// tube: surface 1 with rim 3 is 1479 + 1089 + 450 = 3018 quads.
TEST_F(CrossCapScenesGl, MorphSceneDrawsWhatItsRowsAsk) {
    struct Case {
        int surface;
        int rim;
        int quads;
    } cases[] = {
        {0, 0, 0},
        {1, 0, solidSurface},
        {2, 0, stripedSurface},
        {0, 1, rimTube},
        {1, 2, solidSurface + rimTube},
        {1, 3, solidSurface + rimTube + sectionTube},
        {0, 3, rimTube + sectionTube},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("surface " + std::to_string(c.surface) + " rim " + std::to_string(c.rim));
        morphScene().surfaceRow().setSelected(c.surface);
        morphScene().rimRow().setSelected(c.rim);
        // Each quad comes back from feedback as two triangles, hence the factor 2: 3018 quads are
        // expected as 6036.
        EXPECT_EQ(triangleCount(feedbackOf(morphScene())), 2 * c.quads);
    }
}

TEST_F(CrossCapScenesGl, DialShowsOnlyInTheLastRimMode) {
    // The closing 1 comes after 3 to check that a dial once shown is hidden again, not merely
    // hidden at the start.
    for (int rim : {0, 1, 2, 3, 1}) {
        SCOPED_TRACE(rim);
        morphScene().rimRow().setSelected(rim);
        // Drawn for its effect on the scene; the primitives are not needed.
        feedbackOf(morphScene());
        EXPECT_EQ(morphScene().dial().hidden, rim != 3);
    }
}

TEST_F(CrossCapScenesGl, DrawReadsTheMorphFromTheSlider) {
    // 0.8 differs both from the fixture's 0 and from the 0.5 the scene holds before its first
    // draw, so a value left over from either would fail.
    morphScene().slider().setValue(0.8);
    feedbackOf(morphScene());
    EXPECT_EQ(morphScene().morph(), 0.8);
}

TEST_F(CrossCapScenesGl, DialTurnMovesTheSectionOnceAroundTheSurface) {
    CrossCapMorphScene& scene = morphScene();
    scene.surfaceRow().setSelected(0);
    scene.rimRow().setSelected(3);
    scene.slider().setValue(0.5);
    // The section is drawn last, in one colour: the rim's where it starts.
    auto section = [&scene](double angle) {
        scene.dial().setAngle(angle);
        std::vector<FeedbackPrimitive> all = feedbackOf(scene);
        EXPECT_EQ(triangleCount(all), 2 * (rimTube + sectionTube));
        // Cuts off the last 900 of the 3078 triangles. This relies on the section being drawn
        // after the rim; a model drawn after it would shift the slice.
        return std::vector<FeedbackPrimitive>(all.end() - 2 * sectionTube, all.end());
    };
    struct Case {
        double angle;
        // The dial's angle as a fraction of a full turn, wrapped into 0 to 1: -kPi / 2 is -0.25,
        // which wraps to 0.75. The expected hue is half of it, here 0.375.
        double vs;
    } cases[] = {{0, 0}, {kPi, 0.5}, {-kPi / 2, 0.75}, {1, 1 / (2 * kPi)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        const Vector3 expected = hueRgb(c.vs * 0.5, 1);
        const std::vector<FeedbackPrimitive> now = section(c.angle);
        // Compared with the first drawing index by index, which works because both emit the same
        // number of triangles in the same order.
        const std::vector<FeedbackPrimitive> turned = section(c.angle + 2 * kPi);
        for (std::size_t i = 0; i < now.size(); ++i) {
            for (std::size_t k = 0; k < now[i].vertices.size(); ++k) {
                // ASSERT stops at the first wrong vertex; EXPECT could report thousands, as the
                // section has 900 triangles.
                ASSERT_NEAR(now[i].colours[k][0], expected.x, 1e-3);
                ASSERT_NEAR(now[i].colours[k][1], expected.y, 1e-3);
                ASSERT_NEAR(now[i].colours[k][2], expected.z, 1e-3);
                // A full turn of the dial brings the section back where it was.
                ASSERT_NEAR((now[i].vertices[k] - turned[i].vertices[k]).length(), 0, 1e-3);
            }
        }
    }
    // Half a turn moves it elsewhere.
    const std::vector<FeedbackPrimitive> a = section(0);
    // A dial angle of kPi / 2 is vs = 0.25. One vertex, the first of each drawing, is enough to
    // show the move.
    const std::vector<FeedbackPrimitive> b = section(kPi / 2);
    EXPECT_GT((a.front().vertices.front() - b.front().vertices.front()).length(), 1);
}

// The band is 92 quads round, or 46 when striped, and its rows outwards follow the slider. At 0
// the edge lies at 0.1, which is 4 rows of 0.025; at 1 it is 40 rows. Style 1 at slider 1 thus
// gives 837 + 3680 = 4517 quads, while style 0 leaves the tube alone at either end of the slider.
TEST_F(CrossCapScenesGl, BandSceneDrawsTheEdgeTubeAndTheBandOutToIt) {
    struct Case {
        int style;
        double slider;
        int quads;
    } cases[] = {
        {0, 0, edgeTube},
        {0, 1, edgeTube},
        {1, 0, edgeTube + 92 * 4},
        {2, 0, edgeTube + 46 * 4},
        {1, 1, edgeTube + 92 * 40},
        {2, 1, edgeTube + 46 * 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " slider " + std::to_string(c.slider));
        bandScene().styleRow().setSelected(c.style);
        bandScene().slider().setValue(c.slider);
        EXPECT_EQ(triangleCount(feedbackOf(bandScene())), 2 * c.quads);
    }
}

TEST_F(CrossCapScenesGl, FirstFrameShowsAGreenStripWithAnOliveRim) {
    render(morphScene());
    // The background is read from a corner rather than written down as a colour, so the test
    // survives a change of clear colour but needs that corner free of the model.
    const Rgb background = frame_.pixel(0, 0);
    int green = 0;
    int olive = 0;
    // Every second pixel each way gives 400 x 300 = 120000 samples, and the minimum counts below
    // refer to these, not to the full frame.
    for (int y = 0; y < 600; y += 2)
        for (int x = 0; x < 800; x += 2) {
            const Rgb c = frame_.pixel(x, y);
            // The tests compare channels with one another because lighting changes brightness
            // across the surface. Green needs a lead of more than 60 over red and olive a gap
            // under 40, so no pixel counts as both, and a grey one counts as neither.
            green += c[1] > c[0] + 60 && c[1] > c[2] + 30;
            olive += c[0] > c[2] + 40 && c[1] > c[2] + 40 && std::abs(c[0] - c[1]) < 40;
        }
    EXPECT_GT(green, 2000);
    EXPECT_GT(olive, 300);
    // Nothing of the model reaches the corners.
    EXPECT_EQ(frame_.pixel(799, 599), background);
}

TEST_F(CrossCapScenesGl, NothingButTheBackgroundWithSurfaceAndRimOff) {
    morphScene().surfaceRow().setSelected(0);
    morphScene().rimRow().setSelected(0);
    render(morphScene());
    // With tolerance 0 the whole frame must equal the corner pixel exactly, so a single stray
    // pixel fails.
    EXPECT_EQ(frame_.countNear(frame_.pixel(0, 0), 0), 800 * 600);
}

TEST_F(CrossCapScenesGl, BandSceneShowsAVioletBandAndAPaleTube) {
    // At 1 the band reaches its boundary; at the fixture's 0 it would be a narrow ring too small
    // for the count of violet.
    bandScene().slider().setValue(1);
    render(bandScene());
    int violet = 0;
    int pale = 0;
    for (int y = 0; y < 600; y += 2)
        for (int x = 0; x < 800; x += 2) {
            const Rgb c = frame_.pixel(x, y);
            violet += c[0] > c[1] + 80 && c[2] > c[1] + 80;
            pale += c[0] > 150 && c[1] > 150 && c[2] > 150 && std::abs(c[0] - c[1]) < 30;
        }
    EXPECT_GT(violet, 3000);
    EXPECT_GT(pale, 50);
}

TEST(StyleRowPictures, ItemsDrawTheirShapes) {
    TestFrame frame;
    SurfaceStyleRow surface;
    RimStyleRow rim;
    glDisable(GL_LIGHTING);
    struct Case {
        const char* what;
        std::function<void()> draw;
        FeedbackPrimitive::Kind kind;
        // Polygons are counted as triangles: one square is 2 and four bars are 8. The ring has 20
        // angles, so 19 quads and 38 triangles, and the bar across it brings 40.
        int count;
    } cases[] = {
        {"surface item 0: outline square", [&] { surface.drawItem(0); }, FeedbackPrimitive::Line, 4},
        {"surface item 1: filled square", [&] { surface.drawItem(1); }, FeedbackPrimitive::Polygon, 2},
        {"surface item 2: four bars", [&] { surface.drawItem(2); }, FeedbackPrimitive::Polygon, 8},
        {"rim item 0: ten dashes", [&] { rim.drawItem(0); }, FeedbackPrimitive::Line, 10},
        {"rim item 1: ring", [&] { rim.drawItem(1); }, FeedbackPrimitive::Polygon, 38},
        {"rim item 2: rainbow ring", [&] { rim.drawItem(2); }, FeedbackPrimitive::Polygon, 38},
        {"rim item 3: ring and bar", [&] { rim.drawItem(3); }, FeedbackPrimitive::Polygon, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FeedbackPrimitive> p = captureFeedback(c.draw);
        // Line segments count whether or not they restart a stipple pattern.
        auto kindOf = [](FeedbackPrimitive::Kind k) {
            return k == FeedbackPrimitive::LineReset ? FeedbackPrimitive::Line : k;
        };
        int n = 0;
        // Counts primitives of the expected kind and passes over others.
        for (const FeedbackPrimitive& q : p) n += kindOf(q.kind) == c.kind;
        EXPECT_EQ(n, c.count);
        // Every picture fits the 16 x 16 cell of its item.
        for (const FeedbackPrimitive& q : p)
            for (const Vector3& v : q.vertices) {
                // The cell is centred on the origin, so its half width is 8. The ring's outer
                // radius is exactly 8, which is why rounding needs the small allowance.
                EXPECT_LE(std::fabs(v.x), 8 + 1e-3);
                EXPECT_LE(std::fabs(v.y), 8 + 1e-3);
            }
    }
}

TEST(StyleRowPictures, Colours) {
    TestFrame frame;
    SurfaceStyleRow surface;
    RimStyleRow rim;
    glDisable(GL_LIGHTING);
    auto colours = [](const std::function<void()>& draw) {
        std::vector<Vector3> out;
        for (const FeedbackPrimitive& p : captureFeedback(draw))
            for (const auto& c : p.colours) out.emplace_back(c[0], c[1], c[2]);
        return out;
    };
    for (int i = 0; i < 3; ++i)
        for (const Vector3& c : colours([&] { surface.drawItem(i); })) EXPECT_NEAR((c - Vector3(0.1, 0.7, 0.3)).length(), 0, 1e-3);
    for (const Vector3& c : colours([&] { rim.drawItem(0); })) EXPECT_NEAR(c.length(), 0, 1e-3);
    for (const Vector3& c : colours([&] { rim.drawItem(1); })) EXPECT_NEAR((c - Vector3(0.5, 0.4, 0.2)).length(), 0, 1e-3);
    // The rainbow ring's colours are hues 2n / 39; the bar takes the last, 38 / 39.
    for (const Vector3& c : colours([&] { rim.drawItem(2); })) {
        // Takes the distance to the nearest of the 20 ring hues, so the test does not depend on
        // the order of the vertices.
        double best = 1e9;
        for (int n = 0; n < 20; ++n) best = std::min(best, (c - hueRgb(2 * n / 39.0, 1)).length());
        EXPECT_LT(best, 1e-3);
    }
    const std::vector<FeedbackPrimitive> crossed = captureFeedback([&] { rim.drawItem(3); });
    // The bar is drawn after the ring, so the last primitive belongs to it. Its hue is the ring's
    // for n = 19: 2 * 19 / 39.
    const auto& bar = crossed.back().colours.front();
    EXPECT_NEAR((Vector3(bar[0], bar[1], bar[2]) - hueRgb(38 / 39.0, 1)).length(), 0, 1e-3);
}
