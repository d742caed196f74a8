#include "scene/Scene.h"

#include "gl/GlFace.h"

#include <algorithm>
#include <cmath>

#include "geom/GlHelpers.h"
#include "overlay/BackgroundColorEditor.h"
#include "overlay/OverlayScale.h"
#include "scene/SceneManager.h"
#include "view/FieldOfView.h"
#include "view/Rotator.h"

namespace {

// Bits per colour channel that a picking pass can rely on, 8 at most; names are
// spread over red, green and blue in that order.
struct PickChannels {
    int bits[3] = {8, 8, 8};
};

bool picking = false;  // a picking pass is drawing
PickChannels pickChannels;

int channelMax(int bits) { return (1 << bits) - 1; }

void pickColour(unsigned name) {
    double c[3];
    for (int i = 0; i < 3; ++i) {
        const int max = channelMax(pickChannels.bits[i]);
        c[i] = static_cast<double>(name & static_cast<unsigned>(max)) / max;
        name >>= pickChannels.bits[i];
    }
    glColor3d(c[0], c[1], c[2]);
}

unsigned nameOfColour(const GLubyte rgb[3]) {
    unsigned name = 0;
    for (int i = 2; i >= 0; --i) {
        const int max = channelMax(pickChannels.bits[i]);
        name = (name << pickChannels.bits[i]) | static_cast<unsigned>(std::lround(rgb[i] * max / 255.0));
    }
    return name;
}

}  // namespace

void pickName(unsigned name) {
    if (picking) pickColour(name);
}

Scene::Scene(std::string name) : name_(std::move(name)), overlay_(new Overlay) {
    SceneManager::instance().registerScene(this);
}

Scene::~Scene() = default;

std::string Scene::title() const { return name_; }

namespace {
// width / height, or 1 for a window with no height yet (the start-up step, or
// a window squashed flat): a perspective of 0 / 0 would fill the matrix with NaN.
double aspectRatio(int width, int height) { return height > 0 ? static_cast<double>(width) / height : 1.0; }
}  // namespace

void Scene::setupProjection(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = aspectRatio(width, height);
    gluPerspective(FieldOfView::verticalDegrees(aspect), aspect, 1, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Scene::setupLighting() {
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1);
    glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);
    setLight(GL_LIGHT0, GL_POSITION, 0, 10, 10);
    setLight(GL_LIGHT0, GL_AMBIENT, 0.3, 0.3, 0.3);
    setLight(GL_LIGHT0, GL_DIFFUSE, 0.8, 0.8, 0.8);
    setLight(GL_LIGHT0, GL_SPECULAR, 0.8, 0.8, 0.8);
}

void Scene::selectionChanged() {}

void Scene::draw() {}

void Scene::clear() {
    glClearColor(static_cast<GLfloat>(backgroundColor[0] / 255.0), static_cast<GLfloat>(backgroundColor[1] / 255.0),
                 static_cast<GLfloat>(backgroundColor[2] / 255.0), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Scene::drawForPicking() { draw(); }

void Scene::saveStartState() {}

void Scene::restoreStartState() {}

Rotator* Scene::rotator() { return nullptr; }

Interactive* Scene::hitTest(const Vector2& point) {
    if (Interactive* widget = overlay_->hitTest(point)) return widget;
    return rotator();
}

void Scene::applyRotation() {
    if (Rotator* r = rotator()) r->apply();
}

// Selection mode would answer for a box around the point, and Mesa keeps memory
// for every selection pass; one pixel drawn in name colours answers for exactly
// the pixel the visitor sees, hidden faces losing to the depth test as in the
// frame. The pass uses the frame's own projection, so it rasterises the same.
int Scene::pick(const Vector2& point) {
    if (picking || !std::isfinite(point.x) || !std::isfinite(point.y)) return 0;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The point is in overlay units; the pixel is in the window's. A corner taken to units
    // and back may land a hair beside itself, which must not move it to the next pixel.
    const Vector2 window = OverlayScale::toPixels(point);
    const double hair = OverlayScale::pixelsPerUnit() == 1 ? 0 : 1e-6;
    // Pointer points lie on pixel corners (GLUT's top-left corner of the pixel under the
    // hotspot, with y turned upwards): the pixel is the one to the right of and below them.
    const double px = std::floor(window.x + hair), py = std::ceil(window.y - hair) - 1;
    if (px < viewport[0] || px >= viewport[0] + viewport[2] || py < viewport[1] || py >= viewport[1] + viewport[3])
        return 0;
    const GLint x = static_cast<GLint>(px), y = static_cast<GLint>(py);
    glFaceBeginPickPass();

    GLint bits[3];
    glGetIntegerv(GL_RED_BITS, &bits[0]);
    glGetIntegerv(GL_GREEN_BITS, &bits[1]);
    glGetIntegerv(GL_BLUE_BITS, &bits[2]);
    for (int i = 0; i < 3; ++i) pickChannels.bits[i] = std::max(1, std::min(8, static_cast<int>(bits[i])));

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DITHER);
    glDisable(GL_FOG);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_COLOR_LOGIC_OP);
    glDisable(GL_COLOR_MATERIAL);
    glShadeModel(GL_FLAT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    GLint drawBuffer = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, 1, 1);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    picking = true;
    pickColour(0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    drawForPicking();
    glPopMatrix();
    picking = false;

    GLubyte rgba[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPopClientAttrib();
    glPopAttrib();
    glFaceEndPickPass();
    return static_cast<int>(nameOfColour(rgba));
}
