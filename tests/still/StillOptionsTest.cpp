// The still tool's command line: strict numbers, rotations, films and their outputs,
// and messages that stay on one line whatever the user typed.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "still/StillOptions.h"

namespace {

// Checks what the still tool makes of a command line: which argument lists it accepts, what it
// stores, and the text it gives back on refusal. The parse helper packs verdict, filled options
// and message into one Parsed. Film cases then hand those options to frameTime, frameSettings,
// frameSpin or frameRate with a frame number, so parsing and the per-frame arithmetic are checked
// together. The number parsers, the sequence names and the text escaping are also called directly.
// The cases share no state and can run in any order.
struct Parsed {
    bool ok;
    StillOptions options;
    std::string error;
};

// The list starts at the first option or the scene, without a program name. Each call begins from
// freshly constructed StillOptions, so a field no argument touches shows its default.
Parsed parse(const std::vector<std::string>& args) {
    Parsed p;
    p.ok = parseStillOptions(args, &p.options, &p.error);
    return p;
}

// Both bounds passed to parseWholeNumber belong to the range: with 0 to 4096, 4096 is taken and
// 4097 refused. A leading zero does not mean octal, so 0064 is 64 and not 52.
TEST(StillOptions, WholeNumbersAreDigitsOnly) {
    struct Case {
        const char* text;
        bool ok;
        long value;
    };
    const Case cases[] = {
        {"0", true, 0},        {"64", true, 64},       {"0064", true, 64},   {"4096", true, 4096},
        {"4097", false, 0},    {"", false, 0},         {" 64", false, 0},    {"64 ", false, 0},
        {"+64", false, 0},     {"-1", false, 0},       {"0x40", false, 0},   {"6e1", false, 0},
        {"64.0", false, 0},    {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        // No accepted row expects -7, so a parser that returned true without storing its result
        // would be caught.
        long v = -7;
        EXPECT_EQ(parseWholeNumber(c.text, 0, 4096, &v), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// Values are compared exactly, since the text and the C++ literal should round to the same double.
// Too large (1e400) is refused, but too small for a normal double (1e-320) is still a number. The
// -0 row compares equal to 0 whatever its sign, so it only shows that the text is accepted.
TEST(StillOptions, DecimalsArePlainWithSignAndExponent) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"1", true, 1},          {"-2.5", true, -2.5},  {"+0.5", true, 0.5},   {".5", true, 0.5},
        {"1.", true, 1},         {"1e3", true, 1000},   {"2.5E-1", true, 0.25}, {"-0", true, 0},
        {"1e-320", true, 1e-320}, {"", false, 0},       {" 1", false, 0},      {"1 ", false, 0},
        {"0x10", false, 0},      {"0x1p-2", false, 0},  {"inf", false, 0},     {"nan", false, 0},
        {"1e", false, 0},        {"e5", false, 0},      {".", false, 0},       {"1e400", false, 0},
        {"--1", false, 0},       {"1.2.3", false, 0},   {"1,5", false, 0},
    };
    for (const Case& c : cases) {
        double v = -7;
        EXPECT_EQ(parseDecimal(c.text, &v), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // The C library's strtod may report ERANGE for a subnormal result just as it does for an
    // overflow, so refusing on that alone would lose this value. The two checks below also rule
    // out a result flushed to zero: 1e-320 lies under the smallest normal double, about 2.2e-308.
    double tiny = 0;
    ASSERT_TRUE(parseDecimal("1e-320", &tiny));
    EXPECT_GT(tiny, 0);
    EXPECT_EQ(std::fpclassify(tiny), FP_SUBNORMAL);
}

// Some rows break a number's form, others step just past a range: 3601 frames, quality 101,
// antialias 0 and 5. Others join options that exclude each other, such as --fps with --every, or
// --transparent with --background. A part must lie inside its film: --first 2 --count 3 would end
// at 5 in a film of 4 frames.
TEST(StillOptions, OptionValuesAreParsedStrictly) {
    const std::vector<std::vector<std::string>> refused = {
        {"--size", "+64x48", "s", "o.png"},   {"--size", " 64x48", "s", "o.png"},
        {"--size", "64x48x2", "s", "o.png"},  {"--size", "0x10x20", "s", "o.png"},
        {"--time", "+5", "s", "o.png"},       {"--time", "1e3", "s", "o.png"},
        {"--set", "slider=0x1p-2", "s", "o.png"}, {"--set", "slider= 1", "s", "o.png"},
        {"--set", "slider.+1=1", "s", "o.png"}, {"--rotate", "1,2", "s", "o.png"},
        {"--rotate", "1,2,3,4", "s", "o.png"}, {"--rotate", "1,,3", "s", "o.png"},
        {"--rotate", "x,0,0", "s", "o.png"},  {"--rotate", "0,nan,0", "s", "o.png"},
        {"--frames", "0", "s", "o.webp"},     {"--frames", "3601", "s", "o.webp"},
        {"--frames", "+3", "s", "o.webp"},    {"--frames", "2", "--every", "0", "s", "o.webp"},
        {"--frames", "2", "--quality", "101", "s", "o.webp"},
        {"--frames", "2", "--sweep", "slider=0", "s", "o.webp"},
        {"--frames", "2", "--sweep", "slider=0:1:2", "s", "o.webp"},
        {"--frames", "2", "--spin", "1e999", "s", "o.webp"},
        {"--antialias", "0", "s", "o.png"},   {"--antialias", "5", "s", "o.png"},
        {"--antialias", "+2", "s", "o.png"},  {"--antialias", "2.0", "s", "o.png"},
        {"--frames", "2", "--sweep", "slider=0:1:round", "s", "o.webp"},
        {"--frames", "2", "--fps", "0", "s", "o.mp4"},   {"--frames", "2", "--fps", "1001", "s", "o.mp4"},
        {"--frames", "2", "--fps", "30", "--every", "33", "s", "o.mp4"},
        {"--frames", "2", "--first", "2", "s", "o.mp4"}, {"--frames", "4", "--first", "2", "--count", "3", "s", "o.mp4"},
        {"--frames", "4", "--count", "0", "s", "o.mp4"}, {"--first", "1", "s", "o.png"},
        {"--background", "255,255", "s", "o.png"},      {"--background", "0,0,256", "s", "o.png"},
        {"--background", "0,-1,0", "s", "o.png"},       {"--transparent", "--background", "1,2,3", "s", "o.png"},
        {"--controls-scale", "0", "s", "o.png"},        {"--controls-scale", "65", "s", "o.png"},
        {"--controls-scale", "big", "s", "o.png"},      {"--dpi", "0", "s", "o.png"},
        {"--frames", "2", "--transparent", "s", "o.mp4"}, {"--frames", "2", "--dpi", "300", "s", "o.webp"},
        {"--frames", "2", "s", "o.avi"},                {"--press", "", "s", "o.png"},
        {"--help", "s", "o.png"},                        {"--version", "--list"},
        {"--controls"},                                  {"--controls", "ring", "s", "o.png"},
        {"--line-width", "0.4", "s", "o.png"},           {"--line-width", "65", "s", "o.png"},
    };
    for (const auto& args : refused) {
        const Parsed p = parse(args);
        EXPECT_FALSE(p.ok) << args[0] << " " << args[1];
        // The wording is left free here; a refusal only has to say something, and on a single
        // line.
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
        EXPECT_FALSE(p.error.empty());
    }
}

// Each of the three fields takes the full decimal syntax, sign and exponent included, so 3e1 is
// 30. The values chosen are exact in binary, which is why plain equality holds.
TEST(StillOptions, RotationIsThreeDecimalDegrees) {
    const Parsed p = parse({"--rotate", "10,-20.5,3e1", "KleinBottle3", "out.png"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.rotateX, 10);
    EXPECT_EQ(p.options.rotateY, -20.5);
    EXPECT_EQ(p.options.rotateZ, 30);
    // Without --rotate the three angles are zero.
    const Parsed none = parse({"KleinBottle3", "out.png"});
    EXPECT_EQ(none.options.rotateX, 0);
    EXPECT_EQ(none.options.rotateY, 0);
    EXPECT_EQ(none.options.rotateZ, 0);
}

// The number counts samples along one side of a pixel, so 4 means 16 samples for each pixel.
TEST(StillOptions, AntialiasIsOneToFourSamplesASideForStillsAndFilms) {
    EXPECT_EQ(parse({"ring", "out.png"}).options.antialias, 1);
    for (int n = 1; n <= 4; ++n) {
        const Parsed still = parse({"--antialias", std::to_string(n), "ring", "out.png"});
        ASSERT_TRUE(still.ok) << still.error;
        EXPECT_EQ(still.options.antialias, n);
    }
    // For a film the option leaves the choice of format alone: the .webp ending still decides it.
    const Parsed film = parse({"--frames", "4", "--antialias", "3", "ring", "out.webp"});
    ASSERT_TRUE(film.ok) << film.error;
    EXPECT_EQ(film.options.antialias, 3);
    EXPECT_EQ(film.options.outputKind, OutputKind::AnimatedWebp);
}

TEST(StillOptions, DoubleDashEndsTheOptions) {
    const Parsed p = parse({"--size", "10x10", "--", "--list", "-out.png"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_FALSE(p.options.list);
    EXPECT_EQ(p.options.scene, "--list");
    EXPECT_EQ(p.options.output, "-out.png");
    // The double dash does not relax the operands: a scene without an output is still refused.
    EXPECT_FALSE(parse({"--", "a"}).ok);
}

TEST(StillOptions, DashIsStandardOutputForAStillOnly) {
    const Parsed still = parse({"tetratetra", "-"});
    ASSERT_TRUE(still.ok) << still.error;
    EXPECT_EQ(still.options.output, "-");
    // A dash has no ending to choose a format by, so the still goes out as PNG.
    EXPECT_EQ(still.options.outputKind, OutputKind::Png);
    EXPECT_FALSE(parse({"--frames", "3", "tetratetra", "-"}).ok);
}

TEST(StillOptions, AFilmsOutputIsAWebpOrANumberedSequence) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Compared for accepted rows only; in the refused ones Png merely fills the column.
        OutputKind kind;
    };
    // With --frames, a .webp name without a number field is one animation, and with a field it is
    // a sequence of stills; a sequence needs exactly one field. Endings are matched without regard
    // to case. In a sequence's name a literal percent sign is written twice, so 100%%-%d.png
    // passes and 50%-%d.png does not. The %99d row fails on length, not on its field: 99 + 200 + 4
    // characters. --spin, --every, --sweep and --quality are refused without --frames.
    const Case cases[] = {
        {{"s", "out.png"}, true, OutputKind::Png},
        {{"s", "out-%d.png"}, true, OutputKind::Png},  // a still takes the name as it is
        {{"--frames", "4", "s", "ring.webp"}, true, OutputKind::AnimatedWebp},
        {{"--frames", "4", "--quality", "80", "s", "ring.webp"}, true, OutputKind::AnimatedWebp},
        {{"--frames", "4", "s", "frames/ring-%04d.png"}, true, OutputKind::PngSequence},
        {{"--frames", "4", "s", "%d"}, true, OutputKind::PngSequence},
        {{"--frames", "4", "s", "ring.png"}, false, OutputKind::Png},
        {{"--frames", "4", "s", "ring-%d-%d.png"}, false, OutputKind::Png},
        {{"--frames", "4", "s", "ring-%s.png"}, false, OutputKind::Png},
        {{"--frames", "4", "s", "ring-%123d.png"}, false, OutputKind::Png},
        {{"--frames", "4", "s", "ring-%d.webp%"}, false, OutputKind::Png},
        // The extension decides the format; a '%' in a WebP's or a still's name is a character.
        {{"s", "still.webp"}, true, OutputKind::WebpStill},
        {{"s", "STILL.WebP"}, true, OutputKind::WebpStill},
        {{"s", "50%.png"}, true, OutputKind::Png},
        {{"--frames", "4", "s", "100%/film.webp"}, true, OutputKind::AnimatedWebp},
        {{"--frames", "4", "s", "sale-50%.webp"}, true, OutputKind::AnimatedWebp},
        {{"--frames", "4", "s", "f-%d.webp"}, true, OutputKind::WebpSequence},
        {{"--frames", "4", "--quality", "70", "s", "f-%03d.webp"}, true, OutputKind::WebpSequence},
        {{"--frames", "4", "s", "100%%-%d.png"}, true, OutputKind::PngSequence},
        {{"--frames", "4", "s", "50%-%d.png"}, false, OutputKind::Png},
        {{"--frames", "4", "s", "f-%40d.png"}, true, OutputKind::PngSequence},
        {{"--frames", "4", "s", "f-%99d" + std::string(200, 'x') + ".png"}, false, OutputKind::Png},
        {{"--frames", "4", "--quality", "50", "s", "ring-%d.png"}, false, OutputKind::Png},
        {{"--spin", "360", "s", "ring.webp"}, false, OutputKind::Png},
        {{"--every", "40", "s", "ring.webp"}, false, OutputKind::Png},
        {{"--sweep", "slider=0:1", "s", "ring.webp"}, false, OutputKind::Png},
        {{"--quality", "5", "s", "ring.webp"}, false, OutputKind::Png},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.ok, c.ok) << c.args.back() << ": " << p.error;
        // Both flags are needed: a row refused against expectation has been reported above, and
        // its output kind would tell nothing more.
        if (c.ok && p.ok) {
            EXPECT_EQ(p.options.outputKind, c.kind) << c.args.back();
        }
    }
}

// The field follows printf: the width is a minimum, padded with blanks or, after a 0, with zeros.
// It never cuts digits, so %02d turns 123 into f123.
TEST(StillOptions, SequenceNamesCarryTheFrameNumber) {
    EXPECT_EQ(sequenceFileName("frames/ring-%04d.png", 7), "frames/ring-0007.png");
    EXPECT_EQ(sequenceFileName("%d.png", 12), "12.png");
    EXPECT_EQ(sequenceFileName("a%3d", 5), "a  5");
    EXPECT_EQ(sequenceFileName("f%02d.png", 123), "f123.png");
    EXPECT_EQ(sequenceFileName("100%%/f-%d-%%.png", 3), "100%/f-3-%.png");
    // Widths past any fixed buffer are kept whole.
    EXPECT_EQ(sequenceFileName("f-%040d.png", 4), "f-" + std::string(39, '0') + "4.png");
    // Four digits in a width of 99 leave 95 blanks.
    EXPECT_EQ(sequenceFileName("%99d", 3600), std::string(95, ' ') + "3600");
}

// The limit of 255 applies to one part of the path, between slashes, as Linux file systems
// commonly limit a name. The first name comes to 2 + 40 + 4 = 46 characters; the first refused one
// to 200 + 1 + 99 + 4 = 304.
TEST(StillOptions, SequenceNamesMustFitAndDiffer) {
    std::string error;
    EXPECT_TRUE(checkSequenceNames("f-%040d.png", 5, &error)) << error;
    EXPECT_TRUE(checkSequenceNames("dir/%99d.png", 3600, &error)) << error;
    EXPECT_FALSE(checkSequenceNames(std::string(200, 'a') + "-%99d.png", 3, &error));
    EXPECT_NE(error.find("255"), std::string::npos) << error;
    // The longest part decides, wherever the field is.
    EXPECT_FALSE(checkSequenceNames("%99d" + std::string(160, 'b') + "/f.png", 3, &error));
    // The directory part is 99 + 150 = 249 characters here, against 99 + 160 = 259 in the refused
    // name above.
    EXPECT_TRUE(checkSequenceNames("%99d" + std::string(150, 'b') + "/f.png", 3, &error)) << error;
}

// The spin may reach 360000 degrees either way, the bound itself included.
TEST(StillOptions, SpinIsBoundedAndSweepsStayFinite) {
    EXPECT_TRUE(parse({"--frames", "3", "--spin", "-360000", "s", "f.webp"}).ok);
    EXPECT_FALSE(parse({"--frames", "3", "--spin", "360000.5", "s", "f.webp"}).ok);
    EXPECT_FALSE(parse({"--frames", "3", "--spin", "1e308", "s", "f.webp"}).ok);
    // TO minus FROM would be 2e308, past the largest double (about 1.8e308), so a sweep computed
    // from that difference would turn infinite. Weighting each end separately stays finite, and
    // halfway the two halves cancel to exactly 0.
    const Parsed p = parse({"--frames", "3", "--sweep", "slider=-1e308:1e308", "s", "f.webp"});
    ASSERT_TRUE(p.ok) << p.error;
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(frameSettings(p.options, k)[0].value)) << k;
    EXPECT_EQ(frameSettings(p.options, 1)[0].value, 0);
}

// A sweep divides by the frame count less one, so five frames sit at 0, 1/4, 1/2, 3/4 and 1 of the
// way. The spin divides by the full count, 360 / 5 = 72 degrees a frame: the last frame stops at
// 288, and a repeated film does not show the same position twice.
TEST(StillOptions, FilmFramesStepTheClockSweepAndSpin) {
    const Parsed p = parse({"--frames", "5", "--time", "1000", "--every", "100", "--set", "dial=2", "--sweep",
                            "slider=0.2:1", "--sweep", "choice.1=0:3", "--spin", "360", "s", "f.webp"});
    ASSERT_TRUE(p.ok) << p.error;
    const StillOptions& o = p.options;
    EXPECT_EQ(frameTime(o, 0), 1000);
    EXPECT_EQ(frameTime(o, 4), 1400);
    const double sliders[] = {0.2, 0.4, 0.6, 0.8, 1};
    // The choice runs through 0, 0.75, 1.5, 2.25 and 3; the middle value, 1.5, becomes item 2.
    const double choices[] = {0, 1, 2, 2, 3};  // 0.75 and 2.25 round to whole items
    for (int k = 0; k < 5; ++k) {
        const std::vector<WidgetSetting> s = frameSettings(o, k);
        // Settings come back with the fixed --set value first, then the sweeps in the order they
        // were given; the indexes below rely on that.
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(s[0].kind, WidgetSetting::Dial);
        EXPECT_EQ(s[0].value, 2);
        EXPECT_EQ(s[1].kind, WidgetSetting::Slider);
        // The inner frames may differ in the last bits from the decimal literals, hence the
        // tolerance; the end frames are compared exactly further down.
        EXPECT_NEAR(s[1].value, sliders[k], 1e-12) << k;
        EXPECT_EQ(s[2].kind, WidgetSetting::Choice);
        EXPECT_EQ(s[2].index, 1);
        EXPECT_EQ(s[2].value, choices[k]) << k;
        EXPECT_EQ(frameSpin(o, k), 72.0 * k);
    }
    // The ends are exactly the values given.
    EXPECT_EQ(frameSettings(o, 0)[1].value, 0.2);
    EXPECT_EQ(frameSettings(o, 4)[1].value, 1);
    // A one-frame film sits at FROM.
    const Parsed one = parse({"--frames", "1", "--sweep", "slider=0.3:0.9", "s", "f.webp"});
    // With one frame the count less one is zero, so the sweep's fraction cannot come from that
    // division; the frame must still get a proper value.
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(frameSettings(one.options, 0)[0].value, 0.3);
    // A still is frame 0 with no spin.
    const Parsed still = parse({"--time", "7", "s", "f.png"});
    EXPECT_EQ(frameTime(still.options, 0), 7);
    EXPECT_EQ(frameSpin(still.options, 0), 0);
}

// What has to fit is the last frame's time. Two frames end at INT_MAX - 10 + 10, exactly INT_MAX;
// a third would start 10 ms beyond it and overflow the int.
TEST(StillOptions, AFilmsClockStaysWithinTheIntClock) {
    EXPECT_TRUE(parse({"--frames", "2", "--every", "10", "--time", std::to_string(INT_MAX - 10), "s", "f.webp"}).ok);
    EXPECT_FALSE(parse({"--frames", "3", "--every", "10", "--time", std::to_string(INT_MAX - 10), "s", "f.webp"}).ok);
}

// Control bytes and bytes that are not valid UTF-8 become \x and two lowercase hex digits, while a
// printable accented letter passes unchanged.
TEST(StillOptions, EchoedTextIsEscapedAndCut) {
    EXPECT_EQ(printableText("Moebius"), "Moebius");
    EXPECT_EQ(printableText("a\nb\tc\x1b[31m"), "a\\x0ab\\x09c\\x1b[31m");
    EXPECT_EQ(printableText("\x7f"), "\\x7f");
    EXPECT_EQ(printableText("bottiglia è"), "bottiglia è");
    // The literal is split because a hex escape swallows every hex digit after it, and the 2 would
    // otherwise join \x9b.
    EXPECT_EQ(printableText("\xc2\x9b" "2J"), "\\xc2\\x9b2J");  // C1 control as UTF-8
    EXPECT_EQ(printableText("\xff\xc3"), "\\xff\\xc3");       // not UTF-8
    // The cut comes after 100 characters and adds three dots; a text of exactly 100, as in the
    // next check, is left whole.
    EXPECT_EQ(printableText(std::string(300, 'x')), std::string(100, 'x') + "...");
    EXPECT_EQ(printableText(std::string(100, 'x')), std::string(100, 'x'));
    // A terminal acts on raw escape and bell characters, here a sequence that sets its title, so
    // neither may appear in the message about the unknown option.
    const Parsed p = parse({"--bad\x1b]0;title\x07", "s", "o.png"});
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error.find('\x1b'), std::string::npos);
    EXPECT_EQ(p.error.find('\x07'), std::string::npos);
}

TEST(StillOptions, PostersTakeControlsBackgroundTransparencyFitAndDpi) {
    const Parsed plain = parse({"ring", "o.png"});
    ASSERT_TRUE(plain.ok);
    EXPECT_TRUE(plain.options.controls);
    EXPECT_EQ(plain.options.controlsScale, 1);
    // Whether a background was given is a flag of its own, since every colour from 0,0,0 to
    // 255,255,255 is a valid choice and none could stand for unset.
    EXPECT_FALSE(plain.options.backgroundGiven);
    EXPECT_FALSE(plain.options.transparent);
    EXPECT_FALSE(plain.options.fit);
    EXPECT_EQ(plain.options.dpi, 0);
    const Parsed p = parse({"--no-controls", "--controls-scale", "2.5", "--background", "255,0,7", "--fit", "--dpi",
                            "300", "--press", "add-wheel", "--press", "button.2", "ring", "o.png"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_FALSE(p.options.controls);
    EXPECT_EQ(p.options.controlsScale, 2.5);
    EXPECT_TRUE(p.options.backgroundGiven);
    EXPECT_EQ(p.options.background[0], 255);
    EXPECT_EQ(p.options.background[2], 7);
    EXPECT_TRUE(p.options.fit);
    EXPECT_EQ(p.options.dpi, 300);
    // Presses are repeatable and keep the order of the command line.
    EXPECT_EQ(p.options.presses, (std::vector<std::string>{"add-wheel", "button.2"}));
    // Auto is stored as 0. A typed 0 is refused, so the two cannot be confused.
    EXPECT_EQ(parse({"--controls-scale", "auto", "ring", "o.png"}).options.controlsScale, 0);
    // Transparency goes with a PNG sequence, whereas the same option with an .mp4 film is refused.
    const Parsed t = parse({"--transparent", "--frames", "3", "ring", "f-%d.png"});
    ASSERT_TRUE(t.ok) << t.error;
    EXPECT_TRUE(t.options.transparent);
    EXPECT_EQ(t.options.outputKind, OutputKind::PngSequence);
}

TEST(StillOptions, VideosByTheirEnding) {
    const Parsed mp4 = parse({"--frames", "3", "--quality", "40", "ring", "film.mp4"});
    ASSERT_TRUE(mp4.ok) << mp4.error;
    EXPECT_EQ(mp4.options.outputKind, OutputKind::Mp4);
    EXPECT_EQ(mp4.options.quality, 40);
    EXPECT_EQ(parse({"--frames", "3", "ring", "film.webm"}).options.outputKind, OutputKind::Webm);
    // A video ending without --frames is an error rather than a one-frame film, and the message
    // has to name the option that was left out.
    const Parsed still = parse({"ring", "film.mp4"});
    EXPECT_FALSE(still.ok);
    EXPECT_NE(still.error.find("--frames"), std::string::npos) << still.error;
    EXPECT_FALSE(parse({"ring", "film.webm"}).ok);
}

// Four frames show the three endings. A plain sweep divides by 3 and lands on TO; loop divides by
// 4 and stops one step short, so that frame 0 follows smoothly; back reaches TO at frame 2,
// halfway, and returns, giving 2, 3, 4, 3.
TEST(StillOptions, SweepsEndLoopOrGoThereAndBack) {
    const Parsed p = parse({"--frames", "4", "--sweep", "slider=0:1", "--sweep", "slider.1=0:1:loop", "--sweep",
                            "dial=2:4:back", "s", "f.webm"});
    ASSERT_TRUE(p.ok) << p.error;
    const double ends[] = {0, 1.0 / 3, 2.0 / 3, 1};
    const double loop[] = {0, 0.25, 0.5, 0.75};
    const double back[] = {2, 3, 4, 3};
    for (int k = 0; k < 4; ++k) {
        const std::vector<WidgetSetting> s = frameSettings(p.options, k);
        ASSERT_EQ(s.size(), 3u);
        // Thirds have no exact binary form, so this one needs a tolerance; the quarters and whole
        // numbers of the other two sweeps are exact.
        EXPECT_NEAR(s[0].value, ends[k], 1e-12) << k;
        EXPECT_EQ(s[1].value, loop[k]) << k;
        EXPECT_EQ(s[1].index, 1);
        EXPECT_EQ(s[2].value, back[k]) << k;
    }
    // An odd count never reaches TO and comes back symmetrically.
    const Parsed odd = parse({"--frames", "5", "--sweep", "slider=0:1:back", "s", "f.webm"});
    ASSERT_TRUE(odd.ok);
    EXPECT_EQ(frameSettings(odd.options, 2)[0].value, frameSettings(odd.options, 3)[0].value);
    EXPECT_EQ(frameSettings(odd.options, 1)[0].value, frameSettings(odd.options, 4)[0].value);
    EXPECT_LT(frameSettings(odd.options, 2)[0].value, 1);
}

// Each start is rounded from the frame number itself, not summed from rounded steps. At 24 frames
// a second a step is 41.67 ms: frame 240 starts at 10000, while adding 42 ms each time would reach
// 10080.
TEST(StillOptions, FramesASecondAreExactWithoutDrift) {
    for (int fps : {24, 25, 30, 50, 60}) {
        const Parsed p = parse({"--frames", "3600", "--fps", std::to_string(fps), "--time", "500", "s", "f.mp4"});
        ASSERT_TRUE(p.ok) << p.error;
        for (int k : {0, 1, 7, fps, 3 * fps + 1, 3599}) {
            EXPECT_EQ(frameStartMs(p.options, k), static_cast<int>(std::llround(k * 1000.0 / fps))) << fps << " " << k;
            // frameStartMs counts from the film's own beginning; --time only shifts the clock the
            // scene sees.
            EXPECT_EQ(frameTime(p.options, k), 500 + frameStartMs(p.options, k));
        }
        EXPECT_EQ(frameStartMs(p.options, fps * 10), 10000) << fps;  // ten seconds on the dot
        int numerator = 0, denominator = 0;
        frameRate(p.options, &numerator, &denominator);
        EXPECT_EQ(numerator, fps);
        EXPECT_EQ(denominator, 1);
    }
    const Parsed every = parse({"--frames", "3", "--every", "40", "s", "f.mp4"});
    int numerator = 0, denominator = 0;
    // An interval becomes 1000 over its milliseconds and is not reduced: 40 ms gives 1000/40, not
    // 25/1.
    frameRate(every.options, &numerator, &denominator);
    EXPECT_EQ(numerator, 1000);
    EXPECT_EQ(denominator, 40);
    // A fractional rate is kept as typed, in thousandths: 29970/1000, not the broadcast ratio
    // 30000/1001.
    const Parsed ntsc = parse({"--frames", "3", "--fps", "29.97", "s", "f.mp4"});
    frameRate(ntsc.options, &numerator, &denominator);
    EXPECT_EQ(numerator, 29970);
    EXPECT_EQ(denominator, 1000);
}

// Sweep and spin are measured over the whole film even when only a part is asked for: frame 6 of
// 10 is 6/9 along the slider and turned by 54 degrees. Parts made in separate runs therefore join
// without a jump.
TEST(StillOptions, FirstAndCountPickPartOfAFilm) {
    const Parsed whole = parse({"--frames", "10", "--sweep", "slider=0:1", "--spin", "90", "s", "f-%d.png"});
    const Parsed part = parse({"--frames", "10", "--first", "6", "--count", "2", "--sweep", "slider=0:1", "--spin",
                               "90", "s", "f-%d.png"});
    ASSERT_TRUE(whole.ok && part.ok) << part.error;
    // lastFrameEnd is one past the last frame: 10 for the whole film, 6 + 2 = 8 for the part.
    EXPECT_EQ(lastFrameEnd(whole.options), 10);
    EXPECT_EQ(part.options.first, 6);
    EXPECT_EQ(lastFrameEnd(part.options), 8);
    // A part's frames are the whole film's frames of the same number.
    for (int k = 6; k < 8; ++k) {
        EXPECT_EQ(frameSettings(part.options, k)[0].value, frameSettings(whole.options, k)[0].value);
        EXPECT_EQ(frameSpin(part.options, k), frameSpin(whole.options, k));
        EXPECT_EQ(frameTime(part.options, k), frameTime(whole.options, k));
    }
    // Without --count a part runs to the film's end, here the single frame 9.
    const Parsed toEnd = parse({"--frames", "10", "--first", "9", "s", "f.mp4"});
    ASSERT_TRUE(toEnd.ok);
    EXPECT_EQ(lastFrameEnd(toEnd.options), 10);
}

// --list accepts neither a scene nor film options beside it, while --help, --version and
// --controls with a scene need no output file.
TEST(StillOptions, ListStandsAlone) {
    EXPECT_TRUE(parse({"--list"}).ok);
    EXPECT_FALSE(parse({"--list", "s"}).ok);
    EXPECT_FALSE(parse({"--list", "--frames", "3"}).ok);
    EXPECT_FALSE(parse({"--list", "--spin", "3"}).ok);
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    const Parsed controls = parse({"--controls", "Moebius2"});
    ASSERT_TRUE(controls.ok);
    // The name after --controls is the option's own value and is stored apart from the scene to
    // draw.
    EXPECT_EQ(controls.options.controlsOf, "Moebius2");
}

// The code is only taken here; the program checks it against its languages.
TEST(StillOptions, LanguageTakesACode) {
    EXPECT_EQ(parse({"s", "o.png"}).options.language, "") << "none: the default";
    EXPECT_EQ(parse({"--language", "de", "s", "o.png"}).options.language, "de");
    EXPECT_EQ(parse({"--language", "fr", "--list"}).options.language, "fr") << "with --list";
    EXPECT_EQ(parse({"--language", "xx", "--list"}).options.language, "xx");
    // A missing value at the end of the line and an empty one are the same mistake to the parser,
    // and both get this exact message.
    for (const Parsed& p : {parse({"s", "o.png", "--language"}), parse({"--language", "", "s", "o.png"})}) {
        EXPECT_FALSE(p.ok);
        EXPECT_EQ(p.error, "--language wants a language code");
    }
}

}  // namespace
