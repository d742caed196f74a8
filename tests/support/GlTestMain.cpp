// Test main for tests that need OpenGL: a real GLUT window (Mesa under the X
// server that the test command starts), so nothing in the tests mocks GL.
#include <GL/freeglut.h>
#include <gtest/gtest.h>
// After gtest: Xlib defines macros (None, Bool) that gtest uses as names.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as CTest does to discover them) needs no GL at all.
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "GL tests need an X display: set DISPLAY or run scripts/run-tests.sh\n");
        return 1;
    }
    // An X server busy with the other tests can turn a connection away now and then: a few
    // tries, held open until GLUT has its own, so that the test program does not fail for it.
    Display* connection = XOpenDisplay(nullptr);
    for (int attempt = 1; !connection && attempt < 20; ++attempt) {
        const timespec pause = {0, 50 * 1000 * 1000};
        nanosleep(&pause, nullptr);
        connection = XOpenDisplay(nullptr);
    }
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("Velaridomo tests");
    if (connection) XCloseDisplay(connection);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    return RUN_ALL_TESTS();
}
