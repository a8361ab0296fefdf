/*
 * Turns a light's forward axis into a unit direction and scans the engine's lights in order for
 * the first enabled one.
 */
#include "platform/render/Light.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace platform {

Vector3 Light::Direction() const {
    return GetTransform().Forward().Normalized();
}

Light* Light::Main(const Engine& engine) {
    for (Light* light : engine.FindObjectsOfType<Light>())
        if (light->Enabled()) return light;
    return nullptr;
}

}  // namespace platform
