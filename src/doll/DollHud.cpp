#include "doll/DollHud.h"

// Goes to the interface manager's HUD panel (its UpdateScoreSliderValue) once that panel exists.
void DollHud::UpdateScoreSliderValue(::GameManager* /*gameManager*/, int /*value*/) {}
