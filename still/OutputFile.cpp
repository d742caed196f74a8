#include "still/OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "still/StillOptions.h"

namespace {

// Names of the temporary files that exist right now, for the signal handler. A fixed
// table of lock-free atomic pointers: the handler may only read, and the strings are
// allocated and freed outside it.
constexpr int slotCount = maximumFilmFrames + 16;
std::atomic<char*> temporaryNames[slotCount];
static_assert(std::atomic<char*>::is_always_lock_free, "the signal handler reads these");

const int cleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

void removeTemporaries() {
    for (std::atomic<char*>& slot : temporaryNames) {
        const char* name = slot.load();
        if (name) unlink(name);
    }
}

// Two buffers for the interruption note: one being written while the handler may read
// the other, which the atomic pointer names.
char noteBuffers[2][256];
std::atomic<const char*> interruptionNote{nullptr};
int nextNoteBuffer = 0;

void removeTemporariesAndDie(int signalNumber) {
    removeTemporaries();
    if (const char* note = interruptionNote.load()) {
        const ssize_t written = ::write(STDERR_FILENO, note, std::strlen(note));
        (void)written;
    }
    // The handler was installed with SA_RESETHAND: the signal, raised again, ends the
    // program the way it would have without us once this handler returns.
    raise(signalNumber);
}

bool rememberTemporary(const std::string& name) {
    for (std::atomic<char*>& slot : temporaryNames) {
        if (slot.load()) continue;
        char* copy = strdup(name.c_str());
        if (!copy) return false;
        slot.store(copy);
        return true;
    }
    return false;
}

void forgetTemporary(const std::string& name) {
    for (std::atomic<char*>& slot : temporaryNames) {
        char* held = slot.load();
        if (held && name == held) {
            slot.store(nullptr);
            std::free(held);
            return;
        }
    }
}

sigset_t cleanupSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : cleanupSignals) sigaddset(&set, s);
    return set;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Follows symbolic links from path to the file they lead to, which need not exist
// yet. Returns false with errno set on a failure other than a missing file.
bool followLinks(const std::string& path, std::string* target, struct stat* info, bool* exists) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (lstat(current.c_str(), info) != 0) {
            if (errno != ENOENT) return false;
            *exists = false;
            *target = current;
            return true;
        }
        if (!S_ISLNK(info->st_mode)) {
            *exists = true;
            *target = current;
            return true;
        }
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t length = readlink(current.c_str(), buffer.data(), buffer.size() - 1);
        if (length < 0) return false;
        const std::string link(buffer.data(), static_cast<std::size_t>(length));
        current = link[0] == '/' ? link : directoryOf(current) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

mode_t creationMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

OutputFile::~OutputFile() { discard(); }

std::string OutputFile::failure(int errorNumber) const {
    const std::string name = path_ == "-" ? "standard output" : printableText(path_, 4096);
    return "cannot write " + name + ": " + std::strerror(errorNumber);
}

bool OutputFile::open(std::string* error) {
    writeError_ = 0;
    if (path_ == "-") {
        const int fd = dup(STDOUT_FILENO);
        file_ = fd < 0 ? nullptr : fdopen(fd, "wb");
        if (!file_) {
            *error = failure(errno);
            if (fd >= 0) close(fd);
            return false;
        }
        return true;
    }
    struct stat info {};
    bool exists = false;
    if (!followLinks(path_, &finalPath_, &info, &exists)) {
        *error = failure(errno);
        return false;
    }
    if (exists && S_ISDIR(info.st_mode)) {
        *error = failure(EISDIR);
        return false;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        // A device or a FIFO is written into, never replaced.
        const int fd = ::open(finalPath_.c_str(), O_WRONLY | O_CLOEXEC);
        file_ = fd < 0 ? nullptr : fdopen(fd, "wb");
        if (!file_) {
            *error = failure(errno);
            if (fd >= 0) close(fd);
            return false;
        }
        return true;
    }
    // A short name beside the final file, so that the rename stays within one file system
    // and a name already at the length limit still works.
    std::string name = directoryOf(finalPath_) + "/.velaridomo-XXXXXX";
    int fd = -1;
    {
        CleanupSignalsBlocked blocked;  // no window in which the file exists unremembered
        fd = mkstemp(&name[0]);
        if (fd >= 0 && !rememberTemporary(name)) {
            unlink(name.c_str());
            close(fd);
            fd = -1;
            errno = ENOMEM;
        }
    }
    if (fd < 0) {
        *error = failure(errno);
        return false;
    }
    temporary_ = name;
    registered_ = true;
    // The finished file gets the mode the final one has, or would get if created anew.
    fchmod(fd, exists ? (info.st_mode & 07777) : creationMode());
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    file_ = fdopen(fd, "wb");
    if (!file_) {
        *error = failure(errno);
        close(fd);
        discard();
        return false;
    }
    return true;
}

