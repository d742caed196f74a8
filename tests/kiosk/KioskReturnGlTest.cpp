// Back to the start: an all-scenes kiosk in which a visitor has changed every
// scene (controls, spins, wheels, map colours, the background colour, the
// editor, the menu and the language) goes back, after its idle time, to exactly the frames
// of a freshly started kiosk at the same clock reading. The fresh kiosk is
// another process (kiosk_fresh_frames), so nothing here can leak into it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "shell/Application.h"
#include "kiosk/Kiosk.h"
#include "geom/Clock.h"
#include "overlay/BackgroundColorEditor.h"
#include "overlay/LanguageRow.h"
#include "overlay/OverlayScale.h"
#include "overlay/SceneMenu.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "kiosk/KioskTestSupport.h"
#include "scenes/moebius/MoebiusScene.h"
#include "support/GlTestSupport.h"
#include "texts/VisitorTexts.h"
#include "view/Rotator.h"

namespace {

constexpr int width = 640;  // the smallest screen the kiosk is made for
constexpr int height = 480;
constexpr int idleSeconds = 2;
constexpr int returnTime = 5000000;  // the clock reading both kiosks are compared at

// A visitor's input in overlay units, sent as GLUT sends it (pixels, y down).
struct Visitor {
    Kiosk& kiosk;
    OffscreenFrame& frame;

    int gx(double ux) const { return static_cast<int>(OverlayScale::toPixels({ux, 0}).x); }
    int gy(double uy) const { return height - static_cast<int>(OverlayScale::toPixels({0, uy}).y); }
    void frameAfter(int ms) {
        Clock::advance(ms);
        drawnFrame(frame);
    }
    void tap(Vector2 at) {
        kiosk.passiveMotion(gx(at.x), gy(at.y));
        kiosk.mouse(0, GLUT_DOWN, gx(at.x), gy(at.y));
        Clock::advance(30);
        kiosk.mouse(0, GLUT_UP, gx(at.x), gy(at.y));
        frameAfter(40);
    }
    // A quick stroke, released while moving: it leaves spins behind.
    void flick(Vector2 from, Vector2 to) {
        kiosk.passiveMotion(gx(from.x), gy(from.y));
        kiosk.mouse(0, GLUT_DOWN, gx(from.x), gy(from.y));
        for (int i = 1; i <= 8; ++i) {
            Clock::advance(8);
            const Vector2 p = from + (to - from) * (i / 8.0);
            kiosk.motion(gx(p.x), gy(p.y));
        }
        kiosk.mouse(0, GLUT_UP, gx(to.x), gy(to.y));
        frameAfter(40);
    }
};

std::vector<std::vector<std::uint8_t>> freshTour() {
    const std::string path = testing::TempDir() + "kiosk-fresh-" + std::to_string(getpid()) + ".rgb";
    const std::string command = std::string(KIOSK_FRESH_FRAMES) + " " + path + " " + std::to_string(width) + " " +
                                std::to_string(height) + " " + std::to_string(returnTime);
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    const std::size_t size = static_cast<std::size_t>(width) * height * 3;
    std::vector<std::vector<std::uint8_t>> frames;
    for (std::size_t at = 0; at + size <= bytes.size(); at += size)
        frames.emplace_back(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size));
    return frames;
}

int differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
}

TEST(KioskReturn, AfterTheIdleTimeEveryFrameIsAFreshKiosksAtTheSameClockReading) {
    TestFrame test(width, height);
    Clock::freeze(returnTime - 100000);
    Kiosk kiosk(idleSeconds);
    startKiosk(kiosk, test.frame());
    Visitor visitor{kiosk, test.frame()};
    SceneManager& manager = SceneManager::instance();
    const std::vector<std::uint8_t> untouched = drawnFrame(test.frame());

    // Every scene: each of its own controls tapped and stroked, the model flicked into a spin.
    for (int s = 0; s < manager.count(); ++s) {
        Scene* scene = manager.current();
        const auto& widgets = scene->overlay().widgets();
        for (std::size_t i = Overlay::builtInCount; i < widgets.size(); ++i) {
            const Vector2 at = widgets[i]->position;
            visitor.tap(at + Vector2(4, 0));
            visitor.flick(at + Vector2(-8, 3), at + Vector2(14, 9));
        }
        // Taps along the middle of the screen: map regions coloured, if the scene has them.
        for (double x = 150; x < 700; x += 70) visitor.tap({x, 300});
        visitor.flick({300, 300}, {380, 330});
        kiosk.special(GLUT_KEY_RIGHT);
        visitor.frameAfter(40);
    }
    // Another language tapped on the row: every text, the label's too, changes with it.
    const std::string other = std::string(defaultVisitorTexts().language) == "de" ? "fr" : "de";
    const double unitsWide = width / OverlayScale::pixelsPerUnit(), unitsHigh = height / OverlayScale::pixelsPerUnit();
    visitor.tap(LanguageRow::centre(languageIndex(other), unitsWide, unitsHigh));
    ASSERT_EQ(visitorTexts().language, other);
    // The colour editor shown and a colour dragged; the menu tapped open.
    kiosk.keyboard('s');
    BackgroundColorEditor* editor = manager.current()->overlay().colorEditor();
    const Vector2 red(editor->markerX(backgroundColor[0]), editor->position.y + 5);
    visitor.flick(red, red + Vector2(60, 0));
    visitor.tap({20, 20});
    visitor.frameAfter(200);
    ASSERT_EQ(visitorTexts().language, other);

    int coloured = 0;
    for (Scene* scene : manager.registered())
        if (auto* moebius = dynamic_cast<MoebiusScene*>(scene))
            for (int colour : moebius->strip.regionColours) coloured += colour != 0;
    EXPECT_GT(coloured, 0) << "the taps should have coloured map regions";
    ASSERT_NE(manager.currentIndex(), 0);
    EXPECT_FALSE(editor->hidden);
    EXPECT_NE(backgroundColor[0], 9);
    EXPECT_FALSE(kiosk.attracting());
    EXPECT_NE(differingPixels(drawnFrame(test.frame()), untouched), 0);

    // The last input, exactly the idle time before the clock reading of the comparison.
    Clock::freeze(returnTime - idleSeconds * 1000);
    kiosk.passiveMotion(5, 5);
    Clock::advance(idleSeconds * 1000 - 1);
    EXPECT_FALSE(kiosk.tick()) << "back too early";
    drawnFrame(test.frame());
    Clock::advance(1);
    ASSERT_TRUE(kiosk.tick());
    EXPECT_EQ(manager.currentIndex(), 0);
    EXPECT_EQ(&visitorTexts(), &defaultVisitorTexts()) << "back to the hall's language";
    EXPECT_TRUE(kiosk.attracting());
    EXPECT_EQ(Clock::now(), returnTime);

    const auto returned = sceneTour(test.frame());
    const auto fresh = freshTour();
    ASSERT_EQ(fresh.size(), returned.size());
    for (std::size_t i = 0; i < returned.size(); ++i) {
        const std::string what = i < returned.size() - 1 ? manager.sceneAt(static_cast<int>(i))->name()
                                                         : "first scene 10 s into the attract turn";
        EXPECT_EQ(differingPixels(returned[i], fresh[i]), 0) << what;
    }
    // The attract turn shows: 10 s later the first scene's model has turned.
    EXPECT_GT(differingPixels(returned.back(), returned.front()), 1000);
    Clock::release();
}

}  // namespace
