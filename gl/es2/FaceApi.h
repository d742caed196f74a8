// The GL 1.1 subset that the drawing code uses, declared for the ES 2 back end:
// GL's types and constants, and every entry point as a function of namespace vgl.
// Drawing code reaches them through gl/GlFace.h (gl/es2/Face.h), which brings the
// names into the global namespace; the back end itself includes this header next
// to <GLES2/gl2.h>, whose functions of the same names are the ES ones.
#pragma once

// When <GLES2/gl2.h> comes first it has already declared several of these names. C++ accepts a
// repeated typedef only for the same type, so these must stay identical to the ES ones.
typedef unsigned int GLenum;
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
typedef void GLvoid;
typedef int GLint;
typedef int GLsizei;
typedef unsigned int GLuint;
typedef unsigned char GLubyte;
typedef float GLfloat;
typedef float GLclampf;
// ES 2 has no double type; the translate, rotate, scale and matrix calls narrow these to float on
// the way to the back end.
typedef double GLdouble;
typedef double GLclampd;

// Values as in GL/gl.h; those ES 2 shares are defined by <GLES2/gl2.h> when it comes first.
#ifndef GL_FALSE
#define GL_FALSE 0
#define GL_TRUE 1
#endif
#ifndef GL_NO_ERROR
#define GL_NO_ERROR 0
#endif
#ifndef GL_INVALID_ENUM
#define GL_INVALID_ENUM 0x0500
#define GL_INVALID_VALUE 0x0501
#define GL_INVALID_OPERATION 0x0502
#endif
// Outside the guard because gl2.h has no stack errors: ES 2 has no matrix or attribute stacks.
#define GL_STACK_OVERFLOW 0x0503
#define GL_STACK_UNDERFLOW 0x0504
#ifndef GL_OUT_OF_MEMORY
#define GL_OUT_OF_MEMORY 0x0505
#endif

#ifndef GL_POINTS
#define GL_POINTS 0x0000
#define GL_LINES 0x0001
#define GL_LINE_LOOP 0x0002
#define GL_LINE_STRIP 0x0003
#define GL_TRIANGLES 0x0004
#define GL_TRIANGLE_STRIP 0x0005
#define GL_TRIANGLE_FAN 0x0006
#endif
// ES 2 cannot draw these three. LightingProgram::draw issues only lines, triangles and triangle
// strips, so a primitive begun with one of them has to become triangles first.
#define GL_QUADS 0x0007
#define GL_QUAD_STRIP 0x0008
#define GL_POLYGON 0x0009

#ifndef GL_DEPTH_BUFFER_BIT
#define GL_DEPTH_BUFFER_BIT 0x00000100
#define GL_COLOR_BUFFER_BIT 0x00004000
#endif
// glPushAttrib in FaceCalls.cpp drops its mask, so a narrower mask would save no less than this
// one.
#define GL_ALL_ATTRIB_BITS 0xFFFFFFFF
#define GL_CLIENT_PIXEL_STORE_BIT 0x00000001
#define GL_CLIENT_ALL_ATTRIB_BITS 0xFFFFFFFF

#define GL_MATRIX_MODE 0x0BA0
#define GL_MODELVIEW 0x1700
#define GL_PROJECTION 0x1701
#define GL_MODELVIEW_MATRIX 0x0BA6
#define GL_PROJECTION_MATRIX 0x0BA7
#define GL_MODELVIEW_STACK_DEPTH 0x0BA3
#define GL_PROJECTION_STACK_DEPTH 0x0BA4

#define GL_LIGHTING 0x0B50
// The eight names are consecutive, so a light's index is its name minus GL_LIGHT0: GL_LIGHT3 gives
// 3. FixedState::lightCount matches them, though the shaders light with the first two enabled ones
// only.
#define GL_LIGHT0 0x4000
#define GL_LIGHT1 0x4001
#define GL_LIGHT2 0x4002
#define GL_LIGHT3 0x4003
#define GL_LIGHT4 0x4004
#define GL_LIGHT5 0x4005
#define GL_LIGHT6 0x4006
#define GL_LIGHT7 0x4007
#define GL_AMBIENT 0x1200
#define GL_DIFFUSE 0x1201
#define GL_SPECULAR 0x1202
#define GL_POSITION 0x1203
#define GL_EMISSION 0x1600
#define GL_SHININESS 0x1601
// FixedState writes this value as a plain 0x1602 for its default colour material mode, so the two
// have to agree.
#define GL_AMBIENT_AND_DIFFUSE 0x1602
#define GL_LIGHT_MODEL_LOCAL_VIEWER 0x0B51
#define GL_LIGHT_MODEL_TWO_SIDE 0x0B52
#define GL_LIGHT_MODEL_AMBIENT 0x0B53
#define GL_COLOR_MATERIAL 0x0B57
#define GL_NORMALIZE 0x0BA1
#define GL_AUTO_NORMAL 0x0D80
#ifndef GL_FRONT
#define GL_FRONT 0x0404
#define GL_BACK 0x0405
#define GL_FRONT_AND_BACK 0x0408
#endif
#define GL_FLAT 0x1D00
#define GL_SMOOTH 0x1D01

