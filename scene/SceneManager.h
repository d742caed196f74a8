// SceneManager: the registry of every scene by name and the playlist the
// visitor steps through. Holds no scene it does not get from a constructor.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "overlay/Playlist.h"

class Scene;

class SceneManager : public Playlist {
public:
    /// The one manager, created on first use (during static initialisation).
    static SceneManager& instance();

    /// Registers under scene->name(); a name already taken keeps its first scene.
    void registerScene(Scene* scene);
    /// Appends the registered scene of that name; an unknown name is ignored.
    void addToPlaylist(const std::string& name);
    /// The playlist the viewer starts with.
    void loadStartupPlaylist();
    /// The playlist entry at the current index, or null.
    Scene* current() const;
    int currentIndex() const override { return currentIndex_; }
    /// Length of the playlist.
    int count() const override { return static_cast<int>(playlist_.size()); }
    /// The playlist entry at index, or null when out of range.
    Scene* sceneAt(int index) const;
    std::string titleAt(int index) const override;
    /// Makes another entry current and sets it up for the current viewport.
    void select(int index) override;

    /// The registered scene of a name, or null.
    Scene* find(const std::string& name) const;
    /// Registered scenes in registration order.
    const std::vector<Scene*>& registered() const { return registrationOrder_; }
    /// Empties the playlist and resets the current index (tests and tools).
    void clearPlaylist();

private:
    SceneManager() = default;

    int currentIndex_ = 0;
    std::vector<Scene*> playlist_;
    std::map<std::string, Scene*> registry_;
    std::vector<Scene*> registrationOrder_;  // for listings in catalogue order
};
