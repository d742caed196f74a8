// stroke-font-capture OUT.cpp | --check FILE: captures every glyph of the
// installed freeglut's GLUT_STROKE_ROMAN through OpenGL feedback mode and writes
// the table gl/StrokeFontData.cpp, or checks that FILE is what it would write.
// Needs an X display for GLUT's context.
#include <GL/freeglut.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CapturedGlyph.h"
#include "StrokeCapture.h"
#include "StrokeTableWriter.h"

namespace {

const char* const program = "stroke-font-capture";

int usage(const char* problem) {
    std::fprintf(stderr, "%s: %s; usage: %s OUT.cpp | %s --check FILE\n", program, problem, program, program);
    return 2;
}

// Exit status 1, for a failed capture and for a --check that finds a difference; 2 is kept for a
// wrong command line.
int fail(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program, why.c_str());
    return 1;
}

// Random floats across the box, of every magnitude down to 2^-100, drawn as segments: the
// capture must hand back each one bit for bit, or the table cannot be exact.
bool mappingIsExact(StrokeCapture& capture) {
    // A fixed seed, so that each run tests the same points.
    std::mt19937 random(19);
    std::vector<StrokePoint> points;
    while (points.size() < 20000) {
        const std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        const float size = std::fabs(value);
        // The lower bound is 2^-98 because y is a third of x: 2^-98 / 3 is still above 2^-100. NaN
        // fails both comparisons and infinity the second.
        if (size >= std::ldexp(1.0f, -98) && size < StrokeCapture::extent / 2) points.push_back({value, -value / 3});
        const float plain = std::uniform_real_distribution<float>(-200, 200)(random);
        // y is the next float above x, one unit in the last place away, so that even the smallest
        // rounding shows.
        points.push_back({plain, std::nextafter(plain, 1000.0f)});
    }
    const StrokeDrawing drawing = capture.capture([&] {
        glBegin(GL_LINES);
        // An odd last point has no partner and is left out, which agrees with size() / 2 below.
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            glVertex2f(points[i].x, points[i].y);
            glVertex2f(points[i + 1].x, points[i + 1].y);
        }
        glEnd();
    });
    if (drawing.segments.size() != points.size() / 2) return false;
    for (std::size_t i = 0; i < drawing.segments.size(); ++i) {
        const FeedbackSegment& s = drawing.segments[i];
        const StrokePoint& a = points[2 * i];
        const StrokePoint& b = points[2 * i + 1];
        // Compared as bytes, where -0 and 0 differ.
        if (std::memcmp(&s.from, &a, sizeof a) != 0 || std::memcmp(&s.to, &b, sizeof b) != 0) return false;
    }
    return true;
}

// The captured glyph drawn again the way glutStrokeCharacter draws it.
void replay(const CapturedGlyph& glyph) {
    if (!glyph.drawn) return;
    for (const std::vector<StrokePoint>& strip : glyph.strips) {
        glBegin(GL_LINE_STRIP);
        for (const StrokePoint& p : strip) glVertex2f(p.x, p.y);
        glEnd();
    }
    // Comes after the strips so that it moves what follows and not the glyph itself; a drawn glyph
    // without strips still advances.
    glTranslatef(glyph.advance, 0, 0);
}

// "3.4.0" from glutGet(GLUT_VERSION)'s 30400.
std::string freeglutVersion() {
    const int v = glutGet(GLUT_VERSION);
    return std::to_string(v / 10000) + "." + std::to_string(v / 100 % 100) + "." + std::to_string(v % 100);
}

// The first line at which two texts differ, counting from 1; 0 when they are the same.
int firstDifferentLine(const std::string& a, const std::string& b) {
    std::istringstream sa(a), sb(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        // Both texts are read before either result is tested, which keeps them in step.
        const bool moreA = static_cast<bool>(std::getline(sa, la));
        const bool moreB = static_cast<bool>(std::getline(sb, lb));
        // The lines can all agree while the texts differ by a final newline: one line with it
        // against the same line without it gives 2.
        if (!moreA && !moreB) return a == b ? 0 : line;
        if (moreA != moreB || la != lb) return line;
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage(("unknown option '" + arg + "'").c_str());
        } else if (path.empty()) {
            path = arg;
        } else {
            return usage("one file only");
        }
    }
    if (path.empty()) return usage("no file");

    // Comes after the arguments are parsed, so a usage error needs no display.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB);
    glutInitWindowSize(64, 64);
    glutCreateWindow(program);
    // Relies on the window just made, whose GL context it needs from its constructor on.
    StrokeCapture capture;
    if (!capture.ok()) return fail(capture.error());
    if (!mappingIsExact(capture)) return fail("feedback mode does not give back the coordinates drawn, bit for bit");

    std::vector<CapturedGlyph> glyphs(256);
    for (int code = 0; code < 256; ++code) {
        const StrokeDrawing drawing = capture.capture([code] { glutStrokeCharacter(GLUT_STROKE_ROMAN, code); });
        std::string fault;
        if (!glyphFromDrawing(drawing, glutStrokeWidth(GLUT_STROKE_ROMAN, code), &glyphs[code], &fault))
            return fail("character " + std::to_string(code) + ": " + fault);
        // Shows whether the strips were told apart rightly: two strips of 2 points count 4
        // vertices and 2 primitives, while the same segments joined into one strip count 3 and 2,
        // and the drawings would differ.
        if (!(capture.capture([&] { replay(glyphs[code]); }) == drawing))
            return fail("character " + std::to_string(code) + ": drawn again from the capture, it differs");
    }
    const std::string source = strokeTableSource(glyphs, freeglutVersion());

    if (check) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return fail("cannot read " + path);
        std::ostringstream committed;
        committed << in.rdbuf();
        // The header of the source names the freeglut version, so another installed version
        // differs even with the same glyphs.
        const int line = firstDifferentLine(committed.str(), source);
        if (line != 0)
            return fail(path + " differs at line " + std::to_string(line) +
                        " from the installed freeglut's glyphs; regenerate it (target regenerate-stroke-font)");
        return 0;
    }
    // Written beside the target and renamed over it at the end, so a failed write leaves the old
    // file as it was. The inner block closes the stream before the rename.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << source;
        // Flushing brings errors of buffered output to light before the test.
        if (!out.flush()) return fail("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace " + path);
    return 0;
}
