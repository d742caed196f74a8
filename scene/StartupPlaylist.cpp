#include "scene/StartupPlaylist.h"

// The build passes the list as a comma-separated sequence of string literals,
// so a curator chooses the playlist when building the viewer for a hall.
#ifndef VELARIDOMO_PLAYLIST_NAMES
#define VELARIDOMO_PLAYLIST_NAMES "tetratetra", "cubeocta", "icododeca"
#endif

const std::vector<std::string>& startupPlaylistNames() {
    static const std::vector<std::string> names = {VELARIDOMO_PLAYLIST_NAMES};
    return names;
}
