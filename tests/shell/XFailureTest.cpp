// What ends a program from below it ends it with one line and status 2: an X
// protocol error, the X connection lost; and quietly with status 0 once its work
// is done. Each case runs in a child process of its own on a connection of its own
// (the handlers end the process), with its standard error read back.
#include "shell/XFailure.h"

#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would clash with its names.
#include <X11/Xlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// A busy X server may turn a connection away and take the next: a few tries.
Display* openDisplay() {
    Display* display = XOpenDisplay(nullptr);
    for (int attempt = 1; !display && attempt < 20; ++attempt) {
        usleep(50 * 1000);
        display = XOpenDisplay(nullptr);
    }
    return display;
}

struct Ending {
    int status = -1;
    std::string said;
};

// Runs body in a child that has XFailure installed; returns its exit status and stderr.
Ending inChild(const std::function<void(Display*)>& body) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        XFailure::install("x-failure-test");
        Display* display = openDisplay();
        if (!display) _exit(3);
        body(display);
        _exit(4);  // the body was to end the process
    }
    close(pipeFds[1]);
    Ending ending;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) ending.said.append(buffer, n);
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ending;
}

bool haveDisplay() {
    if (!std::getenv("DISPLAY")) return false;
    Display* display = openDisplay();
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

// A request the server refuses: a window that does not exist.
void refusedRequest(Display* display) {
    XDestroyWindow(display, static_cast<Window>(0x1));
    XSync(display, False);
}

// The connection gone under Xlib, as when the server is killed.
void lostConnection(Display* display) {
    shutdown(ConnectionNumber(display), SHUT_RDWR);
    XSync(display, False);
}

TEST(XFailure, AnXErrorIsOneLineAndStatus2) {
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    const Ending e = inChild(refusedRequest);
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.said.find("x-failure-test: the X server refused a request: BadWindow"), 0u) << e.said;
    EXPECT_EQ(std::count(e.said.begin(), e.said.end(), '\n'), 1) << e.said;
}

TEST(XFailure, ALostDisplayIsOneLineAndStatus2) {
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    const Ending e = inChild(lostConnection);
    EXPECT_EQ(e.status, 2);
    EXPECT_EQ(e.said, "x-failure-test: lost the connection to the X display\n");
}

TEST(XFailure, OnceTheWorkIsDoneEitherEndsQuietly) {
    if (!haveDisplay()) GTEST_SKIP() << "no X display";
    for (const auto& body : {std::function<void(Display*)>(refusedRequest), std::function<void(Display*)>(lostConnection)}) {
        const Ending e = inChild([&body](Display* display) {
            XFailure::markDone();
            body(display);
        });
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.said, "");
    }
}

}  // namespace
