/*
 * Collects scenes as their constructors register them, then builds from them, by name, the
 * playlist the visitor moves through. The current scene is an index into that list; select moves
 * it and prepares the new scene's projection, lighting and overlay, which needs a current GL
 * context. Scene pointers are borrowed and not deleted here.
 */
#include "scene/SceneManager.h"

#include "gl/GlFace.h"

#include "overlay/BackgroundColorEditor.h"
#include "scene/Scene.h"
#include "scene/StartupPlaylist.h"

SceneManager& SceneManager::instance() {
    // Created on first use: the first scene constructor runs during static
    // initialisation, before any other static object could be relied on.
    static SceneManager manager;
    return manager;
}

void SceneManager::registerScene(Scene* scene) {
    const std::string key = scene->name();
    if (registry_.count(key)) return;
    registry_[key] = scene;
    registrationOrder_.push_back(scene);
}

void SceneManager::addToPlaylist(const std::string& name) {
    if (Scene* scene = find(name)) playlist_.push_back(scene);
}

void SceneManager::loadStartupPlaylist() {
    for (const std::string& name : startupPlaylistNames()) addToPlaylist(name);
}

Scene* SceneManager::current() const { return sceneAt(currentIndex_); }

Scene* SceneManager::sceneAt(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return playlist_[static_cast<std::size_t>(index)];
}

std::string SceneManager::titleAt(int index) const {
    const Scene* scene = sceneAt(index);
    return scene ? scene->title() : std::string();
}

Playlist& navigationPlaylist() { return SceneManager::instance(); }

void SceneManager::select(int index) {
    // Entry 0 counts as current from the start, so select(0) on a freshly loaded playlist returns
    // here and sets nothing up.
    if (index == currentIndex_ || index < 0 || index >= count()) return;
    if (Scene* old = current()) old->selectionChanged();
    // Moved between the two notices, so that each scene is the current one while its own
    // selectionChanged runs.
    currentIndex_ = index;
    Scene* scene = current();
    scene->selectionChanged();
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    scene->setupProjection(viewport[2], viewport[3]);
    scene->setupLighting();
    scene->overlay().layout(viewport[2], viewport[3]);
    scene->overlay().colorEditor()->hidden = true;
}

Scene* SceneManager::find(const std::string& name) const {
    const auto it = registry_.find(name);
    return it == registry_.end() ? nullptr : it->second;
}

void SceneManager::clearPlaylist() {
    playlist_.clear();
    // Out of range for the emptied list, so current() gives null until a scene is added.
    currentIndex_ = 0;
}
