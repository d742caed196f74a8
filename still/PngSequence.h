// PngSequence: a film as numbered PNGs (or WebP images, for names ending in .webp). Each frame is written whole to a
// temporary file and renamed into place as soon as it is done, so a film that
// is stopped, or fails, keeps every frame finished before; its error line
// names the frames that are missing, and --first resumes from there.
#pragma once

#include "still/FrameEncoder.h"
#include "still/PngFile.h"

class PngSequence : public FrameEncoder {
public:
    /// Frames first to end - 1 of a film into pattern's names (sequenceFileName).
    /// webp: each frame a WebP image, lossless when quality is -1, else lossy at quality.
    PngSequence(std::string pattern, int width, int height, PngDetails details, int first, int end,
                bool webp = false, int quality = -1);

    bool add(int k, const std::vector<std::uint8_t>& pixels, std::string* error) override;
    bool finish(std::string* error) override;
    std::string incompleteNote() const override;

private:
    std::string pattern_;
    int width_;
    int height_;
    PngDetails details_;
    int first_;
    int end_;
    int written_;  // frames first_ to written_ - 1 are in place
    bool webp_;
    int quality_;
};

/// The note on a partly written sequence: which of the frames first to end - 1 are in
/// place (first to written - 1) and which are not, as ranges of frame numbers.
std::string sequenceNote(int first, int written, int end);
