// The back end's matrices against Mesa's: random sequences of GL 1.1's matrix calls give
// the same floats, bit for bit, as glGetFloatv reads them from the real GL.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "gl/es2/Matrix.h"

// Each sequence starts both sides from the identity, applies the same six random calls to GL and
// to `m`, and compares only the final matrix, so a rounding difference in an early step carries
// through the later products. The fixed seed makes a failing run repeatable.
TEST(Es2Matrix, EveryMatrixCallGivesMesasFloats) {
    std::mt19937 rng(11);
    // Gives -scale to scale in steps of scale / 10000. The cast to int comes before the
    // subtraction because rng() is unsigned and would wrap below zero.
    auto number = [&rng](double scale) { return (static_cast<int>(rng() % 20001) - 10000) / 10000.0 * scale; };
    int differing = 0;
    for (int sequence = 0; sequence < 2000; ++sequence) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        Matrix m = Matrix::identity();
        for (int step = 0; step < 6; ++step) {
            // All four are drawn whichever call is chosen. b and c are exactly 0 about a third of
            // the time, so general rotations also meet axes with zero components; both zero leaves
            // the z axis.
            const double a = number(400), b = rng() % 3 ? number(3) : 0, c = rng() % 3 ? number(13) : 0,
                         d = number(11);
            switch (rng() % 7) {
                case 0:
                    glTranslated(a, b, c);
                    m.translate(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c));
                    break;
                case 1:
                    glRotated(a, b, c, d);
                    m.rotate(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c), static_cast<float>(d));
                    break;
                case 2:
                    glRotatef(static_cast<float>(a), 0, 0, 1);
                    m.rotate(static_cast<float>(a), 0, 0, 1);
                    break;
                case 3:
                    glRotatef(static_cast<float>(a), 1, 0, 0);
                    m.rotate(static_cast<float>(a), 1, 0, 0);
                    break;
                case 4:
                    glScaled(b + 0.5, c + 1, d);
                    m.scale(static_cast<float>(b + 0.5), static_cast<float>(c + 1), static_cast<float>(d));
                    break;
                case 5:
                    // The offsets keep the box from collapsing: right lies in 20 to 420 and top in
                    // 30 to 33, so neither division is by zero.
                    glOrtho(0, std::abs(a) + 20, 0, std::abs(b) + 30, -200, 200);
                    m.ortho(0, static_cast<float>(std::abs(a) + 20), 0, static_cast<float>(std::abs(b) + 30), -200, 200);
                    break;
                default: {
                    double p[16];
                    Matrix q;
                    for (int i = 0; i < 16; ++i) {
                        p[i] = number(3);
                        q.m[i] = static_cast<float>(p[i]);
                    }
                    glMultMatrixd(p);
                    // glMultMatrix multiplies on the right of the current matrix, so `q` is the
                    // right-hand factor here too.
                    m = m.times(q);
                }
            }
        }
        float mesa[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, mesa);
        // memcmp also tells 0 from -0, and it needs m.m in GL's column-major order. A sequence
        // adds at most 1, however many floats differ.
        differing += std::memcmp(mesa, m.m, sizeof mesa) != 0;
    }
    EXPECT_EQ(differing, 0) << differing << " of 2000 sequences";
    glLoadIdentity();
}

TEST(Es2Matrix, PerspectiveIsGlusToTheBit) {
    for (const double aspect : {800.0 / 600, 1920.0 / 1080, 1.0, 0.37}) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // gluPerspective multiplies onto the current matrix, so the identity loaded before it is
        // what makes the result the perspective alone.
        gluPerspective(45, aspect, 1, 20);
        float mesa[16];
        glGetFloatv(GL_PROJECTION_MATRIX, mesa);
        double ours[16];
        perspectiveMatrix(45, aspect, 1, 20, ours);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(mesa[i], static_cast<float>(ours[i])) << "aspect " << aspect << ", " << i;
    }
    // The reset must come before the mode switch, or the projection would keep the last
    // perspective.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}
