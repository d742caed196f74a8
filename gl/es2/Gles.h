// The ES 2 API for the back end's own files: <GLES2/gl2.h> first, then the face's
// declarations, whose constants it shares.
#pragma once

#include <GLES2/gl2.h>

#include "gl/es2/FaceApi.h"
