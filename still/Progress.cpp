/*
 * Prints the frames done and the time left on one line of stderr, which each show() overwrites
 * after a carriage return until done() ends it. Whether a line is showing is kept once for the
 * whole process, so showing() needs no Progress object.
 */
#include "still/Progress.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

namespace {
bool shown = false;
}  // namespace

std::string progressLine(int done, int total, double seconds) {
    std::string line = "frame " + std::to_string(done) + " of " + std::to_string(total);
    if (done <= 0 || !(seconds >= 0) || done > total) return line;
    // The pace so far times the frames left: 10 of 40 frames in 5 seconds gives 0.5 * 30 = 15,
    // shown as 0:15.
    const long left = std::lround(seconds / done * (total - done));
    char text[48];
    if (left >= 3600)
        std::snprintf(text, sizeof text, ", %ld:%02ld:%02ld left", left / 3600, left / 60 % 60, left % 60);
    else
        std::snprintf(text, sizeof text, ", %ld:%02ld left", left / 60, left % 60);
    return line + text;
}

Progress::Progress(int total) : total_(total), start_(std::chrono::steady_clock::now()) {
    terminal_ = isatty(STDERR_FILENO);
}

void Progress::show(int done) {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    if (!terminal_ || elapsed < std::chrono::seconds(1)) return;
    // Spaces after the line rub out a longer one before it.
    std::fprintf(stderr, "\r%s   ",
                 progressLine(done, total_, std::chrono::duration<double>(elapsed).count()).c_str());
    std::fflush(stderr);
    shown = true;
}

void Progress::done() {
    if (shown) std::fputc('\n', stderr);
    shown = false;
}

bool Progress::showing() { return shown; }
