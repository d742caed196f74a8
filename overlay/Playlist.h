// Playlist: what the navigation widgets (scene arrows, scene menu) see of the
// playlist the visitor steps through. The scene framework, a layer above the
// widgets, provides it, so that the widgets need not know scenes.
#pragma once

#include <string>

class Playlist {
public:
    virtual ~Playlist() = default;
    /// Length of the playlist.
    virtual int count() const = 0;
    virtual int currentIndex() const = 0;
    /// The title of the entry at index, or "" when out of range.
    virtual std::string titleAt(int index) const = 0;
    /// Makes another entry current.
    virtual void select(int index) = 0;
};

/// The program's one playlist (the scene manager's).
Playlist& navigationPlaylist();
