// XFailure: what ends a GL program from below it (an X protocol error, the X
// connection lost, GLUT giving up, as when no GL context can be created) ends it
// with one line of its own and status 2, instead of Xlib's many lines or GLUT's
// status 1.
#pragma once

namespace XFailure {

/// Installs the X error, X I/O error and GLUT error handlers. Each prints
/// "PROGRAM: what failed" and ends the process with status 2, after running
/// cleanup (if not null; it must be safe where a signal handler would be).
void install(const char* programName, void (*cleanup)() = nullptr);

/// Around the creation of the GL window and context: a driver that runs out of memory
/// there may crash instead of failing; that crash is then one line and status 2 too.
class ContextCreation {
public:
    ContextCreation();
    ~ContextCreation();
    ContextCreation(const ContextCreation&) = delete;
    ContextCreation& operator=(const ContextCreation&) = delete;
};

/// The name given to install(), for messages of the program's own.
const char* programName();

/// The program's work is done (its output published): a display lost or an X
/// error from now on ends it quietly with status 0, since nothing is lost.
void markDone();

/// A round trip to the X server of the current GL context, so that a lost display
/// is found now, before anything is published, rather than at exit.
void checkDisplay();

}  // namespace XFailure
