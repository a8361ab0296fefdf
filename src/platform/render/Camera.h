#pragma once
// A perspective camera: what the frame is drawn from, and the conversions between world, screen
// and viewport points that game logic uses (they work headless: the size is Engine::Screen()).
//
// Points:
//   screen    pixels, (0, 0) at the bottom-left of the screen, y up
//   viewport  0..1 across the screen, (0, 0) at the bottom-left, (1, 1) at the top-right
//   z         in every 3D screen or viewport point: distance in front of the camera along its
//             forward axis, in world units (negative behind it)
// The camera looks along its transform's +z with +y up; its scale is ignored.
//
// The main camera (Camera::Main) is the first enabled camera on an active object that has IsMain
// set or the tag "MainCamera"; failing that, the first enabled camera at all; null when none.
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Ray.h"
#include "platform/scene/Component.h"

namespace platform {

class Engine;

class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    bool IsMain = false;
    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    Color BackgroundColor = Color::FromBytes(49, 77, 121);

    static Camera* Main(const Engine& engine);

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to the camera's own space (x right, y up, z forward).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    // From the point on the near plane, away from the camera; the direction is a unit vector.
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
