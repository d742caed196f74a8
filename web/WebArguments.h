// WebArguments: what the page's script passes to the program, from the URL:
// the scene the fragment names, the language (?lang=), and a frozen clock for
// tests (?time=MS).
#pragma once

#include <string>

struct WebArguments {
    /// Milliseconds the clock stays at, or -1 for the running clock.
    int timeMs = -1;
    /// The scene to start on; empty for the first.
    std::string scene;
    /// The code of the language to show; empty for the default.
    std::string language;
};

/// Reads [--time MS] [--language CODE] [SCENE] (argv[0] is the program's name). On a fault, fills error with one
/// line and returns false; what was read before it stays in arguments, the rest at defaults.
bool parseWebArguments(int argc, const char* const* argv, WebArguments* arguments, std::string* error);
