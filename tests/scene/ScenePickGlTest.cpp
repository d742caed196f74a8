#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "support/FixtureScene.h"
#include "support/GlTestSupport.h"

namespace {

// Two overlapping squares facing the eye, at z = -5 (name 1) and z = -4 (name
// 2, nearer), covering the middle of the view; a third square drawn without a
// name of its own on the left.
void drawFixtureParts() {
    auto square = [](double x0, double y0, double x1, double y1, double z) {
        glBegin(GL_QUADS);
        glVertex3d(x0, y0, z);
        glVertex3d(x1, y0, z);
        glVertex3d(x1, y1, z);
        glVertex3d(x0, y1, z);
        glEnd();
    };
    square(-2.5, -0.5, -1.5, 0.5, -5);  // unnamed: the initial name is still on top
    pickName(1);
    square(-1, -1, 1, 1, -5);
    pickName(2);
    square(0, -1, 1, 1, -4);
}

class ScenePickTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.content = drawFixtureParts;
        scene.setupProjection(800, 600);
    }
    TestFrame frame;  // 800 x 600, viewport over all of it
    FixtureScene scene{uniqueSceneName("pick")};
};

TEST_F(ScenePickTest, PicksTheNearestNamedPart) {
    struct Case {
        const char* what;
        Vector2 point;
        int name;
    } cases[] = {
        {"empty space", {700, 500}, 0},
        {"only the far part", {370, 300}, 1},
        {"both parts: the nearer wins", {440, 300}, 2},
        {"a part without a name of its own", {110, 300}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(scene.pick(c.point), c.name);
    }
    EXPECT_EQ(firstGlError(), 0u);
}

TEST_F(ScenePickTest, LeavesTheMatricesAsTheyWere) {
    GLdouble projection[16], after[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    GLint mode = 0;
    scene.pick({400, 300});
    glGetDoublev(GL_PROJECTION_MATRIX, after);
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(after[i], projection[i]);
}

}  // namespace

namespace {

TEST(SceneProjection, AWindowWithNoHeightGetsAFiniteProjection) {
    FixtureScene scene{uniqueSceneName("flat")};
    for (int height : {0, -3}) {
        SCOPED_TRACE(height);
        scene.setupProjection(800, height);
        GLdouble m[16];
        glGetDoublev(GL_PROJECTION_MATRIX, m);
        for (double v : m) EXPECT_TRUE(std::isfinite(v));
    }
    scene.setupProjection(800, 600);
}

}  // namespace
