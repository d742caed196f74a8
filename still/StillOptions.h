// The command line of velaridomo-still, parsed into plain values without any GL,
// and the per-frame values of a film derived from it.
#pragma once

#include <string>
#include <vector>

/// One --set option: a widget of the scene's own, counted by kind in the order added.
struct WidgetSetting {
    enum Kind { Slider, Dial, Choice } kind;
    int index;
    double value;
};

/// One --sweep option: a widget moved linearly from one value to another over a film.
struct WidgetSweep {
    WidgetSetting::Kind kind;
    int index;
    double from;
    double to;
    enum Shape {
        Ends,  // FROM:TO, the first frame at FROM and the last at TO
        Loop,  // FROM:TO:loop, the last frame one step short of TO, which the loop's restart takes
        Back,  // FROM:TO:back, out to TO at the middle and back, the last frame one step short of FROM
    } shape = Ends;
};

/// What OUT asks for.
enum class OutputKind {
    Png,           // one still
    WebpStill,     // one still as a WebP image (OUT ends in .webp)
    AnimatedWebp,  // a film in one animated WebP
    PngSequence,   // a film as numbered PNGs, OUT holding one %d field
    WebpSequence,  // a film as numbered WebP images (OUT holding one %d field, ending in .webp)
    Mp4,           // a film as H.264 video in an MP4 file
    Webm,          // a film as VP9 video in a WebM file
};

/// Everything a still or a film needs, as parsed from the command line.
struct StillOptions {
    bool list = false;  // print the registered scenes instead of rendering
    std::string language;  // the code of the texts' language; empty: the default
    bool help = false;     // print the usage to standard output
    bool version = false;  // print the program's version
    std::string controlsOf;  // --controls SCENE: print that scene's controls instead of rendering
    int width = 800;
    int height = 600;
    int timeMs = 0;
    std::vector<WidgetSetting> settings;
    // Degrees about the screen's horizontal, vertical and towards-the-viewer axes, in that order.
    double rotateX = 0;
    double rotateY = 0;
    double rotateZ = 0;
    int frames = 0;  // 0: a still; otherwise the number of frames of a film
    int everyMs = 40;
    double fps = 0;  // frames a second; 0: the frames are everyMs apart
    std::vector<WidgetSweep> sweeps;
    double spinDegrees = 0;
    int quality = -1;  // WebP quality 0 to 100; -1 for lossless
    int antialias = 1;  // samples a side of every pixel: N x N averaged into one
    int first = 0;      // the first frame of the film to render (--first)
    int count = 0;      // how many frames from first to render; 0: to the film's end
    std::vector<std::string> presses;  // buttons pressed, in order, before the first frame
    bool controls = true;      // draw the overlay
    double controlsScale = 1;  // overlay pixels per window pixel; 0: the picture's height / 600
    bool backgroundGiven = false;
    int background[3] = {0, 0, 0};
    bool transparent = false;  // RGBA, alpha 0 where only background shows
    bool fit = false;          // widen the view on narrow pictures so the model stays whole
    double lineWidth = 1;      // the model's lines (polyhedra outlines), in picture pixels
    int dpi = 0;               // pixels per inch written into PNGs; 0: none written
    std::string scene;
    std::string output;
    OutputKind outputKind = OutputKind::Png;
};

/// The largest side the command line takes, in pixels; the GL driver's own limit, often
/// 16384, is checked when the frame is made.
constexpr int maximumStillSide = 65536;
/// The longest film, in frames.
constexpr int maximumFilmFrames = 3600;
/// The largest --spin, either way, in degrees (a thousand turns): a bound that keeps
/// every frame's turn finite and exact enough.
constexpr double maximumSpinDegrees = 360000;

/// Parses the arguments after the program name; on failure returns false and a one-line message.
bool parseStillOptions(const std::vector<std::string>& args, StillOptions* options, std::string* error);

/// Whole decimal digits only (no sign, space or prefix) within [lo, hi].
bool parseWholeNumber(const std::string& text, long lo, long hi, long* out);
/// A plain decimal number: optional sign, digits with an optional point, optional exponent;
/// finite. Tiny values that round to subnormals or zero are taken as those numbers.
bool parseDecimal(const std::string& text, double* out);

/// Text from the command line made safe to echo in a one-line message: control characters
/// and bytes that are not UTF-8 shown as escapes, cut after maxCharacters characters.
std::string printableText(const std::string& text, std::size_t maxCharacters = 100);

/// The file name of frame k of a numbered sequence: OUT's one %d field replaced by k,
/// each %% by one %.
std::string sequenceFileName(const std::string& pattern, int k);
/// Whether the names of frames 0 to frames - 1 can all be written as asked: each one a
/// different name, no part of it longer than a file name may be. False and a message.
bool checkSequenceNames(const std::string& pattern, int frames, std::string* error);

/// The usage text that --help prints.
const char* stillUsage();

/// The clock of frame k of a film (of a still for k = 0), in milliseconds: --time plus
/// k * --every, or k * 1000 / --fps rounded to the nearest millisecond (never drifting).
int frameTime(const StillOptions& options, int k);
/// Frame k's start within the film in milliseconds from frame 0, as an animation's
/// timestamps want it.
int frameStartMs(const StillOptions& options, int k);
/// The film's frame rate as a fraction: frames `numerator` per `denominator` seconds.
void frameRate(const StillOptions& options, int* numerator, int* denominator);
/// The frames the run renders: [first, end).
int lastFrameEnd(const StillOptions& options);
/// The widget values of frame k: the --set values, then the swept values of frame k.
std::vector<WidgetSetting> frameSettings(const StillOptions& options, int k);
/// The turntable's turn at frame k, in degrees about the screen's vertical axis.
double frameSpin(const StillOptions& options, int k);
