// Scene: one model the viewer shows, with its name, title, overlay and rotator.
// Constructing a scene registers it with the SceneManager under its name.
#pragma once

#include <memory>
#include <string>

#include "input/Interactive.h"
#include "geom/Vector2.h"
#include "overlay/Overlay.h"

class Rotator;

class Scene {
public:
    /// Stores the name, creates the overlay and registers the scene.
    explicit Scene(std::string name);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The visitor-facing title; the name unless a scene overrides it.
    virtual std::string title() const;
    /// Perspective 45 degrees high (or the fitted field, FieldOfView), aspect width / height,
    /// near 1, far 20; identity model-view.
    virtual void setupProjection(int width, int height);
    /// Light 0 fixed to the viewer, two-sided lighting, depth test.
    virtual void setupLighting();
    /// Called on the outgoing and the incoming scene of a selection.
    virtual void selectionChanged();
    /// The 3D view.
    virtual void draw();
    /// Clears colour and depth to the shared background colour.
    virtual void clear();
    /// What the picking pass draws: draw() unless overridden.
    virtual void drawForPicking();
    /// The rotator the visitor turns; null in the base.
    virtual Rotator* rotator();
    /// The overlay widget under the point, otherwise the rotator.
    virtual Interactive* hitTest(const Vector2& point);
    /// Keeps what the scene itself owns beyond its controls and rotator (wheels, colours)
    /// as it is now, for restoreStartState; nothing in the base.
    virtual void saveStartState();
    /// Puts that state back as saveStartState kept it; nothing in the base.
    virtual void restoreStartState();

    /// The registry key.
    std::string name() const { return name_; }
    /// The scene's widget layer.
    Overlay& overlay() { return *overlay_; }
    /// rotator()->apply(): multiplies the orientation onto the current matrix.
    void applyRotation();
    /// The name of the part drawn at the pixel under a window point, 0 for none. Draws
    /// drawForPicking() once in flat colours that stand for the parts' names (see pickName)
    /// into that one pixel of the draw buffer, never swapped to the screen, and reads it back;
    /// every GL state it changes is put back.
    int pick(const Vector2& point);

private:
    std::string name_;
    std::unique_ptr<Overlay> overlay_;
};

/// Names the parts drawn from here on while Scene::pick draws (0: no name, as at the start of
/// the pass); anywhere else it does nothing.
void pickName(unsigned name);
