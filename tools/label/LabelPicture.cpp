// The Klein bottle's label picture, drawn with OpenGL at four times its size
// into an offscreen frame and averaged down, so edges and text are smooth; the
// text is GLUT's stroke font with each stroke drawn as a rounded bar.
//
// The label: a burgundy border with a woven gold band, a pale field, a dark
// oval title panel with two lines, a heading in capitals above it and a
// two-line caption below it. Only the words change from language to language.
#include "LabelPicture.h"

#include <GL/freeglut.h>

#include <cmath>
#include <string>

#include "gl/Utf8Text.h"
#include "overlay/StrokeText.h"
#include "still/OffscreenFrame.h"

namespace {

constexpr int size = labelPictureSize;
constexpr int oversample = 4;
constexpr double pi = 3.141592653589793;

struct Colour {
    double r, g, b;
};

const Colour burgundy{0.47, 0.07, 0.13};
const Colour darkBurgundy{0.30, 0.03, 0.08};
const Colour gold{0.87, 0.69, 0.32};
const Colour paleGold{0.98, 0.87, 0.56};
const Colour cream{0.97, 0.94, 0.85};
const Colour navy{0.05, 0.08, 0.21};
const Colour ink{0.16, 0.10, 0.22};

void colour(const Colour& c) { glColor3d(c.r, c.g, c.b); }

struct Segment {
    double x0, y0, x1, y1;
};

// One character's strokes in font units, read back through feedback mode.
std::vector<Segment> characterStrokes(char32_t ch) {
    const int frame = size * oversample;
    const double originX = 200, originY = 600;
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, frame, 0, frame, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(originX, originY, 0);
    glRenderMode(GL_FEEDBACK);
    drawStrokeCharacter(GLUT_STROKE_ROMAN, ch);
    const GLint count = glRenderMode(GL_RENDER);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    std::vector<Segment> out;
    for (GLint i = 0; i + 4 < count;) {
        const GLint token = static_cast<GLint>(buffer[i]);
        if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            out.push_back({buffer[i + 1] - originX, buffer[i + 2] - originY, buffer[i + 3] - originX,
                           buffer[i + 4] - originY});
            i += 5;
        } else if (token == GL_POINT_TOKEN) {
            i += 3;
        } else {
            break;
        }
    }
    return out;
}

void disc(double x, double y, double r) {
    glBegin(GL_TRIANGLE_FAN);
    glVertex2d(x, y);
    for (int k = 0; k <= 24; ++k) glVertex2d(x + r * std::cos(2 * pi * k / 24), y + r * std::sin(2 * pi * k / 24));
    glEnd();
}

// A bar of the given width with round ends.
void bar(double x0, double y0, double x1, double y1, double width) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double h = width * 0.5;
    if (length > 0) {
        const double nx = -dy / length * h, ny = dx / length * h;
        glBegin(GL_QUADS);
        glVertex2d(x0 + nx, y0 + ny);
        glVertex2d(x0 - nx, y0 - ny);
        glVertex2d(x1 - nx, y1 - ny);
        glVertex2d(x1 + nx, y1 + ny);
        glEnd();
    }
    disc(x0, y0, h);
    disc(x1, y1, h);
}

// The font's space is as wide as a capital; words sit closer with about half of it.
double advance(char32_t ch, double scale, double spacing) {
    const double width = strokeCharacterWidth(GLUT_STROKE_ROMAN, ch) * (ch == ' ' ? 0.55 : 1.0);
    return width * scale + spacing;
}

double textWidth(const std::string& text, double scale, double spacing) {
    double w = 0;
    for (char32_t ch : decodeUtf8(text)) w += advance(ch, scale, spacing);
    return w - spacing;
}

// Text centred on cx with its baseline at y; capHeight in pixels, strokes thickness wide.
void text(const std::string& s, double cx, double y, double capHeight, double thickness, double spacing,
          const Colour& c) {
    const double scale = capHeight / 119.05;
    double x = cx - textWidth(s, scale, spacing) * 0.5;
    colour(c);
    for (char32_t ch : decodeUtf8(s)) {
        for (const Segment& g : characterStrokes(ch))
            bar(x + g.x0 * scale, y + g.y0 * scale, x + g.x1 * scale, y + g.y1 * scale, thickness);
        x += advance(ch, scale, spacing);
    }
}

// The cap height that keeps a line within maxWidth: capHeight itself when it fits, else
// smaller in proportion (the spacing between letters stays).
double fittedCapHeight(const std::string& s, double capHeight, double spacing, double maxWidth) {
    const double width = textWidth(s, capHeight / 119.05, spacing);
    if (width <= maxWidth) return capHeight;
    const double gaps = width - textWidth(s, 0, spacing);  // the part that scales
    return capHeight * (maxWidth - (width - gaps)) / gaps;
}

void rectangle(double x0, double y0, double x1, double y1, const Colour& c) {
    colour(c);
    glRectd(x0, y0, x1, y1);
}

void frameLine(double inset, double width, const Colour& c) {
    const double a = inset, b = size - inset;
    colour(c);
    bar(a, a, b, a, width);
    bar(b, a, b, b, width);
    bar(b, b, a, b, width);
    bar(a, b, a, a, width);
}

void ellipse(double cx, double cy, double rx, double ry, const Colour& c) {
    glBegin(GL_TRIANGLE_FAN);
    colour(c);
    glVertex2d(cx, cy);
    for (int k = 0; k <= 180; ++k) glVertex2d(cx + rx * std::cos(2 * pi * k / 180), cy + ry * std::sin(2 * pi * k / 180));
    glEnd();
}