#ifndef GL_DEPTH_TEST
#define GL_DEPTH_TEST 0x0B71
#define GL_BLEND 0x0BE2
#define GL_DITHER 0x0BD0
#define GL_SCISSOR_TEST 0x0C11
#define GL_TEXTURE_2D 0x0DE1
#define GL_CULL_FACE 0x0B44
#endif
// Unknown to ES 2, whose own glEnable would answer these with GL_INVALID_ENUM.
#define GL_FOG 0x0B60
#define GL_TEXTURE_1D 0x0DE0
#define GL_ALPHA_TEST 0x0BC0
#define GL_COLOR_LOGIC_OP 0x0BF2
#define GL_LINE_SMOOTH 0x0B20
#define GL_POLYGON_SMOOTH 0x0B41

#ifndef GL_ZERO
#define GL_ZERO 0
#define GL_ONE 1
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#endif

#ifndef GL_TEXTURE_MAG_FILTER
#define GL_NEAREST 0x2600
#define GL_LINEAR 0x2601
#define GL_TEXTURE_MAG_FILTER 0x2800
#define GL_TEXTURE_MIN_FILTER 0x2801
#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
#define GL_REPEAT 0x2901
#endif
#ifndef GL_LINEAR_MIPMAP_LINEAR
#define GL_LINEAR_MIPMAP_LINEAR 0x2703
#endif
// ES 2 has no such wrap mode; the fragment shader can clamp a coordinate to 0..1 itself before
// sampling.
#define GL_CLAMP 0x2900
#define GL_TEXTURE_ENV 0x2300
#define GL_TEXTURE_ENV_MODE 0x2200
#define GL_MODULATE 0x2100
#ifndef GL_TEXTURE_LOD_BIAS
// Not in core ES 2, where a bias can only be given in the shader: it reaches texture2D as
// u_lodBias.
#define GL_TEXTURE_FILTER_CONTROL 0x8500
#define GL_TEXTURE_LOD_BIAS 0x8501
#endif

#ifndef GL_RGB
#define GL_RGB 0x1907
#define GL_RGBA 0x1908
#define GL_UNSIGNED_BYTE 0x1401
#define GL_FLOAT 0x1406
#endif
#ifndef GL_UNPACK_ALIGNMENT
#define GL_UNPACK_ALIGNMENT 0x0CF5
#define GL_PACK_ALIGNMENT 0x0D05
#endif
// Core ES 2 knows pack alignment but not these three, so a row length or skip cannot simply be
// passed on to the driver.
#define GL_PACK_ROW_LENGTH 0x0D02
#define GL_PACK_SKIP_PIXELS 0x0D04
#define GL_PACK_SKIP_ROWS 0x0D03

#ifndef GL_VIEWPORT
#define GL_VIEWPORT 0x0BA2
#define GL_MAX_VIEWPORT_DIMS 0x0D3A
#define GL_RED_BITS 0x0D52
#define GL_GREEN_BITS 0x0D53
#define GL_BLUE_BITS 0x0D54
#define GL_LINE_WIDTH 0x0B21
#define GL_DEPTH_WRITEMASK 0x0B72
#endif
#define GL_DRAW_BUFFER 0x0C01
#define GL_MAX_RENDERBUFFER_SIZE_EXT 0x84E8

#define GL_COMPILE 0x1300
#define GL_COMPILE_AND_EXECUTE 0x1301

#ifndef GL_VENDOR
#define GL_VENDOR 0x1F00
#define GL_RENDERER 0x1F01
#define GL_VERSION 0x1F02
#define GL_EXTENSIONS 0x1F03
#endif

