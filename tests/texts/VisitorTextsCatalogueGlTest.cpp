// The visitor texts as the build shows them: the open menu with every scene's
// title, the logo's credit and the bottle's label picture, each compared with
// a reference drawn from the words the configured language must show.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LabelPicture.h"
#include "geom/Clock.h"
#include "overlay/Logo.h"
#include "overlay/SceneMenu.h"
#include "overlay/StrokeText.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "scenes/klein/LabelImage.h"
#include "support/ExpectedTexts.h"
#include "support/GlTestSupport.h"

namespace {

bool white(const Rgb& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }

// Text pixels of a reference drawing, and how many of them the frame lacks or adds,
// over the box [x0, x1) x [y0, y1).
struct TextMatch {
    int textPixels = 0;
    int mismatches = 0;
};

TextMatch matchText(const TestFrame& frame, const TestFrame& reference, int x0, int x1, int y0, int y1) {
    TextMatch m;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const bool text = white(reference.pixel(x, y));
            m.textPixels += text;
            m.mismatches += text != white(frame.pixel(x, y));
        }
    }
    return m;
}

void clearBlack() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Every scene of the catalogue in the playlist, the first one current, laid out in 800 x 600.
Scene& everySceneInThePlaylist() {
    SceneManager& manager = SceneManager::instance();
    manager.clearPlaylist();
    for (const ExpectedTitle& t : expectedTitles()) manager.addToPlaylist(t.name);
    Scene* scene = manager.current();
    scene->overlay().layout(800, 600);
    return *scene;
}

// Every test runs once in each language, switched at run time as a visitor would.
class VisitorTextsOnScreen : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Clock::freeze(1000);
        ASSERT_TRUE(setVisitorLanguage(language()));
    }
    void TearDown() override {
        restoreDefaultLanguage();
        Clock::release();
        SceneManager::instance().clearPlaylist();
    }
    std::string language() const { return GetParam(); }
    std::string words(const ExpectedWords& w) const { return inLanguage(w, language()); }
};

INSTANTIATE_TEST_SUITE_P(EveryLanguage, VisitorTextsOnScreen, ::testing::ValuesIn(expectedLanguages),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST_P(VisitorTextsOnScreen, MenuListsEveryTitleOfTheLanguageAndFitsTheWindow) {
    Scene& scene = everySceneInThePlaylist();
    const int n = SceneManager::instance().count();
    ASSERT_EQ(n, 16);
    auto* menu = dynamic_cast<SceneMenu*>(scene.overlay().widgets()[2]);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->position.x, 20);
    ASSERT_EQ(menu->position.y, 20);

    TestFrame frame;
    setPixelProjection();
    menu->interactiveAt({20, 5});  // the pointer below the list: no row highlighted
    menu->enter();
    menu->draw();
    Clock::advance(200);
    clearBlack();
    menu->draw();
    ASSERT_EQ(menu->openness, 1);
    frame.capture();

    // The panel is as wide as the longest title of the language, and inside the window.
    double longest = 0;
    for (const ExpectedTitle& t : expectedTitles())
        longest = std::max(longest, strokeStringWidth(GLUT_STROKE_ROMAN, words(t.title)) * 0.15);
    EXPECT_NEAR(menu->panelWidth, longest + 25, 1e-9);
    std::printf("widest title (%s): %.1f px of text, the panel's right edge at x = %.1f\n", language().c_str(),
                longest, 20 + longest + 25);
    const int right = 20 + static_cast<int>(menu->panelWidth);  // last panel column, 20 + W + 5
    const int top = 20 + 26 * (n + 2) + 5;
    EXPECT_LT(right, 800 - 100) << "well inside the window's width";
    EXPECT_LT(top, 600 - 50) << "and its height";
    EXPECT_NE(frame.pixel(right - 1, 300), (Rgb{0, 0, 0})) << "the panel reaches its right edge";
    EXPECT_EQ(frame.pixel(right + 2, 300), (Rgb{0, 0, 0})) << "and stops there";
    EXPECT_NE(frame.pixel(100, top - 2), (Rgb{0, 0, 0}));
    EXPECT_EQ(frame.pixel(100, top + 2), (Rgb{0, 0, 0}));

    // Row i holds the i-th title, white, 10 px in from the panel's left and 7 px over its bottom.
    TestFrame reference;
    setPixelProjection();
    for (int i = 0; i < n; ++i) {
        const std::string title = words(expectedTitles()[i].title);
        SCOPED_TRACE(title);
        const int a = (n + 1 - i) * 26;
        clearBlack();
        glColor3d(1, 1, 1);
        glPushMatrix();
        glTranslated(20 + 10, 20 + a + 7, 0);
        glScaled(0.15, 0.15, 0.15);
        drawStrokeString(GLUT_STROKE_ROMAN, title);
        glPopMatrix();
        reference.capture();
        const TextMatch m = matchText(frame, reference, 22, right - 2, 20 + a + 1, 20 + a + 26);
        EXPECT_GT(m.textPixels, 50);
        EXPECT_LE(m.mismatches, m.textPixels / 50) << "row " << i << " does not show its title";
    }
}

