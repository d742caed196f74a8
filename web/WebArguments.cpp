/*
 * Reads the arguments from left to right in one pass, writing each accepted value straight into
 * the result and stopping at the first fault. An option takes the argument after it as its value;
 * a repeated option overwrites the earlier one, while a second scene is refused.
 */
#include "web/WebArguments.h"

namespace {

// Whole decimal milliseconds from 0 to 999,999,999 (the clock is an int).
bool readMilliseconds(const std::string& text, int* ms) {
    // Nine digits at most keep the sum below within an int.
    if (text.empty() || text.size() > 9) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *ms = value;
    return true;
}

}  // namespace

bool parseWebArguments(int argc, const char* const* argv, WebArguments* arguments, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--time") {
            // The bounds test comes first, so a trailing --time never reads a missing value. On
            // failure timeMs keeps what it had.
            if (i + 1 >= argc || !readMilliseconds(argv[i + 1], &arguments->timeMs)) {
                *error = "--time wants milliseconds, a whole number from 0 to 999999999";
                return false;
            }
            ++i;
        } else if (a == "--language") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                *error = "--language wants a language code";
                return false;
            }
            arguments->language = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            *error = "unknown option '" + a + "' (only --time MS and --language CODE)";
            return false;
        } else if (!arguments->scene.empty()) {
            *error = "one scene only, not also '" + a + "'";
            return false;
        } else {
            arguments->scene = a;
        }
    }
    return true;
}
