// The German texts: Möbiusband, Kleinsche Flasche and Kreuzhaube as German textbooks name them.
#include "texts/VisitorTexts.h"

// constexpr: scenes read their titles while static objects are constructed, so the
// table must be filled before any constructor runs.
constexpr VisitorTexts germanTexts = {
    "de",
    {
        {"KleinBottle1", "Vom Rechteck zur Kleinschen Flasche"},
        {"KleinBottle3", "Die Kleinsche Flasche"},
        {"KleinBottle4", "Etikett auf der Flasche"},
        {"KleinBottle5", "Kleinsche Flasche in zwei Hälften geschnitten"},
        {"Moebius", "Vom Quadrat zum Möbiusband"},
        {"Moebius2", "Räder auf dem Band"},
        {"Moebius3", "Band in zwei Teile geschnitten"},
        {"Moebius4", "Band, das über sich selbst gleitet"},
        {"Moebius5", "Band in drei Teile geschnitten"},
        {"Moebius6", "Landkarte auf dem Band"},
        {"ProjectivePlane1", "Kreuzhaube"},
        {"ProjectivePlane2", "Kreuzhaube ohne Selbstdurchdringung"},
        {"ring", "Geflochtener Möbiusring"},
        {"tetratetra", "Tetraeder / Tetraeder"},
        {"cubeocta", "Würfel / Oktaeder"},
        {"icododeca", "Ikosaeder / Dodekaeder"},
    },
    "Velaridomo",
    "mathematische Modelle",
    "Berühre mich",
    {"Kleinsche", "Flasche", "MATHEMATISCHES MODELL", "eine Fläche", "mit nur einer Seite"},
    "Deutsch",
};
