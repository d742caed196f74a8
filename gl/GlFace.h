// The GL face: the one header every drawing file includes for OpenGL, GLU and
// GLUT's stroke font. Built with VELARIDOMO_GL=gl (the default) it is the real
// fixed-function GL, call for call; built with VELARIDOMO_GL=es2 the same calls
// go to the OpenGL ES 2 back end in gl/es2/, which gives them GL 1.1's meaning.
#pragma once

#if defined(VELARIDOMO_GL_ES2)

#include "gl/es2/Face.h"

#else

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/freeglut_std.h>

// Hooks that only the ES 2 back end needs; with real GL they are nothing.

/// A picking pass starts drawing (the ES 2 back end draws it offscreen).
inline void glFaceBeginPickPass() {}
/// The picking pass has read its pixel.
inline void glFaceEndPickPass() {}

#endif
