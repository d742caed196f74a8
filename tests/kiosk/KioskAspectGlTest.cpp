// The kiosk on screens of every shape from 9:16 portrait to 32:9: every
// control of every scene on the screen, unclipped (as large as in the viewer's
// 800 x 600 window) and apart from the others,
// the menu's open panel whole, the title and the invitation clear of every
// control, and every model whole in the 3D view, as it starts and a quarter
// turn on. The frames are small (the overlay space depends only on the
// screen's shape), which keeps the test quick.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "geom/Clock.h"
#include "kiosk/ControlBoxes.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskTestSupport.h"
#include "overlay/Caption.h"
#include "overlay/OverlayScale.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "shell/Application.h"
#include "support/GlTestSupport.h"
#include "view/Rotator.h"

namespace {

struct Screen {
    const char* what;
    int width, height;
};
// Shapes of 1080 x 1920, 1280 x 1024, 3440 x 1440 and 5120 x 1440 screens (1920 x 1080 has a
// test of its own).
const Screen screens[] = {{"9:16", 540, 960}, {"5:4", 800, 640}, {"21:9", 1147, 480}, {"32:9", 1280, 360}};

// The controls as the viewer's window shows them, measured once.
const std::map<ControlKey, ControlBox>& windowControls() {
    static const std::map<ControlKey, ControlBox> boxes = [] {
        TestFrame frame(800, 600);
        OverlayScale::setPixelsPerUnit(1);
        SceneManager::instance().clearPlaylist();
        Application::startup();
        Application::reshape(800, 600);
        return measureControls(frame, false);
    }();
    return boxes;
}

ControlBox boxOf(const Caption::Box& c) {
    ControlBox b;
    b.drawn = true;
    b.edges[0] = c.left;
    b.edges[1] = c.bottom;
    b.edges[2] = c.right;
    b.edges[3] = c.top;
    return b;
}

std::string describe(int scene, int widget) {
    return SceneManager::instance().sceneAt(scene)->name() + " widget " + std::to_string(widget);
}

class KioskAspect : public testing::TestWithParam<Screen> {};

TEST_P(KioskAspect, EveryControlFitsApartAndTheCuesAreClearOfThem) {
    const Screen s = GetParam();
    Clock::freeze(1000);
    const std::map<ControlKey, ControlBox>& window = windowControls();
    TestFrame frame(s.width, s.height);
    Kiosk kiosk(0);
    startKiosk(kiosk, frame.frame());
    const double unitsWide = s.width / OverlayScale::pixelsPerUnit();
    const double unitsHigh = s.height / OverlayScale::pixelsPerUnit();
    EXPECT_GE(unitsWide, 800 - 1e-9);
    EXPECT_GE(unitsHigh, 600 - 1e-9);
    const std::map<ControlKey, ControlBox> rest = measureControls(frame, false);
    const std::map<ControlKey, ControlBox> open =
        measureControls(frame, true, [](Widget* w) { return dynamic_cast<SceneMenu*>(w) != nullptr; });
    SceneManager& manager = SceneManager::instance();
    int checked = 0;
    // A control cut by an edge ends there: it must also be as large as in the window (below).
    auto onScreen = [&](const ControlBox& b, const std::string& what) {
        EXPECT_GE(b.edges[0], 0) << what << " off the left edge";
        EXPECT_GE(b.edges[1], 0) << what << " off the bottom";
        EXPECT_LE(b.edges[2], unitsWide) << what << " off the right edge";
        EXPECT_LE(b.edges[3], unitsHigh) << what << " off the top";
    };
    for (int scene = 0; scene < manager.count(); ++scene) {
        manager.select(scene);
        const std::vector<Widget*>& widgets = manager.current()->overlay().widgets();
        const ControlBox title = boxOf(kiosk.titleBox(unitsWide, unitsHigh));
        const ControlBox invitation = boxOf(kiosk.invitationBox(unitsWide, unitsHigh));
        onScreen(title, describe(scene, -1) + " title");
        onScreen(invitation, describe(scene, -1) + " invitation");
        for (const auto& [key, box] : rest) {
            if (key.first != scene || !box.drawn) continue;
            ++checked;
            const std::string what = describe(key.first, key.second);
            onScreen(box, what);
            const ControlBox& inWindow = window.at(key);
            ASSERT_TRUE(inWindow.drawn) << what;
            // 2 units: a line drawn a pixel wide at a smaller scale than the window's.
            const double tolerance = 2 / std::min(1.0, OverlayScale::pixelsPerUnit());
            EXPECT_NEAR(box.edges[2] - box.edges[0], inWindow.edges[2] - inWindow.edges[0], tolerance) << what << " width";
            EXPECT_NEAR(box.edges[3] - box.edges[1], inWindow.edges[3] - inWindow.edges[1], tolerance) << what << " height";
            // The colour editor is the operator's, shown only by S, over whatever is there.
            if (widgets[key.second] == manager.current()->overlay().colorEditor()) continue;
            EXPECT_FALSE(box.overlaps(title)) << what << " under the title";
            EXPECT_FALSE(box.overlaps(invitation)) << what << " under the invitation";
            for (const auto& [other, otherBox] : rest) {
                if (other.first != scene || other.second <= key.second) continue;
                if (widgets[other.second] == manager.current()->overlay().colorEditor()) continue;
                EXPECT_FALSE(box.overlaps(otherBox)) << what << " and widget " << other.second << " overlap";
            }
        }
        for (const auto& [key, box] : open)
            if (key.first == scene && box.drawn && dynamic_cast<SceneMenu*>(widgets[key.second]))
                onScreen(box, describe(key.first, key.second) + " open");
    }
    manager.select(0);
    EXPECT_GT(checked, 100);
    Clock::release();
}

TEST_P(KioskAspect, EveryModelIsWhole) {
    const Screen s = GetParam();
    Clock::freeze(1000);
    TestFrame frame(s.width, s.height);
    Kiosk kiosk(0);
    startKiosk(kiosk, frame.frame());
    SceneManager& manager = SceneManager::instance();
    const Rgb background{backgroundColor[0], backgroundColor[1], backgroundColor[2]};
    for (int i = 0; i < manager.count(); ++i) {
        manager.select(i);
        Scene* scene = manager.current();
        Rotator* rotator = scene->rotator();
        const Rotator saved = rotator ? *rotator : Rotator();
        for (int quarter = 0; quarter < 2; ++quarter) {
            SCOPED_TRACE(scene->name() + (quarter ? ", a quarter turn on" : ", as it starts"));
            if (quarter && rotator) rotator->rotateBy(90, 0);
            drawSceneView(*scene, frame);
            int b[4];
            ASSERT_TRUE(frame.boundsOfOther(background, 1, b)) << "a model is drawn";
            EXPECT_GT(b[0], 0);
            EXPECT_LT(b[1], s.width - 1);
            EXPECT_GT(b[2], 0);
            EXPECT_LT(b[3], s.height - 1);
        }
        if (rotator) *rotator = saved;
    }
    manager.select(0);
    Clock::release();
}

INSTANTIATE_TEST_SUITE_P(Screens, KioskAspect, testing::ValuesIn(screens),
                         [](const testing::TestParamInfo<Screen>& screen) {
                             return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

}  // namespace
