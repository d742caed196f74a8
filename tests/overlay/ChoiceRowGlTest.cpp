/*
 * Draws a four-item row through OpenGL and checks where the items land and which markers appear
 * beneath them. Pixel tests begin a frame, draw the row and capture the result, then count
 * marker-coloured pixels under each item. Drawing only reads the selection and the hover, so a
 * test sets them first, through setSelected and interactiveAt. The last test uses feedback mode to
 * count primitives where pixels cannot tell an outline from the filled marker it would overlap.
 */
#include "overlay/ChoiceRow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "overlay/WidgetTestSupport.h"

namespace {

const Rgb marker = rgb255(0.3, 0.5, 0.55);

// Records where each picture is drawn, and draws nothing.
class RecordingRow : public ChoiceRow {
public:
    RecordingRow() : ChoiceRow(4, 40) {}
    void drawItem(int i) override {
        double m[16];
        // The row moves the origin to the item's centre before this call. OpenGL matrices are
        // stored by column, so elements 12 and 13 hold that translation.
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        items.push_back(i);
        centres.push_back({m[12], m[13]});
    }
    std::vector<int> items;
    std::vector<Vector2> centres;
};

// Four items 40 px apart centred on (400, 100): centres 340, 380, 420, 460; markers 9 px below.
class ChoiceRowGlTest : public ::testing::Test {
protected:
    ChoiceRowGlTest() { row.position = {400, 100}; }
    void drawRow() {
        beginOverlayFrame(800, 600);
        row.draw();
        frame.capture();
    }
    // Marker pixels under item i: the filled triangle has about 64, its outline about 30.
    int markerPixels(int i) const {
        const int x = static_cast<int>(row.itemCentreX(i));
        // The box reaches 10 px to each side while items are 40 px apart, so a neighbour's marker
        // is not counted.
        return countInBox(frame, marker, x - 10, x + 10, 80, 93, 1);
    }
    TestFrame frame;
    RecordingRow row;
};

TEST_F(ChoiceRowGlTest, EveryItemIsDrawnEveryFrameAtItsCentre) {
    drawRow();
    drawRow();
    const std::vector<int> expected = {0, 1, 2, 3, 0, 1, 2, 3};
    EXPECT_EQ(row.items, expected);
    for (std::size_t k = 0; k < row.centres.size(); ++k) {
        SCOPED_TRACE(k);
        // The remainder restarts the expected positions for the second frame: k = 5 is item 1 at
        // 380.
        EXPECT_DOUBLE_EQ(row.centres[k].x, 340 + 40 * (k % 4));
        EXPECT_DOUBLE_EQ(row.centres[k].y, 100);
    }
}

TEST_F(ChoiceRowGlTest, FilledMarkerUnderTheSelectionHollowOneUnderTheHover) {
    const struct {
        const char* what;
        // The cells span 320 to 480 and the margin adds 5 % of 160 px, so 487 still hovers item 3.
        Vector2 pointer;  // passed to the hit test, as the routing does on every move
        int selected;
    } cases[] = {
        {"pointer over another item", {425, 105}, 1},
        {"pointer over the selected item", {385, 95}, 1},
        {"pointer away", {600, 100}, 2},
        {"pointer in the margin past the last cell", {487, 100}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        row.setSelected(c.selected);
        row.interactiveAt(c.pointer);
        drawRow();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const int n = markerPixels(i);
            // Selection is tested before hover because an item that is both must show the filled
            // marker.
            if (i == c.selected) {
                EXPECT_GT(n, 50) << "filled";
                const int x = static_cast<int>(row.itemCentreX(i));
                // This point lies inside the triangle, so it is coloured when the marker is filled
                // and black when it is hollow.
                EXPECT_TRUE(nearRgb(frame.pixel(x, 100 - 9 - 4), marker, 1));
            } else if (i == row.hoveredItem) {
                EXPECT_GT(n, 15) << "outline";
                EXPECT_LT(n, 45) << "hollow";
                const int x = static_cast<int>(row.itemCentreX(i));
                EXPECT_EQ(frame.pixel(x, 100 - 9 - 4), (Rgb{0, 0, 0}));
            } else {
                EXPECT_EQ(n, 0);
            }
        }
    }
}

// Feedback shows what the picture cannot: over the selected item no outline is drawn at all.
TEST_F(ChoiceRowGlTest, NoHollowMarkerOverTheSelectedItem) {
    const struct {
        Vector2 pointer;
        int lines;
    } cases[] = {{{385, 100}, 0}, {{425, 100}, 3}, {{700, 100}, 0}};
    row.setSelected(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer.x);
        row.interactiveAt(c.pointer);
        const auto primitives = captureFeedback([&] { row.draw(); }, 1000);
        int lines = 0;
        // Whatever is not a polygon counts as an outline edge, so a hollow triangle gives 3.
        for (const FeedbackPrimitive& p : primitives) lines += p.kind != FeedbackPrimitive::Polygon;
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(vertexCount(primitives, FeedbackPrimitive::Polygon), 3) << "the filled marker";
    }
}

}  // namespace
