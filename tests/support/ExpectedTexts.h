// The visitor texts each language must show, written out here on their own rather
// than read from the program's tables, and the default language the tree was
// configured in (the build passes VELARIDOMO_TEST_LANGUAGE).
#pragma once

#include <string>
#include <vector>

#ifndef VELARIDOMO_TEST_LANGUAGE
#error "the build passes the configured language to the tests"
#endif

/// The five languages in the program's order.
constexpr int expectedLanguageCount = 5;
const char* const expectedLanguages[expectedLanguageCount] = {"it", "en", "de", "fr", "es"};

/// One text in each language, in that order.
struct ExpectedWords {
    const char* words[expectedLanguageCount];
};

struct ExpectedTitle {
    const char* name;
    ExpectedWords title;
};

/// The place of a language code in that order (0, Italian, for a code not among them).
inline int expectedLanguageIndex(const std::string& code) {
    for (int i = 0; i < expectedLanguageCount; ++i)
        if (code == expectedLanguages[i]) return i;
    return 0;
}

/// True when the tree under test was configured with English as its default.
inline bool englishBuild() { return std::string(VELARIDOMO_TEST_LANGUAGE) == "en"; }

/// The words of one language.
inline std::string inLanguage(const ExpectedWords& w, const std::string& code) {
    return w.words[expectedLanguageIndex(code)];
}
/// The words of the build's default language.
inline std::string inBuildLanguage(const ExpectedWords& w) { return inLanguage(w, VELARIDOMO_TEST_LANGUAGE); }

/// Every registry name with its title in each language, in catalogue order.
inline const std::vector<ExpectedTitle>& expectedTitles() {
    static const std::vector<ExpectedTitle> titles = {
        {"KleinBottle1", {{"Dal rettangolo alla bottiglia di Klein", "From the rectangle to the Klein bottle", "Vom Rechteck zur Kleinschen Flasche", "Du rectangle à la bouteille de Klein", "Del rectángulo a la botella de Klein"}}},
        {"KleinBottle3", {{"La bottiglia di Klein", "The Klein bottle", "Die Kleinsche Flasche", "La bouteille de Klein", "La botella de Klein"}}},
        {"KleinBottle4", {{"Etichetta sulla bottiglia", "Label on the bottle", "Etikett auf der Flasche", "Étiquette sur la bouteille", "Etiqueta en la botella"}}},
        {"KleinBottle5", {{"Bottiglia di Klein tagliata in due", "Klein bottle cut in two", "Kleinsche Flasche in zwei Hälften geschnitten", "Bouteille de Klein coupée en deux", "Botella de Klein cortada en dos"}}},
        {"Moebius", {{"Dal quadrato al nastro di Moebius", "From the square to the Moebius strip", "Vom Quadrat zum Möbiusband", "Du carré au ruban de Möbius", "Del cuadrado a la cinta de Möbius"}}},
        {"Moebius2", {{"Rotelline sul nastro", "Wheels on the strip", "Räder auf dem Band", "Roues sur le ruban", "Ruedas en la cinta"}}},
        {"Moebius3", {{"Nastro tagliato in due", "Strip cut in two", "Band in zwei Teile geschnitten", "Ruban coupé en deux", "Cinta cortada en dos"}}},
        {"Moebius4", {{"Nastro che scorre su se stesso", "Strip sliding over itself", "Band, das über sich selbst gleitet", "Ruban qui glisse sur lui-même", "Cinta que se desliza sobre sí misma"}}},
        {"Moebius5", {{"Nastro tagliato in tre", "Strip cut in three", "Band in drei Teile geschnitten", "Ruban coupé en trois", "Cinta cortada en tres"}}},
        {"Moebius6", {{"Mappa sul nastro", "Map on the strip", "Landkarte auf dem Band", "Carte sur le ruban", "Mapa en la cinta"}}},
        {"ProjectivePlane1", {{"Cappuccio incrociato", "Cross-cap", "Kreuzhaube", "Bonnet croisé", "Gorro cruzado"}}},
        {"ProjectivePlane2", {{"Cappuccio incrociato senza incroci", "Cross-cap without crossings", "Kreuzhaube ohne Selbstdurchdringung", "Bonnet croisé sans auto-intersection", "Gorro cruzado sin autointersecciones"}}},
        {"ring", {{"Moebius intrecciato", "Braided Moebius ring", "Geflochtener Möbiusring", "Anneau de Möbius tressé", "Anillo de Möbius trenzado"}}},
        {"tetratetra", {{"Tetraedro / tetraedro", "Tetrahedron / tetrahedron", "Tetraeder / Tetraeder", "Tétraèdre / tétraèdre", "Tetraedro / tetraedro"}}},
        {"cubeocta", {{"Cubo / ottaedro", "Cube / octahedron", "Würfel / Oktaeder", "Cube / octaèdre", "Cubo / octaedro"}}},
        {"icododeca", {{"Icosaedro / dodecaedro", "Icosahedron / dodecahedron", "Ikosaeder / Dodekaeder", "Icosaèdre / dodécaèdre", "Icosaedro / dodecaedro"}}},
    };
    return titles;
}

/// The title a scene of that registry name shows in a language ("" if none).
inline std::string expectedTitle(const std::string& name, const std::string& code) {
    for (const ExpectedTitle& t : expectedTitles())
        if (name == t.name) return inLanguage(t.title, code);
    return "";
}
/// And in the build's default language.
inline std::string expectedTitle(const std::string& name) { return expectedTitle(name, VELARIDOMO_TEST_LANGUAGE); }

/// The logo's credit, upper and lower line.
const ExpectedWords expectedCreditTitle = {{"Velaridomo", "Velaridomo", "Velaridomo", "Velaridomo", "Velaridomo"}};
const ExpectedWords expectedCreditSubtitle = {{"modelli matematici", "mathematical models", "mathematische Modelle", "modèles mathématiques", "modelos matemáticos"}};
/// The kiosk's invitation to touch.
const ExpectedWords expectedTouchInvitation = {{"Toccami", "Touch me", "Berühre mich", "Touchez-moi", "Tócame"}};

/// The label's words: the panel's two lines, the heading, the caption's two lines.
const ExpectedWords expectedLabelWords[5] = {
    {{"Bottiglia", "Klein", "Kleinsche", "Bouteille", "Botella"}},
    {{"di Klein", "bottle", "Flasche", "de Klein", "de Klein"}},
    {{"MODELLO MATEMATICO", "MATHEMATICAL MODEL", "MATHEMATISCHES MODELL", "MODÈLE MATHÉMATIQUE", "MODELO MATEMÁTICO"}},
    {{"una superficie", "a surface", "eine Fläche", "une surface", "una superficie"}},
    {{"con una sola faccia", "with only one side", "mit nur einer Seite", "à une seule face", "con una sola cara"}},
};
