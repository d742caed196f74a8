/*
 * Turns the command line into checked StillOptions and works out what a given frame needs: its
 * clock, control values, spin and file name. parseStillOptions reads the arguments in one pass,
 * then makes the checks that involve several options, since these may come in any order. The
 * per-frame functions depend on their arguments alone, so a run that starts at a later frame gets
 * the same values as a full one. They rely on limits checked during parsing, such as a film clock
 * that fits an int.
 */
#include "still/StillOptions.h"

#include <cerrno>
#include <climits>
#include <limits.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "still/Supersampling.h"

namespace {

// The short form serves as an error message, which has to be one line; stillUsage() returns the
// long one.
const char* const usage =
    "usage: velaridomo-still [OPTION]... SCENE OUT (--help for the options)";

// Ranges and defaults are plain text here, while the parser takes several limits from constants,
// so a changed limit has to be changed in both places.
const char* const longUsage =
    "usage: velaridomo-still [OPTION]... SCENE OUT\n"
    "       velaridomo-still --list | --controls SCENE | --help | --version\n"
    "Renders a still or a film of a registered scene as the viewer draws it.\n"
    "\n"
    "OUT: NAME.png, a still (NAME.webp: a WebP image); with --frames, NAME.webp (animated),\n"
    "NAME.mp4 (H.264), NAME.webm (VP9) or numbered frames (a name with one %d field, such as\n"
    "f-%04d.png or f-%04d.webp; %% for a percent sign); - writes a still to standard output.\n"
    "\n"
    "Picture:\n"
    "  --language CODE        the language of the texts (--list shows the titles in it)\n"
    "  --size WxH             pixels (default 800x600), up to the GL driver's limit\n"
    "  --time MS              the clock for time-driven pictures (default 0)\n"
    "  --set KIND[.N]=VALUE   a control: KIND slider, dial or choice, N counted by kind\n"
    "  --press NAME           presses a push button (see --controls) before the first frame\n"
    "  --rotate X,Y,Z         degrees about the screen's horizontal, vertical, towards-you axes\n"
    "  --antialias N          N x N samples a pixel, averaged in linear light (1 to 4)\n"
    "  --no-controls          the model alone, without the overlay\n"
    "  --controls-scale S     the controls S times their window size (default 1;\n"
    "                         auto: as the kiosk scales them, 800 x 600 units fitted)\n"
    "  --background R,G,B     the background colour, 0 to 255 each\n"
    "  --transparent          an RGBA PNG, transparent where only background shows\n"
    "  --fit                  widens the view on pictures narrower than 4:3\n"
    "  --line-width W         the model's lines (the polyhedra's outlines) W pixels wide (default 1)\n"
    "  --dpi N                pixels per inch written into the PNG\n"
    "\n"
    "Film:\n"
    "  --frames N             a film of N frames (1 to 3600)\n"
    "  --every MS             milliseconds between frames (default 40)\n"
    "  --fps F                frames a second instead (frame k at k*1000/F ms)\n"
    "  --sweep KIND[.N]=FROM:TO[:loop|:back]  a control moved over the film; loop stops a step\n"
    "                         short of TO, back goes to TO and back\n"
    "  --spin DEGREES         the model turned that far over the film (360 closes a loop;\n"
    "                         at most 360000 either way)\n"
    "  --quality Q            0 to 100: lossy WebP, or the video's quality (default 60)\n"
    "  --first K              renders from frame K on (numbered PNGs keep their numbers)\n"
    "  --count C              renders C frames only\n"
    "\n"
    "  --list                 the registered scenes: name and title, tab-separated\n"
    "  --controls SCENE       a scene's controls: kind, number, range, name, tab-separated\n"
    "Failures are one line on stderr and exit status 2.\n";

// Compares with the ASCII digits directly, so the locale plays no part and a negative char is
// simply not a digit.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits at every separator; "a,,b" gives three parts, the middle one empty.
std::vector<std::string> split(const std::string& text, char separator) {
    // Starts with one empty part, so an empty text gives one part, not none, and callers can check
    // the count alone.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Width and height are stored only once both have parsed, so a refused size leaves the earlier one
// whole. The x must be lower case, and "800x600x2" fails on its three parts.
bool parseSize(const std::string& text, int* width, int* height) {
    const std::vector<std::string> parts = split(text, 'x');
    long w = 0;
    long h = 0;
    if (parts.size() != 2 || !parseWholeNumber(parts[0], 1, maximumStillSide, &w) ||
        !parseWholeNumber(parts[1], 1, maximumStillSide, &h))
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// KIND[.N], the widget part of --set and --sweep.
bool parseWidget(const std::string& text, WidgetSetting::Kind* kind, int* index) {
    // Without a dot the whole text is the kind and the number stays 0, so "dial" and "dial.0" mean
    // the same control.
    std::string name = text;
    long n = 0;
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
        // A dot must be followed by a number: "slider." leaves an empty text, which
        // parseWholeNumber refuses.
        if (!parseWholeNumber(text.substr(dot + 1), 0, 999, &n)) return false;
        name = text.substr(0, dot);
    }
    if (name == "slider") {
        *kind = WidgetSetting::Slider;
    } else if (name == "dial") {
        *kind = WidgetSetting::Dial;
    } else if (name == "choice") {
        *kind = WidgetSetting::Choice;
    } else {
        return false;
    }
    *index = static_cast<int>(n);
    return true;
}

bool parseSetting(const std::string& text, WidgetSetting* setting) {
    const std::size_t eq = text.find('=');
    // Splits at the first '=': "dial.2=0.5" gives Dial, 2 and 0.5. A later '=' ends up in the
    // value, where parseDecimal refuses it. A failure may leave the setting half filled, so
    // callers use it only on true.
    return eq != std::string::npos && parseWidget(text.substr(0, eq), &setting->kind, &setting->index) &&
           parseDecimal(text.substr(eq + 1), &setting->value);
}

bool parseSweep(const std::string& text, WidgetSweep* sweep) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || !parseWidget(text.substr(0, eq), &sweep->kind, &sweep->index)) return false;
    const std::vector<std::string> range = split(text.substr(eq + 1), ':');
    // A third part names the shape; with two parts the shape stays as the caller set it up. Other
    // counts pass this test and are refused by the size check in the return below.
    if (range.size() == 3) {
        if (range[2] == "loop")
            sweep->shape = WidgetSweep::Loop;
        else if (range[2] == "back")
            sweep->shape = WidgetSweep::Back;
        else
            return false;
    }
    return (range.size() == 2 || range.size() == 3) && parseDecimal(range[0], &sweep->from) &&
           parseDecimal(range[1], &sweep->to);
}