// The outline of an ellipse, width wide.
void ellipseLine(double cx, double cy, double rx, double ry, double width, const Colour& c) {
    colour(c);
    for (int k = 0; k < 180; ++k) {
        const double a0 = 2 * pi * k / 180, a1 = 2 * pi * (k + 1) / 180;
        bar(cx + rx * std::cos(a0), cy + ry * std::sin(a0), cx + rx * std::cos(a1), cy + ry * std::sin(a1), width);
    }
}

// The woven band: phase-shifted waves along each side of the border.
void wovenBand(double inner, double outer) {
    const double middle = (inner + outer) * 0.5;
    const double amplitude = (outer - inner) * 0.42;
    const double wavelength = 26;
    colour(gold);
    for (int side = 0; side < 4; ++side) {
        for (int wave = 0; wave < 2; ++wave) {
            const double phase = wave * pi;
            double px = 0, py = 0;
            for (int k = 0; k <= 480; ++k) {
                const double along = outer + (size - 2 * outer) * k / 480.0;
                const double across = middle + amplitude * std::sin(2 * pi * along / wavelength + phase);
                double x = along, y = across;
                if (side == 1) { x = size - across; y = along; }
                if (side == 2) { x = along; y = size - across; }
                if (side == 3) { x = across; y = along; }
                if (k > 0) bar(px, py, x, y, 0.9);
                px = x;
                py = y;
            }
        }
    }
}

// A square rosette over each corner where the bands meet.
void cornerRosettes(double inner, double outer) {
    const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& k : corners) {
        const double x0 = k[0] ? size - outer : inner, y0 = k[1] ? size - outer : inner;
        const double w = outer - inner;
        rectangle(x0 - 2, y0 - 2, x0 + w + 2, y0 + w + 2, gold);
        rectangle(x0, y0, x0 + w, y0 + w, darkBurgundy);
        const double cx = x0 + w * 0.5, cy = y0 + w * 0.5, r = w * 0.38;
        colour(paleGold);
        glBegin(GL_POLYGON);
        glVertex2d(cx + r, cy);
        glVertex2d(cx, cy + r);
        glVertex2d(cx - r, cy);
        glVertex2d(cx, cy - r);
        glEnd();
        colour(burgundy);
        disc(cx, cy, r * 0.3);
    }
}

// A small four-pointed star.
void star(double cx, double cy, double r, const Colour& c) {
    colour(c);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2d(cx, cy);
    for (int k = 0; k <= 8; ++k) {
        const double rr = k % 2 ? r * 0.28 : r;
        const double a = pi / 2 + k * pi / 4;
        glVertex2d(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    glEnd();
}

void drawLabel(const LabelTexts& words) {
    const double inner = 9, outer = 27;
    rectangle(0, 0, size, size, burgundy);
    wovenBand(inner, outer);
    frameLine(inner - 1.5, 2.2, gold);
    frameLine(outer + 1.5, 2.6, gold);
    cornerRosettes(inner, outer);
    rectangle(outer + 3, outer + 3, size - outer - 3, size - outer - 3, cream);
    frameLine(outer + 11, 1.1, burgundy);

    // The title panel.
    const double cx = 256, cy = 282, rx = 200, ry = 118;
    ellipse(cx, cy, rx + 9, ry + 9, gold);
    ellipse(cx, cy, rx + 6, ry + 6, burgundy);
    ellipse(cx, cy, rx + 3.5, ry + 3.5, gold);
    ellipse(cx, cy, rx, ry, navy);
    ellipseLine(cx, cy, rx - 9, ry - 9, 1.2, gold);
    text(words.panelTop, cx, cy + 14, 56, 6.5, 2, paleGold);
    text(words.panelBottom, cx, cy - 70, 48, 6, 2, paleGold);
    star(cx - 150, cy - 52, 9, gold);
    star(cx + 150, cy - 52, 9, gold);

    // Captions on the field.
    // Long headings shrink to keep clear of the stars beside them.
    text(words.heading, cx, 440, fittedCapHeight(words.heading, 19, 4, 2 * (168 - 7 - 9)), 2.6, 4, burgundy);
    star(cx - 168, 449, 7, burgundy);
    star(cx + 168, 449, 7, burgundy);
    text(words.captionTop, cx, 112, 26, 3.4, 1, ink);
    text(words.captionBottom, cx, 72, 26, 3.4, 1, ink);
}

}  // namespace

bool drawLabelPicture(const LabelTexts& words, std::vector<std::uint8_t>* rgb, std::string* error) {
    const int frameSize = size * oversample;
    OffscreenFrame frame(frameSize, frameSize);
    if (!frame.ok()) {
        *error = frame.error();
        return false;
    }
    frame.bind();
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_DITHER);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, size, 0, size, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    drawLabel(words);
    glFinish();
    const std::vector<std::uint8_t> big = frame.readRgb();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    frame.unbind();

    // Average each 4 x 4 block.
    rgb->assign(static_cast<std::size_t>(size) * size * 3, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                int sum = 0;
                for (int dy = 0; dy < oversample; ++dy)
                    for (int dx = 0; dx < oversample; ++dx)
                        sum += big[((static_cast<std::size_t>(y) * oversample + dy) * frameSize + x * oversample + dx) * 3 + ch];
                (*rgb)[(static_cast<std::size_t>(y) * size + x) * 3 + ch] =
                    static_cast<std::uint8_t>((sum + oversample * oversample / 2) / (oversample * oversample));
            }
        }
    }
    return true;
}
