/*
 * Reorients the object each frame from the main camera's position, and leaves it as it is without
 * a camera.
 */
#include "track/Billboard.h"

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

void Billboard::Update() {
    const platform::Camera* camera = GetMainCamera();
    if (!camera) return;
    const platform::Vector3 eye = camera->GetTransform().Position();
    platform::Transform& transform = GetTransform();
    // A camera at (2, 5, -8) and a sign at height 3 give the target (-2, 3, 8). Using its own
    // height keeps the sign from tilting.
    transform.LookAt({-eye.x, transform.Position().y, -eye.z});
}