bool parseRotation(const std::string& text, StillOptions* options) {
    const std::vector<std::string> parts = split(text, ',');
    // Writes straight into the options, so a bad third number leaves the first two changed; the
    // caller gives up on the whole command line then.
    return parts.size() == 3 && parseDecimal(parts[0], &options->rotateX) &&
           parseDecimal(parts[1], &options->rotateY) && parseDecimal(parts[2], &options->rotateZ);
}

// The one %d-style field of a sequence name: '%', an optional '0', up to two digits of
// width, 'd'; every other '%' must be one of a "%%" pair, a literal percent sign.
// Returns the field's position and length, or false when the name is no such pattern.
bool findSequenceField(const std::string& pattern, std::size_t* at, std::size_t* length, bool* zeros, int* width) {
    // For "f-%04d.png" this finds position 2, length 4, zeros true and width 4. The outputs mean
    // something only when the result is true, since a later fault in the name is found after they
    // are set.
    bool found = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        // Steps over both characters of a pair, so that the second '%' is not taken for the start
        // of a field.
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        // A second lone '%' refuses the name even if it would make a good field, because there is
        // one frame number to put in.
        if (found) return false;
        const std::size_t first = i++;
        *zeros = i < pattern.size() && pattern[i] == '0';
        // The zero is a flag and not a digit of the width, so "%012d" still has its two digits
        // left.
        if (*zeros) ++i;
        *width = 0;
        for (int digits = 0; i < pattern.size() && isDigit(pattern[i]); ++digits, ++i) {
            // Reached only when a third digit follows: "%123d" is refused, which also keeps the
            // width at 99 or less.
            if (digits == 2) return false;
            *width = *width * 10 + (pattern[i] - '0');
        }
        // Catches a '%' at the very end of the name as well as other conversions such as "%s".
        if (i >= pattern.size() || pattern[i] != 'd') return false;
        *at = first;
        *length = i + 1 - first;
        found = true;
    }
    // False for a name without '%', and for one whose percent signs all come in pairs.
    return found;
}

bool isSequencePattern(const std::string& pattern) {
    std::size_t at = 0;
    std::size_t length = 0;
    bool zeros = false;
    int width = 0;
    return findSequenceField(pattern, &at, &length, &zeros, &width);
}

