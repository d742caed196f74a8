// What the kiosk's overlay tests measure: the box of what each control of each
// scene draws, drawn alone over the background, in overlay units.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "overlay/BackgroundColorEditor.h"
#include "overlay/OverlayScale.h"
#include "overlay/SceneMenu.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "support/GlTestSupport.h"

// Left, bottom, right and top edges of what a control drew, in overlay units, and where
// its corner-relative placement puts it.
struct ControlBox {
    bool drawn = false;
    double edges[4] = {0, 0, 0, 0};
    Vector2 position;
    bool overlaps(const ControlBox& o) const {
        return drawn && o.drawn && edges[0] < o.edges[2] && o.edges[0] < edges[2] && edges[1] < o.edges[3] &&
               o.edges[1] < edges[3];
    }
};

using ControlKey = std::pair<int, int>;  // scene index, widget index

// A box of those edges, drawn.
inline ControlBox boxOf(double left, double bottom, double right, double top) {
    ControlBox b;
    b.drawn = true;
    b.edges[0] = left;
    b.edges[1] = bottom;
    b.edges[2] = right;
    b.edges[3] = top;
    return b;
}

// The scene's controls alone, as the overlay pass draws them, without what a program draws
// over them (the kiosk's cues).
inline void drawControlsOnly(int width, int height) {
    Scene* scene = SceneManager::instance().current();
    const double scale = OverlayScale::pixelsPerUnit();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width / scale, 0, height / scale, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLineWidth(static_cast<GLfloat>(scale));
    scene->overlay().draw();
    glLineWidth(1);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Every control of every scene (or those `which` accepts) drawn alone over the background in
// the current frame, the colour editor shown and the menu open or folded as asked. The overlay
// must be laid out.
inline std::map<ControlKey, ControlBox> measureControls(TestFrame& frame, bool menuOpen,
                                                         const std::function<bool(Widget*)>& which = nullptr) {
    SceneManager& manager = SceneManager::instance();
    const Rgb background{backgroundColor[0], backgroundColor[1], backgroundColor[2]};
    const double scale = OverlayScale::pixelsPerUnit();
    const int width = frame.frame().width(), height = frame.frame().height();
    std::map<ControlKey, ControlBox> boxes;
    for (int s = 0; s < manager.count(); ++s) {
        manager.select(s);
        Scene* scene = manager.current();
        const std::vector<Widget*>& widgets = scene->overlay().widgets();
        std::vector<bool> hidden;
        for (Widget* w : widgets) hidden.push_back(w->hidden);
        for (Widget* w : widgets)
            if (auto* menu = dynamic_cast<SceneMenu*>(w)) {
                menu->openness = menuOpen ? 1 : 0;
                menu->direction = menuOpen ? 1 : -1;
            }
        scene->overlay().colorEditor()->hidden = false;
        std::vector<bool> shown;
        for (Widget* w : widgets) shown.push_back(!w->hidden);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            if (!shown[i] || (which && !which(widgets[i]))) continue;
            for (std::size_t j = 0; j < widgets.size(); ++j) widgets[j]->hidden = j != i;
            scene->clear();
            drawControlsOnly(width, height);
            frame.capture();
            ControlBox box;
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

// Expects `box` clear of every control of every scene, folded and with the menu open, but the
// colour editor (the operator's, shown only by S, which hides the program's cues with it).
// Returns how many controls were checked; `nearestGap` gets the least gap to one, in units.
inline int expectClearOfEveryControl(TestFrame& frame, const ControlBox& box, double* nearestGap = nullptr) {
    const std::map<ControlKey, ControlBox> rest = measureControls(frame, false);
    const std::map<ControlKey, ControlBox> open =
        measureControls(frame, true, [](Widget* w) { return dynamic_cast<SceneMenu*>(w) != nullptr; });
    SceneManager& manager = SceneManager::instance();
    int checked = 0;
    double nearest = 1e9;
    for (const auto* boxes : {&rest, &open})
        for (const auto& [key, control] : *boxes) {
            if (!control.drawn) continue;
            manager.select(key.first);
            if (manager.current()->overlay().widgets()[key.second] == manager.current()->overlay().colorEditor())
                continue;
            ++checked;
            EXPECT_FALSE(control.overlaps(box)) << manager.current()->name() << " widget " << key.second
                                                << (boxes == &open ? " (open)" : "");
            const double dx = std::max(box.edges[0] - control.edges[2], control.edges[0] - box.edges[2]);
            const double dy = std::max(box.edges[1] - control.edges[3], control.edges[1] - box.edges[3]);
            nearest = std::min(nearest, std::max(dx, dy));
        }
    if (nearestGap) *nearestGap = nearest;
    return checked;
}
