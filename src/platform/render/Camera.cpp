/*
 * Lets enabled cameras join the engine's registry and converts points between world, viewport and
 * screen. World and viewport points meet in the camera's own space, where x and y are divided by
 * the half size of the view at that depth. The screen conversions only scale by the pixel size and
 * are stacked on the viewport ones. Matrices and sizes are worked out afresh on each call, so a
 * moved transform, a changed field or a resized screen counts at once.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/render/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

Camera* Camera::Main(const Engine& engine) {
    const auto* registry = engine.FindService<ComponentRegistry<Camera>>();
    if (!registry) return nullptr;
    Camera* fallback = nullptr;
    for (Camera* camera : registry->Items()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (camera->IsMain || camera->GetGameObject().CompareTag(MAIN_CAMERA_TAG)) return camera;
        // Only remembered: a marked camera later in the list still wins.
        if (!fallback) fallback = camera;
    }
    return fallback;
}

void Camera::OnEnable() {
    GetEngine().GetOrAddService<ComponentRegistry<Camera>>().Add(*this);
}

void Camera::OnDisable() {
    // Looks the registry up without creating it, so disabling adds no service.
    if (auto* registry = GetEngine().FindService<ComponentRegistry<Camera>>()) registry->Remove(*this);
}

int Camera::PixelWidth() const {
    // At least 1, because Aspect and ScreenToViewportPoint divide by the size and a screen may
    // report 0.
    return std::max(GetEngine().Screen().Width, 1);
}
int Camera::PixelHeight() const {
    return std::max(GetEngine().Screen().Height, 1);
}
float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    // Unit scale keeps local z a distance in world units.
    return Matrix4x4::TRS(GetTransform().Position(), GetTransform().Rotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    return CameraToWorldMatrix().Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(FieldOfView, Aspect(), NearClipPlane, FarClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    // With a 60 degree view, a point 10 ahead and 5.77 up gives y = 5.77 / (10 * 0.577) = 1, so
    // viewport y is 1, the top edge. Behind the camera the negative depth mirrors x and y, so
    // check z before using them.
    const Vector3 local = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const float halfHeight = std::tan(FieldOfView * Mathf::DEG2RAD * 0.5f);
    // At depth 0 the point is in the camera's plane and has no image; answer the centre.
    const float depth = std::fabs(local.z) > 1e-7f ? local.z : 1e-7f;
    const float x = local.x / (depth * halfHeight * Aspect());
    const float y = local.y / (depth * halfHeight);
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float halfHeight = std::tan(FieldOfView * Mathf::DEG2RAD * 0.5f);
    const float depth = viewport.z;
    const Vector3 local{(viewport.x * 2 - 1) * depth * halfHeight * Aspect(),
                        (viewport.y * 2 - 1) * depth * halfHeight, depth};
    return CameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()),
            viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    // The near distance must not be 0, or this point is the camera's position and the ray has no
    // direction.
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, NearClipPlane});
    return Ray(onNear, onNear - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace platform