// GLU's quadric and GLUT's roman stroke font.
struct GLUquadric;
// Opaque here: the struct is completed in FaceCalls.cpp, and drawing code only holds the pointer.
typedef GLUquadric GLUquadricObj;
// The font handle is a null pointer, so null is a valid font argument for the two stroke
// functions.
#define GLUT_STROKE_ROMAN ((void*)0)

namespace vgl {

// As in GL, vertices count only between glBegin and glEnd, and take the normal, colour and texture
// coordinate current at that moment, so those calls come before the vertex.
void glBegin(GLenum mode);
void glEnd();
void glVertex2d(GLdouble x, GLdouble y);
void glVertex2f(GLfloat x, GLfloat y);
void glVertex2i(GLint x, GLint y);
void glVertex3d(GLdouble x, GLdouble y, GLdouble z);
void glVertex3dv(const GLdouble* v);
void glNormal3d(GLdouble x, GLdouble y, GLdouble z);
void glNormal3dv(const GLdouble* v);
void glColor3d(GLdouble r, GLdouble g, GLdouble b);
void glColor3f(GLfloat r, GLfloat g, GLfloat b);
void glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a);
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void glTexCoord2d(GLdouble s, GLdouble t);
void glRectd(GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2);
void glRecti(GLint x1, GLint y1, GLint x2, GLint y2);

// As in GL, matrix calls act on the stack chosen here, and each multiplies on the right: the
// transform called last is applied to a vertex first.
void glMatrixMode(GLenum mode);
void glLoadIdentity();
void glPushMatrix();
void glPopMatrix();
void glTranslated(GLdouble x, GLdouble y, GLdouble z);
void glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void glScaled(GLdouble x, GLdouble y, GLdouble z);
void glScalef(GLfloat x, GLfloat y, GLfloat z);
void glMultMatrixd(const GLdouble* m);
void glMultMatrixf(const GLfloat* m);
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar);
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);

void glEnable(GLenum cap);
void glDisable(GLenum cap);
GLboolean glIsEnabled(GLenum cap);
// A GL_POSITION is transformed by the modelview matrix current at the call, so the viewing
// transform must be in place first.
void glLightfv(GLenum light, GLenum parameter, const GLfloat* values);
void glLightModelf(GLenum parameter, GLfloat value);
void glMaterialf(GLenum face, GLenum parameter, GLfloat value);
void glMaterialfv(GLenum face, GLenum parameter, const GLfloat* values);
void glColorMaterial(GLenum face, GLenum mode);
void glShadeModel(GLenum mode);
void glBlendFunc(GLenum source, GLenum destination);
void glDepthMask(GLboolean flag);
void glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void glLineWidth(GLfloat width);
void glPushAttrib(GLbitfield mask);
void glPopAttrib();
void glPushClientAttrib(GLbitfield mask);
void glPopClientAttrib();

void glGenTextures(GLsizei n, GLuint* textures);
void glBindTexture(GLenum target, GLuint texture);
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels);
void glTexParameteri(GLenum target, GLenum parameter, GLint value);
void glTexEnvf(GLenum target, GLenum parameter, GLfloat value);
void glPixelStorei(GLenum parameter, GLint value);

void glNewList(GLuint list, GLenum mode);
void glEndList();
void glCallList(GLuint list);

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a);
void glClear(GLbitfield mask);
void glReadBuffer(GLenum mode);
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels);
void glFinish();
void glFlush();
GLenum glGetError();
void glGetIntegerv(GLenum parameter, GLint* values);
void glGetFloatv(GLenum parameter, GLfloat* values);
void glGetBooleanv(GLenum parameter, GLboolean* values);
const GLubyte* glGetString(GLenum name);

// Multiplies the current matrix instead of replacing it, so a glLoadIdentity on the projection
// stack normally goes before; fovy is in degrees.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
GLUquadric* gluNewQuadric();
void gluDeleteQuadric(GLUquadric* quadric);
void gluDisk(GLUquadric* quadric, GLdouble inner, GLdouble outer, GLint slices, GLint loops);

void glutStrokeCharacter(void* font, int character);
int glutStrokeWidth(void* font, int character);

/// A picking pass starts drawing: it goes to an offscreen frame of the viewport's size.
void glFaceBeginPickPass();
/// The picking pass has read its pixel: drawing goes where it went before.
void glFaceEndPickPass();

}  // namespace vgl
