/*
 * Calls the GL helpers and reads their effect back from GL's own state, so a current context is
 * needed. The tests that depend on the modelview matrix push it, start from the identity and pop
 * it before asserting, so a failed expectation cannot leave the stack deeper. Light, material and
 * current colour are not restored.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "geom/GlHelpers.h"
#include "support/GlTestSupport.h"

namespace {

TEST(MultiplyFrame, StandardFrameLeavesTheMatrixAlone) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(1, 2, 3);
    GLdouble before[16], after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    // Origin 0 with u = x and v = y gives u x v = z, which makes the frame's matrix the identity.
    multiplyFrame({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    glPopMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(after[i], before[i]) << i;
}

TEST(MultiplyFrame, PlacesAxesAndOrigin) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    multiplyFrame({5, 6, 7}, {0, 1, 0}, {0, 0, 1});
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    const double expected[16] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 5, 6, 7, 1};  // third column u x v = x
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(m[i], expected[i]) << i;
}

TEST(SetLight, PositionIsPositional) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // GL transforms a light position by the modelview matrix at the time of the call, so only
    // under the identity does it read back as given. The fourth component 1 makes it a point; 0
    // would make it a direction.
    setLight(GL_LIGHT0, GL_POSITION, 0, 10, 10);
    glPopMatrix();
    GLfloat p[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, p);
    EXPECT_FLOAT_EQ(p[0], 0);
    EXPECT_FLOAT_EQ(p[1], 10);
    EXPECT_FLOAT_EQ(p[2], 10);
    EXPECT_FLOAT_EQ(p[3], 1);
}

TEST(SetMaterial, PassesFourComponents) {
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.1, 0.2, 0.3, 0.4);
    GLfloat front[4], back[4];
    // Two reads cover both faces and both halves of the combined ambient-and-diffuse parameter.
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, front);
    glGetMaterialfv(GL_BACK, GL_AMBIENT, back);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(front[i], 0.1f * (i + 1));
        EXPECT_FLOAT_EQ(back[i], 0.1f * (i + 1));
    }
    EXPECT_EQ(firstGlError(), 0u);
}

TEST(HueColor, SetsTheCurrentColour) {
    // Hue 1/12 lies midway between red at 0 and green at 1/6, hence equal halves.
    hueColor(1.0 / 12, 1);
    GLdouble c[4];
    glGetDoublev(GL_CURRENT_COLOR, c);
    EXPECT_NEAR(c[0], 0.5, 1e-6);
    EXPECT_NEAR(c[1], 0.5, 1e-6);
    EXPECT_NEAR(c[2], 0, 1e-6);
}

}  // namespace
