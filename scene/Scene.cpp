#include "scene/Scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "geom/GlHelpers.h"
#include "overlay/BackgroundColorEditor.h"
#include "scene/SceneManager.h"
#include "view/Rotator.h"

namespace {
constexpr GLuint unnamed = 0xffff;  // the name on the stack while a part has none of its own
constexpr int selectBufferSize = 512;
}  // namespace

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
    gluPerspective(45, aspectRatio(width, height), 1, 20);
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

Rotator* Scene::rotator() { return nullptr; }

Interactive* Scene::hitTest(const Vector2& point) {
    if (Interactive* widget = overlay_->hitTest(point)) return widget;
    return rotator();
}

void Scene::applyRotation() {
    if (Rotator* r = rotator()) r->apply();
}

int Scene::pick(const Vector2& point) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLuint buffer[selectBufferSize];
    glSelectBuffer(selectBufferSize, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(unnamed);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(point.x, point.y, 5, 5, viewport);
    gluPerspective(45, aspectRatio(viewport[2], viewport[3]), 1, 20);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    drawForPicking();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glFlush();
    const GLint hits = glRenderMode(GL_RENDER);
    glMatrixMode(GL_MODELVIEW);
    // A negative count means the buffer overflowed: no reliable hit.
    if (hits <= 0) return 0;

    // Each record: name count, min depth, max depth, then the names.
    GLuint keptName = unnamed;
    GLuint keptDepth = 0;
    bool kept = false;
    std::size_t at = 0;
    for (GLint h = 0; h < hits && at + 3 <= selectBufferSize; ++h) {
        const GLuint names = buffer[at];
        const GLuint minDepth = buffer[at + 1];
        if (at + 3 + names > selectBufferSize) break;
        const GLuint last = names > 0 ? buffer[at + 3 + names - 1] : unnamed;
        if (!kept || minDepth < keptDepth) {
            kept = true;
            keptDepth = minDepth;
            keptName = last;
        }
        at += 3 + names;
    }
    return keptName == unnamed ? 0 : static_cast<int>(keptName);
}
