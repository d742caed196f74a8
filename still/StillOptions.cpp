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

const char* const usage =
    "usage: velaridomo-still [--language CODE] [--size WxH] [--time MS] [--set KIND[.N]=VALUE]... [--rotate X,Y,Z] "
    "[--antialias N] [--frames N [--every MS] [--sweep KIND[.N]=FROM:TO]... [--spin DEGREES] [--quality Q]] SCENE OUT "
    "(--spin at most 360000 degrees either way; OUT.webp is WebP, any other name PNG; a film to OUT.webp "
    "or to numbered frames, OUT with one %d field and %% for a percent sign)";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits at every separator; "a,,b" gives three parts, the middle one empty.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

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
    std::string name = text;
    long n = 0;
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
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
    return eq != std::string::npos && parseWidget(text.substr(0, eq), &setting->kind, &setting->index) &&
           parseDecimal(text.substr(eq + 1), &setting->value);
}

bool parseSweep(const std::string& text, WidgetSweep* sweep) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || !parseWidget(text.substr(0, eq), &sweep->kind, &sweep->index)) return false;
    const std::vector<std::string> range = split(text.substr(eq + 1), ':');
    return range.size() == 2 && parseDecimal(range[0], &sweep->from) && parseDecimal(range[1], &sweep->to);
}

bool parseRotation(const std::string& text, StillOptions* options) {
    const std::vector<std::string> parts = split(text, ',');
    return parts.size() == 3 && parseDecimal(parts[0], &options->rotateX) &&
           parseDecimal(parts[1], &options->rotateY) && parseDecimal(parts[2], &options->rotateZ);
}

// The one %d-style field of a sequence name: '%', an optional '0', up to two digits of
// width, 'd'; every other '%' must be one of a "%%" pair, a literal percent sign.
// Returns the field's position and length, or false when the name is no such pattern.
bool findSequenceField(const std::string& pattern, std::size_t* at, std::size_t* length, bool* zeros, int* width) {
    bool found = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        if (found) return false;
        const std::size_t first = i++;
        *zeros = i < pattern.size() && pattern[i] == '0';
        if (*zeros) ++i;
        *width = 0;
        for (int digits = 0; i < pattern.size() && isDigit(pattern[i]); ++digits, ++i) {
            if (digits == 2) return false;
            *width = *width * 10 + (pattern[i] - '0');
        }
        if (i >= pattern.size() || pattern[i] != 'd') return false;
        *at = first;
        *length = i + 1 - first;
        found = true;
    }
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
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return plain;
}

bool endsWithWebp(const std::string& name) {
    const std::string suffix = ".webp";
    if (name.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c = name[name.size() - suffix.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i]) return false;
    }
    return true;
}

// Which kind of output the options ask for; false and a message when a film has no place
// to go. The extension decides the format: .webp is WebP, anything else PNG. A '%' in a
// still's name or an animated WebP's is just a character.
bool chooseOutput(StillOptions* options, bool filmOptionGiven, std::string* error) {
    const bool webp = endsWithWebp(options->output);
    if (options->frames == 0) {
        if (filmOptionGiven) {
            *error = "--every, --sweep, --spin and --quality make films: give --frames N too";
            return false;
        }
        options->outputKind = webp ? OutputKind::WebpStill : OutputKind::Png;
        return true;
    }
    if (isSequencePattern(options->output)) {
        if (!webp && options->quality >= 0) {
            *error = "--quality is for WebP films; numbered PNGs are always lossless";
            return false;
        }
        options->outputKind = webp ? OutputKind::WebpSequence : OutputKind::PngSequence;
        return checkSequenceNames(options->output, options->frames, error);
    }
    if (webp) {
        options->outputKind = OutputKind::AnimatedWebp;
        return true;
    }
    *error = "a film goes to OUT.webp or to numbered frames (OUT with one %d field, %% for a percent sign, "
             "such as frame-%04d.png)";
    return false;
}

}  // namespace

bool parseWholeNumber(const std::string& text, long lo, long hi, long* out) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (!isDigit(c)) return false;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

