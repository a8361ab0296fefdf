#pragma once
// The tints a control gives its target graphic in each state (multiplied with the graphic's own
// colour).
#include "platform/math/Color.h"

namespace platform {

struct ColorBlock {
    Color NormalColor = Color::White();
    Color PressedColor = Color::FromBytes(200, 200, 200);
    Color DisabledColor = Color::FromBytes(200, 200, 200, 128);
    float ColorMultiplier = 1.0f;
};

}  // namespace platform
