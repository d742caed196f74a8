#include "still/OutputFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "still/StillOptions.h"

namespace {

// A temporary file that exists right now, for the signal handler: its name, relative
// to a folder opened for it when the whole path would be too long, else complete.
struct TemporaryName {
    int directory;  // AT_FDCWD, or the opened folder
    char name[1];   // allocated to the name's length
};

// A fixed table of lock-free atomic pointers: the handler may only read, and the
// entries are allocated and freed outside it.
constexpr int slotCount = maximumFilmFrames + 16;
std::atomic<TemporaryName*> temporaryNames[slotCount];
static_assert(std::atomic<TemporaryName*>::is_always_lock_free, "the signal handler reads these");

// Every signal whose default action ends the program and that may be caught. Those the
// program raises itself by a fault come last: their handlers go in only where nothing
// else (a sanitizer) has one, and they are never blocked.
const int asynchronousSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                                   SIGVTALRM, SIGPROF, SIGXCPU, SIGIO,   SIGPWR,  SIGSTKFLT};
const int faultSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

// Two buffers for the interruption note: one being written while the handler may read
// the other, which the atomic pointer names.
char noteBuffers[2][256];
std::atomic<const char*> interruptionNote{nullptr};
int nextNoteBuffer = 0;

// A temporary being created on another thread than the one a handler runs on (the film's
// encoding thread creates its frames' files while the signals go to the drawing thread):
// the handler waits until it is remembered, and none is created once a handler has begun.
std::atomic<int> creatingTemporaries{0};
std::atomic<bool> endingByHandler{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler uses these");

void awaitTemporariesBeingCreated() {
    endingByHandler.store(true);
    // Bounded, in case the handler interrupted the very thread that creates one (a fault).
    for (int wait = 0; creatingTemporaries.load() != 0 && wait < 1000; ++wait) {
        const timespec pause = {0, 100 * 1000};
        nanosleep(&pause, nullptr);
    }
}

void removeTemporariesAndDie(int signalNumber) {
    awaitTemporariesBeingCreated();
    removeTemporaryFiles();
    if (const char* note = interruptionNote.load()) {
        const ssize_t written = ::write(STDERR_FILENO, note, std::strlen(note));
        (void)written;
    }
    // The handler was installed with SA_RESETHAND: the signal, raised again, ends the
    // program the way it would have without us once this handler returns.
    raise(signalNumber);
}

bool rememberTemporary(int directory, const std::string& name) {
    for (std::atomic<TemporaryName*>& slot : temporaryNames) {
        if (slot.load()) continue;
        auto* entry = static_cast<TemporaryName*>(std::malloc(offsetof(TemporaryName, name) + name.size() + 1));
        if (!entry) return false;
        entry->directory = directory;
        std::memcpy(entry->name, name.c_str(), name.size() + 1);
        slot.store(entry);
        return true;
    }
    return false;
}

void forgetTemporary(int directory, const std::string& name) {
    for (std::atomic<TemporaryName*>& slot : temporaryNames) {
        TemporaryName* held = slot.load();
        if (held && held->directory == directory && name == held->name) {
            slot.store(nullptr);
            std::free(held);
            return;
        }
    }
}

sigset_t cleanupSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : asynchronousSignals) sigaddset(&set, s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&set, s);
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

bool allDigits(const std::string& text) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

const std::string temporaryPrefix = ".velaridomo-";

// Temporary files of runs that are gone (killed outright, or a machine that stopped):
// ".velaridomo-PID-XXXXXX" whose PID names no process. Looked for once per folder.
void removeStaleTemporaries(const std::string& directory) {
    static std::set<std::string> cleaned;
    if (!cleaned.insert(directory).second) return;
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* folder = fdopendir(fd);
    if (!folder) {
        close(fd);
        return;
    }
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.compare(0, temporaryPrefix.size(), temporaryPrefix) != 0) continue;
        const std::string rest = name.substr(temporaryPrefix.size());
        const std::size_t dash = rest.find('-');
        if (dash == std::string::npos || rest.size() - dash - 1 != 6 || !allDigits(rest.substr(0, dash))) continue;
        const pid_t owner = static_cast<pid_t>(std::atol(rest.substr(0, dash).c_str()));
        if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH) continue;
        struct stat info {};
        if (fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            unlinkat(fd, name.c_str(), 0);
    }
    closedir(folder);
}

