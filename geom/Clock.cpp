#include "geom/Clock.h"

#include <GL/freeglut.h>

namespace {
bool frozen = false;  // when set, frozenTime stands in for GLUT's clock
int frozenTime = 0;
}  // namespace

namespace Clock {

int now() { return frozen ? frozenTime : glutGet(GLUT_ELAPSED_TIME); }

void freeze(int ms) {
    frozen = true;
    frozenTime = ms;
}

// Unsigned so that stepping past INT_MAX wraps like GLUT's own int clock.
void advance(int ms) { frozenTime = static_cast<int>(static_cast<unsigned>(frozenTime) + static_cast<unsigned>(ms)); }

void release() { frozen = false; }

}  // namespace Clock
