/*
 * Scales the turn by the frame's time, so 40 degrees per second takes nine seconds a turn at any
 * frame rate.
 */
#include "demo/DemoSpinner.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace app {

void DemoSpinner::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    GetTransform().Rotate({0, DegreesPerSecond * dt, 0}, platform::Space::World);
}

}  // namespace app