// Six letters or digits, as mkstemp makes them.
std::string randomSuffix() {
    static std::minstd_rand generator(static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ (static_cast<long>(getpid()) << 16)));
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(6, 'x');
    for (char& c : suffix) c = letters[generator() % (sizeof letters - 1)];
    return suffix;
}

bool parseDescriptor(const std::string& text, int* fd) {
    if (!allDigits(text)) return false;
    *fd = std::atoi(text.c_str());
    return true;
}

}  // namespace

int namedDescriptor(const std::string& path) {
    if (path == "-" || path == "/dev/stdout") return STDOUT_FILENO;
    if (path == "/dev/stderr") return STDERR_FILENO;
    int fd = -1;
    for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                     std::string("/proc/thread-self/fd/"),
                                     "/proc/" + std::to_string(getpid()) + "/fd/"}) {
        if (path.compare(0, prefix.size(), prefix) == 0 && parseDescriptor(path.substr(prefix.size()), &fd)) return fd;
    }
    return -1;
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {}

OutputFile::~OutputFile() { discard(); }

std::string OutputFile::failure(int errorNumber) const {
    const std::string name = path_ == "-" ? "standard output" : printableText(path_, 4096);
    return "cannot write " + name + ": " + std::strerror(errorNumber);
}

bool OutputFile::openDescriptor(int fd, std::string* error) {
    // Written through the descriptor itself, as "-" is: whatever it leads to (a pipe, a
    // file opened for appending, a terminal, a deleted file) gets the bytes where the
    // descriptor's own offset and flags put them.
    const int flags = fcntl(fd, F_GETFL);
    if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) {
        *error = failure(EBADF);
        return false;
    }
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    file_ = copy < 0 ? nullptr : fdopen(copy, "wb");
    if (!file_) {
        *error = failure(errno);
        if (copy >= 0) close(copy);
        return false;
    }
    return true;
}

bool OutputFile::open(std::string* error) {
    writeError_ = 0;
    const int descriptor = namedDescriptor(path_);
    if (descriptor >= 0) return openDescriptor(descriptor, error);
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
    if (exists) {
        // As a shell's '>' would: a file the user may not write is not replaced either.
        if (access(finalPath_.c_str(), W_OK) != 0) {
            *error = failure(errno);
            return false;
        }
        inPlace_ = info.st_nlink > 1;
        finalMode_ = info.st_mode & 0777;
    } else {
        finalMode_ = creationMode();
    }
    return openTemporary(exists ? &info : nullptr, error);
}

