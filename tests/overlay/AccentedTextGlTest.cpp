// Accented letters on the screen: each one is what GLUT draws for its base letter
// plus our accent strokes as line strips, segment for segment, with the base's
// advance; texts with them are as wide as their drawing.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "StrokeCapture.h"
#include "gl/AccentedLetters.h"
#include "overlay/StrokeText.h"
#include "support/GlTestSupport.h"

namespace {

void strips(const std::vector<std::vector<StrokePoint>>& s) {
    for (const auto& strip : s) {
        glBegin(GL_LINE_STRIP);
        for (const StrokePoint& p : strip) glVertex2f(p.x, p.y);
        glEnd();
    }
}

class AccentedTextGlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(capture.ok()) << capture.error(); }
    StrokeCapture capture;
};

TEST_F(AccentedTextGlTest, EachLetterIsItsBaseGlyphAndItsAccentStrokes) {
    std::vector<char32_t> codes;
    for (const AccentedLetter& l : accentedLetters()) codes.push_back(l.code);
    codes.push_back(U'ß');
    for (char32_t code : codes) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        LetterStrokes s;
        ASSERT_TRUE(letterStrokes(code, &s));
        const StrokeDrawing drawn = capture.capture([code] { drawStrokeCharacter(GLUT_STROKE_ROMAN, code); });
        const StrokeDrawing expected = capture.capture([&] {
            strips(s.strips);
            if (s.base)
                glutStrokeCharacter(GLUT_STROKE_ROMAN, s.base);
            else
                glTranslatef(s.advance, 0, 0);
        });
        EXPECT_TRUE(drawn == expected);
        EXPECT_FALSE(drawn.segments.empty());
        EXPECT_FLOAT_EQ(drawn.modelview[12], s.base ? strokeRomanGlyph(s.base).advance : s.advance) << "advance";
        if (s.base) {
            // The base glyph's own segments are among them, as GLUT draws them.
            const StrokeDrawing base = capture.capture([&] { glutStrokeCharacter(GLUT_STROKE_ROMAN, s.base); });
            std::size_t accentSegments = 0;
            for (const auto& strip : s.strips) accentSegments += strip.size() - 1;
            EXPECT_EQ(drawn.segments.size(), base.segments.size() + accentSegments);
        }
        EXPECT_EQ(strokeCharacterWidth(GLUT_STROKE_ROMAN, code), s.width);
    }
    EXPECT_EQ(firstGlError(), 0u);
}

TEST_F(AccentedTextGlTest, TextsDecodeAndMeasureTheirLetters) {
    const std::string text = "Fl\xC3\xA4" "che \xC3\x89tiquette";  // Fläche Étiquette
    const StrokeDrawing drawn = capture.capture([&] {
        glScaled(0.2, 0.2, 1);
        drawStrokeString(GLUT_STROKE_ROMAN, text);
    });
    const StrokeDrawing oneByOne = capture.capture([&] {
        glScaled(0.2, 0.2, 1);
        for (char32_t c : std::u32string(U"Fläche Étiquette")) drawStrokeCharacter(GLUT_STROKE_ROMAN, c);
    });
    EXPECT_TRUE(drawn == oneByOne);
    double width = 0;
    for (char c : std::string("Flache Etiquette")) width += glutStrokeWidth(GLUT_STROKE_ROMAN, c);
    EXPECT_EQ(strokeStringWidth(GLUT_STROKE_ROMAN, text), width) << "each accented letter as wide as its base";
    // A byte that is not UTF-8 shows as a question mark, and counts as one.
    const StrokeDrawing bad = capture.capture([] { drawStrokeString(GLUT_STROKE_ROMAN, "\xFF"); });
    const StrokeDrawing question = capture.capture([] { glutStrokeCharacter(GLUT_STROKE_ROMAN, '?'); });
    EXPECT_TRUE(bad == question);
    EXPECT_EQ(strokeStringWidth(GLUT_STROKE_ROMAN, "\xFF"), glutStrokeWidth(GLUT_STROKE_ROMAN, '?'));
}

// On the screen at the menu's size, every letter's accent shows over its letter and
// the text stays in its row.
TEST_F(AccentedTextGlTest, AccentsShowAboveTheirLettersAtTheMenusSize) {
    TestFrame frame;
    setPixelProjection();
    for (const AccentedLetter& l : accentedLetters()) {
        SCOPED_TRACE(static_cast<unsigned>(l.code));
        auto draw = [&](bool accented) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glColor3d(1, 1, 1);
            glPushMatrix();
            glTranslated(20, 27, 0);
            glScaled(0.15, 0.15, 0.15);
            if (accented)
                drawStrokeCharacter(GLUT_STROKE_ROMAN, l.code);
            else
                glutStrokeCharacter(GLUT_STROKE_ROMAN, l.base);
            glPopMatrix();
            frame.capture();
        };
        draw(false);
        int plain[4], accented[4];
        ASSERT_TRUE(frame.boundsWhere([](int, int, const Rgb& c) { return c[0] > 60; }, plain));
        draw(true);
        ASSERT_TRUE(frame.boundsWhere([](int, int, const Rgb& c) { return c[0] > 60; }, accented));
        // boundsWhere gives x0, x1, y0, y1.
        if (l.accent == Accent::Cedilla) {
            EXPECT_LT(accented[2], plain[2]) << "the cedilla hangs below";
        } else {
            // Over the letter's top; for the i, over its stem, the dot being left out.
            const int letterTop = l.base == 'i' ? 27 + 10 : plain[3];
            EXPECT_GE(accented[3], letterTop + 2) << "the accent shows above";
        }
        EXPECT_LE(accented[3], 27 + 19) << "inside a menu row of 26 px from 7 px under the baseline";
        EXPECT_GE(accented[2], 27 - 7);
    }
}

}  // namespace
