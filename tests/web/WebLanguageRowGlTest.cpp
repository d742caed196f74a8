// The web page's language row on the screens of the page's own, where it is
// enlarged: phones upright (narrower than 4:3, down to a folded phone's 280 x 653),
// phones on their side and small windows: on screen, clear of every control of
// every scene (the menu folded and open), drawn within its panel, its targets 20
// CSS pixels across where it has not reached its largest scale, and a press on each code, through the page's touch
// routing at the row's scale, switching the language. The overlay space depends
// only on the screen's shape and the row's scale only on CSS pixels per unit, so a
// frame of CSS size stands for the screen at any device-pixel ratio.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "kiosk/ControlBoxes.h"
#include "overlay/LanguageRow.h"
#include "overlay/OverlayScale.h"
#include "overlay/SceneMenu.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "shell/Application.h"
#include "shell/PointerRouter.h"
#include "shell/TouchPointer.h"
#include "support/GlTestSupport.h"
#include "texts/VisitorTexts.h"
#include "view/FieldOfView.h"
#include "web/WebPage.h"

namespace {

struct PageScreen {
    const char* what;
    int cssWidth, cssHeight;  // the browser's window in CSS pixels
    int width, height;        // the frame drawn, in device pixels
};
// Where a unit is at least a CSS pixel (800 x 600 and larger windows) the page's row is the
// kiosk's, in the spaces of 4:3 to 32:9 the kiosk's tests cover. These are the page's own: the
// row enlarged, in spaces narrower than 9:16 (phones upright, down to a folded phone's, where
// it stops growing) and 600 units high (a phone on its side, and a 320 x 240 frame, the
// narrowest such space at the largest scale: smaller frames have the same layout).
const PageScreen screens[] = {
    {"phone_upright", 390, 844, 390, 844},
    {"folded_phone", 280, 653, 280, 653},
    {"phone_landscape", 844, 390, 844, 390},
    {"small_frame", 320, 240, 320, 240},
};

class WebLanguageRow : public testing::TestWithParam<PageScreen> {
protected:
    void TearDown() override {
        restoreDefaultLanguage();
        FieldOfView::setFitting(false);
        OverlayScale::setPixelsPerUnit(1);
        SceneManager::instance().select(0);
    }
};

TEST_P(WebLanguageRow, IsOnScreenLegibleClearOfEveryControlAndTakesATapOnEachCode) {
    const PageScreen s = GetParam();
    TestFrame frame(s.width, s.height);
    SceneManager::instance().clearPlaylist();
    FieldOfView::setFitting(true);
    Application::startup();
    // As the page's resize sets the overlay and the row up.
    const double ppu = OverlayScale::forMinimumSpace(s.width, s.height, WebPage::overlayUnitsWide,
                                                     WebPage::overlayUnitsHigh);
    OverlayScale::setPixelsPerUnit(ppu);
    Application::reshape(s.width, s.height);
    const double ratio = static_cast<double>(s.width) / s.cssWidth;
    const double scale = WebPage::languageRowScale(ppu / ratio);
    const double unitsWide = s.width / ppu, unitsHigh = s.height / ppu;

    const LanguageRow::Box panel = LanguageRow::panel(unitsWide, unitsHigh, scale);
    EXPECT_GE(panel.left, 0);
    EXPECT_GE(panel.bottom, 0);
    EXPECT_LE(panel.right, unitsWide);
    EXPECT_LE(panel.top, unitsHigh);
    const double targetCss = 2 * LanguageRow::targetRadius * scale * ppu / ratio;
    if (scale < WebPage::largestLanguageRowScale) {
        EXPECT_GE(targetCss, 20 - 1e-9) << "a code's target in CSS pixels";
    }
    EXPECT_GE(targetCss, 17) << "a code's target in CSS pixels, down to a folded phone's";

    const ControlBox row = boxOf(panel.left, panel.bottom, panel.right, panel.top);
    double nearest = 0;  // the least gap to a control, in units
    EXPECT_GT(expectClearOfEveryControl(frame, row, &nearest), 100);
    SceneManager& manager = SceneManager::instance();
    manager.select(0);

    // What the row draws stays within its panel.
    Scene* scene = manager.current();
    scene->clear();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, unitsWide, 0, unitsHigh, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(static_cast<GLfloat>(ppu));
    LanguageRow::draw(unitsWide, unitsHigh, scale);
    glLineWidth(1);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    frame.capture();
    const Rgb background{backgroundColor[0], backgroundColor[1], backgroundColor[2]};
    int drawn[4];
    ASSERT_TRUE(frame.boundsOfOther(background, 1, drawn));
    EXPECT_GE(drawn[0], std::floor(panel.left * ppu) - 1);
    EXPECT_LE(drawn[1], std::ceil(panel.right * ppu) + 1);
    EXPECT_GE(drawn[2], std::floor(panel.bottom * ppu) - 1);
    EXPECT_LE(drawn[3], std::ceil(panel.top * ppu) + 1);
    const int light = frame.countWhere([](int, int, const Rgb& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; });
    EXPECT_GT(light, 20) << "the shown code's disc and the others' letters";

    // A press on each code, as the page routes it, off the centre by most of the scaled radius.
    TouchPointer touch;
    const double off = 0.8 * LanguageRow::targetRadius * scale;
    for (int k = languageCount - 1; k >= 0; --k) {
        const Vector2 at = LanguageRow::centre(k, unitsWide, unitsHigh, scale) + Vector2(off * 0.6, off * 0.8);
        const int x = static_cast<int>(std::lround(at.x * ppu));
        const int y = s.height - static_cast<int>(std::lround(at.y * ppu));
        touch.showLanguageRow(true, scale);
        touch.passiveMotion(x, y);
        touch.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        EXPECT_EQ(PointerRouter::target(), nullptr) << languageAt(k).language << ": the press is the row's alone";
        touch.mouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
        EXPECT_STREQ(visitorTexts().language, languageAt(k).language);
    }
    std::printf("%s (%d x %d CSS px): space %.0f x %.0f units, row scale %.2f, targets %.1f CSS px, row %.0f to %.0f "
                "across, %.0f to %.0f up, %.0f units from the nearest control\n",
                s.what, s.cssWidth, s.cssHeight, unitsWide, unitsHigh, scale, targetCss, panel.left, panel.right,
                panel.bottom, panel.top, nearest);
}

INSTANTIATE_TEST_SUITE_P(Screens, WebLanguageRow, testing::ValuesIn(screens),
                         [](const testing::TestParamInfo<PageScreen>& screen) { return std::string(screen.param.what); });

}  // namespace
