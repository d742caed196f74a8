// The one place the system reads time: elapsed milliseconds since GLUT started.
// Tests and the still renderer freeze it to drive animations deterministically.
#pragma once

namespace Clock {

/// Elapsed milliseconds: glutGet(GLUT_ELAPSED_TIME), or the frozen value.
int now();

/// From now on now() returns ms until advance(), freeze() or release().
void freeze(int ms);

/// Moves a frozen clock forward by ms (may be negative).
void advance(int ms);

/// Back to GLUT's clock.
void release();

}  // namespace Clock