bool OutputFile::write(const void* data, std::size_t size) {
    if (writeError_) return false;
    if (!file_) {
        writeError_ = EBADF;
        return false;
    }
    if (std::fwrite(data, 1, size, file_) != size) {
        writeError_ = errno ? errno : EIO;
        return false;
    }
    return true;
}

bool OutputFile::finish(std::string* error) {
    if (!file_) {
        *error = failure(writeError_ ? writeError_ : EBADF);
        return false;
    }
    errno = 0;
    if (!writeError_ && std::fflush(file_) != 0) writeError_ = errno ? errno : EIO;
    if (std::fclose(file_) != 0 && !writeError_) writeError_ = errno ? errno : EIO;
    file_ = nullptr;
    if (writeError_) {
        *error = failure(writeError_);
        discard();
        return false;
    }
    return true;
}

bool OutputFile::publish(std::string* error) {
    if (temporary_.empty()) return true;
    CleanupSignalsBlocked blocked;
    if (std::rename(temporary_.c_str(), finalPath_.c_str()) != 0) {
        *error = failure(errno);
        discard();
        return false;
    }
    forgetTemporary(temporary_);
    registered_ = false;
    temporary_.clear();
    return true;
}

void OutputFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (temporary_.empty()) return;
    CleanupSignalsBlocked blocked;
    unlink(temporary_.c_str());
    if (registered_) forgetTemporary(temporary_);
    registered_ = false;
    temporary_.clear();
}

void setInterruptionNote(const std::string& note) {
    if (note.empty()) {
        interruptionNote.store(nullptr);
        return;
    }
    char* buffer = noteBuffers[nextNoteBuffer];
    nextNoteBuffer = 1 - nextNoteBuffer;
    const std::string line = "velaridomo-still: stopped; " + note;
    const std::size_t length = std::min<std::size_t>(line.size(), sizeof noteBuffers[0] - 2);
    std::memcpy(buffer, line.data(), length);
    buffer[length] = '\n';
    buffer[length + 1] = '\0';
    interruptionNote.store(buffer);
}

long long OutputFile::seek(long long offset, int whence) {
    if (!file_ || writeError_) return -1;
    if (fseeko(file_, static_cast<off_t>(offset), whence) != 0) return -1;
    return static_cast<long long>(ftello(file_));
}

void installSignalCleanup() {
    for (int s : cleanupSignals) {
        struct sigaction old {};
        sigaction(s, nullptr, &old);
        // A signal ignored by whoever started us (nohup) stays ignored.
        if (old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = removeTemporariesAndDie;
        action.sa_flags = SA_RESETHAND;
        action.sa_mask = cleanupSignalSet();
        sigaction(s, &action, nullptr);
    }
    // A library that ends the program with exit() (GLUT does, on errors of its own)
    // leaves nothing behind either.
    std::atexit(removeTemporaries);
    // A reader that goes away shows up as EPIPE on the write, reported like any other failure.
    signal(SIGPIPE, SIG_IGN);
}

CleanupSignalsBlocked::CleanupSignalsBlocked() {
    const sigset_t set = cleanupSignalSet();
    sigprocmask(SIG_BLOCK, &set, &previous_);
}

// Back to the mask found, so that blocks nest.
CleanupSignalsBlocked::~CleanupSignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
