// FramePacer: when the window is redrawn. At most one frame per 1/60 s, and
// none at all while nothing on the screen moves: a frame is drawn after input
// (pointer, keys, reshape) and after a frame in which something that is still
// moving raised FrameRequest. Between frames the main loop sleeps in GLUT,
// woken by input or by the timer of the next frame. In a web page the browser's
// animation frames take the timer's place: one per display refresh at most.
#pragma once

namespace FramePacer {

/// The shortest time between the starts of two frames, in microseconds (1/60 s).
constexpr long long framePeriodUs = 16667;

/// Microseconds to wait before a frame may start, for a frame that last started at lastStartUs
/// (0 when it may start now), with frames at least periodUs apart. No earlier frame (hasLast
/// false) means no wait.
long long waitBeforeFrame(bool hasLast, long long lastStartUs, long long nowUs, long long periodUs = framePeriodUs);

/// The period for frames per second: 1/fps s rounded up, so that fps frames never fit in less
/// than a second; framePeriodUs for rates outside 1 to 60.
long long periodForRate(int fps);

/// The shortest time between frames from now on (framePeriodUs until set; the kiosk's attract
/// turn draws less often). Values below framePeriodUs give framePeriodUs.
void setPeriodUs(long long periodUs);
long long periodUs();

/// While paused no frame is asked for (a frame the window system asks for, on an expose, is
/// still drawn, and starts nothing after it); input() ends the pause.
void setPaused(bool paused);
bool paused();

/// Turns pacing on; the entry point calls it once before the main loop. Until then (programs
/// and tests that draw frames themselves, with no main loop) input() and request() do nothing.
void start();

/// Every input callback calls this first, before it handles the event: asks for a frame and,
/// coming out of a still spell, brings the current scene's overlay animations up to now.
void input();

/// Asks for a frame as soon as the 1/60 s limit allows.
void request();

/// The display callback calls this before it draws.
void frameStarting();

/// The display callback calls this after the buffer swap: another frame when one was raised.
void frameDrawn();

}  // namespace FramePacer