// "%%" as one '%', for the parts of a pattern around its field.
std::string unescapePercents(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        plain += text[i];
        // Skips the second of a pair after the first has been copied, so "100%%" becomes "100%"
        // and "%%%%" becomes "%%".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return plain;
}

// A name's extension, in any case (suffix in lower case).
bool endsWith(const std::string& name, const std::string& suffix) {
    // Without this test the index below would wrap around for a name shorter than the suffix.
    if (name.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c = name[name.size() - suffix.size() + i];
        // Folds only A to Z, and only on the name's side, so a suffix with a capital in it would
        // never match.
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i]) return false;
    }
    return true;
}

bool endsWithWebp(const std::string& name) { return endsWith(name, ".webp"); }

// Which kind of output the options ask for; false and a message when a film has no place
// to go. The extension decides the format: .webp is WebP, anything else PNG. A '%' in a
// still's name or an animated WebP's is just a character.
bool chooseOutput(StillOptions* options, bool filmOptionGiven, std::string* error) {
    const bool webp = endsWithWebp(options->output);
    // Zero frames means a still. Everything in this branch returns, so the code after it can
    // assume a film.
    if (options->frames == 0) {
        // The caller passes on whether a film option appeared at all, since an option given with
        // its default value could not be told from the value alone.
        if (filmOptionGiven) {
            *error = "--every, --fps, --sweep, --spin, --quality, --first and --count make films: give --frames N too";
            return false;
        }
        if (endsWith(options->output, ".mp4") || endsWith(options->output, ".webm")) {
            *error = "OUT.mp4 and OUT.webm are films: give --frames N";
            return false;
        }
        // A name with any other extension, or none, becomes a PNG, and so does "-".
        options->outputKind = webp ? OutputKind::WebpStill : OutputKind::Png;
        if (webp && (options->transparent || options->dpi > 0)) {
            *error = "--transparent and --dpi are for PNGs: OUT.webp is a WebP image";
            return false;
        }
        return true;
    }
    // Tested before the extensions, so "f-%04d.webp" is a row of single images and not an animated
    // WebP named with a percent sign.
    if (isSequencePattern(options->output)) {
        // A quality of 0 or more counts as given, because 0 is a legal value for --quality.
        if (!webp && options->quality >= 0) {
            *error = "--quality is for WebP films and videos; numbered PNGs are always lossless";
            return false;
        }
        options->outputKind = webp ? OutputKind::WebpSequence : OutputKind::PngSequence;
        // Checks the names of the whole film, not only those that --first and --count select;
        // those two are compared with the film's length later.
        if (!checkSequenceNames(options->output, options->frames, error)) return false;
    } else if (webp) {
        options->outputKind = OutputKind::AnimatedWebp;
    } else if (endsWith(options->output, ".mp4")) {
        options->outputKind = OutputKind::Mp4;
    } else if (endsWith(options->output, ".webm")) {
        options->outputKind = OutputKind::Webm;
    } else {
        *error = "a film goes to OUT.webp, OUT.mp4, OUT.webm or numbered frames (OUT with one %d field, %% for a "
                 "percent sign, such as frame-%04d.png)";
        return false;
    }
    const bool png = options->outputKind == OutputKind::PngSequence;  // WebP frames take neither
    // Up to here the film's kind is settled, so one test covers WebP frames, animated WebP and
    // both video formats.
    if (options->transparent && !png) {
        *error = "--transparent makes RGBA PNGs: a still, or a film as numbered PNGs";
        return false;
    }
    if (options->dpi > 0 && !png) {
        *error = "--dpi is written into PNGs: a still, or a film as numbered PNGs";
        return false;
    }
    return true;
}

// Colours are stored as they parse, so a failure can leave some of the three changed; the caller
// then stops.
bool parseBackground(const std::string& text, int rgb[3]) {
    const std::vector<std::string> parts = split(text, ',');
    if (parts.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        long v = 0;
        if (!parseWholeNumber(parts[i], 0, 255, &v)) return false;
        rgb[i] = static_cast<int>(v);
    }
    return true;
}

// The rate as a fraction: a whole number of frames a second exactly, otherwise thousandths.
void rateFraction(double fps, int* numerator, int* denominator) {
    // 25 gives 25/1, and 29.97 gives 29970/1000. The smallest rate --fps takes, 0.01, gives
    // 10/1000, so the numerator does not round to zero.
    if (fps == std::floor(fps)) {
        *numerator = static_cast<int>(fps);
        *denominator = 1;
    } else {
        *numerator = static_cast<int>(std::lround(fps * 1000));
        *denominator = 1000;
    }
}

}  // namespace

