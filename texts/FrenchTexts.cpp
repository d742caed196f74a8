// The French texts: ruban de Möbius, bouteille de Klein and bonnet croisé as French textbooks name them.
#include "texts/VisitorTexts.h"

// constexpr: scenes read their titles while static objects are constructed, so the
// table must be filled before any constructor runs.
constexpr VisitorTexts frenchTexts = {
    "fr",
    {
        {"KleinBottle1", "Du rectangle à la bouteille de Klein"},
        {"KleinBottle3", "La bouteille de Klein"},
        {"KleinBottle4", "Étiquette sur la bouteille"},
        {"KleinBottle5", "Bouteille de Klein coupée en deux"},
        {"Moebius", "Du carré au ruban de Möbius"},
        {"Moebius2", "Roues sur le ruban"},
        {"Moebius3", "Ruban coupé en deux"},
        {"Moebius4", "Ruban qui glisse sur lui-même"},
        {"Moebius5", "Ruban coupé en trois"},
        {"Moebius6", "Carte sur le ruban"},
        {"ProjectivePlane1", "Bonnet croisé"},
        {"ProjectivePlane2", "Bonnet croisé sans auto-intersection"},
        {"ring", "Anneau de Möbius tressé"},
        {"tetratetra", "Tétraèdre / tétraèdre"},
        {"cubeocta", "Cube / octaèdre"},
        {"icododeca", "Icosaèdre / dodécaèdre"},
    },
    "Velaridomo",
    "modèles mathématiques",
    "Touchez-moi",
    {"Bouteille", "de Klein", "MODÈLE MATHÉMATIQUE", "une surface", "à une seule face"},
    "Français",
};
