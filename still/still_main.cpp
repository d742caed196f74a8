// velaridomo-still: renders one frame of any registered scene to a PNG or WebP image,
// or a film of frames to an animated WebP, a video (MP4 or WebM) or numbered PNG or
// WebP images.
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

#include "still/EncodingThread.h"
#include "still/OffscreenFrame.h"
#include "still/OutputFile.h"
#include "still/PngSequence.h"
#include "still/Progress.h"
#include "still/StillRenderer.h"
#include "still/PngFile.h"
#include "still/VideoFile.h"
#include "still/WebpAnimation.h"
#include "still/WebpFile.h"
#include "shell/XFailure.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "texts/VisitorTexts.h"

namespace {

int fail(const std::string& message) {
    if (Progress::showing()) std::fputc('\n', stderr);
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

// Lines to standard output, or one failure line when it cannot take them.
int printLines(const std::vector<std::string>& lines, const char* what, bool stdoutClosed) {
    if (stdoutClosed) return fail(std::string("cannot write ") + what + ": standard output is closed");
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return fail(std::string("cannot write ") + what + ": " + std::strerror(errno ? errno : EIO));
    return 0;
}

int printList(bool stdoutClosed) {
    std::vector<std::string> lines;
    for (Scene* s : SceneManager::instance().registered()) lines.push_back(s->name() + "\t" + s->title());
    return printLines(lines, "the list", stdoutClosed);
}

PngDetails pngDetails(const StillRenderer& renderer, const StillOptions& options) {
    PngDetails details;
    details.channels = renderer.channels();
    details.dpi = options.dpi;
    return details;
}

// One picture in the format OUT's name asks for.
bool encodeFrame(OutputFile& file, const StillOptions& options, const PngDetails& details,
                 const std::vector<std::uint8_t>& pixels, std::string* error) {
    return options.outputKind == OutputKind::WebpStill
               ? encodeWebp(file, options.width, options.height, pixels, options.quality, error)
               : encodePng(file, options.width, options.height, pixels, error, details);
}

int writeStill(StillRenderer& renderer, const StillOptions& options) {
    std::string error;
    std::vector<std::uint8_t> pixels;
    if (!renderer.render(0, &pixels, &error)) return fail(error);
    OutputFile file(options.output);
    XFailure::checkDisplay();
    if (!file.open(&error) || !encodeFrame(file, options, pngDetails(renderer, options), pixels, &error) ||
        !file.finish(&error) || !file.publish(&error))
        return fail(error);
    XFailure::markDone();
    return 0;
}

// The encoder for the film's output; null and a message when it cannot be started.
std::unique_ptr<FrameEncoder> filmEncoder(const StillRenderer& renderer, const StillOptions& options, int end,
                                          std::string* error) {
    const int first = options.first;
    switch (options.outputKind) {
        case OutputKind::PngSequence:
        case OutputKind::WebpSequence:
            return std::make_unique<PngSequence>(options.output, options.width, options.height,
                                                 pngDetails(renderer, options), first, end,
                                                 options.outputKind == OutputKind::WebpSequence, options.quality);
        case OutputKind::AnimatedWebp: {
            std::vector<int> starts;
            for (int k = first; k < end; ++k) starts.push_back(frameStartMs(options, k) - frameStartMs(options, first));
            return std::make_unique<WebpAnimation>(options.output, options.width, options.height, options.quality,
                                                   starts, frameStartMs(options, end) - frameStartMs(options, first));
        }
        default: {
            int numerator = 0, denominator = 1;
            frameRate(options, &numerator, &denominator);
            auto video = std::make_unique<VideoFile>(
                options.output, options.outputKind == OutputKind::Mp4 ? VideoFile::H264 : VideoFile::Vp9,
                options.width, options.height, options.quality, numerator, denominator);
            if (!video->open(error)) return nullptr;
            return video;
        }
    }
}

int writeFilm(StillRenderer& renderer, const StillOptions& options) {
    std::string error;
    const int end = lastFrameEnd(options);
    std::unique_ptr<FrameEncoder> encoder = filmEncoder(renderer, options, end, &error);
    if (!encoder) return fail(error);
    Progress progress(end - options.first);
    bool ok = true;
    {
        // Frame k is encoded while frame k + 1 is drawn.
        EncodingThread encoding(*encoder);
        for (int k = options.first; k < end && ok; ++k) {
            std::vector<std::uint8_t> pixels;
            ok = renderer.render(k, &pixels, &error) && encoding.submit(k, std::move(pixels), &error);
            if (ok) progress.show(k + 1 - options.first);
        }
        // A display lost while drawing is found before the film is published.
        if (ok) XFailure::checkDisplay();
        std::string finishing;
        if (!encoding.finish(&finishing) && ok) {
            ok = false;
            error = finishing;
        }
    }
    progress.done();
    if (!ok) {
        const std::string note = encoder->incompleteNote();
        return fail(note.empty() ? error : error + " (" + note + ")");
    }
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
    if (options.help) {
        std::string text = stillUsage();
        text.pop_back();  // printLines ends the last line
        return printLines({text}, "the help", stdoutClosed);
    }
    if (options.version) return printLines({"velaridomo-still " VELARIDOMO_VERSION}, "the version", stdoutClosed);
    if (options.list) return printList(stdoutClosed);
    if (!options.controlsOf.empty()) {
        Scene* scene = SceneManager::instance().find(options.controlsOf);
        if (!scene)
            return fail("no scene named '" + printableText(options.controlsOf) + "'; registered: " + registeredNames());
        return printLines(controlLines(*scene), "the controls", stdoutClosed);
    }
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
        case OutputKind::Png:
        case OutputKind::WebpStill: return writeStill(renderer, options);
        default: return writeFilm(renderer, options);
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
