// A window larger than the GL driver draws: the reshape hands the driver a viewport
// within its limits (a frame drawn there is fine), says so once on stderr, and keeps
// the pointer's rows counted from the whole window's top.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "geom/Clock.h"
#include "overlay/OverlayScale.h"
#include "scene/SceneManager.h"
#include "shell/Application.h"
#include "shell/PointerRouter.h"
#include "support/FixtureScene.h"

namespace {

TEST(ViewportLimit, AReshapePastTheDriversLimitIsClampedAndSaidOnce) {
    FixtureScene scene("viewport-limit");
    SceneManager::instance().clearPlaylist();
    SceneManager::instance().addToPlaylist(scene.name());
    GLint limit[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limit);
    ASSERT_GT(limit[0], 0);
    ASSERT_LT(limit[0], 32767) << "this driver takes any window; nothing to clamp";

    testing::internal::CaptureStderr();
    Application::reshape(32767, 32767);
    Application::drawFrame();
    glFinish();
    Application::reshape(32000, 32767);
    Application::drawFrame();
    glFinish();
    const std::string said = testing::internal::GetCapturedStderr();

    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], limit[0]);
    EXPECT_EQ(viewport[3], limit[1]);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(Application::windowWidth(), limit[0]);
    EXPECT_EQ(Application::windowHeight(), 32767);
    // One line, however many reshapes.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("32767 x 32767"), std::string::npos) << said;
    EXPECT_NE(said.find(std::to_string(limit[0]) + " x " + std::to_string(limit[1])), std::string::npos) << said;

    // The pointer's row 0 is the window's top: GL row 32767 - 1 from the bottom.
    Clock::freeze(1000);
    PointerRouter::reset();
    PointerRouter::passiveMotion(10, 32767 - 20);
    EXPECT_NEAR(PointerRouter::pointer().y, OverlayScale::toUnits(Vector2(10, 20)).y, 1e-9);

    // Back within the limits: the whole window again.
    Application::reshape(800, 600);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
    PointerRouter::reset();
    SceneManager::instance().clearPlaylist();
    // The clamp asked the test's window to the limit; it stays as it was.
    glutReshapeWindow(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
}

}  // namespace
