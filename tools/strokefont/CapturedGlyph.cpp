#include "CapturedGlyph.h"

namespace {

bool samePoint(const StrokePoint& a, const StrokePoint& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

bool glyphFromDrawing(const StrokeDrawing& drawing, int width, CapturedGlyph* glyph, std::string* fault) {
    if (drawing.otherPrimitives != 0) {
        *fault = drawing.otherPrimitives < 0 ? "the feedback buffer overflowed" : "it draws more than lines";
        return false;
    }
    if (drawing.offPlane) {
        *fault = "a vertex lies off the plane z = 0";
        return false;
    }
    if (drawing.outside) {
        *fault = "a vertex lies outside the box in which its coordinates are recovered exactly";
        return false;
    }
    const std::array<float, 16>& m = drawing.modelview;
    for (int k = 0; k < 16; ++k) {
        if (k != 12 && m[k] != (k % 5 == 0 ? 1.0f : 0.0f)) {
            *fault = "the matrix it leaves is more than a translation along x";
            return false;
        }
    }

    // Feedback's own strips: a new one at each reset token and wherever a segment does not start
    // where the previous one ended.
    std::vector<std::vector<StrokePoint>> strips;
    for (const FeedbackSegment& s : drawing.segments) {
        if (strips.empty() || s.reset || !samePoint(strips.back().back(), s.from)) strips.push_back({s.from});
        strips.back().push_back(s.to);
    }
    const long long segments = static_cast<long long>(drawing.segments.size());
    const long long seen = static_cast<long long>(strips.size());
    const long long counted = drawing.vertices - drawing.primitives;
    const long long joints = segments - seen;  // where one segment goes on from the end of the last
    const std::string counts = "the statistics count " + std::to_string(counted) + " strips of " +
                               std::to_string(drawing.primitives) + " segments, feedback shows " +
                               std::to_string(seen) + " of " + std::to_string(segments);
    if (drawing.primitives != segments || counted < seen) {
        *fault = counts;
        return false;
    }
    // A strip may begin just where the last one ended, which feedback cannot show. When the
    // statistics count one strip more for every joint there is, each joint is such a beginning;
    // any other surplus would leave open which joints are, and is refused.
    if (counted > seen) {
        if (counted - seen != joints) {
            *fault = counts + ", with " + std::to_string(joints) + " joints to split: which is open";
            return false;
        }
        std::vector<std::vector<StrokePoint>> single;
        for (const FeedbackSegment& s : drawing.segments) single.push_back({s.from, s.to});
        strips = std::move(single);
    }
    glyph->strips = std::move(strips);
    glyph->advance = m[12];
    glyph->width = width;
    glyph->drawn = drawing.vertices > 0 || m[12] != 0;
    return true;
}
