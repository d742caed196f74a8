// How small the label is drawn (its texels per pixel as GL's level of detail) from grids
// of corners under known matrices, and the level bias that follows from it.
#include "scenes/klein/LabelMinification.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;

// Model units are window pixels: an identity modelview and glOrtho(0, 200, 0, 200, -1, 1).
WindowMapping pixels() {
    WindowMapping m;
    for (int k = 0; k < 4; ++k) m.modelview[k * 5] = 1;
    m.projection[0] = 2.0f / 200;
    m.projection[5] = 2.0f / 200;
    m.projection[10] = -1;
    m.projection[12] = -1;
    m.projection[13] = -1;
    m.projection[15] = 1;
    m.viewport[2] = 200;
    m.viewport[3] = 200;
    return m;
}

// glFrustum(-1, 1, -1, 1, 1, 10) on a 200 x 200 viewport: at distance d a model unit is 100 / d pixels.
WindowMapping frustum() {
    WindowMapping m;
    for (int k = 0; k < 4; ++k) m.modelview[k * 5] = 1;
    m.projection[0] = 1;
    m.projection[5] = 1;
    m.projection[10] = -11.0f / 9;
    m.projection[11] = -1;
    m.projection[14] = -20.0f / 9;
    m.viewport[2] = 200;
    m.viewport[3] = 200;
    return m;
}

// A 3 x 3 grid of corners from `origin`, `across` and `along` apart, with texel steps of
// `du` across and `dv` along.
LabelGrid grid(Vector3 origin, Vector3 across, Vector3 along, double du, double dv) {
    LabelGrid g;
    g.columns = 3;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) g.corners.push_back({origin + across * i + along * j, du * i, dv * j});
    return g;
}

}  // namespace

TEST(LabelMinification, LevelOfDetailCases) {
    const double c = std::cos(pi / 6), s = std::sin(pi / 6);
    struct Case {
        const char* name;
        std::vector<LabelGrid> grids;
        WindowMapping mapping;
        double lambda;
    };
    const Case cases[] = {
        {"a texel a pixel", {grid({50, 50, 0}, {10, 0, 0}, {0, 10, 0}, 10, 10)}, pixels(), 0},
        {"two texels a pixel", {grid({50, 50, 0}, {10, 0, 0}, {0, 10, 0}, 20, 20)}, pixels(), 1},
        {"half a texel a pixel (magnified)", {grid({50, 50, 0}, {10, 0, 0}, {0, 10, 0}, 5, 5)}, pixels(), -1},
        {"turned in the screen's plane", {grid({100, 50, 0}, {10 * c, 10 * s, 0}, {-10 * s, 10 * c, 0}, 20, 20)},
         pixels(), 1},
        {"squeezed one way: the longer step counts", {grid({50, 50, 0}, {10, 0, 0}, {0, 10, 0}, 40, 10)}, pixels(), 2},
        {"mirrored (seen from behind) counts the same", {grid({80, 50, 0}, {-10, 0, 0}, {0, 10, 0}, 20, 20)},
         pixels(), 1},
        {"at distance 2 in perspective", {grid({-0.5, -0.5, -2}, {0.5, 0, 0}, {0, 0.5, 0}, 50, 50)}, frustum(), 1},
        {"twice as far, twice the texels", {grid({-0.5, -0.5, -4}, {0.5, 0, 0}, {0, 0.5, 0}, 50, 50)}, frustum(), 2},
        {"the larger area holds the median",
         {grid({10, 10, 0}, {40, 0, 0}, {0, 40, 0}, 40, 40), grid({150, 150, 0}, {5, 0, 0}, {0, 5, 0}, 20, 20)},
         pixels(), 0},
        {"behind the eye, not seen", {grid({-0.5, -0.5, 2}, {0.5, 0, 0}, {0, 0.5, 0}, 50, 50)}, frustum(),
         noLabelSeen},
        {"outside the viewport, not seen", {grid({300, 50, 0}, {10, 0, 0}, {0, 10, 0}, 20, 20)}, pixels(),
         noLabelSeen},
        {"edge on, not seen", {grid({50, 50, 0}, {10, 0, 0}, {20, 0, 0}, 20, 20)}, pixels(), noLabelSeen},
        {"a single row has no cells", {LabelGrid{{{{0, 0, 0}, 0, 0}, {{10, 0, 0}, 10, 0}}, 2}}, pixels(),
         noLabelSeen},
        {"no grids", {}, pixels(), noLabelSeen},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_NEAR(labelMinification(k.grids, k.mapping), k.lambda, 1e-5);
    }
}

TEST(LabelMinification, NonFiniteCornersAreLeftOut) {
    LabelGrid g = grid({50, 50, 0}, {10, 0, 0}, {0, 10, 0}, 20, 20);
    g.corners[0].position.x = std::numeric_limits<double>::quiet_NaN();
    g.corners[8].u = std::numeric_limits<double>::infinity();
    // Two of the four cells keep finite corners and texels.
    EXPECT_NEAR(labelMinification({g}, pixels()), 1, 1e-5);
}

TEST(LabelMinification, BiasCases) {
    struct Case {
        double minification, bias;
    };
    const Case cases[] = {
        {noLabelSeen, largeLabelBias},
        {-3, largeLabelBias},
        {plainUpTo, largeLabelBias},
        {(plainUpTo + mippedFrom) / 2, (largeLabelBias + smallLabelBias) / 2},
        {mippedFrom, smallLabelBias},
        {6, smallLabelBias},
        {std::numeric_limits<double>::quiet_NaN(), largeLabelBias},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(labelLodBias(c.minification), c.bias) << c.minification;
    // Drawn at up to two texels a pixel in the label's middle the plain picture is kept, and
    // the bias is low enough for the label's sides, foreshortened to twice that, too.
    EXPECT_GT(plainUpTo, 1.0);
    EXPECT_LE(plainUpTo + 1 + largeLabelBias, 0.25);
}
