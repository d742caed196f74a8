// The visitor texts a build must show, written out here on their own rather
// than read from the program's tables, and the language the tree was configured
// in (the build passes VELARIDOMO_TEST_LANGUAGE, "it" or "en").
#pragma once

#include <string>
#include <vector>

#ifndef VELARIDOMO_TEST_LANGUAGE
#error "the build passes the configured language to the tests"
#endif

struct ExpectedWords {
    const char* italian;
    const char* english;
};

struct ExpectedTitle {
    const char* name;
    ExpectedWords title;
};

/// True when the tree under test was configured in English.
inline bool englishBuild() { return std::string(VELARIDOMO_TEST_LANGUAGE) == "en"; }

/// The words of the build's language.
inline std::string inBuildLanguage(const ExpectedWords& words) { return englishBuild() ? words.english : words.italian; }

/// Every registry name with its title in each language, in catalogue order.
inline const std::vector<ExpectedTitle>& expectedTitles() {
    static const std::vector<ExpectedTitle> titles = {
        {"KleinBottle1", {"Dal rettangolo alla bottiglia di Klein", "From the rectangle to the Klein bottle"}},
        {"KleinBottle3", {"La bottiglia di Klein", "The Klein bottle"}},
        {"KleinBottle4", {"Etichetta sulla bottiglia", "Label on the bottle"}},
        {"KleinBottle5", {"Bottiglia di Klein tagliata in due", "Klein bottle cut in two"}},
        {"Moebius", {"Dal quadrato al nastro di Moebius", "From the square to the Moebius strip"}},
        {"Moebius2", {"Rotelline sul nastro", "Little wheels on the strip"}},
        {"Moebius3", {"Nastro tagliato in due", "Strip cut in two"}},
        {"Moebius4", {"Nastro che scorre su se stesso", "Strip sliding over itself"}},
        {"Moebius5", {"Nastro tagliato in tre", "Strip cut in three"}},
        {"Moebius6", {"Mappa sul nastro", "Map on the strip"}},
        {"ProjectivePlane1", {"Cappuccio incrociato", "Cross-cap"}},
        {"ProjectivePlane2", {"Cappuccio incrociato senza incroci", "Cross-cap without crossings"}},
        {"ring", {"Moebius intrecciato", "Braided Moebius"}},
        {"tetratetra", {"Tetraedro / tetraedro", "Tetrahedron / tetrahedron"}},
        {"cubeocta", {"Cubo / ottaedro", "Cube / octahedron"}},
        {"icododeca", {"Icosaedro / dodecaedro", "Icosahedron / dodecahedron"}},
    };
    return titles;
}

/// The title a scene of that registry name shows in the build's language ("" if none).
inline std::string expectedTitle(const std::string& name) {
    for (const ExpectedTitle& t : expectedTitles())
        if (name == t.name) return inBuildLanguage(t.title);
    return "";
}

/// The logo's credit, upper and lower line.
const ExpectedWords expectedCreditTitle = {"Velaridomo", "Velaridomo"};
const ExpectedWords expectedCreditSubtitle = {"modelli matematici", "mathematical models"};
/// The kiosk's invitation to touch, shown during its attract turn.
const ExpectedWords expectedTouchInvitation = {"Toccami", "Touch me"};

/// The label's words: the panel's two lines, the heading, the caption's two lines.
const ExpectedWords expectedLabelWords[5] = {{"Bottiglia", "Klein"},
                                             {"di Klein", "bottle"},
                                             {"MODELLO MATEMATICO", "MATHEMATICAL MODEL"},
                                             {"una superficie", "a surface"},
                                             {"con una sola faccia", "with only one side"}};