// Takes plain digits only, without sign or spaces, and accepts both lo and hi. On failure out
// keeps its old value.
bool parseWholeNumber(const std::string& text, long lo, long hi, long* out) {
    // Ten characters are enough for INT_MAX, the bound that --time passes, and they fit a 64-bit
    // long. Leading zeros count towards the ten.
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (!isDigit(c)) return false;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Accepts "5", "5.", ".5" and "-.5e2" (which is -50), and leaves out unchanged when it refuses the
// text.
bool parseDecimal(const std::string& text, double* out) {
    // Checked by hand first, so that strtod's other forms (spaces, hex, inf, nan) never get in.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Counts digits on both sides of the point together, so either side may be empty but not both:
    // "." and "-" are refused.
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++exponentDigits;
        // An exponent mark needs digits of its own. Without this check strtod would read "1e" as 1
        // and ignore the rest.
        if (exponentDigits == 0) return false;
    }
    // The whole text has to be used up, so "10px" is refused and not read as 10.
    if (i != text.size()) return false;
    // Underflow sets ERANGE but still gives the nearest double (a subnormal, or zero),
    // which is the number asked for; only overflow to infinity is refused.
    const double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    *out = v;
    return true;
}

// Copies well-formed UTF-8 through and writes everything else as \xNN, so a name from the command
// line can be put into a one-line message. maxCharacters counts characters of the input and not
// bytes of output: a two-byte control character counts as one although it adds eight bytes.
std::string printableText(const std::string& text, std::size_t maxCharacters) {
    std::string shown;
    std::size_t characters = 0;
    std::size_t i = 0;
    const auto escape = [&shown](unsigned char byte) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", byte);
        shown += hex;
    };
    while (i < text.size()) {
        // Checked only while input is left, so a text of exactly maxCharacters gets no dots.
        if (characters == maxCharacters) {
            shown += "...";
            break;
        }
        // Goes through unsigned char because a byte from 0x80 up could be negative as a char and
        // fail the comparisons below.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Length of a well-formed UTF-8 sequence starting here, 0 if it is not one.
        std::size_t length = 0;
        unsigned codePoint = 0;
        if (c < 0x80) {
            length = 1;
            codePoint = c;
        } else if (c >= 0xc2 && c <= 0xf4) {
            // The lead byte tells the length: below 0xe0 two bytes, below 0xf0 three, otherwise
            // four. 0xc0 and 0xc1 were left out above because they could only begin overlong
            // forms.
            length = c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
            // Keeps the payload bits of the lead byte: the mask is 0x1f, 0x0f or 0x07 for lengths
            // 2, 3 and 4. For e2 82 ac this starts with 2, and six bits from each later byte make
            // it 0x20ac.
            codePoint = c & (0x7f >> length);
            for (std::size_t k = 1; k < length; ++k) {
                // Past the end of the text a 0 stands in, which is no continuation byte, so a
                // sequence cut short counts as malformed.
                const unsigned char next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
                if ((next & 0xc0) != 0x80) {
                    length = 0;
                    break;
                }
                codePoint = (codePoint << 6) | (next & 0x3f);
            }
            // The least code point that needs each length, indexed by length. The bytes e0 80 80
            // decode to 0, below 0x800, and are refused as overlong; surrogates and values past
            // 0x10ffff are refused with them.
            const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            if (length && (codePoint < smallest[length] || codePoint > 0x10ffff ||
                           (codePoint >= 0xd800 && codePoint <= 0xdfff)))
                length = 0;
        }
        if (length == 0) {
            // Escapes just this one byte and tries again at the next, so good text after a stray
            // byte is still shown as it is.
            escape(c);
            ++i;
        } else if (codePoint < 0x20 || codePoint == 0x7f || (codePoint >= 0x80 && codePoint < 0xa0)) {
            // C0 and C1 controls (and DEL) would reach the terminal as commands.
            for (std::size_t k = 0; k < length; ++k) escape(static_cast<unsigned char>(text[i + k]));
            i += length;
        } else {
            shown.append(text, i, length);
            i += length;
        }
        ++characters;
    }
    return shown;
}

