#include "shell/XFailure.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#if !defined(VELARIDOMO_GL_ES2)
#include <GL/glx.h>
#endif
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* program = "velaridomo";
void (*cleanupHook)() = nullptr;
volatile bool done = false;
// While a context is created: the real standard error, and the file that takes what the
// driver writes meanwhile (given back on success, summed up on failure).
int realStderr = -1;
int driverWords = -1;

// The last line the driver wrote while the context was being created, without its
// "libGL error: " prefix; empty when it wrote nothing.
void lastDriverLine(char* out, std::size_t size) {
    out[0] = '\0';
    if (driverWords < 0) return;
    char text[2048];
    const off_t length = lseek(driverWords, 0, SEEK_END);
    const off_t from = length > static_cast<off_t>(sizeof text - 1) ? length - static_cast<off_t>(sizeof text - 1) : 0;
    const ssize_t n = pread(driverWords, text, sizeof text - 1, from);
    if (n <= 0) return;
    std::size_t end = static_cast<std::size_t>(n);
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    text[end] = '\0';
    const char* line = std::strrchr(text, '\n');
    line = line ? line + 1 : text;
    const char* prefix = "libGL error: ";
    if (std::strncmp(line, prefix, std::strlen(prefix)) == 0) line += std::strlen(prefix);
    const std::size_t keep = std::min(std::strlen(line), size - 1);
    std::memcpy(out, line, keep);
    out[keep] = '\0';
}

// stdio may hold the lock of a stream or half a line; the end goes through write(2).
[[noreturn]] void end(const char* what) {
    if (done) _exit(0);
    char driver[300];
    lastDriverLine(driver, sizeof driver);
    if (realStderr >= 0) dup2(realStderr, STDERR_FILENO);
    char line[1024];
    const int n = driver[0] ? std::snprintf(line, sizeof line, "%s: %s (the GL driver: %s)\n", program, what, driver)
                            : std::snprintf(line, sizeof line, "%s: %s\n", program, what);
    if (n > 0) {
        const ssize_t ignored = write(STDERR_FILENO, line, n < static_cast<int>(sizeof line) ? n : sizeof line - 1);
        (void)ignored;
    }
    if (cleanupHook) cleanupHook();
    // _exit, not exit: exit would close the display and meet the same error again.
    _exit(2);
}

int onXError(Display* display, XErrorEvent* event) {
    char text[256] = "";
    XGetErrorText(display, event->error_code, text, sizeof text);
    char what[400];
    std::snprintf(what, sizeof what, "the X server refused a request: %s (request %d.%d)", text,
                  event->request_code, event->minor_code);
    end(what);
}

int onXIoError(Display*) { end("lost the connection to the X display"); }

void onGlutError(const char* format, va_list arguments) {
    char message[400];
    std::vsnprintf(message, sizeof message, format, arguments);
    // GLUT's words are its own, but one line of them.
    for (char* c = message; *c; ++c)
        if (*c == '\n' || *c == '\r') *c = ' ';
    char what[440];
    std::snprintf(what, sizeof what, "GLUT: %s", message);
    end(what);
}

const int crashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
struct sigaction previousActions[sizeof crashSignals / sizeof crashSignals[0]];

void onDriverCrash(int) { end("the GL driver crashed while creating its context (short of memory?)"); }

}  // namespace

namespace XFailure {

ContextCreation::ContextCreation() {
    std::fflush(stderr);
    driverWords = memfd_create("velaridomo-driver-words", MFD_CLOEXEC);
    realStderr = driverWords < 0 ? -1 : fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (realStderr >= 0) {
        dup2(driverWords, STDERR_FILENO);
    } else if (driverWords >= 0) {
        close(driverWords);
        driverWords = -1;
    }
    struct sigaction action {};
    action.sa_handler = onDriverCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < sizeof crashSignals / sizeof crashSignals[0]; ++i)
        sigaction(crashSignals[i], &action, &previousActions[i]);
}

ContextCreation::~ContextCreation() {
    for (std::size_t i = 0; i < sizeof crashSignals / sizeof crashSignals[0]; ++i)
        sigaction(crashSignals[i], &previousActions[i], nullptr);
    if (realStderr < 0) return;
    // A context that was made: whatever the driver said goes where it was meant to.
    std::fflush(stderr);
    dup2(realStderr, STDERR_FILENO);
    close(realStderr);
    realStderr = -1;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t n; (n = pread(driverWords, buffer, sizeof buffer, at)) > 0; at += n)
        if (write(STDERR_FILENO, buffer, static_cast<std::size_t>(n)) != n) break;
    close(driverWords);
    driverWords = -1;
}

void install(const char* programName, void (*cleanup)()) {
    program = programName;
    // Mesa's loader adds lines of its own to a failure GLUT then reports in one.
    setenv("LIBGL_DEBUG", "quiet", 0);
    if (cleanup) cleanupHook = cleanup;
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXIoError);
    glutInitErrorFunc(onGlutError);
}

const char* programName() { return program; }

void markDone() { done = true; }

void checkDisplay() {
    // The ES 2 build renders through EGL with no window system: no display to lose.
#if !defined(VELARIDOMO_GL_ES2)
    if (Display* display = glXGetCurrentDisplay()) XSync(display, False);
#endif
}

}  // namespace XFailure
