/*
 * Routes each pointer gesture either to the map or to the rotator. The choice is made once, in
 * press(), and kept in forwarding for the drag and release that follow.
 */
#include "scenes/moebius/MoebiusMapScene.h"

#include "texts/VisitorTexts.h"
#include "view/Rotator.h"

MoebiusMapScene::MoebiusMapScene() : MoebiusScene("Moebius6", sceneTitle("Moebius6"), 6) {}

Interactive* MoebiusMapScene::hitTest(const Vector2& point) {
    // Widgets come first, since the scene itself accepts every remaining point.
    if (Interactive* widget = overlay().hitTest(point)) return widget;
    return this;
}

void MoebiusMapScene::toggleRegion(int k) {
    if (k < 1 || k > 6) return;
    int& colour = strip.regionColours[k - 1];  // region k is entry k - 1
    // Region 4 goes from 0 to 4, then back to 0.
    colour = colour < 1 ? k : 0;
}

void MoebiusMapScene::press(const Vector2& point) {
    const int k = pick(point);
    if (k > 0) {
        forwarding = false;
        toggleRegion(k);
    } else {
        forwarding = true;
        rotator()->press(point);
    }
}

void MoebiusMapScene::drag(const Vector2& point) {
    if (forwarding) rotator()->drag(point);
}

void MoebiusMapScene::release(const Vector2& point) {
    if (forwarding) rotator()->release(point);
}
