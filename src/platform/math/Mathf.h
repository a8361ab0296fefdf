/*
 * Supplies stateless float helpers for clamping, interpolation and angles; the angle helper works
 * in degrees, so callers convert with DEG2RAD before using the standard trigonometry.
 */
#pragma once
// Scalar helpers shared by the math types and the game.
#include <algorithm>
#include <cmath>

namespace platform::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG2RAD = PI / 180.0f;
inline constexpr float RAD2DEG = 180.0f / PI;
inline constexpr float EPSILON = 1e-6f;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Angle difference in -180..180 from a to b, in degrees.
inline float DeltaAngle(float a, float b) {
    // From 350 to 10 the remainder is -340, and adding 360 gives the short turn of 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself stops the last step from overshooting or swinging around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

}  // namespace platform::Mathf