bool OutputFile::openTemporary(const struct stat* existing, std::string* error) {
    directory_ = directoryOf(finalPath_);
    removeStaleTemporaries(directory_);
    // Beside the final file, so that the rename stays within one file system; named with
    // the owner's pid, so that a later run can tell a dead run's leftover from a live one.
    // Relative to the opened folder when the whole path would be too long.
    const std::string stem = temporaryPrefix + std::to_string(getpid()) + "-";
    const bool relative = directory_.size() + 1 + stem.size() + 6 >= PATH_MAX;
    int fd = -1;
    int why = 0;
    {
        CleanupSignalsBlocked blocked;  // no window in which the file exists unremembered
        creatingTemporaries.fetch_add(1);
        directoryFd_ = relative ? ::open(directory_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC) : AT_FDCWD;
        if (directoryFd_ == -1) why = errno;
        if (endingByHandler.load()) {  // the program is ending: nothing new to leave behind
            if (directoryFd_ >= 0) close(directoryFd_);
            directoryFd_ = -1;
            why = EINTR;
        }
        for (int attempt = 0; directoryFd_ != -1 && fd < 0 && attempt < 100; ++attempt) {
            const std::string name = (relative ? "" : directory_ + "/") + stem + randomSuffix();
            fd = openat(directoryFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd < 0) {
                why = errno;
                if (why != EEXIST) break;
                continue;
            }
            if (!rememberTemporary(directoryFd_, name)) {
                unlinkat(directoryFd_, name.c_str(), 0);
                close(fd);
                fd = -1;
                why = ENOMEM;
                break;
            }
            temporary_ = name;
        }
        creatingTemporaries.fetch_sub(1);
    }
    if (fd < 0) {
        *error = "cannot create a temporary file in " + printableText(directory_, 4096) + ": " + std::strerror(why);
        if (directoryFd_ >= 0) close(directoryFd_);
        directoryFd_ = -1;
        return false;
    }
    // The new content gets the final file's owner, as far as we may give it, and its
    // permissions, or those a new file would get; never setuid, setgid or sticky.
    if (existing && !inPlace_ && geteuid() == 0) {
        const int ignored = fchown(fd, existing->st_uid, existing->st_gid);
        (void)ignored;
    }
    fchmod(fd, finalMode_);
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

// The finished temporary copied into the final file itself, which keeps its inode and
// so every other name it has.
bool OutputFile::rewriteInPlace(std::string* error) {
    const int in = openat(directoryFd_, temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = in < 0 ? -1 : ::open(finalPath_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int why = in < 0 || out < 0 ? errno : 0;
    std::vector<char> buffer(1 << 16);
    while (!why) {
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0) why = errno;
        if (n <= 0) break;
        for (ssize_t done = 0; done < n && !why;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno != EINTR) why = errno;
            } else {
                done += w;
            }
        }
    }
    struct stat info {};
    if (!why && out >= 0 && fstat(out, &info) == 0 && (info.st_mode & 07000)) fchmod(out, info.st_mode & 0777);
    if (out >= 0 && close(out) != 0 && !why) why = errno;
    if (in >= 0) close(in);
    if (why) {
        *error = failure(why);
        return false;
    }
    return true;
}

bool OutputFile::publish(std::string* error) {
    if (temporary_.empty()) return true;
    CleanupSignalsBlocked blocked;
    const bool ok = inPlace_ ? rewriteInPlace(error)
                             : renameat(directoryFd_, temporary_.c_str(), AT_FDCWD, finalPath_.c_str()) == 0;
    if (!ok) {
        if (!inPlace_) *error = failure(errno);
        discard();
        return false;
    }
    if (inPlace_) unlinkat(directoryFd_, temporary_.c_str(), 0);
    forgetTemporary(directoryFd_, temporary_);
    temporary_.clear();
    if (directoryFd_ >= 0) close(directoryFd_);
    directoryFd_ = -1;
    return true;
}

void OutputFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (temporary_.empty()) return;
    CleanupSignalsBlocked blocked;
    unlinkat(directoryFd_, temporary_.c_str(), 0);
    forgetTemporary(directoryFd_, temporary_);
    temporary_.clear();
    if (directoryFd_ >= 0) close(directoryFd_);
    directoryFd_ = -1;
}

void removeTemporaryFiles() {
    for (std::atomic<TemporaryName*>& slot : temporaryNames) {
        const TemporaryName* entry = slot.load();
        if (entry) unlinkat(entry->directory, entry->name, 0);
    }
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
    const auto install = [](int s, bool onlyOverDefault) {
        struct sigaction old {};
        sigaction(s, nullptr, &old);
        // A signal ignored by whoever started us (nohup) stays ignored; a fault another
        // handler watches (a sanitizer's) stays with it.
        if (old.sa_handler == SIG_IGN || (onlyOverDefault && old.sa_handler != SIG_DFL)) return;
        struct sigaction action {};
        action.sa_handler = removeTemporariesAndDie;
        action.sa_flags = SA_RESETHAND;
        action.sa_mask = cleanupSignalSet();
        sigaction(s, &action, nullptr);
    };
    for (int s : asynchronousSignals) install(s, false);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) install(s, false);
    for (int s : faultSignals) install(s, true);
    // A library that ends the program with exit() leaves nothing behind either.
    std::atexit(removeTemporaryFiles);
    // A reader that goes away shows up as EPIPE on the write, and a file grown past
    // the size limit as EFBIG, each reported like any other failure.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
}

CleanupSignalsBlocked::CleanupSignalsBlocked() {
    const sigset_t set = cleanupSignalSet();
    sigprocmask(SIG_BLOCK, &set, &previous_);
}

// Back to the mask found, so that blocks nest.
CleanupSignalsBlocked::~CleanupSignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
