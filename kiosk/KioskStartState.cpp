/*
 * Turns the present state of the scenes into a list of closures, each holding what it needs to
 * write one part of that state back. capture() builds the list and restore() runs it in the same
 * order, as often as wanted, since a run leaves the list unchanged. The closures keep raw pointers
 * to scenes, widgets and rotators, so these must outlive the list.
 */
#include "kiosk/KioskStartState.h"

#include <algorithm>
#include <array>

#include "overlay/BackgroundColorEditor.h"
#include "overlay/ChoiceRow.h"
#include "overlay/Dial.h"
#include "overlay/Logo.h"
#include "overlay/PushButton.h"
#include "overlay/SceneMenu.h"
#include "overlay/Slider.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "view/Rotator.h"

namespace {

// What every widget has, whatever its kind.
std::function<void()> placementRestorer(Widget* w) {
    const Vector2 offset = w->offset;
    const int anchor = w->anchor;
    const bool hidden = w->hidden;
    return [=] {
        w->offset = offset;
        w->anchor = anchor;
        w->hidden = hidden;
    };
}

// The state of one widget of a known kind; a widget of another kind keeps only its placement.
std::function<void()> kindRestorer(Widget* w) {
    if (auto* s = dynamic_cast<Slider*>(w)) {
        const double value = s->value, length = s->length, minimum = s->minimum, maximum = s->maximum;
        return [=] {
            s->minimum = minimum;
            s->maximum = maximum;
            s->length = length;
            s->value = value;
            // Set to false, not to a captured value: a drag under way at the return ends here.
            s->pressed = false;
            s->hovered = false;
        };
    }
    if (auto* d = dynamic_cast<Dial*>(w)) {
        const double angle = d->angle;
        const double spinRate = d->spinRate;
        return [d, angle, spinRate] {
            d->angle = angle;
            d->spinRate = spinRate;
            d->pressed = false;
            d->hovered = false;
        };
    }
    if (auto* c = dynamic_cast<ChoiceRow*>(w)) {
        const int selected = c->selected;
        return [c, selected] {
            c->selected = selected;
            c->hoveredItem = -1;
        };
    }
    if (auto* b = dynamic_cast<PushButton*>(w)) {
        return [b] {
            b->hovered = false;
            b->pressed = false;
        };
    }
    if (auto* m = dynamic_cast<SceneMenu*>(w)) {
        return [m] {
            m->openness = 0;  // folded, and staying so
            m->direction = -1;
            m->hoveredRow = -1;
        };
    }
    if (auto* l = dynamic_cast<Logo*>(w)) {
        return [l] {
            l->hovered = false;
            l->progress = 0;
        };
    }
    if (auto* e = dynamic_cast<BackgroundColorEditor*>(w)) {
        return [e] {
            e->pressed = false;
            e->hovered = false;
            e->activeRow = -1;
        };
    }
    // A callable that does nothing, because calling an empty std::function would throw.
    return [] {};
}

}  // namespace

// A second capture replaces the first. One scene with two widgets and its own rotator gives 1 + 1
// + 4 + 1 = 7 entries, the first being the colour.
void KioskStartState::capture() {
    restorers_.clear();
    const std::array<int, 3> colour{backgroundColor[0], backgroundColor[1], backgroundColor[2]};
    restorers_.push_back([colour] { std::copy(colour.begin(), colour.end(), backgroundColor); });

    std::vector<Rotator*> rotators;  // shared by whole families; each is kept once
    for (Scene* scene : SceneManager::instance().registered()) {
        scene->saveStartState();
        // Comes before the scene's widgets, so their captured values win over anything the scene
        // sets in them.
        restorers_.push_back([scene] { scene->restoreStartState(); });
        for (Widget* w : scene->overlay().widgets()) {
            restorers_.push_back(placementRestorer(w));
            restorers_.push_back(kindRestorer(w));
        }
        Rotator* r = scene->rotator();
        // Three scenes sharing one rotator add a single entry; a scene without one adds none.
        if (r && std::find(rotators.begin(), rotators.end(), r) == rotators.end()) {
            rotators.push_back(r);
            // A copy from before the first frame: no spin, and the first apply after the
            // return only records the time, so nothing jumps.
            const Rotator saved = *r;
            // Assigns into the same object, so pointers to it stay valid. It also overwrites the
            // spin, so the attract turn has to begin after restore().
            restorers_.push_back([r, saved] { *r = saved; });
        }
    }
}

void KioskStartState::restore() const {
    for (const auto& restoreOne : restorers_) restoreOne();
}
