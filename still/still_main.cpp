// velaridomo-still: renders one frame of any registered scene to a PNG or WebP image,
// or a film of frames to an animated WebP or to numbered PNG or WebP images.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "still/OffscreenFrame.h"
#include "still/OutputFile.h"
#include "still/StillRenderer.h"
#include "still/PngFile.h"
#include "still/WebpAnimation.h"
#include "still/WebpFile.h"
#include "shell/XFailure.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "texts/VisitorTexts.h"

namespace {

bool progressShown = false;

int fail(const std::string& message) {
    if (progressShown) std::fputc('\n', stderr);
    std::fprintf(stderr, "velaridomo-still: %s\n", message.c_str());
    return 2;
}

std::string registeredNames() {
    std::string names;
    for (Scene* s : SceneManager::instance().registered()) names += (names.empty() ? "" : ", ") + s->name();
    return names.empty() ? "none" : names;
}

// Descriptors 0 to 2 that the caller closed are opened on /dev/null, so that no file or
// connection opened later takes their place and receives what is meant for them. True
// when standard output was one of them.
bool reopenClosedStandardFiles() {
    bool stdoutClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        if (fd == STDOUT_FILENO) stdoutClosed = true;
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    return stdoutClosed;
}

int printList(bool stdoutClosed) {
    if (stdoutClosed) return fail("cannot write the list: standard output is closed");
    for (Scene* s : SceneManager::instance().registered())
        std::printf("%s\t%s\n", s->name().c_str(), s->title().c_str());
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return fail(std::string("cannot write the list: ") + std::strerror(errno ? errno : EIO));
    return 0;
}

// "frame k of N" on a terminal's stderr, once the film has taken more than a second.
class Progress {
public:
    explicit Progress(int frames) : frames_(frames), start_(std::chrono::steady_clock::now()) {
        terminal_ = isatty(STDERR_FILENO);
    }
    void show(int k) {
        if (!terminal_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
        std::fprintf(stderr, "\rframe %d of %d", k + 1, frames_);
        std::fflush(stderr);
        progressShown = true;
    }
    void done() {
        if (progressShown) std::fputc('\n', stderr);
        progressShown = false;
    }

private:
    int frames_;
    std::chrono::steady_clock::time_point start_;
    bool terminal_ = false;
};

// One picture in the format OUT's name asks for.
bool encodeFrame(OutputFile& file, const StillOptions& options, const std::vector<std::uint8_t>& rgb,
                 std::string* error) {
    const bool webp = options.outputKind == OutputKind::WebpStill || options.outputKind == OutputKind::WebpSequence;
    return webp ? encodeWebp(file, options.width, options.height, rgb, options.quality, error)
                : encodePng(file, options.width, options.height, rgb, error);
}

int writeStill(StillRenderer& renderer, const StillOptions& options) {
    std::string error;
    std::vector<std::uint8_t> rgb;
    if (!renderer.render(0, &rgb, &error)) return fail(error);
    OutputFile file(options.output);
    XFailure::checkDisplay();
    if (!file.open(&error) || !encodeFrame(file, options, rgb, &error) ||
        !file.finish(&error) || !file.publish(&error))
        return fail(error);
    XFailure::markDone();
    return 0;
}

int writeWebpFilm(StillRenderer& renderer, const StillOptions& options) {
    std::string error;
    WebpAnimation animation(options.width, options.height, options.quality, options.everyMs);
    Progress progress(options.frames);
    std::vector<std::uint8_t> rgb;
    for (int k = 0; k < options.frames; ++k) {
        if (!renderer.render(k, &rgb, &error) || !animation.add(rgb, &error)) return fail(error);
        XFailure::checkDisplay();
        progress.show(k);
    }
    progress.done();
    OutputFile file(options.output);
    if (!file.open(&error) || !animation.write(file, &error) || !file.finish(&error)) return fail(error);
    XFailure::checkDisplay();
    if (!file.publish(&error)) return fail(error);
    XFailure::markDone();
    return 0;
}

int writeSequence(StillRenderer& renderer, const StillOptions& options) {
    std::string error;
    // Every frame goes to a temporary file of its own; none is renamed into place
    // until all of them are written, so a failed film leaves nothing behind.
    std::vector<std::unique_ptr<OutputFile>> files;
    Progress progress(options.frames);
    std::vector<std::uint8_t> rgb;
    for (int k = 0; k < options.frames; ++k) {
        if (!renderer.render(k, &rgb, &error)) return fail(error);
        files.push_back(std::make_unique<OutputFile>(sequenceFileName(options.output, k)));
        OutputFile& file = *files.back();
        if (!file.open(&error) || !encodeFrame(file, options, rgb, &error) || !file.finish(&error))
            return fail(error);
        XFailure::checkDisplay();
        progress.show(k);
    }
    progress.done();
    CleanupSignalsBlocked blocked;
    for (auto& file : files)
        if (!file->publish(&error)) return fail(error);
    XFailure::markDone();
    return 0;
}

int run(int argc, char** argv) {
    const bool stdoutClosed = reopenClosedStandardFiles();
    installSignalCleanup();
    // A lost display or a GL failure ends the run as any failure does, nothing left behind.
    XFailure::install("velaridomo-still", removeTemporaryFiles);
    std::vector<std::string> args(argv + 1, argv + argc);
    StillOptions options;
    std::string error;
    if (!useLanguageEnvironment(std::getenv("VELARIDOMO_LANGUAGE"), &error)) return fail(error);
    if (!parseStillOptions(args, &options, &error)) return fail(error);
    if (!options.language.empty() && !setVisitorLanguage(options.language))
        return fail("--language: '" + printableText(options.language) + "' is not a language of the program (" +
                    languageCodeList() + ")");
    if (options.list) return printList(stdoutClosed);
    Scene* scene = SceneManager::instance().find(options.scene);
    if (!scene)
        return fail("no scene named '" + printableText(options.scene) + "'; registered: " + registeredNames());
    if (namedDescriptor(options.output) == STDOUT_FILENO && stdoutClosed)
        return fail("cannot write standard output: it is closed");

    if (!openHiddenGlContext("velaridomo-still", &error)) return fail(error);

    StillRenderer renderer(*scene, options);
    if (!renderer.ok()) return fail(renderer.error());
    // Bad settings are refused before anything is drawn or written: the first and the
    // last frame hold every sweep's ends, and the values between lie between them.
    if (!renderer.checkFrame(0, &error) || !renderer.checkFrame(std::max(0, options.frames - 1), &error))
        return fail(error);
    switch (options.outputKind) {
        case OutputKind::AnimatedWebp: return writeWebpFilm(renderer, options);
        case OutputKind::PngSequence:
        case OutputKind::WebpSequence: return writeSequence(renderer, options);
        default: return writeStill(renderer, options);
    }
}

}  // namespace

// An exception that cannot unwind to main (thrown through the GL driver's C frames, as
// its compiler throws std::bad_alloc when memory runs out) ends here.
[[noreturn]] void onTerminate() {
    bool outOfMemory = false;
    try {
        if (std::exception_ptr pending = std::current_exception()) std::rethrow_exception(pending);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    } catch (...) {
    }
    if (!outOfMemory) std::abort();
    std::fprintf(stderr, "velaridomo-still: out of memory\n");
    removeTemporaryFiles();
    _exit(2);
}

int main(int argc, char** argv) {
    std::set_terminate(onTerminate);
    // Out of memory anywhere, in a frame's pixels, an encoder or a name: one line, and
    // the unwinding removes every temporary file; nothing was published.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
}
