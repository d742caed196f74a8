// The kiosk's language row: a first touch on each code shows that language at
// once (the drawn title changes, nothing under the row takes the touch), the
// row stays clear of every control, the title and the invitation in every
// language at every screen shape the kiosk is made for, and every language's
// open menu fits the screen.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "geom/Clock.h"
#include "kiosk/ControlBoxes.h"
#include "kiosk/Kiosk.h"
#include "kiosk/KioskTestSupport.h"
#include "overlay/Caption.h"
#include "overlay/LanguageRow.h"
#include "overlay/OverlayScale.h"
#include "overlay/SceneMenu.h"
#include "overlay/StrokeText.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "shell/PointerRouter.h"
#include "support/GlTestSupport.h"
#include "texts/VisitorTexts.h"
#include "view/Rotator.h"

namespace {

struct Screen {
    const char* what;
    int width, height;
};
// The overlay space depends only on the screen's shape: small frames keep the test quick.
const Screen screens[] = {{"9:16", 540, 960},  {"4:3", 640, 480},   {"16:9", 960, 540},
                          {"21:9", 1147, 480}, {"32:9", 1280, 360}};

using ::boxOf;
// These overloads would hide the global boxOf that takes four edges, so the using declaration
// brings it back for them to call. Both keep the order left, bottom, right, top, which becomes
// edges[0] to edges[3].
ControlBox boxOf(const Caption::Box& c) { return boxOf(c.left, c.bottom, c.right, c.top); }
ControlBox boxOf(const LanguageRow::Box& r) { return boxOf(r.left, r.bottom, r.right, r.top); }

// Looks in the given texts, not the ones now shown, so the expected title does not depend on the
// switch under test. Entries without a name are skipped, and a scene with no entry gives nullptr,
// so the result needs a check before use.
const char* expectedTitle(const VisitorTexts& texts, const std::string& name) {
    for (const SceneTitle& t : texts.titles)
        if (t.name && name == t.name) return t.title;
    return nullptr;
}

// Pixels that differ between two captures, within a box in pixels.
int differing(const std::vector<Rgb>& a, const std::vector<Rgb>& b, int width, const int box[4]) {
    // The box is left, bottom, right, top, with the right column and top row left out. Nothing
    // clips it, so it must lie inside both captures, and both must be width pixels wide.
    int n = 0;
    for (int y = box[1]; y < box[3]; ++y)
        for (int x = box[0]; x < box[2]; ++x) {
            const Rgb& p = a[static_cast<std::size_t>(y) * width + x];
            const Rgb& q = b[static_cast<std::size_t>(y) * width + x];
            n += p != q;
        }
    return n;
}

TEST(KioskLanguage, AFirstTouchOnEachCodeSwitchesEveryTextAndGoesNoFurther) {
    constexpr int width = 1920, height = 1080;
    Clock::freeze(100000);
    TestFrame frame(width, height);
    Kiosk kiosk(120);
    startKiosk(kiosk, frame.frame());
    SceneManager& manager = SceneManager::instance();
    Scene* scene = manager.current();
    // Read after startKiosk, whose reshape sets the scale: at 1920 x 1080 it is 1.8 pixels a unit,
    // so the space is 1066.67 x 600 units.
    const double ppu = OverlayScale::pixelsPerUnit();
    const double unitsWide = width / ppu, unitsHigh = height / ppu;
    drawnFrame(frame.frame());
    frame.capture();
    std::vector<Rgb> before = frame.pixels();
    // The order runs it, en, de, fr, es: from the last code back, every tap changes the language.
    for (int k = languageCount - 1; k >= 0; --k) {
        const char* code = languageAt(k).language;
        SCOPED_TRACE(code);
        const Vector2 at = LanguageRow::centre(k, unitsWide, unitsHigh) + Vector2(3, -2);
        // Overlay y runs up and GLUT's y runs down, hence the subtraction from height: 30 units up
        // is 54 pixels, which is gy 1026.
        const int gx = static_cast<int>(std::lround(at.x * ppu)), gy = height - static_cast<int>(std::lround(at.y * ppu));
        kiosk.passiveMotion(gx, gy);
        kiosk.mouse(0, GLUT_DOWN, gx, gy);
        EXPECT_EQ(PointerRouter::target(), nullptr) << "the press is the row's alone";
        kiosk.motion(gx - 30, gy + 20);  // a finger sliding off the code turns nothing
        Clock::advance(40);
        kiosk.mouse(0, GLUT_UP, gx - 30, gy + 20);
        EXPECT_STREQ(visitorTexts().language, code);
        EXPECT_EQ(manager.current(), scene);
        // Had the slide reached the model, a release on the move could have left it spinning.
        EXPECT_EQ(scene->rotator()->spinRateY(), 0);
        EXPECT_EQ(scene->rotator()->spinRateX(), 0);
        EXPECT_FALSE(kiosk.attracting()) << "a touch on the row is a visitor there";
        const char* title = expectedTitle(languageAt(k), scene->name());
        // A missing title ends the test here; the next pass builds a std::string from this same
        // title, which a null pointer does not allow.
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(scene->title(), title);
        // The title's panel is drawn anew in the new words, with the very next frame.
        drawnFrame(frame.frame());
        frame.capture();
        const std::vector<Rgb> after = frame.pixels();
        const Caption::Box t = kiosk.titleBox(unitsWide, unitsHigh);
        // The full width is compared, because the old and new titles can differ in length. The
        // rows are rounded outwards and the top is held to the frame's height, so differing does
        // not read past the last row.
        const int box[4] = {0, static_cast<int>(t.bottom * ppu), width,
                            std::min(height, static_cast<int>(std::ceil(t.top * ppu)))};
        // languageAt(k + 1) was tapped on the pass before, so its title is the one in the before
        // frame. The first pass has no such neighbour, and two languages may share a title, in
        // which case no change can be asked for.
        if (k < languageCount - 1 && std::string(expectedTitle(languageAt(k + 1), scene->name())) != title) {
            EXPECT_GT(differing(before, after, width, box), 200) << "the drawn title changed";
        }
        before = after;
    }
    // Language and clock are shared by the whole process, so both are put back for the tests that
    // follow.
    restoreDefaultLanguage();
    Clock::release();
}

class KioskLanguageRow : public testing::TestWithParam<Screen> {};

TEST_P(KioskLanguageRow, IsOnScreenAndClearOfEveryControlTheTitleAndTheInvitationInEveryLanguage) {
    const Screen s = GetParam();
    Clock::freeze(1000);
    TestFrame frame(s.width, s.height);
    Kiosk kiosk(0);
    startKiosk(kiosk, frame.frame());
    const double unitsWide = s.width / OverlayScale::pixelsPerUnit();
    const double unitsHigh = s.height / OverlayScale::pixelsPerUnit();
    const ControlBox row = boxOf(LanguageRow::panel(unitsWide, unitsHigh));
    EXPECT_GE(row.edges[0], 0);
    EXPECT_GE(row.edges[1], 0);
    EXPECT_LE(row.edges[2], unitsWide);
    EXPECT_LE(row.edges[3], unitsHigh);
    EXPECT_GT(expectClearOfEveryControl(frame, row), 100);
    SceneManager& manager = SceneManager::instance();
    double narrowestGap = 1e9;
    for (int k = 0; k < languageCount; ++k) {
        ASSERT_TRUE(setVisitorLanguage(languageAt(k).language));
        for (int scene = 0; scene < manager.count(); ++scene) {
            manager.select(scene);
            const Caption::Box title = kiosk.titleBox(unitsWide, unitsHigh);
            EXPECT_FALSE(boxOf(title).overlaps(row)) << languageAt(k).language << " " << manager.current()->title();
            EXPECT_FALSE(boxOf(kiosk.invitationBox(unitsWide, unitsHigh)).overlaps(row)) << languageAt(k).language;
            // Only printed, not checked. It goes negative when a title reaches past the row's left
            // edge at another height, which the overlap check allows.
            narrowestGap = std::min(narrowestGap, row.edges[0] - title.right);
        }
    }
    manager.select(0);
    restoreDefaultLanguage();
    std::printf("%s: space %.0f x %.0f units, row %.0f to %.0f across, %.0f to %.0f up; narrowest gap to a title %.1f\n",
                s.what, unitsWide, unitsHigh, row.edges[0], row.edges[2], row.edges[1], row.edges[3], narrowestGap);
    Clock::release();
}

INSTANTIATE_TEST_SUITE_P(Screens, KioskLanguageRow, testing::ValuesIn(screens),
                         [](const testing::TestParamInfo<Screen>& screen) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so they read 540x960 and not 9:16.
                             return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

// The open menu lists every title: in every language it must lie whole on the screen.
class KioskLanguageMenu : public testing::TestWithParam<Screen> {};

TEST_P(KioskLanguageMenu, EveryLanguagesOpenMenuFitsTheScreen) {
    const Screen s = GetParam();
    Clock::freeze(1000);
    TestFrame frame(s.width, s.height);
    Kiosk kiosk(0);
    startKiosk(kiosk, frame.frame());
    const double unitsWide = s.width / OverlayScale::pixelsPerUnit();
    const double unitsHigh = s.height / OverlayScale::pixelsPerUnit();
    for (int k = 0; k < languageCount; ++k) {
        const char* code = languageAt(k).language;
        ASSERT_TRUE(setVisitorLanguage(code));
        // The menu is the same in every scene: the first scene's is measured.
        const std::map<ControlKey, ControlBox> open = measureControls(frame, true, [](Widget* w) {
            return dynamic_cast<SceneMenu*>(w) != nullptr && SceneManager::instance().currentIndex() == 0;
        });
        // An empty map has no element for begin() to give, and a second entry would leave it open
        // which menu is measured.
        ASSERT_EQ(open.size(), 1u) << code;
        const ControlBox& menu = open.begin()->second;
        ASSERT_TRUE(menu.drawn) << code;
        // Found only for the messages, to show which title to look at when the right edge fails.
        // Widths in the font's own units are enough to rank the titles; on a tie the first stays.
        std::string widest;
        for (const SceneTitle& t : languageAt(k).titles)
            if (t.title && strokeStringWidth(GLUT_STROKE_ROMAN, t.title) > strokeStringWidth(GLUT_STROKE_ROMAN, widest))
                widest = t.title;
        EXPECT_GE(menu.edges[0], 0) << code;
        EXPECT_GE(menu.edges[1], 0) << code;
        EXPECT_LE(menu.edges[2], unitsWide) << code << ": the panel's right edge, widest title \"" << widest << "\"";
        EXPECT_LE(menu.edges[3], unitsHigh) << code;
        std::printf("%s %s: open menu %.1f to %.1f across (space %.0f wide), %.1f to %.1f up (space %.0f high); "
                    "widest title \"%s\"\n",
                    s.what, code, menu.edges[0], menu.edges[2], unitsWide, menu.edges[1], menu.edges[3], unitsHigh,
                    widest.c_str());
    }
    restoreDefaultLanguage();
    Clock::release();
}

// One landscape and one portrait screen: 1066.67 x 600 and 800 x 1422.22 units.
INSTANTIATE_TEST_SUITE_P(Screens, KioskLanguageMenu,
                         testing::Values(Screen{"1920x1080", 1920, 1080}, Screen{"1080x1920", 1080, 1920}),
                         [](const testing::TestParamInfo<Screen>& screen) {
                             return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height);
                         });

}  // namespace
