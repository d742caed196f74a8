// The face's entry points: each GL 1.1, GLU or GLUT call of the drawing code
// handed to the back end with GL's argument conversions (doubles to float).
#include <string>
#include <vector>

#include "gl/es2/Backend.h"
#include "gl/es2/Disk.h"
#include "gl/es2/Gles.h"
#include "gl/es2/Matrix.h"

namespace {
// The entry points that need the back end go through this one instance, so all callers share the
// same GL state.
Backend& be() { return Backend::instance(); }
float f(double v) { return static_cast<float>(v); }
struct Quadric {
    int unused = 0;
};
}  // namespace

// FaceApi.h declares GLUquadric at global scope, so it is completed there; new and delete below
// need the complete type. It carries no settings: gluDisk only checks that the pointer is not
// null.
struct GLUquadric : Quadric {};

namespace vgl {

void glBegin(GLenum mode) { be().begin(mode); }
void glEnd() { be().end(); }
void glVertex2d(GLdouble x, GLdouble y) { be().vertex(x, y, 0); }
void glVertex2f(GLfloat x, GLfloat y) { be().vertex(x, y, 0); }
void glVertex2i(GLint x, GLint y) { be().vertex(x, y, 0); }
void glVertex3d(GLdouble x, GLdouble y, GLdouble z) { be().vertex(x, y, z); }
void glVertex3dv(const GLdouble* v) { be().vertex(v[0], v[1], v[2]); }
void glNormal3d(GLdouble x, GLdouble y, GLdouble z) { be().normal(x, y, z); }
void glNormal3dv(const GLdouble* v) { be().normal(v[0], v[1], v[2]); }
void glColor3d(GLdouble r, GLdouble g, GLdouble b) { be().color(r, g, b, 1); }
void glColor3f(GLfloat r, GLfloat g, GLfloat b) { be().color(r, g, b, 1); }
void glColor4d(GLdouble r, GLdouble g, GLdouble b, GLdouble a) { be().color(r, g, b, a); }
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { be().color(r, g, b, a); }
void glTexCoord2d(GLdouble s, GLdouble t) { be().texCoord(s, t); }
void glRectd(GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2) { be().rect(x1, y1, x2, y2); }
void glRecti(GLint x1, GLint y1, GLint x2, GLint y2) { be().rect(x1, y1, x2, y2); }

void glMatrixMode(GLenum mode) { be().matrixMode(mode); }
void glLoadIdentity() { be().loadIdentity(); }
void glPushMatrix() { be().pushMatrix(); }
void glPopMatrix() { be().popMatrix(); }
void glTranslated(GLdouble x, GLdouble y, GLdouble z) { be().translate(f(x), f(y), f(z)); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { be().translate(x, y, z); }
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) { be().rotate(f(angle), f(x), f(y), f(z)); }
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { be().rotate(angle, x, y, z); }
void glScaled(GLdouble x, GLdouble y, GLdouble z) { be().scale(f(x), f(y), f(z)); }
void glScalef(GLfloat x, GLfloat y, GLfloat z) { be().scale(x, y, z); }
// The 16 values are narrowed in the order given, which in GL is column by column, with no
// transposing.
void glMultMatrixd(const GLdouble* m) {
    float g[16];
    for (int i = 0; i < 16; ++i) g[i] = f(m[i]);
    be().multMatrix(g);
}
void glMultMatrixf(const GLfloat* m) { be().multMatrix(m); }
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble fa) { be().ortho(l, r, b, t, n, fa); }
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) { be().viewport(x, y, width, height); }

void glEnable(GLenum cap) { be().enable(cap, true); }
void glDisable(GLenum cap) { be().enable(cap, false); }
GLboolean glIsEnabled(GLenum cap) { return be().isEnabled(cap) ? GL_TRUE : GL_FALSE; }
void glLightfv(GLenum light, GLenum parameter, const GLfloat* values) { be().light(light, parameter, values); }
void glLightModelf(GLenum parameter, GLfloat value) { be().lightModel(parameter, value); }
// material() takes a pointer whatever the parameter, so the single value is padded to four:
// reading a whole colour from it stays inside the array.
void glMaterialf(GLenum face, GLenum parameter, GLfloat value) {
    const GLfloat v[4] = {value, 0, 0, 0};
    be().material(face, parameter, v);
}
void glMaterialfv(GLenum face, GLenum parameter, const GLfloat* values) { be().material(face, parameter, values); }
void glColorMaterial(GLenum face, GLenum mode) { be().colorMaterial(face, mode); }
void glShadeModel(GLenum mode) { be().shadeModel(mode); }
void glBlendFunc(GLenum source, GLenum destination) { be().blendFunc(source, destination); }
void glDepthMask(GLboolean flag) { be().depthMask(flag != GL_FALSE); }
void glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) { be().colorMask(r, g, b, a); }
void glScissor(GLint x, GLint y, GLsizei width, GLsizei height) { be().scissor(x, y, width, height); }
void glLineWidth(GLfloat width) { be().lineWidth(width); }
// The mask is not passed on, so what is saved cannot depend on the groups asked for.
void glPushAttrib(GLbitfield) { be().pushAttrib(); }
void glPopAttrib() { be().popAttrib(); }
void glPushClientAttrib(GLbitfield) { be().pushClientAttrib(); }
void glPopClientAttrib() { be().popClientAttrib(); }

