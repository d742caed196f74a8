#include "overlay/Logo.h"

#include "gl/GlFace.h"

#include <algorithm>
#include <cmath>

#include "geom/Clock.h"
#include "geom/FrameRequest.h"
#include "overlay/PixelMath.h"
#include "overlay/StrokeText.h"
#include "texts/VisitorTexts.h"

namespace {

// The credit's lines: stroke size 0.5 (scale 0.1); the lower baseline clears the top of the
// open sector (37 px above the centre).
constexpr double creditSize = 0.5;
constexpr double creditSubtitleBaseline = 44;
constexpr double creditTitleBaseline = 62;
// The window's right edge is 60 px right of the logo's centre; a line may reach to 1.5 px
// short of it. The Italian lines (116 px) fit centred; wider ones move left.
constexpr double creditReach = 58.5;

void redPink() { glColor3f(237 / 255.0f, 65 / 255.0f, 92 / 255.0f); }

double lineWidth(const char* text) { return strokeStringWidth(GLUT_STROKE_ROMAN, text) * creditSize * 0.2; }

void centredLine(double axis, double baseline, const char* text) {
    drawStrokeStringAt(axis - lineWidth(text) * 0.5, baseline, creditSize, text);
}

}  // namespace

Logo::Shape Logo::shapeAt(double t) {
    const double c = fixedAngle;
    Shape s{};
    s.theta = (1 - t) * 1.151 + t * 2.726592653589793;  // the open angle is pi - 0.415
    s.p1 = Vector2(std::cos(c), std::sin(c)) * 61.5;
    s.p2 = s.p1 + Vector2(-std::sin(c), std::cos(c)) * 3;
    s.r1 = Vector2(std::cos(s.theta), std::sin(s.theta)) * 61.5;
    s.r2 = s.r1 + Vector2(std::sin(s.theta), -std::cos(s.theta)) * 3;
    s.half = (s.theta - c) / 2;
    s.bisector = c + s.half;
    s.q = Vector2(std::cos(s.bisector), std::sin(s.bisector)) * (3 / std::sin(s.half));
    return s;
}

double Logo::creditAxis(double widestLine) { return std::min(0.0, creditReach - widestLine * 0.5); }

void Logo::animate(int now) {
    const int dt = elapsedMs(now, lastTime);
    lastTime = now;
    if (hovered) {
        progress += dt * 0.002;
        if (progress > 1) progress = 1;
    } else {
        progress -= dt * 0.005;
        if (progress < 0) progress = 0;
    }
}

bool Logo::contains(const Vector2& point) const {
    const double dx = point.x - position.x;
    const double dy = point.y - position.y;
    return dx * dx + dy * dy < 900;
}

Interactive* Logo::interactiveAt(const Vector2& point) {
    return contains(point) ? static_cast<Interactive*>(this) : nullptr;
}

void Logo::draw() {
    animate(Clock::now());
    if (hovered ? progress < 1 : progress > 0) FrameRequest::raise();  // still opening or closing
    const double t = progress;
    const Shape s = shapeAt(t);

    glPushMatrix();
    glTranslated(position.x, position.y, 0);

    if (creditShown()) {
        const VisitorTexts& texts = visitorTexts();
        const double axis =
            creditAxis(std::max(lineWidth(texts.creditTitle), lineWidth(texts.creditSubtitle)));
        glColor3d(1, 1, 1);
        centredLine(axis, creditTitleBaseline, texts.creditTitle);
        centredLine(axis, creditSubtitleBaseline, texts.creditSubtitle);
    }

    // The ring is open between 0.315 and theta + 0.1, a gap that widens with theta.
    redPink();
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i < 100; ++i) {
        const double a = s.theta + 0.1 + i * (6.498185307179586 - s.theta) / 99;
        glVertex2d(18 * std::cos(a), 18 * std::sin(a));
        glVertex2d(21 * std::cos(a), 21 * std::sin(a));
    }
    glEnd();

    // Arms and sector flip over about their bisector; with depth test and lighting off
    // this shows as a foreshortening, down to a line halfway.
    glPushMatrix();
    glRotated(180 * t, std::cos(s.bisector), std::sin(s.bisector), 0);

    glColor3f(0 / 255.0f, 142 / 255.0f, 169 / 255.0f);
    glBegin(GL_POLYGON);
    glVertex2d(0, 0);
    glVertex2d(s.p1.x, s.p1.y);
    glVertex2d(s.p2.x, s.p2.y);
    glVertex2d(s.q.x, s.q.y);
    glEnd();
    glBegin(GL_POLYGON);
    glVertex2d(0, 0);
    glVertex2d(s.r1.x, s.r1.y);
    glVertex2d(s.r2.x, s.r2.y);
    glVertex2d(s.q.x, s.q.y);
    glEnd();

    glTranslated(s.q.x, s.q.y, 0);
    redPink();
    glBegin(GL_TRIANGLE_FAN);
    glVertex2d(0, 0);
    for (int k = 0; k < 10; ++k) {
        const double a = (k * s.theta + (9 - k) * fixedAngle) / 9;
        glVertex2d(33 * std::cos(a), 33 * std::sin(a));
    }
    glEnd();
    glPopMatrix();

    glPopMatrix();
}

void Logo::enter() { hovered = true; }

void Logo::leave() { hovered = false; }
