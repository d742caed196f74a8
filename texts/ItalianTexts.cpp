// The Italian texts: the table the program has always shown, word for word.
#include "texts/VisitorTexts.h"

// constexpr: scenes read their titles while static objects are constructed, so the
// table must be filled before any constructor runs.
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
    "Italiano",
};
