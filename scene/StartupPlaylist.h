// The names the viewer's playlist starts with, fixed when the program is built.
#pragma once

#include <string>
#include <vector>

/// Registry names of the start-up playlist, in order.
const std::vector<std::string>& startupPlaylistNames();
