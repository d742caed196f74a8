/*
 * Gets a GL context without a window by going through EGL in a fixed order: display, client API,
 * config, context, then making it current. The first step to fail ends the attempt with a reason
 * for the caller. On success no handle is returned: later GL calls on this thread find the context
 * because it is current.
 */
#include "still/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdlib>
#include <cstring>

namespace EglContext {

bool open(Api api, std::string* why) {
    // Mesa's EGL picks its platform from the environment; surfaceless needs no display server.
    setenv("EGL_PLATFORM", "surfaceless", 1);
    EGLDisplay display = EGL_NO_DISPLAY;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The platform call is an extension, so it is looked up at run time. Without it, or when it
    // gives no display, the default display is tried, for which the variable set above matters.
    if (getPlatformDisplay) display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        if (why) *why = "cannot open an EGL display without a window system (Mesa's surfaceless platform)";
        return false;
    }
    const bool es = api == Api::OpenGlEs2;
    // Must come before eglCreateContext, which makes a context of whichever API is bound on this
    // thread.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        if (why) *why = es ? "EGL offers no OpenGL ES" : "EGL offers no desktop OpenGL";
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                       EGL_BLUE_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_RENDERABLE_TYPE,
                                       es ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, so the count is tested as well.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        // Surfaceless contexts need no config of a surface: any config of the API will do.
        const EGLint anyAttributes[] = {EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_BIT, EGL_NONE};
        // With no config at all, creation is still tried with a null one, which works only where
        // EGL allows contexts without a config.
        if (!eglChooseConfig(display, anyAttributes, &config, 1, &count) || count < 1) config = nullptr;
    }
    const EGLint esAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttributes : nullptr);
    if (context == EGL_NO_CONTEXT) {
        if (why) *why = es ? "EGL cannot create an OpenGL ES 2 context" : "EGL cannot create a desktop OpenGL context";
        return false;
    }
    // With no surface there is no default framebuffer to draw into, so rendering needs a
    // framebuffer object.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        if (why) *why = "EGL cannot make a context current without a surface";
        return false;
    }
    return true;
}

}  // namespace EglContext
