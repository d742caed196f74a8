// The English texts.
#include "texts/VisitorTexts.h"

// constexpr: scenes read their titles while static objects are constructed, so the
// table must be filled before any constructor runs.
constexpr VisitorTexts englishTexts = {
    "en",
    {
        {"KleinBottle1", "From the rectangle to the Klein bottle"},
        {"KleinBottle3", "The Klein bottle"},
        {"KleinBottle4", "Label on the bottle"},
        {"KleinBottle5", "Klein bottle cut in two"},
        {"Moebius", "From the square to the Moebius strip"},
        {"Moebius2", "Wheels on the strip"},
        {"Moebius3", "Strip cut in two"},
        {"Moebius4", "Strip sliding over itself"},
        {"Moebius5", "Strip cut in three"},
        {"Moebius6", "Map on the strip"},
        {"ProjectivePlane1", "Cross-cap"},
        {"ProjectivePlane2", "Cross-cap without crossings"},
        {"ring", "Braided Moebius ring"},
        {"tetratetra", "Tetrahedron / tetrahedron"},
        {"cubeocta", "Cube / octahedron"},
        {"icododeca", "Icosahedron / dodecahedron"},
    },
    "Velaridomo",
    "mathematical models",
    "Touch me",
    {"Klein", "bottle", "MATHEMATICAL MODEL", "a surface", "with only one side"},
    "English",
};
