// Progress: "frame k of N, M:SS left" on a terminal's stderr while a film is
// made, once it has taken more than a second.
#pragma once

#include <chrono>
#include <string>

/// The progress line after `done` of `total` frames have taken `seconds`: the frames done,
/// and the time left at the pace so far (hours:minutes:seconds past an hour).
std::string progressLine(int done, int total, double seconds);

class Progress {
public:
    /// A film whose run draws `total` frames; shows on stderr only when it is a terminal.
    explicit Progress(int total);
    /// `done` frames are drawn.
    void show(int done);
    /// Ends the line, if one was shown.
    void done();
    /// Whether a line is showing, which an error line must first end.
    static bool showing();

private:
    int total_;
    std::chrono::steady_clock::time_point start_;
    bool terminal_ = false;
};
