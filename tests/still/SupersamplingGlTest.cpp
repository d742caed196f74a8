#include "still/Supersampling.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "still/OffscreenFrame.h"

// Read back band by band, a frame comes out as the whole frame filtered at once; the
// frame is tall enough for several bands, the last one short.
TEST(SupersamplingReadback, BandsGiveTheWholeFrameFiltered) {
    const int width = 1024;
    const int height = 300;
    const int factor = 4;
    OffscreenFrame frame(width * factor, height * factor);
    ASSERT_TRUE(frame.ok()) << frame.error();
    frame.bind();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Shaded everywhere, with hard slanted edges of a white triangle over it.
    glBegin(GL_QUADS);
    glColor3f(1, 0, 0);
    glVertex2d(0, 0);
    glColor3f(0, 1, 0);
    glVertex2d(1, 0);
    glColor3f(0, 0, 1);
    glVertex2d(1, 1);
    glColor3f(0.5f, 0.5f, 0.5f);
    glVertex2d(0, 1);
    glEnd();
    glColor3f(1, 1, 1);
    glBegin(GL_TRIANGLES);
    glVertex2d(0.1, 0.05);
    glVertex2d(0.9, 0.3);
    glVertex2d(0.4, 0.97);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFinish();

    const std::vector<std::uint8_t> banded = Supersampling::readDownsampled(width, height, factor);
    const std::vector<std::uint8_t> whole = Supersampling::downsample(frame.readRgb(), width, height, factor);
    frame.unbind();
    ASSERT_EQ(banded.size(), static_cast<std::size_t>(width) * height * 3);
    EXPECT_TRUE(banded == whole);
}

TEST(SupersamplingReadback, DriverLimitIsReadFromTheContext) {
    // A still of the largest size at one sample a pixel must fit the limit read.
    EXPECT_GE(Supersampling::driverMaximumSide(), 4096);
}
