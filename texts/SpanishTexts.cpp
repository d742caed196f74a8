// The Spanish texts: cinta de Möbius, botella de Klein and gorro cruzado as Spanish textbooks name them.
#include "texts/VisitorTexts.h"

// constexpr: scenes read their titles while static objects are constructed, so the
// table must be filled before any constructor runs.
constexpr VisitorTexts spanishTexts = {
    "es",
    {
        {"KleinBottle1", "Del rectángulo a la botella de Klein"},
        {"KleinBottle3", "La botella de Klein"},
        {"KleinBottle4", "Etiqueta en la botella"},
        {"KleinBottle5", "Botella de Klein cortada en dos"},
        {"Moebius", "Del cuadrado a la cinta de Möbius"},
        {"Moebius2", "Ruedas en la cinta"},
        {"Moebius3", "Cinta cortada en dos"},
        {"Moebius4", "Cinta que se desliza sobre sí misma"},
        {"Moebius5", "Cinta cortada en tres"},
        {"Moebius6", "Mapa en la cinta"},
        {"ProjectivePlane1", "Gorro cruzado"},
        {"ProjectivePlane2", "Gorro cruzado sin autointersecciones"},
        {"ring", "Anillo de Möbius trenzado"},
        {"tetratetra", "Tetraedro / tetraedro"},
        {"cubeocta", "Cubo / octaedro"},
        {"icododeca", "Icosaedro / dodecaedro"},
    },
    "Velaridomo",
    "modelos matemáticos",
    "Tócame",
    {"Botella", "de Klein", "MODELO MATEMÁTICO", "una superficie", "con una sola cara"},
    "Español",
};