// "f-%04d.png" with k = 7 gives "f-0007.png". The writer and checkSequenceNames both build names
// here, so the names checked are the names used.
std::string sequenceFileName(const std::string& pattern, int k) {
    std::size_t at = 0;
    std::size_t length = 0;
    bool zeros = false;
    int width = 0;
    // A name that is no pattern comes back as it is, with its "%%" pairs not reduced.
    if (!findSequenceField(pattern, &at, &length, &zeros, &width)) return pattern;
    // Built here rather than by printf into a buffer, so a width of any size is kept whole.
    const std::string digits = std::to_string(k);
    // Compares before subtracting, since the sizes are unsigned and would wrap. A number longer
    // than the width is kept whole: 12345 in "%04d" gets no padding.
    const std::size_t pad = static_cast<std::size_t>(width) > digits.size() ? width - digits.size() : 0;
    const std::string number = std::string(pad, zeros ? '0' : ' ') + digits;
    // The pattern is cut around the field first and its percent pairs reduced afterwards, because
    // at and length count bytes of the pattern as it was given.
    return unescapePercents(pattern.substr(0, at)) + number + unescapePercents(pattern.substr(at + length));
}

// Runs while the options are parsed, so a film whose names cannot work is refused before any frame
// is drawn.
bool checkSequenceNames(const std::string& pattern, int frames, std::string* error) {
    // Frame numbers only grow in length, so the last frame's name is the longest; a
    // name whose part is too long would fail only once drawn, or be cut short.
    const std::string longest = sequenceFileName(pattern, frames - 1);
    std::size_t part = 0;
    // Goes one step past the last character, so that the end of the name closes its last part just
    // as a '/' closes the others.
    for (std::size_t i = 0; i <= longest.size(); ++i) {
        if (i < longest.size() && longest[i] != '/') {
            ++part;
            continue;
        }
        if (part > NAME_MAX) {
            *error = "the frames' names would hold a part " + std::to_string(part) + " bytes long, past the " +
                     std::to_string(NAME_MAX) + " a file name may have: " + printableText(longest);
            return false;
        }
        part = 0;
    }
    // PATH_MAX counts the terminating zero byte, so the longest name allowed is PATH_MAX - 1
    // bytes; hence >= here, where the part check uses >.
    if (longest.size() >= PATH_MAX) {
        *error = "the frames' names would be " + std::to_string(longest.size()) + " bytes long, past the " +
                 std::to_string(PATH_MAX - 1) + " a path may have";
        return false;
    }
    // Different numbers always give different names, but say so rather than assume it.
    std::set<std::string> names;
    for (int k = 0; k < frames; ++k) {
        // insert() reports false in second when the name is already in the set.
        if (!names.insert(sequenceFileName(pattern, k)).second) {
            *error = "two frames would go to one file, " + printableText(sequenceFileName(pattern, k));
            return false;
        }
    }
    return true;
}

const char* stillUsage() { return longUsage; }

// Milliseconds from the film's own start, without --time. At 30 frames a second, frames 1, 2 and 3
// start at 33, 67 and 100 ms: the gaps differ by a millisecond, but the film keeps its pace.
int frameStartMs(const StillOptions& options, int k) {
    // From frame 0 each time, so that rounding never adds up.
    if (options.fps > 0) return static_cast<int>(std::llround(k * 1000.0 / options.fps));
    return k * options.everyMs;
}

// The sum stays within an int because parseStillOptions has checked it for the last frame, and
// earlier frames start no later.
int frameTime(const StillOptions& options, int k) { return options.timeMs + frameStartMs(options, k); }

void frameRate(const StillOptions& options, int* numerator, int* denominator) {
    // A rate above 0 means --fps was given and takes precedence over everyMs, as in frameStartMs.
    // Otherwise the spacing is turned round: 40 ms gives 1000/40, which is 25 frames a second.
    if (options.fps > 0) {
        rateFraction(options.fps, numerator, denominator);
    } else {
        *numerator = 1000;
        *denominator = options.everyMs;
    }
}

// One past the last frame to render, so the frames run from first to this value minus 1. A still
// counts as frame 0 alone, hence 1. --first 10 --count 5 gives 15.
int lastFrameEnd(const StillOptions& options) {
    if (options.frames == 0) return 1;
    return options.count > 0 ? options.first + options.count : options.frames;
}

