/*
 * Holds the accented letters' table and the strokes built from it against a list written out here
 * and against the font's plain glyphs. One test compares table and list. The next asks
 * letterStrokes for each letter, measures the plain glyph's box and builds the accent again with
 * accentStrips at that box's middle, so both ways must give the same points. The accents' shapes
 * are then checked without a letter, and last come the sharp s, which has no base glyph, and
 * characters that letterStrokes refuses.
 */
#include "gl/AccentedLetters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// Points of strips compared exactly: ours are copied, not computed again.
bool operator==(const StrokePoint& a, const StrokePoint& b) { return a.x == b.x && a.y == b.y; }

namespace {

// About 4.76 font units. The clearance, the overhang and the size of the dots are all given in it
// below.
constexpr float step = 100.0f / 21;  // the font's grid

// Every letter with its base and accent, written out here on their own.
const struct {
    char32_t code;
    char base;
    Accent accent;
} letters[] = {
    {U'á', 'a', Accent::Acute}, {U'à', 'a', Accent::Grave}, {U'â', 'a', Accent::Circumflex},
    {U'ä', 'a', Accent::Diaeresis}, {U'ã', 'a', Accent::Tilde}, {U'é', 'e', Accent::Acute},
    {U'è', 'e', Accent::Grave}, {U'ê', 'e', Accent::Circumflex}, {U'ë', 'e', Accent::Diaeresis},
    {U'í', 'i', Accent::Acute}, {U'ì', 'i', Accent::Grave}, {U'î', 'i', Accent::Circumflex},
    {U'ï', 'i', Accent::Diaeresis}, {U'ó', 'o', Accent::Acute}, {U'ò', 'o', Accent::Grave},
    {U'ô', 'o', Accent::Circumflex}, {U'ö', 'o', Accent::Diaeresis}, {U'õ', 'o', Accent::Tilde},
    {U'ú', 'u', Accent::Acute}, {U'ù', 'u', Accent::Grave}, {U'û', 'u', Accent::Circumflex},
    {U'ü', 'u', Accent::Diaeresis}, {U'ñ', 'n', Accent::Tilde}, {U'ç', 'c', Accent::Cedilla},
    {U'Á', 'A', Accent::Acute}, {U'À', 'A', Accent::Grave}, {U'Â', 'A', Accent::Circumflex},
    {U'Ä', 'A', Accent::Diaeresis}, {U'Ã', 'A', Accent::Tilde}, {U'É', 'E', Accent::Acute},
    {U'È', 'E', Accent::Grave}, {U'Ê', 'E', Accent::Circumflex}, {U'Ë', 'E', Accent::Diaeresis},
    {U'Í', 'I', Accent::Acute}, {U'Ì', 'I', Accent::Grave}, {U'Î', 'I', Accent::Circumflex},
    {U'Ï', 'I', Accent::Diaeresis}, {U'Ó', 'O', Accent::Acute}, {U'Ò', 'O', Accent::Grave},
    {U'Ô', 'O', Accent::Circumflex}, {U'Ö', 'O', Accent::Diaeresis}, {U'Õ', 'O', Accent::Tilde},
    {U'Ú', 'U', Accent::Acute}, {U'Ù', 'U', Accent::Grave}, {U'Û', 'U', Accent::Circumflex},
    {U'Ü', 'U', Accent::Diaeresis}, {U'Ñ', 'N', Accent::Tilde}, {U'Ç', 'C', Accent::Cedilla},
};

// Starts inside out, minima at 1e9 and maxima at -1e9, so the first point sets all four edges.
// With no points it stays inverted and its middle comes out as 0, so a box needs a point before
// its edges mean anything.
struct Box {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    void add(const StrokePoint& p) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
};

// The default of -1 matches no strip and measures the whole glyph; 0 leaves out the first strip,
// which in the i is the dot.
Box glyphBox(unsigned char code, int skipStrip = -1) {
    Box b;
    const StrokeGlyph& g = strokeRomanGlyph(code);
    for (int s = 0; s < g.stripCount; ++s)
        if (s != skipStrip)
            for (int p = 0; p < g.strips[s].pointCount; ++p) b.add(g.strips[s].points[p]);
    return b;
}

Box stripsBox(const std::vector<std::vector<StrokePoint>>& strips) {
    Box b;
    for (const auto& s : strips)
        for (const StrokePoint& p : s) b.add(p);
    return b;
}

TEST(AccentedLetters, TheTableHoldsEveryLetterOfTheFiveLanguagesOnceInCodeOrder) {
    const auto& table = accentedLetters();
    // Equal counts (48), strictly rising codes and every listed letter found make the two sets the
    // same: an extra letter would break the count, a repeated one the order.
    ASSERT_EQ(table.size(), sizeof letters / sizeof letters[0]);
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_LT(table[i - 1].code, table[i].code);
    for (const auto& l : letters) {
        const auto it = std::find_if(table.begin(), table.end(), [&](const AccentedLetter& a) { return a.code == l.code; });
        // Must end the test here, as the next lines read through the iterator.
        ASSERT_NE(it, table.end()) << static_cast<unsigned>(l.code);
        EXPECT_EQ(it->base, l.base) << static_cast<unsigned>(l.code);
        EXPECT_EQ(it->accent, l.accent) << static_cast<unsigned>(l.code);
    }
}

// Each letter: the base glyph whole (the i without its dot), the accent over its middle,
// clear of it by at least a grid step and no higher than the font's top; the base's advance.
TEST(AccentedLetters, EachLetterIsItsBaseWithTheAccentOverItsMiddle) {
    for (const auto& l : letters) {
        SCOPED_TRACE(static_cast<unsigned>(l.code));
        LetterStrokes s;
        ASSERT_TRUE(letterStrokes(l.code, &s));
        const StrokeGlyph& base = strokeRomanGlyph(static_cast<unsigned char>(l.base));
        EXPECT_EQ(s.width, base.width);
        // At first all the strips the letter adds to its base. For the i the stem comes first and
        // is taken off below, which leaves the accent alone.
        std::vector<std::vector<StrokePoint>> accent = s.strips;
        Box letterBox;
        // The font's i cannot serve as a base because its glyph includes the dot. The letter has
        // base 0 instead and brings its own copy of the stem, yet it must still move on by the i's
        // advance.
        if (l.base == 'i') {
            EXPECT_EQ(s.base, 0) << "the dotted i is not drawn";
            EXPECT_FLOAT_EQ(s.advance, base.advance);
            ASSERT_FALSE(accent.empty());
            const StrokeStrip& stem = base.strips[1];
            EXPECT_EQ(accent[0], std::vector<StrokePoint>(stem.points, stem.points + stem.pointCount) ) << "the stem";
            accent.erase(accent.begin());
            // Measured without the dot, so the accent is held to the top of the stem and may take
            // the dot's place.
            letterBox = glyphBox('i', 0);
        } else {
            EXPECT_EQ(s.base, static_cast<unsigned char>(l.base));
            letterBox = glyphBox(s.base);
        }
        const bool capital = l.base >= 'A' && l.base <= 'Z';
        // An exact comparison of floats: the letter's middle has to come from the same box by the
        // same arithmetic, since even a rounding difference can fail here.
        EXPECT_EQ(accent, accentStrips(l.accent, (letterBox.x0 + letterBox.x1) / 2, capital));
        const Box a = stripsBox(accent);
        // Centred; the cedilla's stem under the middle, its hook turning right.
        const float middle = l.accent == Accent::Cedilla ? accent[0][0].x : (a.x0 + a.x1) / 2;
        EXPECT_NEAR(middle, (letterBox.x0 + letterBox.x1) / 2, 0.01) << "centred";
        // An accent may stick out by two grid steps, about 9.5 units, on either side of the space
        // from 0 to the advance.
        EXPECT_GE(a.x0, -2 * step) << "not far out of the letter's advance";
        EXPECT_LE(a.x1, base.advance + 2 * step);
        if (l.accent == Accent::Cedilla) {
            EXPECT_FLOAT_EQ(a.y1, 0) << "hangs from the baseline";
            // Seven grid steps are 33.3333; the last digit leaves room for rounding.
            EXPECT_GE(a.y0, -33.3334f) << "within the descenders";
        } else {
            // Over a letter 100 units high the accent must begin at about 104.76, already above
            // the small letters' limit of 100, hence the higher limit for capitals.
            EXPECT_GE(a.y0, letterBox.y1 + step - 1e-3f) << "clear of the letter";
            EXPECT_LE(a.y1, capital ? 122 : 100.0f) << "no higher than the font's tallest strokes";
        }
    }
}

// The checks go by point index, so they also fix the drawing order: strips run from left to right.
TEST(AccentedLetters, EachAccentHasItsShape) {
    const float x = 30;
    for (bool capital : {false, true}) {
        SCOPED_TRACE(capital ? "capital" : "small");
        const auto acute = accentStrips(Accent::Acute, x, capital);
        ASSERT_EQ(acute.size(), 1u);
        ASSERT_EQ(acute[0].size(), 2u);
        EXPECT_LT(acute[0][0].x, acute[0][1].x);
        EXPECT_LT(acute[0][0].y, acute[0][1].y) << "rises to the right";
        const auto grave = accentStrips(Accent::Grave, x, capital);
        EXPECT_GT(grave[0][0].y, grave[0][1].y) << "falls to the right";
        const auto hat = accentStrips(Accent::Circumflex, x, capital);
        ASSERT_EQ(hat[0].size(), 3u);
        EXPECT_EQ(hat[0][1].x, x);
        EXPECT_GT(hat[0][1].y, hat[0][0].y) << "peaks in the middle";
        EXPECT_EQ(hat[0][0].y, hat[0][2].y);
        const auto dots = accentStrips(Accent::Diaeresis, x, capital);
        ASSERT_EQ(dots.size(), 2u) << "two dots";
        for (const auto& d : dots) {
            // Four corners and the first again, because a line strip does not return to its start
            // by itself.
            ASSERT_EQ(d.size(), 5u);
            EXPECT_EQ(d.front().x, d.back().x) << "closed, as the font's dot over the i";
            EXPECT_NEAR(stripsBox({d}).x1 - stripsBox({d}).x0, 2 * step, 1e-3);
        }
        // Two dots that each start one step left of their own centre, at equal distances from x,
        // have first points summing to 2x - 2 steps, here 60 - 9.52 = 50.48, however far apart
        // they are.
        EXPECT_NEAR(dots[0][0].x + dots[1][0].x, 2 * x - 2 * step, 1e-3) << "either side of the middle";
        const auto tilde = accentStrips(Accent::Tilde, x, capital);
        ASSERT_EQ(tilde[0].size(), 6u);
        EXPECT_LT(tilde[0][0].y, tilde[0][1].y);
        EXPECT_GT(tilde[0][2].y, tilde[0][3].y) << "a wave: up, down, up";
        EXPECT_LT(tilde[0][4].y, tilde[0][5].y);
    }
}

TEST(AccentedLetters, SharpSStandsAloneAndOthersHaveNoDrawing) {
    LetterStrokes s;
    ASSERT_TRUE(letterStrokes(U'ß', &s));
    // Base 0 means that no font glyph is drawn under the strips, as for the accented i.
    EXPECT_EQ(s.base, 0);
    EXPECT_EQ(s.strips.size(), 2u);
    const Box b = stripsBox(s.strips);
    EXPECT_FLOAT_EQ(b.y0, 0) << "on the baseline";
    EXPECT_LE(b.y1, 100.0f) << "as tall as a b";
    EXPECT_GT(b.x0, 0);
    EXPECT_LT(b.x1, s.advance) << "inside its advance";
    EXPECT_EQ(s.width, static_cast<int>(s.advance + 0.5f));
    // Plain letters are refused as well, and so are ÿ and ø, though their codes lie close to
    // accepted ones. Only the return value is checked, so nothing here says what s holds after a
    // refusal.
    for (char32_t c : {U'a', U'~', char32_t(0x7F), U'ÿ', U'€', U'ø', char32_t(0xFFFD)})
        EXPECT_FALSE(letterStrokes(c, &s)) << static_cast<unsigned>(c);
}

}  // namespace
