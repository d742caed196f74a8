/*
 * Holds the language tables and answers lookups in them. The build's macro selects one table at
 * compile time, and scene titles are found through that choice by their registry name. Lookup by
 * language code is separate: it searches the tables themselves and does not change the build's
 * choice.
 */
#include "texts/VisitorTexts.h"

// The build names the table of its language (VELARIDOMO_LANGUAGE in CMake).
#ifndef VELARIDOMO_TEXTS
#define VELARIDOMO_TEXTS italianTexts
#endif

// constexpr: scenes read their titles while static objects are constructed, so the
// tables must be filled before any constructor runs.
constexpr VisitorTexts italianTexts = {
    "it",
    {
        {"KleinBottle1", "Dal rettangolo alla bottiglia di Klein"},
        {"KleinBottle3", "La bottiglia di Klein"},
        {"KleinBottle4", "Etichetta sulla bottiglia"},
        {"KleinBottle5", "Bottiglia di Klein tagliata in due"},
        {"Moebius", "Dal quadrato al nastro di Moebius"},
        {"Moebius2", "Rotelline sul nastro"},
        {"Moebius3", "Nastro tagliato in due"},
        {"Moebius4", "Nastro che scorre su se stesso"},
        {"Moebius5", "Nastro tagliato in tre"},
        {"Moebius6", "Mappa sul nastro"},
        {"ProjectivePlane1", "Cappuccio incrociato"},
        {"ProjectivePlane2", "Cappuccio incrociato senza incroci"},
        {"ring", "Moebius intrecciato"},
        {"tetratetra", "Tetraedro / tetraedro"},
        {"cubeocta", "Cubo / ottaedro"},
        {"icododeca", "Icosaedro / dodecaedro"},
    },
    "Velaridomo",
    "modelli matematici",
    "Toccami",
    {"Bottiglia", "di Klein", "MODELLO MATEMATICO", "una superficie", "con una sola faccia"},
};

// Values are matched to the struct's fields by position, so they must keep its order. All
// sceneCount title rows must be filled: a missing one would leave a null name, which sceneTitle
// cannot compare with a string.
constexpr VisitorTexts englishTexts = {
    "en",
    {
        {"KleinBottle1", "From the rectangle to the Klein bottle"},
        {"KleinBottle3", "The Klein bottle"},
        {"KleinBottle4", "Label on the bottle"},
        {"KleinBottle5", "Klein bottle cut in two"},
        {"Moebius", "From the square to the Moebius strip"},
        {"Moebius2", "Little wheels on the strip"},
        {"Moebius3", "Strip cut in two"},
        {"Moebius4", "Strip sliding over itself"},
        {"Moebius5", "Strip cut in three"},
        {"Moebius6", "Map on the strip"},
        {"ProjectivePlane1", "Cross-cap"},
        {"ProjectivePlane2", "Cross-cap without crossings"},
        {"ring", "Braided Moebius"},
        {"tetratetra", "Tetrahedron / tetrahedron"},
        {"cubeocta", "Cube / octahedron"},
        {"icododeca", "Icosahedron / dodecahedron"},
    },
    "Velaridomo",
    "mathematical models",
    "Touch me",
    {"Klein", "bottle", "MATHEMATICAL MODEL", "a surface", "with only one side"},
};

const VisitorTexts& visitorTexts() { return VELARIDOMO_TEXTS; }

// The result points to a static table, so the caller must not free it. The match is exact: "en"
// finds the English table, while "EN" or "en_GB" gives null.
const VisitorTexts* visitorTextsFor(const std::string& language) {
    // A table is found by its code only if it is listed here.
    for (const VisitorTexts* texts : {&italianTexts, &englishTexts})
        if (language == texts->language) return texts;
    return nullptr;
}

// Searches row by row, so the order of the titles does not affect the result. "ring" gives
// "Braided Moebius" in an English build, and an unknown "ring2" comes back as "ring2".
std::string sceneTitle(const std::string& name) {
    for (const SceneTitle& t : visitorTexts().titles)
        if (name == t.name) return t.title;
    return name;
}
