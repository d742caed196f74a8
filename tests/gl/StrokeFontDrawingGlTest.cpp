/*
 * Draws the same characters and texts through GLUT and from the stroke table and expects no
 * difference, with GLUT as the reference. StrokeCapture records a drawing's segments, counts and
 * final matrix for comparison, while the last test compares the pixels of a whole frame. Widths
 * are compared as numbers, without drawing.
 */
#include "gl/StrokeFontDrawing.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StrokeCapture.h"
#include "gl/StrokeFont.h"
#include "overlay/StrokeText.h"
#include "support/GlTestSupport.h"

namespace {

// Every printable character, and texts the overlay shows.
const char* const texts[] = {
    " !\"#$%&'()*+,-./0123456789:;<=>?",
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
    "`abcdefghijklmnopqrstuvwxyz{|}~",
    "Velaridomo",
    "Bottiglia di Klein",
    "255",
};

// drawStrokeStringAt with the table in place of GLUT.
void drawTableTextAt(double x, double y, double size, const std::string& text) {
    // The translation comes before the scale, so x and y stay in the caller's units. Size 0.5
    // gives a scale of 0.1, making a stroke 100 font units high 10 units high. Push and pop keep
    // all this from the next text.
    glPushMatrix();
    glTranslated(x, y, 0);
    glScaled(size * 0.2, size * 0.2, size * 0.2);
    drawStrokeText(text);
    glPopMatrix();
}

std::string describe(int code) {
    std::string out = "character " + std::to_string(code);
    if (code > 32 && code < 127) out += std::string(" '") + static_cast<char>(code) + "'";
    return out;
}

class StrokeFontDrawingGlTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test's body, so no test draws with a capture that
    // did not start.
    void SetUp() override { ASSERT_TRUE(capture.ok()) << capture.error(); }
    StrokeCapture capture;
};

// Segments bit for bit, the strips and segments the statistics count, and the matrix left.
TEST_F(StrokeFontDrawingGlTest, EveryCharacterIsDrawnAsGlutDrawsIt) {
    int drawnPrintable = 0;
    for (int code = 0; code < 256; ++code) {
        const StrokeDrawing glut = capture.capture([code] { glutStrokeCharacter(GLUT_STROKE_ROMAN, code); });
        const StrokeDrawing table = capture.capture([code] { drawStrokeGlyph(static_cast<unsigned char>(code)); });
        // A strip of n points makes n - 1 segments, so vertices less segments gives the strips:
        // for the L, 4 - 2 = 2. Element 12 of the column-major matrix is the x translation, that
        // is, the advance.
        EXPECT_TRUE(table == glut) << describe(code) << ": " << table.segments.size() << " segments in "
                                   << table.vertices - table.primitives << " strips, advance " << table.modelview[12]
                                   << "; GLUT " << glut.segments.size() << " in " << glut.vertices - glut.primitives
                                   << ", advance " << glut.modelview[12];
        if (code > 32 && code < 127) drawnPrintable += !glut.segments.empty();
    }
    // Two empty drawings would be equal too; this makes sure that GLUT drew something for each of
    // the 94 codes from 33 to 126.
    EXPECT_EQ(drawnPrintable, 126 - 32);
    EXPECT_EQ(firstGlError(), 0u);
}

TEST_F(StrokeFontDrawingGlTest, TextsAreDrawnAsGlutDrawsThem) {
    for (const char* text : texts) {
        // Small enough for the longest text to stay inside the capture's box.
        const StrokeDrawing glutText = capture.capture([&] {
            glScaled(0.09, 0.09, 1);
            drawStrokeString(GLUT_STROKE_ROMAN, text);
        });
        EXPECT_FALSE(glutText.outside) << text;
        EXPECT_TRUE(capture.capture([&] {
            glScaled(0.09, 0.09, 1);
            drawStrokeText(text);
        }) == glutText) << text;
        // Placed and sized as the overlay places and sizes its texts, scaled as the kiosk scales them.
        auto placed = [&](bool table) {
            // Captured by copy, because this lambda runs after placed has returned and its
            // parameter is gone.
            return [table, text] {
                glScaled(1.8, 1.8, 1);
                for (double size : {0.25, 0.35, 0.5}) {
                    if (table)
                        drawTableTextAt(-130.25, 40 * size - 60, size, text);
                    else
                        drawStrokeStringAt(-130.25, 40 * size - 60, size, text);
                }
            };
        };
        const StrokeDrawing glut = capture.capture(placed(false));
        EXPECT_FALSE(glut.outside) << text;  // nothing clipped away from the comparison
        EXPECT_TRUE(capture.capture(placed(true)) == glut) << text;
    }
}

TEST_F(StrokeFontDrawingGlTest, WidthsAreGlutStrokeWidth) {
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(strokeRomanGlyph(static_cast<unsigned char>(code)).width, glutStrokeWidth(GLUT_STROKE_ROMAN, code))
            << describe(code);
    for (const char* text : texts)
        EXPECT_EQ(strokeRomanWidth(text), strokeStringWidth(GLUT_STROKE_ROMAN, text)) << text;
}

// The same pixels, in lines one pixel wide and in the kiosk's lines 1.8 wide.
TEST_F(StrokeFontDrawingGlTest, TextHasTheSamePixelsAsGlutText) {
    TestFrame frame(800, 600);
    PixelProjectionScope pixels(800, 600);
    auto draw = [&](bool table) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        double y = 560;
        for (double size : {0.4, 0.73, 1.25}) {
            for (const char* text : texts) {
                if (table)
                    drawTableTextAt(10.5, y, size, text);
                else
                    drawStrokeStringAt(10.5, y, size, text);
                // Steps of 14.25, 24.15 and 39.75 for the three sizes: six texts of each take y
                // from 560 down to 91.1, so every baseline stays inside the frame. The fractions
                // also put the lines at varying offsets from the pixel grid.
                y -= 30 * size + 2.25;
            }
        }
        frame.capture();
        return frame.pixels();
    };
    int litAtOne = 0;
    for (float width : {1.0f, 1.8f}) {
        glLineWidth(width);
        const std::vector<Rgb> glut = draw(false);
        // Has to be counted before the table is drawn, while the frame still holds GLUT's picture.
        const int lit = frame.countNear({255, 255, 255}, 0);
        const std::vector<Rgb> table = draw(true);
        EXPECT_EQ(pixelsDiffering(table, glut, 0), 0) << "line width " << width;
        // The text really is there, and wider lines cover more of it.
        EXPECT_GT(lit, 8000) << "line width " << width;
        // Width 1 must come first in the loop to set the mark: with 8001 pixels lit there, width
        // 1.8 must light more than 12001.
        if (width == 1.0f) litAtOne = lit;
        else EXPECT_GT(lit, litAtOne * 3 / 2);
    }
    // The line width is context state and would otherwise stay at 1.8.
    glLineWidth(1);
    EXPECT_EQ(firstGlError(), 0u);
}

}  // namespace