std::vector<WidgetSetting> frameSettings(const StillOptions& options, int k) {
    // Starts from a copy of the --set values and adds one value for each sweep after them, in the
    // order given.
    std::vector<WidgetSetting> settings = options.settings;
    const int frames = options.frames;
    const int last = frames - 1;
    for (const WidgetSweep& s : options.sweeps) {
        // The ends are the values given, exactly; between them the line from one to the other,
        // weighted, not from + (to - from) * t: the difference of two finite numbers can
        // overflow, the weighted sum never leaves the range between them.
        const auto along = [&s](double t) { return s.from * (1 - t) + s.to * t; };
        // Frame 0 keeps this value in all three shapes, which also covers a film of one frame,
        // where last is 0 and must not be divided by.
        double v = s.from;
        if (s.shape == WidgetSweep::Ends) {
            // The last frame takes TO itself, so rounding in the weighted sum cannot miss it. A
            // sweep from 0 to 10 over 5 frames gives 0, 2.5, 5, 7.5 and 10.
            if (k == last && last > 0)
                v = s.to;
            else if (k > 0)
                v = along(static_cast<double>(k) / last);
        } else if (s.shape == WidgetSweep::Loop) {
            // Frame N would be frame 0 again: the loop's restart is the step to TO.
            if (k > 0 && frames > 0) v = along(static_cast<double>(k) / frames);
        } else if (k > 0 && frames > 0) {
            // Out over the first half and back over the second; TO exactly at the middle.
            const long twice = 2L * k;
            // Works in doubled frame numbers so that the middle is an exact integer comparison.
            // From 0 to 10, 4 frames give 0, 5, 10, 5. With an odd count no frame falls on the
            // middle: 5 frames give 0, 4, 8, 8, 4.
            if (twice == frames)
                v = s.to;
            else if (twice < frames)
                v = along(static_cast<double>(twice) / frames);
            else
                v = along(static_cast<double>(2L * frames - twice) / frames);
        }
        // A choice row takes whole items: the nearest one to the line.
        if (s.kind == WidgetSetting::Choice) v = std::round(v);
        // The value is pushed as an ordinary setting, so a consumer of the result does not need to
        // know about sweeps.
        settings.push_back({s.kind, s.index, v});
    }
    return settings;
}

// A spin of 360 over 36 frames turns 10 degrees a frame and ends at 350, one step short of the
// start. A still has no spin.
double frameSpin(const StillOptions& options, int k) {
    // Frame N would be frame 0 turned by the whole spin, so 360 degrees closes the loop.
    return options.frames > 0 ? options.spinDegrees * k / options.frames : 0;
}