TEST_P(VisitorTextsOnScreen, LogoCreditInTheLanguageInsideTheWindow) {
    Scene& scene = everySceneInThePlaylist();
    auto* logo = dynamic_cast<Logo*>(scene.overlay().widgets()[3]);
    ASSERT_NE(logo, nullptr);
    ASSERT_EQ(logo->position.x, 740);
    ASSERT_EQ(logo->position.y, 30);

    TestFrame frame;
    setPixelProjection();
    logo->enter();
    logo->draw();
    Clock::advance(600);
    clearBlack();
    logo->draw();
    ASSERT_TRUE(logo->creditShown());
    frame.capture();
    logo->leave();

    // Both lines centred on one axis: the logo's, unless the wider line would come within
    // 1.5 px of the window's right edge; then the wider line ends that far from it.
    const std::string upper = words(expectedCreditTitle);
    const std::string lower = words(expectedCreditSubtitle);
    auto width = [](const std::string& s) { return strokeStringWidth(GLUT_STROKE_ROMAN, s) * 0.1; };
    const double widest = std::max(width(upper), width(lower));
    const double axis = std::min(740.0, 800 - 1.5 - widest / 2);
    if (language() == "it") {
        EXPECT_EQ(axis, 740) << "the Italian credit fits centred, as it always has";
    }
    TestFrame reference;
    setPixelProjection();
    clearBlack();
    glColor3d(1, 1, 1);
    drawStrokeStringAt(axis - width(upper) / 2, 30 + 62, 0.5, upper);
    drawStrokeStringAt(axis - width(lower) / 2, 30 + 44, 0.5, lower);
    reference.capture();
    const TextMatch m = matchText(frame, reference, 500, 800, 30 + 38, 130);
    EXPECT_GT(m.textPixels, 200);
    EXPECT_LE(m.mismatches, m.textPixels / 50) << "the credit does not read '" << upper << "' over '" << lower << "'";
    int box[4];
    ASSERT_TRUE(frame.boundsWhere([](int, int, const Rgb& c) { return white(c); }, box));
    EXPECT_LE(box[1], 798) << "the credit ends inside the window";
    EXPECT_GE(box[0], 600);
}

// Pixels of two RGB pictures of the same size that differ by more than 24 on some channel.
int differingPixels(const std::vector<std::uint8_t>& a, const std::vector<unsigned char>& b) {
    int n = 0;
    for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
        bool differs = false;
        for (int ch = 0; ch < 3; ++ch) differs |= std::abs(int(a[i + ch]) - int(b[i + ch])) > 24;
        n += differs;
    }
    return n;
}

LabelTexts labelWords(const std::string& code) {
    auto w = [&](int i) { return expectedLabelWords[i].words[expectedLanguageIndex(code)]; };
    return LabelTexts{w(0), w(1), w(2), w(3), w(4)};
}

TEST_P(VisitorTextsOnScreen, BottleLabelIsThePictureWithTheLanguagesWords) {
    const LabelImage& label = builtInLabelImage();
    ASSERT_EQ(label.width, labelPictureSize);
    ASSERT_EQ(label.height, labelPictureSize);

    // Another language's words, to tell the pictures apart: the next in the order.
    const std::string other = expectedLanguages[(expectedLanguageIndex(language()) + 1) % expectedLanguageCount];
    std::vector<std::uint8_t> ours, theirs;
    std::string error;
    ASSERT_TRUE(drawLabelPicture(labelWords(language()), &ours, &error)) << error;
    ASSERT_TRUE(drawLabelPicture(labelWords(other), &theirs, &error)) << error;
    ASSERT_EQ(ours.size(), label.pixels.size());

    // The built-in picture is the label tool's drawing of this language's words, up to a
    // few edge pixels should the GL driver round differently; another language's words
    // change thousands of pixels.
    const int total = labelPictureSize * labelPictureSize;
    EXPECT_LE(differingPixels(ours, label.pixels), total / 1000);
    EXPECT_GE(differingPixels(theirs, label.pixels), total / 50) << other;
}

}  // namespace