void glGenTextures(GLsizei n, GLuint* textures) { be().genTextures(n, textures); }
void glBindTexture(GLenum target, GLuint texture) { be().bindTexture(target, texture); }
// The target is not used. A level outside 0 to 15 or a border ends the call here, and the bound
// texture stays as it was.
void glTexImage2D(GLenum, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels) {
    if (level < 0 || level > 15 || border != 0) return;
    be().texImage2D(level, internalFormat, width, height, format, type, pixels);
}
void glTexParameteri(GLenum, GLenum parameter, GLint value) { be().texParameter(parameter, value); }
// The target is not passed on, so parameter alone has to tell GL_TEXTURE_LOD_BIAS from
// GL_TEXTURE_ENV_MODE.
void glTexEnvf(GLenum, GLenum parameter, GLfloat value) { be().texEnv(parameter, value); }
void glPixelStorei(GLenum parameter, GLint value) { be().pixelStore(parameter, value); }

void glNewList(GLuint list, GLenum mode) { be().newList(list, mode); }
void glEndList() { be().endList(); }
void glCallList(GLuint list) { be().callList(list); }

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) { be().clearColor(r, g, b, a); }
void glClear(GLbitfield mask) { be().clear(mask); }
// ES 2 has no choice of read buffer, so the call is accepted and ignored.
void glReadBuffer(GLenum) {}
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels) {
    be().readPixels(x, y, width, height, format, type, pixels);
}
void glFinish() { be().finish(); }
// The back end goes first, so that what it still holds can reach the driver before the driver is
// flushed. The :: matters: without it the call would find vgl::glFlush and recurse without end.
void glFlush() {
    be().flush();
    ::glFlush();
}
GLenum glGetError() { return be().error(); }
void glGetIntegerv(GLenum parameter, GLint* values) { be().getIntegerv(parameter, values); }
void glGetFloatv(GLenum parameter, GLfloat* values) { be().getFloatv(parameter, values); }
void glGetBooleanv(GLenum parameter, GLboolean* values) { be().getBooleanv(parameter, values); }
// Answered by the driver, so GL_VERSION reads as an OpenGL ES version and GL_EXTENSIONS lists ES
// extensions.
const GLubyte* glGetString(GLenum name) { return ::glGetString(name); }

// Goes through glMultMatrixd, so the matrix is handed over in double, narrowed once and multiplied
// onto the current one.
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    double m[16];
    perspectiveMatrix(fovy, aspect, zNear, zFar, m);
    glMultMatrixd(m);
}
// The caller owns the result and gives it back to gluDeleteQuadric, where null does nothing.
GLUquadric* gluNewQuadric() { return new GLUquadric; }
void gluDeleteQuadric(GLUquadric* quadric) { delete quadric; }
// Draws from a list of tessellations shared by all quadrics and matched by the exact four
// arguments. Arguments that diskPrimitives refuses are kept too, with an empty list, so they draw
// nothing and only set the normal.
void gluDisk(GLUquadric* quadric, GLdouble inner, GLdouble outer, GLint slices, GLint loops) {
    if (!quadric) return;
    // The same few disks every frame (the dials'): each tessellated once.
    struct Tessellated {
        double inner, outer;
        int slices, loops;
        std::vector<DiskPrimitive> primitives;
    };
    static std::vector<Tessellated> disks;
    const Tessellated* disk = nullptr;
    for (const Tessellated& t : disks)
        if (t.inner == inner && t.outer == outer && t.slices == slices && t.loops == loops) disk = &t;
    if (!disk) {
        // The entry added first goes, not the least used: with eight kept, a ninth disk drops the
        // first.
        if (disks.size() >= 8) disks.erase(disks.begin());
        disks.push_back({inner, outer, slices, loops, diskPrimitives(inner, outer, slices, loops)});
        // Taken after erase and push_back, which may move the elements and would leave an earlier
        // pointer dangling.
        disk = &disks.back();
    }
    // Set once for all the primitives and not restored: (0, 0, 1) stays the current normal after
    // the disk.
    be().normal(0, 0, 1);
    for (const DiskPrimitive& p : disk->primitives) {
        be().begin(p.mode);
        // The values come in pairs, so i steps by 2, and testing i + 1 keeps the second read
        // inside the vector.
        for (std::size_t i = 0; i + 1 < p.xy.size(); i += 2) be().vertex(p.xy[i], p.xy[i + 1], 0);
        be().end();
    }
}

void glFaceBeginPickPass() { be().beginPickPass(); }
void glFaceEndPickPass() { be().endPickPass(); }

}  // namespace vgl
