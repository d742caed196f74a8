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
#include "support/GlTestSupport.h"

namespace {

// Left, bottom, right and top edges of what a control drew, in overlay units, and where
// its corner-relative placement puts it.
struct Box {
    bool drawn = false;
    double edges[4] = {0, 0, 0, 0};
    Vector2 position;
};

using Key = std::pair<int, int>;  // scene index, widget index

// Every control of every scene drawn alone over the background in the current frame:
// the menu open and the colour editor shown, so that both are measured too.
std::map<Key, Box> measureControls(TestFrame& frame) {
    SceneManager& manager = SceneManager::instance();
    const Rgb background{backgroundColor[0], backgroundColor[1], backgroundColor[2]};
    const double scale = OverlayScale::pixelsPerUnit();
    std::map<Key, Box> boxes;
    for (int s = 0; s < manager.count(); ++s) {
        manager.select(s);
        Scene* scene = manager.current();
        const std::vector<Widget*>& widgets = scene->overlay().widgets();
        std::vector<bool> hidden;
        for (Widget* w : widgets) hidden.push_back(w->hidden);
        for (Widget* w : widgets)
            if (auto* menu = dynamic_cast<SceneMenu*>(w)) {
                menu->openness = 1;
                menu->direction = 1;
            }
        scene->overlay().colorEditor()->hidden = false;
        std::vector<bool> shown;
        for (Widget* w : widgets) shown.push_back(!w->hidden);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            if (!shown[i]) continue;
            for (std::size_t j = 0; j < widgets.size(); ++j) widgets[j]->hidden = j != i;
            scene->clear();
            Application::drawOverlay();
            frame.capture();
            Box box;
            box.position = widgets[i]->position;
            int b[4];
            if (frame.boundsOfOther(background, 1, b)) {
                box.drawn = true;
                box.edges[0] = b[0] / scale;
                box.edges[1] = b[2] / scale;
                box.edges[2] = (b[1] + 1) / scale;
                box.edges[3] = (b[3] + 1) / scale;
            }
            boxes[{s, static_cast<int>(i)}] = box;
        }
        for (std::size_t j = 0; j < widgets.size(); ++j) widgets[j]->hidden = hidden[j];
        for (Widget* w : widgets)
            if (auto* menu = dynamic_cast<SceneMenu*>(w)) {
                menu->openness = 0;
                menu->direction = -1;
            }
    }
    manager.select(0);
    return boxes;
}

TEST(KioskOverlay, At1920x1080EveryControlIsTheWindowsControlScaledInItsCorner) {
    Clock::freeze(1000);
    Application::startup();
    std::map<Key, Box> window;
    {
        TestFrame frame(800, 600);
        OverlayScale::setPixelsPerUnit(1);
        Application::reshape(800, 600);
        window = measureControls(frame);
    }
    std::map<Key, Box> kiosk;
    {
        TestFrame frame(1920, 1080);
        Kiosk k(0);
        k.reshape(1920, 1080);
        EXPECT_DOUBLE_EQ(OverlayScale::pixelsPerUnit(), 1.8);
        kiosk = measureControls(frame);
    }
    ASSERT_EQ(window.size(), kiosk.size());
    int compared = 0;
    const char* edgeNames[] = {"left", "bottom", "right", "top"};
    for (const auto& [key, w] : window) {
        const Box& k = kiosk.at(key);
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

TEST(KioskOverlay, LogicalSpaceIs600UnitsHighAtEveryScreenSize) {
    const struct {
        int width, height;
    } screens[] = {{640, 480}, {800, 600}, {1920, 1080}, {1080, 1920}, {3840, 2160}, {7680, 4320}};
    Application::startup();
    Kiosk k(0);
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        k.reshape(s.width, s.height);
        const double scale = OverlayScale::pixelsPerUnit();
        EXPECT_DOUBLE_EQ(s.height / scale, 600);
        EXPECT_NEAR(s.width / scale, s.width * 600.0 / s.height, 1e-9);
        // The logo, 60 units in from the right and 30 up, on any screen.
        Scene* scene = SceneManager::instance().current();
        ASSERT_NE(scene, nullptr);
        const Widget* logo = scene->overlay().widgets()[3];
        EXPECT_NEAR(logo->position.x, s.width * 600.0 / s.height - 60, 1e-9);
        EXPECT_NEAR(logo->position.y, 30, 1e-9);
    }
    k.reshape(800, 600);
    EXPECT_EQ(OverlayScale::pixelsPerUnit(), 1);
}

}  // namespace
