/*
 * Starts a kiosk inside the calling process and reads back the frames it draws. Scenes, playlist
 * and clock are shared by the process, so a tour leaves scene 0 selected and the clock 10 s
 * further on.
 */
#include "kiosk/KioskTestSupport.h"

#include <GL/gl.h>

#include "shell/Application.h"
#include "kiosk/Kiosk.h"
#include "still/OffscreenFrame.h"
#include "geom/Clock.h"
#include "scene/SceneManager.h"

void startKiosk(Kiosk& kiosk, OffscreenFrame& frame) {
    SceneManager::instance().clearPlaylist();
    Application::startup();
    kiosk.reshape(frame.width(), frame.height());
    kiosk.begin();
}

std::vector<std::uint8_t> drawnFrame(OffscreenFrame& frame) {
    Application::drawFrame();
    glFinish();
    return frame.readRgb();
}

std::vector<std::vector<std::uint8_t>> sceneTour(OffscreenFrame& frame) {
    SceneManager& manager = SceneManager::instance();
    // Ends up with count() + 1 frames, the last being scene 0 after the wait.
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < manager.count(); ++i) {
        manager.select(i);
        frames.push_back(drawnFrame(frame));
    }
    manager.select(0);
    Clock::advance(10000);
    drawnFrame(frame);  // a spin's advance shows from the frame after it
    frames.push_back(drawnFrame(frame));
    return frames;
}
