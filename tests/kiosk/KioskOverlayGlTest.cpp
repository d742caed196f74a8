// The kiosk's controls on a 1920 x 1080 screen, measured control by control in
// every scene against the viewer's 800 x 600 window: scaled to 600 rows, each
// control sits where it sits in the window (relative to its own corner) and has
// its size there, text and lines included, within 2 units.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shell/Application.h"
#include "kiosk/Kiosk.h"
#include "geom/Clock.h"
#include "overlay/BackgroundColorEditor.h"
#include "overlay/OverlayScale.h"
#include "overlay/SceneMenu.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "kiosk/ControlBoxes.h"
#include "support/GlTestSupport.h"

namespace {

TEST(KioskOverlay, At1920x1080EveryControlIsTheWindowsControlScaledInItsCorner) {
    Clock::freeze(1000);
    Application::startup();
    std::map<ControlKey, ControlBox> window;
    {
        TestFrame frame(800, 600);
        OverlayScale::setPixelsPerUnit(1);
        Application::reshape(800, 600);
        window = measureControls(frame, true);
    }
    std::map<ControlKey, ControlBox> kiosk;
    {
        TestFrame frame(1920, 1080);
        Kiosk k(0);
        k.reshape(1920, 1080);
        EXPECT_DOUBLE_EQ(OverlayScale::pixelsPerUnit(), 1.8);
        kiosk = measureControls(frame, true);
    }
    ASSERT_EQ(window.size(), kiosk.size());
    int compared = 0;
    const char* edgeNames[] = {"left", "bottom", "right", "top"};
    for (const auto& [key, w] : window) {
        const ControlBox& k = kiosk.at(key);
        const std::string what = SceneManager::instance().sceneAt(key.first)->name() + " widget " +
                                 std::to_string(key.second);
        ASSERT_EQ(w.drawn, k.drawn) << what;
        if (!w.drawn) continue;
        ++compared;
        // A control anchored to the right or the top moves with that edge: 1066.7 units wide.
        const Vector2 shift = k.position - w.position;
        for (int e = 0; e < 4; ++e) {
            const double kioskEdge = k.edges[e] - (e % 2 == 0 ? shift.x : shift.y);
            EXPECT_NEAR(kioskEdge, w.edges[e], 2) << what << ", " << edgeNames[e] << " edge";
        }
    }
    // Arrows, menu, logo and editor in all 16 scenes, and the scenes' own controls.
    EXPECT_GT(compared, 16 * 4 + 40);
    Clock::release();
}

TEST(KioskOverlay, TheSpaceIsAtLeastTheWindowsOnEveryScreen) {
    const struct {
        int width, height;
        double unitsWide, unitsHigh;
    } screens[] = {{640, 480, 800, 600},      {800, 600, 800, 600},      {1920, 1080, 1066.67, 600},
                   {1080, 1920, 800, 1422.22}, {1280, 1024, 800, 640},    {3440, 1440, 1433.33, 600},
                   {5120, 1440, 2133.33, 600}, {3840, 2160, 1066.67, 600}, {2160, 3840, 800, 1422.22}};
    Application::startup();
    Kiosk k(0);
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        k.reshape(s.width, s.height);
        const double scale = OverlayScale::pixelsPerUnit();
        EXPECT_NEAR(s.width / scale, s.unitsWide, 0.01);
        EXPECT_NEAR(s.height / scale, s.unitsHigh, 0.01);
        // The logo, 60 units in from the right and 30 up, on any screen.
        Scene* scene = SceneManager::instance().current();
        ASSERT_NE(scene, nullptr);
        const Widget* logo = scene->overlay().widgets()[3];
        EXPECT_NEAR(logo->position.x, s.unitsWide - 60, 0.01);
        EXPECT_NEAR(logo->position.y, 30, 1e-9);
    }
    k.reshape(800, 600);
    EXPECT_EQ(OverlayScale::pixelsPerUnit(), 1);
}

}  // namespace
