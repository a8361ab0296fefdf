#pragma once
// A directional light (the sun): shines along its transform's forward axis.
//
// The renderer lights the frame with the first enabled light on an active object (Light::Main);
// without one it uses a default light from above and in front. Ambient light is in RenderSettings.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {

class Engine;

class Light : public Component {
public:
    Color LightColor = Color::White();
    float Intensity = 1.0f;

    // Unit vector the light travels along (from the light towards the lit surfaces).
    Vector3 Direction() const;

    static Light* Main(const Engine& engine);
};

}  // namespace platform
