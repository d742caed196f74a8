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

/// When the input being handled happened: now() less the lag its shell reported. A browser
/// may hand a finger's moves and its lift over late and together, so the web page passes
/// each event's age; a flick's speed then comes from when the finger moved. Natively 0.
int inputTime();

/// The input about to be handled happened ms ago (clamped to 0..10000); 0 once it is handled.
void setInputLag(int ms);

}  // namespace Clock
