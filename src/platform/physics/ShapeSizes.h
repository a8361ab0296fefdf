#pragma once
// Validation of collider sizes and the Bullet shapes built from them. Internal to the physics
// library.
#include <memory>
#include <string_view>

#include "platform/math/Vector3.h"

class btCollisionShape;

namespace platform::ShapeSizes {

// The smallest size a shape keeps along any axis; smaller or bad sizes are raised to it.
inline constexpr float MIN_EXTENT = 1e-3f;

// `value` if positive and finite; otherwise logs what was wrong with `what` and returns
// `fallback` (which must be valid).
float Positive(float value, float fallback, std::string_view what);
Vector3 Positive(const Vector3& value, const Vector3& fallback, std::string_view what);
Vector3 Abs(const Vector3& v);

std::unique_ptr<btCollisionShape> MakeBox(const Vector3& halfExtents);
std::unique_ptr<btCollisionShape> MakeSphere(float radius);
// Capsule along axis 0 (x), 1 (y) or 2 (z); totalHeight includes both caps.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float totalHeight, int axis);

// Volume of a box, sphere or capsule shape (mass is shared out by volume).
float Volume(const btCollisionShape& shape);

}  // namespace platform::ShapeSizes
