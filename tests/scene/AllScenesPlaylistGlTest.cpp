// A viewer built with every scene in its start-up playlist: the playlist holds
// them all in catalogue order and the scene menu lists every title.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "geom/Clock.h"
#include "overlay/SceneMenu.h"
#include "overlay/StrokeText.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scene/StartupPlaylist.h"
#include "support/GlTestSupport.h"

namespace {

// Each channel must exceed 200, so dim antialiased edge pixels count as background in both
// captures.
bool white(const Rgb& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }

TEST(AllScenesPlaylist, HoldsEveryRegisteredSceneInCatalogueOrder) {
    SceneManager& manager = SceneManager::instance();
    // The manager is a singleton that outlives the test, so the playlist is emptied before loading
    // and again at the end.
    manager.clearPlaylist();
    manager.loadStartupPlaylist();
    const auto& registered = manager.registered();
    ASSERT_EQ(manager.count(), 16);
    ASSERT_EQ(static_cast<int>(registered.size()), 16);
    for (int i = 0; i < manager.count(); ++i) EXPECT_EQ(manager.sceneAt(i), registered[i]) << i;
    manager.clearPlaylist();
}

TEST(AllScenesPlaylist, MenuListsEveryTitle) {
    SceneManager& manager = SceneManager::instance();
    manager.clearPlaylist();
    manager.loadStartupPlaylist();
    const int n = manager.count();
    Scene* scene = manager.current();
    ASSERT_NE(scene, nullptr);
    scene->overlay().layout(800, 600);
    auto* menu = dynamic_cast<SceneMenu*>(scene->overlay().widgets()[2]);
    ASSERT_NE(menu, nullptr);

    TestFrame frame;
    setPixelProjection();
    // With the clock frozen, the opening animation depends on the explicit advance alone: after
    // 200 units, the second draw must find the menu fully open.
    Clock::freeze(1000);
    menu->interactiveAt({20, 5});  // the pointer below the list: no row highlighted
    menu->enter();
    menu->draw();
    Clock::advance(200);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    menu->draw();
    ASSERT_EQ(menu->openness, 1);
    frame.capture();
    // For 16 scenes this is 26 * 18 + 20 = 488, which fits the 600-pixel window.
    const int menuHeight = 26 * (n + 2) + 20;
    ASSERT_LT(menuHeight, 600) << "the list must fit the window";

    TestFrame reference;
    setPixelProjection();
    for (int i = 0; i < n; ++i) {
        const std::string title = manager.sceneAt(i)->title();
        SCOPED_TRACE(title);
        // Rows are 26 pixels high and run downwards: with 16 scenes, row 0 starts at 17 * 26 = 442
        // and row 15 at 52, relative to the menu's origin at y = 20.
        const int a = (n + 1 - i) * 26;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3d(1, 1, 1);
        glPushMatrix();
        glTranslated(20, 20, 0);
        glTranslated(10, a + 7, 0);
        glScaled(0.15, 0.15, 0.15);
        drawStrokeString(GLUT_STROKE_ROMAN, title);
        glPopMatrix();
        reference.capture();
        int textPixels = 0, mismatches = 0;
        // Text starts at x = 20 + 10 = 30; the stroke width is scaled like the drawing, and 2 more
        // pixels leave room for the line's thickness.
        const int right = 30 + static_cast<int>(strokeStringWidth(GLUT_STROKE_ROMAN, title) * 0.15) + 2;
        for (int y = 20 + a + 1; y < 20 + a + 26; ++y) {
            for (int x = 28; x < right; ++x) {
                const bool text = white(reference.pixel(x, y));
                textPixels += text;
                mismatches += text != white(frame.pixel(x, y));
            }
        }
        EXPECT_GT(textPixels, 50);
        // A 2 percent allowance, rounded down: 120 text pixels tolerate 2 mismatches.
        EXPECT_LE(mismatches, textPixels / 50) << "row " << i << " does not show its title";
    }
    Clock::release();
    manager.clearPlaylist();
}

}  // namespace
