/*
 * Checks what the two cross-cap scenes and the rim row hold without drawing anything: titles,
 * starting orientation, the place and state of the controls, pointer targets and the ring's
 * outline. The scenes are shared objects fetched through morphScene() and bandScene(), and these
 * tests read their starting values without resetting them. A test that moves a control or draws a
 * scene earlier in the same process would therefore upset them. Tests of widget places and pointer
 * targets lay the overlay out at 800 x 600 first, and their coordinates refer to that size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "overlay/Dial.h"
#include "overlay/Slider.h"
#include "scenes/crosscap/CrossCapTestScenes.h"
#include "scenes/crosscap/RimStyleRow.h"
#include "scenes/crosscap/SurfaceStyleRow.h"
#include "support/ExpectedTexts.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Where the rotator sends the z axis: the third column of its orientation.
Vector3 zAxisImage(Rotator& r) {
    // The matrix is column-major with four floats to a column, so the third column starts at index
    // 8.
    const float* m = r.orientation();
    return Vector3(m[8], m[9], m[10]);
}

struct Placement {
    Widget* widget;
    double x, y;
};

// The scene's own widgets follow the overlay's built-in ones in this order, each anchored
// bottom left at its place.
void expectPlacedAlongTheBottom(const std::vector<Widget*>& widgets, const std::vector<Placement>& placements) {
    // ASSERT guards the indexing below, but it leaves just this helper; the calling test carries
    // on.
    ASSERT_EQ(widgets.size(), Overlay::builtInCount + placements.size());
    for (std::size_t i = 0; i < placements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(widgets[Overlay::builtInCount + i], placements[i].widget);
        EXPECT_EQ(placements[i].widget->anchor, BottomLeft);
        EXPECT_EQ(placements[i].widget->position.x, placements[i].x);
        EXPECT_EQ(placements[i].widget->position.y, placements[i].y);
    }
}

}  // namespace

TEST(CrossCapMorphScene, NamedByItsArgumentWithItsOwnTitle) {
    EXPECT_EQ(morphScene().name(), "fixture cross-cap");
    // The title belongs to ProjectivePlane1 although the scene's name here is different, so it
    // cannot have been looked up by name.
    EXPECT_EQ(morphScene().title(), expectedTitle("ProjectivePlane1"));
    // The slider starts at 0, so 0.5 shows that it has not been read yet.
    EXPECT_EQ(morphScene().morph(), 0.5);  // until the first draw reads the slider
}

TEST(CrossCapBandScene, RegisteredAsProjectivePlane2) {
    EXPECT_EQ(bandScene().name(), "ProjectivePlane2");
    EXPECT_EQ(bandScene().title(), expectedTitle("ProjectivePlane2"));
}

// Only the image of the z axis is compared, so an extra spin about the model's own z axis would go
// unnoticed. For the band, 160 degrees about y gives (0.342, 0, -0.940), and 30 about x then turns
// that into (0.342, 0.470, -0.814).
TEST(CrossCapScenes, EachHasItsOwnRotatorStartingTurned) {
    Rotator* morph = morphScene().rotator();
    Rotator* band = bandScene().rotator();
    ASSERT_NE(morph, nullptr);
    ASSERT_NE(band, nullptr);
    EXPECT_NE(morph, band);
    const double d = kPi / 180;
    // (0, 110): tilted 110 degrees about x. (160, 30): 160 about y, then 30 about x.
    struct Case {
        Rotator* rotator;
        Vector3 z;
    } cases[] = {
        {morph, {0, -std::sin(110 * d), std::cos(110 * d)}},
        {band, {std::sin(160 * d), -std::sin(30 * d) * std::cos(160 * d), std::cos(30 * d) * std::cos(160 * d)}},
    };
    // The orientation is stored in floats, so the tolerance is far wider than for the double
    // results further down.
    for (const Case& c : cases) EXPECT_NEAR((zAxisImage(*c.rotator) - c.z).length(), 0, 1e-6);
}

TEST(CrossCapMorphScene, ControlsAlongTheBottomInTheirStartingState) {
    CrossCapMorphScene& scene = morphScene();
    scene.overlay().layout(800, 600);
    const std::vector<Widget*>& widgets = scene.overlay().widgets();
    ASSERT_EQ(static_cast<int>(widgets.size()), Overlay::builtInCount + 4);
    expectPlacedAlongTheBottom(widgets, {{&scene.slider(), 200, 20},
                                         {&scene.surfaceRow(), 300, 20},
                                         {&scene.rimRow(), 380, 20},
                                         {&scene.dial(), 480, 30}});
    EXPECT_EQ(scene.slider().value, 0);
    EXPECT_EQ(scene.slider().minimum, 0);
    EXPECT_EQ(scene.slider().maximum, 1);
    EXPECT_EQ(scene.slider().length, 100);
    EXPECT_EQ(scene.surfaceRow().count, 3);
    EXPECT_EQ(scene.surfaceRow().spacing, 20);
    EXPECT_EQ(scene.surfaceRow().selected, 1);
    EXPECT_EQ(scene.rimRow().count, 4);
    EXPECT_EQ(scene.rimRow().spacing, 20);
    EXPECT_EQ(scene.rimRow().selected, 1);
    EXPECT_EQ(scene.dial().angle, 0);
    EXPECT_TRUE(scene.dial().hidden);  // only the last rim mode shows it
}

TEST(CrossCapMorphScene, HiddenDialStillTakesThePointerInItsCircle) {
    CrossCapMorphScene& scene = morphScene();
    scene.overlay().layout(800, 600);
    ASSERT_TRUE(scene.dial().hidden);
    // Converted to the type hitTest returns, so that like pointers are compared.
    Interactive* dialFace = &scene.dial();
    struct Case {
        Vector2 point;
        bool dial;
    } cases[] = {{{480, 30}, true}, {{495, 40}, true}, {{480, 49.5}, true}, {{480, 50}, false}, {{600, 300}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        Interactive* target = scene.hitTest(c.point);
        EXPECT_EQ(target == dialFace, c.dial);
        if (!c.dial) {
            EXPECT_EQ(target, scene.rotator());
        }
    }
}

TEST(CrossCapBandScene, SliderAndStyleRowAlongTheBottom) {
    CrossCapBandScene& scene = bandScene();
    scene.overlay().layout(800, 600);
    const std::vector<Widget*>& widgets = scene.overlay().widgets();
    ASSERT_EQ(static_cast<int>(widgets.size()), Overlay::builtInCount + 2);
    expectPlacedAlongTheBottom(widgets, {{&scene.slider(), 200, 30}, {&scene.styleRow(), 300, 30}});
    EXPECT_EQ(scene.slider().value, 0);
    EXPECT_EQ(scene.styleRow().count, 3);
    EXPECT_EQ(scene.styleRow().selected, 1);
    // A point away from both controls falls through to the rotator, as in the other scene.
    EXPECT_EQ(scene.hitTest({600, 300}), scene.rotator());
}

TEST(CrossCapBandScene, SliderGrowsTheEdgeFromATenthToTheBoundary) {
    struct Case {
        double value;
        double edge;
    } cases[] = {{0, 0.1}, {0.5, 0.55}, {1, 1}};
    // The three values lie on 0.1 + 0.9 * value; 0.5 gives 0.1 + 0.45 = 0.55.
    for (const Case& c : cases) EXPECT_NEAR(CrossCapBandScene::edgeFor(c.value), c.edge, 1e-15) << c.value;
}

// Points come in pairs, inner at even and outer at odd indices. Twenty angles span 19 gaps, so the
// last pair repeats the first.
TEST(RimStyleRow, OutlineHoldsInnerAndOuterPointOfTwentyAngles) {
    const RimStyleRow row;
    const std::vector<Vector2>& points = row.outline();
    ASSERT_EQ(points.size(), 40u);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const Vector2 inner = points[2 * i];
        const Vector2 outer = points[2 * i + 1];
        EXPECT_NEAR(std::hypot(inner.x, inner.y), 6, 1e-12);
        EXPECT_NEAR(std::hypot(outer.x, outer.y), 8, 1e-12);
        // Same angle for both, 2 pi / 19 apart from the last.
        EXPECT_NEAR(inner.x * outer.y - inner.y * outer.x, 0, 1e-12);
        const double a = std::atan2(inner.y, inner.x);
        // atan2 stays within -pi to pi while the expected angle runs up to 2 pi; remainder removes
        // the whole turn between them. For i = 10 the expected angle is 3.307 and atan2 gives
        // -2.976, exactly one turn less.
        EXPECT_NEAR(std::remainder(a - i * 2 * kPi / 19, 2 * kPi), 0, 1e-12);
    }
    // The last pair closes the ring onto the first.
    EXPECT_NEAR(points[38].x - points[0].x, 0, 1e-12);
    EXPECT_NEAR(points[38].y - points[0].y, 0, 1e-12);
}
