#include "gl/AccentedLetters.h"

#include <algorithm>

namespace {

// The font is drawn on a grid of 100 / 21 units: a small letter's top is 14 steps
// up, a capital's 21, the i's dot a diamond of one step's radius at 21.
constexpr float step = 100.0f / 21;

std::vector<AccentedLetter> makeLetters() {
    struct Row {
        const char32_t* codes;  // small letters, then capitals, in accent order
        char base;
        const Accent* accents;
        int count;
    };
    const Accent fiveVowel[] = {Accent::Grave, Accent::Acute, Accent::Circumflex, Accent::Diaeresis};
    const Accent aAccents[] = {Accent::Grave, Accent::Acute, Accent::Circumflex, Accent::Tilde, Accent::Diaeresis};
    const Accent tilde[] = {Accent::Tilde};
    const Accent cedilla[] = {Accent::Cedilla};
    // Latin-1's order: each vowel's accents run grave, acute, circumflex, (tilde,) diaeresis.
    const Row rows[] = {
        {U"àáâãä", 'a', aAccents, 5}, {U"ÀÁÂÃÄ", 'A', aAccents, 5}, {U"èéêë", 'e', fiveVowel, 4},
        {U"ÈÉÊË", 'E', fiveVowel, 4}, {U"ìíîï", 'i', fiveVowel, 4}, {U"ÌÍÎÏ", 'I', fiveVowel, 4},
        {U"òóôõö", 'o', aAccents, 5}, {U"ÒÓÔÕÖ", 'O', aAccents, 5}, {U"ùúûü", 'u', fiveVowel, 4},
        {U"ÙÚÛÜ", 'U', fiveVowel, 4}, {U"ñ", 'n', tilde, 1}, {U"Ñ", 'N', tilde, 1},
        {U"ç", 'c', cedilla, 1}, {U"Ç", 'C', cedilla, 1},
    };
    std::vector<AccentedLetter> letters;
    for (const Row& r : rows)
        for (int k = 0; k < r.count; ++k) letters.push_back({r.codes[k], r.base, r.accents[k]});
    std::sort(letters.begin(), letters.end(),
              [](const AccentedLetter& a, const AccentedLetter& b) { return a.code < b.code; });
    return letters;
}

// The middle of a glyph's strokes across.
float glyphCentre(const StrokeGlyph& g) {
    float lo = 1e9f, hi = -1e9f;
    for (int s = 0; s < g.stripCount; ++s)
        for (int p = 0; p < g.strips[s].pointCount; ++p) {
            lo = std::min(lo, g.strips[s].points[p].x);
            hi = std::max(hi, g.strips[s].points[p].x);
        }
    return lo <= hi ? (lo + hi) / 2 : g.advance / 2;
}

std::vector<StrokePoint> diamond(float x, float y) {
    // The shape of the font's own dot over the i.
    return {{x - step, y}, {x, y - step}, {x + step, y}, {x, y + step}, {x - step, y}};
}

// The sharp s, drawn whole: a stem rising into a bowl at the top, a larger bowl below.
std::vector<std::vector<StrokePoint>> sharpS() {
    const float s = step;
    return {
        {{2 * s, 0}, {2 * s, 17 * s}, {3 * s, 19 * s}, {5 * s, 20 * s}, {8 * s, 20 * s}, {10 * s, 19 * s},
         {11 * s, 17 * s}, {11 * s, 16 * s}, {10 * s, 14.5f * s}, {8 * s, 13.5f * s}, {6 * s, 13.5f * s}},
        {{8 * s, 13.5f * s}, {11 * s, 12.5f * s}, {13 * s, 10.5f * s}, {14 * s, 8 * s}, {14 * s, 5.5f * s},
         {13 * s, 3 * s}, {11 * s, 1 * s}, {9 * s, 0}, {6 * s, 0}},
    };
}

}  // namespace

const std::vector<AccentedLetter>& accentedLetters() {
    static const std::vector<AccentedLetter> letters = makeLetters();
    return letters;
}

std::vector<std::vector<StrokePoint>> accentStrips(Accent accent, float x, bool capital) {
    // Small letters: the accent between 16 and 20 steps up; capitals: between 23 and 25.5.
    const float low = capital ? 23 * step : 16 * step;
    const float high = capital ? 25.5f * step : 20 * step;
    const float middle = (low + high) / 2;
    const float half = capital ? 2 * step : 1.5f * step;  // half the run across of a stroke accent
    switch (accent) {
    case Accent::Acute:
        return {{{x - half, low}, {x + half, high}}};
    case Accent::Grave:
        return {{{x - half, high}, {x + half, low}}};
    case Accent::Circumflex:
        return {{{x - 2 * step, low}, {x, high}, {x + 2 * step, low}}};
    case Accent::Diaeresis:
        return {diamond(x - 2.5f * step, capital ? middle : high - step),
                diamond(x + 2.5f * step, capital ? middle : high - step)};
    case Accent::Tilde: {
        const float y = low + 0.5f * step;
        return {{{x - 3 * step, y}, {x - 2 * step, y + step}, {x - step, y + step}, {x + step, y},
                 {x + 2 * step, y}, {x + 3 * step, y + step}}};
    }
    case Accent::Cedilla:
        return {{{x, 0}, {x, -2 * step}, {x + step, -2 * step}, {x + 2 * step, -3 * step}, {x + 2 * step, -4 * step},
                 {x + step, -5 * step}, {x - step, -5 * step}}};
    }
    return {};
}

bool letterStrokes(char32_t code, LetterStrokes* out) {
    LetterStrokes letter;
    if (code == U'ß') {
        letter.strips = sharpS();
        letter.advance = 16 * step;
        letter.width = 76;  // 16 steps, rounded as glutStrokeWidth rounds
        *out = letter;
        return true;
    }
    const auto& letters = accentedLetters();
    const auto it = std::lower_bound(letters.begin(), letters.end(), code,
                                     [](const AccentedLetter& l, char32_t c) { return l.code < c; });
    if (it == letters.end() || it->code != code) return false;
    const StrokeGlyph& base = strokeRomanGlyph(static_cast<unsigned char>(it->base));
    const bool capital = it->base >= 'A' && it->base <= 'Z';
    if (it->base == 'i') {
        // The accent takes the place of the dot: the i's stem alone (its second strip).
        const StrokeStrip& stem = base.strips[1];
        letter.strips.emplace_back(stem.points, stem.points + stem.pointCount);
        for (auto& s : accentStrips(it->accent, stem.points[0].x, false)) letter.strips.push_back(std::move(s));
        letter.advance = base.advance;
    } else {
        letter.strips = accentStrips(it->accent, glyphCentre(base), capital);
        letter.base = static_cast<unsigned char>(it->base);
        letter.advance = base.advance;
    }
    letter.width = base.width;
    *out = letter;
    return true;
}
