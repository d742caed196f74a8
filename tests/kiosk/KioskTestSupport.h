// What the kiosk tests share with the program that draws a fresh kiosk's
// frames for them: the kiosk set up in this process as its window sets it up,
// and the frames drawn, exactly as the kiosk draws them, into an offscreen frame.
#pragma once

#include <cstdint>
#include <vector>

class Kiosk;
class OffscreenFrame;

/// Playlist, first scene, the kiosk's reshape at the frame's size and its begin, as the
/// kiosk's window does before its first frame. The frame must be bound.
void startKiosk(Kiosk& kiosk, OffscreenFrame& frame);

/// One frame drawn as the kiosk draws it, read back (RGB rows bottom-up).
std::vector<std::uint8_t> drawnFrame(OffscreenFrame& frame);

/// From the current clock reading: every playlist scene in order (selected without input,
/// so the attract turn goes on), then the first scene again 10 s later.
std::vector<std::vector<std::uint8_t>> sceneTour(OffscreenFrame& frame);
