/*
 * Writes each film frame to its own numbered file and keeps a note of how far the film has got.
 * add() takes one file from opening to renaming, then moves written_ on and hands the new note to
 * the signal handlers. Frames have to come in ascending order from first_, because the note counts
 * everything below written_ as in place.
 */
#include "still/PngSequence.h"

#include "still/OutputFile.h"
#include "still/StillOptions.h"
#include "still/WebpFile.h"

namespace {

std::string range(int from, int to) {
    return from == to ? "frame " + std::to_string(from)
                      : "frames " + std::to_string(from) + " to " + std::to_string(to);
}

}  // namespace

// With first 0, written 10 and end 25 the note reads "frames 0 to 9 are written; frames 10 to 24
// are not (--first 10 resumes)".
std::string sequenceNote(int first, int written, int end) {
    if (written >= end) return {};
    const std::string missing = range(written, end - 1);
    if (written <= first) return "no frame is written; " + missing + (written == end - 1 ? " is" : " are") + " missing";
    return range(first, written - 1) + (written - 1 == first ? " is" : " are") + " written; " + missing +
           (written == end - 1 ? " is" : " are") + " not (--first " + std::to_string(written) + " resumes)";
}

PngSequence::PngSequence(std::string pattern, int width, int height, PngDetails details, int first, int end,
                         bool webp, int quality)
    : pattern_(std::move(pattern)),
      width_(width),
      height_(height),
      details_(details),
      first_(first),
      end_(end),
      written_(first),
      webp_(webp),
      quality_(quality) {
    setInterruptionNote(sequenceNote(first_, written_, end_));
}

bool PngSequence::add(int k, const std::vector<std::uint8_t>& pixels, std::string* error) {
    OutputFile file(sequenceFileName(pattern_, k));
    const auto encode = [&] {
        return webp_ ? encodeWebp(file, width_, height_, pixels, quality_, error)
                     : encodePng(file, width_, height_, pixels, error, details_);
    };
    // The first step that fails stops the chain, and written_ stays at the frame to resume from.
    if (!file.open(error) || !encode() || !file.finish(error) || !file.publish(error))
        return false;
    written_ = k + 1;
    setInterruptionNote(sequenceNote(first_, written_, end_));
    return true;
}

bool PngSequence::finish(std::string*) {
    setInterruptionNote("");
    return true;
}

std::string PngSequence::incompleteNote() const { return sequenceNote(first_, written_, end_); }
