// Test programs that build scenes without the catalogue define the shared
// rotators themselves, with the catalogue's own construction arguments.
#include "scenes/SceneCatalogue.h"

Rotator kleinRotator;
Rotator moebiusRotator(0, 20);
Rotator polyhedraRotator(10, 20);
