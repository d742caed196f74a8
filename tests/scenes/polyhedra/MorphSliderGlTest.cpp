// The morph slider's track as drawn: four bars with gaps at the quarter marks.
#include "scenes/polyhedra/MorphSlider.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "support/GlTestSupport.h"

namespace {

TEST(MorphSliderGl, TrackHasGapsAtTheQuarterMarks) {
    TestFrame frame;
    glViewport(0, 0, 800, 600);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    {
        const PixelProjectionScope pixels;
        MorphSlider slider;
        slider.position = {350, 20};  // track 150 to 549, marks at 249.75, 349.5, 449.25
        slider.draw();
        frame.capture();
    }

    const Rgb track = {26, 204, 204};  // (0.1, 0.8, 0.8)
    const Rgb none = {0, 0, 0};
    // A pixel is filled when its centre (x + 0.5) lies inside a bar; each gap is two pixels wide.
    // The middle gap's edges fall exactly on pixel centres 348.5 and 350.5, where rasterizers may
    // break the tie either way, so only the pixels clear of them are checked there.
    struct Case { int x; bool drawn; };
    const Case cases[] = {{150, true},  {200, true},  {248, true},  {249, false}, {250, false}, {251, true},
                          {347, true},  {349, false}, {351, true},  {447, true},  {448, false},
                          {449, false}, {450, true},  {548, true},  {550, false}, {552, true},  {146, true},
                          {149, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const Rgb p = frame.pixel(c.x, 20);
        const Rgb& expected = c.drawn ? track : none;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], expected[k], 2);
    }
    // The knob stands on the track at 0.5, over the middle gap.
    const Rgb knob = frame.pixel(349, 26);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(knob[k], track[k], 2);
}

}  // namespace
