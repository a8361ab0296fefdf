#pragma once
// Scene-wide look of the frame that belongs to no object: ambient light and shadow strength.
// An engine service (engine.GetOrAddService<RenderSettings>()); the renderer uses these defaults
// when no one has asked for it.
#include "platform/math/Color.h"

namespace platform {

struct RenderSettings {
    // Light that reaches every surface, also those facing away from the sun.
    Color AmbientLight = Color{0.45f, 0.45f, 0.5f, 1.0f};
    // Darkness of a blob shadow right under its caster (0 = none, 1 = black).
    float ShadowOpacity = 0.55f;
};

}  // namespace platform