// Fills options as it reads, so after a false result some fields may already have changed and the
// options should not be used. Options that store a single value may be repeated, and the last one
// wins; --set, --sweep and --press add up.
bool parseStillOptions(const std::vector<std::string>& args, StillOptions* options, std::string* error) {
    std::vector<std::string> positional;
    bool optionsEnded = false;
    bool filmOptionGiven = false;
    bool everyGiven = false;
    bool fpsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each option that takes a value tests this before it moves i on, so args is not read past
        // its end. The next argument is taken whatever it looks like, which lets "--spin -360"
        // work.
        const bool hasValue = i + 1 < args.size();
        long n = 0;
        // A lone "-" is a name, standing for standard output, and an empty argument counts as a
        // name too, so that an empty OUT gets its own message further down.
        if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
            positional.push_back(a);
        } else if (a == "--") {
            // Everything after "--" is a name, which is the way to give a scene or a file that
            // starts with '-'.
            optionsEnded = true;
        } else if (a == "--list") {
            options->list = true;
        } else if (a == "--language") {
            if (!hasValue || args[i + 1].empty()) {
                *error = "--language wants a language code";
                return false;
            }
            // Moves i to the value, so that the loop's own step goes on to the next option.
            options->language = args[++i];
        } else if (a == "--help") {
            options->help = true;
        } else if (a == "--version") {
            options->version = true;
        } else if (a == "--controls") {
            if (!hasValue || args[i + 1].empty()) {
                *error = "--controls wants a scene name (--list names them)";
                return false;
            }
            options->controlsOf = args[++i];
        } else if (a == "--press") {
            if (!hasValue || args[i + 1].empty()) {
                *error = "--press wants the name of a push button (--controls SCENE lists them)";
                return false;
            }
            options->presses.push_back(args[++i]);
        } else if (a == "--no-controls") {
            options->controls = false;
        } else if (a == "--controls-scale") {
            double scale = 0;
            if (!hasValue) {
                *error = "--controls-scale wants a factor from 0.1 to 64, or auto";
                return false;
            }
            const std::string& value = args[++i];
            if (value == "auto") {
                // 0 stands for auto; it cannot clash with a given factor, since those start at
                // 0.1.
                options->controlsScale = 0;
            } else if (parseDecimal(value, &scale) && scale >= 0.1 && scale <= 64) {
                options->controlsScale = scale;
            } else {
                *error = "--controls-scale wants a factor from 0.1 to 64, or auto";
                return false;
            }
        } else if (a == "--background") {
            // The order in the condition matters: with no value left, ++i is not reached.
            if (!hasValue || !parseBackground(args[++i], options->background)) {
                *error = "--background wants R,G,B: three whole numbers from 0 to 255";
                return false;
            }
            options->backgroundGiven = true;
        } else if (a == "--transparent") {
            options->transparent = true;
        } else if (a == "--line-width") {
            // The number is stored first and then compared with its range; a value outside it
            // never gets further, because the parse ends here.
            if (!hasValue || !parseDecimal(args[++i], &options->lineWidth) || options->lineWidth < 0.5 ||
                options->lineWidth > 64) {
                *error = "--line-width wants the model's lines' width in pixels, from 0.5 to 64";
                return false;
            }
        } else if (a == "--fit") {
            options->fit = true;
        } else if (a == "--dpi") {
            if (!hasValue || !parseWholeNumber(args[++i], 1, 100000, &n)) {
                *error = "--dpi wants pixels per inch, a whole number from 1 to 100000";
                return false;
            }
            options->dpi = static_cast<int>(n);
        } else if (a == "--fps") {
            filmOptionGiven = true;
            fpsGiven = true;
            // The lower bound keeps a given rate above 0, which the frame functions take as the
            // sign that --fps was used.
            if (!hasValue || !parseDecimal(args[++i], &options->fps) || options->fps < 0.01 || options->fps > 1000) {
                *error = "--fps wants frames a second, a decimal number from 0.01 to 1000";
                return false;
            }
        } else if (a == "--first") {
            filmOptionGiven = true;
            // Frames count from 0, so the highest number is one below the most frames a film may
            // have. Whether this film is that long is checked after the loop, as --frames may
            // still follow.
            if (!hasValue || !parseWholeNumber(args[++i], 0, maximumFilmFrames - 1, &n)) {
                *error = "--first wants a frame number, a whole number from 0";
                return false;
            }
            options->first = static_cast<int>(n);
        } else if (a == "--count") {
            filmOptionGiven = true;
            // Starts at 1, because lastFrameEnd takes a count of 0 as meaning up to the film's
            // end.
            if (!hasValue || !parseWholeNumber(args[++i], 1, maximumFilmFrames, &n)) {
                *error = "--count wants a number of frames, a whole number from 1 to " +
                         std::to_string(maximumFilmFrames);
                return false;
            }
            options->count = static_cast<int>(n);
        } else if (a == "--size") {
            if (!hasValue || !parseSize(args[++i], &options->width, &options->height)) {
                *error = "--size wants WIDTHxHEIGHT, each a whole number from 1 to " + std::to_string(maximumStillSide);
                return false;
            }
        } else if (a == "--time") {
            if (!hasValue || !parseWholeNumber(args[++i], 0, INT_MAX, &n)) {
                *error = "--time wants milliseconds, a whole number from 0";
                return false;
            }
            options->timeMs = static_cast<int>(n);
        } else if (a == "--set") {
            // Starting values only; parseSetting fills in all three before the setting is kept.
            WidgetSetting setting{WidgetSetting::Slider, 0, 0};
            if (!hasValue || !parseSetting(args[++i], &setting)) {
                *error = "--set wants KIND[.N]=VALUE with KIND slider, dial or choice and a finite decimal number";
                return false;
            }
            options->settings.push_back(setting);
        } else if (a == "--rotate") {
            if (!hasValue || !parseRotation(args[++i], options)) {
                *error = "--rotate wants X,Y,Z: three decimal numbers of degrees";
                return false;
            }
        } else if (a == "--antialias") {
            if (!hasValue || !parseWholeNumber(args[++i], 1, Supersampling::maximumFactor, &n)) {
                *error = "--antialias wants samples a side, a whole number from 1 to " +
                         std::to_string(Supersampling::maximumFactor);
                return false;
            }
            options->antialias = static_cast<int>(n);
        } else if (a == "--frames") {
            if (!hasValue || !parseWholeNumber(args[++i], 1, maximumFilmFrames, &n)) {
                *error = "--frames wants a whole number from 1 to " + std::to_string(maximumFilmFrames);
                return false;
            }
            options->frames = static_cast<int>(n);
        } else if (a == "--every") {
            filmOptionGiven = true;
            // Remembered apart from the value, so that giving both --every and --fps can be
            // refused even when --every repeats the default.
            everyGiven = true;
            if (!hasValue || !parseWholeNumber(args[++i], 1, 10000, &n)) {
                *error = "--every wants milliseconds between frames, a whole number from 1 to 10000";
                return false;
            }
            options->everyMs = static_cast<int>(n);
        } else if (a == "--sweep") {
            filmOptionGiven = true;
            WidgetSweep sweep{WidgetSetting::Slider, 0, 0, 0};
            if (!hasValue || !parseSweep(args[++i], &sweep)) {
                *error = "--sweep wants KIND[.N]=FROM:TO with KIND slider, dial or choice and two finite decimal numbers";
                return false;
            }
            options->sweeps.push_back(sweep);
        } else if (a == "--spin") {
            filmOptionGiven = true;
            // The limit applies to the size of the turn, so it holds in both directions.
            if (!hasValue || !parseDecimal(args[++i], &options->spinDegrees) ||
                std::fabs(options->spinDegrees) > maximumSpinDegrees) {
                *error = "--spin wants degrees, a decimal number from -360000 to 360000";
                return false;
            }
        } else if (a == "--quality") {
            filmOptionGiven = true;
            if (!hasValue || !parseWholeNumber(args[++i], 0, 100, &n)) {
                *error = "--quality wants a whole number from 0 to 100";
                return false;
            }
            options->quality = static_cast<int>(n);
        } else {
            *error = "unknown option " + printableText(a);
            return false;
        }
    }
    // The forms that print instead of rendering stand alone.
    const int printing = options->list + options->help + options->version + !options->controlsOf.empty();
    // Adds up the forms as 0 or 1 each, so "--list --help" gives 2 and is refused. --language is
    // left out of the test and may go with --list, which shows titles in that language.
    if (printing > 0) {
        const bool alone = printing == 1 && positional.empty() && options->settings.empty() && options->frames == 0 &&
                           !filmOptionGiven;
        if (!alone) {
            *error = "--list, --controls, --help and --version each stand alone: no scene, output, settings or film";
            return false;
        }
        // Returns before scene and output are looked at, so both stay unset for these forms.
        return true;
    }
    if (everyGiven && fpsGiven) {
        *error = "--every and --fps both set the frames' spacing: give one";
        return false;
    }
    if (options->transparent && options->backgroundGiven) {
        *error = "--transparent and --background exclude each other: a transparent picture shows no background";
        return false;
    }
    // Too few names and too many get the same answer, the short usage line.
    if (positional.size() != 2) {
        *error = usage;
        return false;
    }
    options->scene = positional[0];
    options->output = positional[1];
    if (options->output.empty()) {
        *error = "OUT is empty; give a file name, or - for standard output";
        return false;
    }
    // Has to wait until all arguments are read: the output kind depends on the name together with
    // the frame count, the quality and the PNG options.
    if (!chooseOutput(options, filmOptionGiven, error)) return false;
    if (options->frames > 0) {
        // Start of the last frame, with the same rounding as frameStartMs but kept as a double, so
        // that the sum with --time below can pass INT_MAX without overflowing.
        const double lastStart = options->fps > 0 ? std::round((options->frames - 1) * 1000.0 / options->fps)
                                                  : static_cast<double>(options->frames - 1) * options->everyMs;
        if (static_cast<double>(options->timeMs) + lastStart > INT_MAX) {
            *error = "the film's clock would run past " + std::to_string(INT_MAX) + " ms";
            return false;
        }
        // A film of 100 frames has frames 0 to 99, so --first 100 is already too far.
        if (options->first >= options->frames) {
            *error = "--first " + std::to_string(options->first) + " is past the film's last frame, " +
                     std::to_string(options->frames - 1);
            return false;
        }
        // Compares the end and not the last frame: of 100 frames, --first 90 --count 10 reaches
        // exactly 100 and passes, while --count 11 does not.
        if (options->count > 0 && options->first + options->count > options->frames) {
            *error = "--first " + std::to_string(options->first) + " --count " + std::to_string(options->count) +
                     " runs past the film's " + std::to_string(options->frames) + " frames";
            return false;
        }
    }
    return true;
}
