#include "geom/Clock.h"

#if defined(VELARIDOMO_GL_ES2)
#include <chrono>
#else
#include <GL/freeglut.h>
#endif

namespace {
bool frozen = false;  // when set, frozenTime stands in for GLUT's clock
int frozenTime = 0;
int inputLag = 0;     // ms the input being handled is old
}  // namespace

namespace Clock {

#if defined(VELARIDOMO_GL_ES2)
// Without GLUT: milliseconds since the clock was first read.
int now() {
    static const auto start = std::chrono::steady_clock::now();
    if (frozen) return frozenTime;
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}
#else
int now() { return frozen ? frozenTime : glutGet(GLUT_ELAPSED_TIME); }
#endif

void freeze(int ms) {
    frozen = true;
    frozenTime = ms;
}

// Unsigned so that stepping past INT_MAX wraps like GLUT's own int clock.
void advance(int ms) { frozenTime = static_cast<int>(static_cast<unsigned>(frozenTime) + static_cast<unsigned>(ms)); }

void release() { frozen = false; }

int inputTime() { return static_cast<int>(static_cast<unsigned>(now()) - static_cast<unsigned>(inputLag)); }

void setInputLag(int ms) { inputLag = ms < 0 ? 0 : ms > 10000 ? 10000 : ms; }

}  // namespace Clock