bool parseDecimal(const std::string& text, double* out) {
    // Checked by hand first, so that strtod's other forms (spaces, hex, inf, nan) never get in.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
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
        if (exponentDigits == 0) return false;
    }
    if (i != text.size()) return false;
    // Underflow sets ERANGE but still gives the nearest double (a subnormal, or zero),
    // which is the number asked for; only overflow to infinity is refused.
    const double v = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(v)) return false;
    *out = v;
    return true;
}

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
        if (characters == maxCharacters) {
            shown += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Length of a well-formed UTF-8 sequence starting here, 0 if it is not one.
        std::size_t length = 0;
        unsigned codePoint = 0;
        if (c < 0x80) {
            length = 1;
            codePoint = c;
        } else if (c >= 0xc2 && c <= 0xf4) {
            length = c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
            codePoint = c & (0x7f >> length);
            for (std::size_t k = 1; k < length; ++k) {
                const unsigned char next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
                if ((next & 0xc0) != 0x80) {
                    length = 0;
                    break;
                }
                codePoint = (codePoint << 6) | (next & 0x3f);
            }
            const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            if (length && (codePoint < smallest[length] || codePoint > 0x10ffff ||
                           (codePoint >= 0xd800 && codePoint <= 0xdfff)))
                length = 0;
        }
        if (length == 0) {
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

std::string sequenceFileName(const std::string& pattern, int k) {
    std::size_t at = 0;
    std::size_t length = 0;
    bool zeros = false;
    int width = 0;
    if (!findSequenceField(pattern, &at, &length, &zeros, &width)) return pattern;
    // Built here rather than by printf into a buffer, so a width of any size is kept whole.
    const std::string digits = std::to_string(k);
    const std::size_t pad = static_cast<std::size_t>(width) > digits.size() ? width - digits.size() : 0;
    const std::string number = std::string(pad, zeros ? '0' : ' ') + digits;
    return unescapePercents(pattern.substr(0, at)) + number + unescapePercents(pattern.substr(at + length));
}

bool checkSequenceNames(const std::string& pattern, int frames, std::string* error) {
    // Frame numbers only grow in length, so the last frame's name is the longest; a
    // name whose part is too long would fail only once drawn, or be cut short.
    const std::string longest = sequenceFileName(pattern, frames - 1);
    std::size_t part = 0;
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
    if (longest.size() >= PATH_MAX) {
        *error = "the frames' names would be " + std::to_string(longest.size()) + " bytes long, past the " +
                 std::to_string(PATH_MAX - 1) + " a path may have";
        return false;
    }
    // Different numbers always give different names, but say so rather than assume it.
    std::set<std::string> names;
    for (int k = 0; k < frames; ++k) {
        if (!names.insert(sequenceFileName(pattern, k)).second) {
            *error = "two frames would go to one file, " + printableText(sequenceFileName(pattern, k));
            return false;
        }
    }
    return true;
}

int frameTime(const StillOptions& options, int k) { return options.timeMs + k * options.everyMs; }

std::vector<WidgetSetting> frameSettings(const StillOptions& options, int k) {
    std::vector<WidgetSetting> settings = options.settings;
    const int last = options.frames - 1;
    for (const WidgetSweep& s : options.sweeps) {
        // The ends are the values given, exactly; between them the line from one to the other.
        double v = s.from;
        if (k == last && last > 0)
            v = s.to;
        else if (k > 0) {
            // Weighted, not from + (to - from) * t: the difference of two finite numbers
            // can overflow, the weighted sum never leaves the range between them.
            const double t = static_cast<double>(k) / last;
            v = s.from * (1 - t) + s.to * t;
        }
        // A choice row takes whole items: the nearest one to the line.
        if (s.kind == WidgetSetting::Choice) v = std::round(v);
        settings.push_back({s.kind, s.index, v});
    }
    return settings;
}

double frameSpin(const StillOptions& options, int k) {
    // Frame N would be frame 0 turned by the whole spin, so 360 degrees closes the loop.
    return options.frames > 0 ? options.spinDegrees * k / options.frames : 0;
}

bool parseStillOptions(const std::vector<std::string>& args, StillOptions* options, std::string* error) {
    std::vector<std::string> positional;
    bool optionsEnded = false;
    bool filmOptionGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        long n = 0;
        if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
            positional.push_back(a);
        } else if (a == "--") {
            optionsEnded = true;
        } else if (a == "--list") {
            options->list = true;
        } else if (a == "--language") {
            if (!hasValue || args[i + 1].empty()) {
                *error = "--language wants a language code";
                return false;
            }
            options->language = args[++i];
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
    if (options->list) {
        if (!positional.empty() || !options->settings.empty() || options->frames > 0 || filmOptionGiven) {
            *error = "--list takes no scene, output, settings or film";
            return false;
        }
        return true;
    }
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
    if (!chooseOutput(options, filmOptionGiven, error)) return false;
    if (options->frames > 0 && static_cast<long long>(options->timeMs) +
                                       static_cast<long long>(options->frames - 1) * options->everyMs >
                                   INT_MAX) {
        *error = "the film's clock would run past " + std::to_string(INT_MAX) + " ms";
        return false;
    }
    return true;
}
