// OutputFile: where a still or a film is written, as a shell's '>' would write it
// but never leaving a half-written file. A new or regular file (or a symbolic link
// to one) is written to a temporary file beside it, ".velaridomo-PID-XXXXXX", and
// renamed over it only once complete; a file with other hard links is rewritten in
// place from that temporary instead, so that every name still shows the same file. A
// file the user may not write is refused; setuid, setgid and sticky bits never pass
// to new content. A device or a FIFO is written directly; "-" is standard output,
// and /dev/stdout, /dev/stderr, /dev/fd/N and /proc/self/fd/N are written through
// that descriptor, whatever it leads to. Temporary files are removed on every
// failure and on every signal that would end the program and may be caught
// (installSignalCleanup); one left by a run killed outright (SIGKILL) is removed by
// the next run that writes into the same folder, once its owner is gone.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdio>
#include <string>

class OutputFile {
public:
    /// The user's name for the file ("-" for standard output), as it appears in messages.
    explicit OutputFile(std::string path);
    /// Removes the temporary file unless publish() has renamed it.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Makes the file ready for writing; false and a one-line message when it cannot be.
    bool open(std::string* error);
    /// Appends bytes; false once any write has failed (finish() then says why).
    bool write(const void* data, std::size_t size);
    /// Flushes and closes; false and a one-line message when anything written was lost.
    bool finish(std::string* error);
    /// Renames a finished temporary file over the final one (nothing to do for direct
    /// writes); false and a message on failure.
    bool publish(std::string* error);
    /// Drops the temporary file, if any, leaving the final file as it was.
    void discard();

    /// Moves the write position as fseeko does (whence SEEK_SET, SEEK_CUR or SEEK_END) and
    /// returns it; -1 where the file cannot seek (a pipe, a FIFO) or on failure.
    long long seek(long long offset, int whence);

    /// "cannot write NAME: " with NAME as the user gave it, made printable.
    std::string failure(int errorNumber) const;

private:
    bool openDescriptor(int fd, std::string* error);
    bool openTemporary(const struct stat* existing, std::string* error);
    bool rewriteInPlace(std::string* error);

    std::string path_;       // as given
    std::string finalPath_;  // the file the name leads to, links followed
    std::string directory_;  // finalPath_'s folder
    std::string temporary_;  // its name in directory_; empty for a direct write
    int directoryFd_ = -1;   // directory_, opened: the temporary's name is relative to it
    bool inPlace_ = false;   // publish() copies into finalPath_ instead of renaming over it
    mode_t finalMode_ = 0;   // the permission bits finalPath_ keeps
    std::FILE* file_ = nullptr;
    int writeError_ = 0;  // errno of the first failed write
};

/// The descriptor that OUT names (- and /dev/stdout: 1, /dev/stderr: 2, /dev/fd/N and
/// /proc/self/fd/N: N), or -1 when OUT names no descriptor.
int namedDescriptor(const std::string& path);

/// Removes every temporary file that exists now; safe in a signal handler.
void removeTemporaryFiles();

/// A line the signal handlers print to stderr before the program dies (after the
/// temporaries are gone), such as which frames of a film are kept; empty for none.
/// Cut to 255 bytes. Not for calling from a signal handler.
void setInterruptionNote(const std::string& note);

/// Installs the handlers that remove temporary files when the program is killed, and
/// makes writes to a closed pipe fail with EPIPE instead of killing it. Call once at start.
void installSignalCleanup();

/// Blocks the cleanup signals for its lifetime, so a group of renames is not cut short.
class CleanupSignalsBlocked {
public:
    CleanupSignalsBlocked();
    ~CleanupSignalsBlocked();
    CleanupSignalsBlocked(const CleanupSignalsBlocked&) = delete;
    CleanupSignalsBlocked& operator=(const CleanupSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};
