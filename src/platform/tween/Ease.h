/*
 * Maps normalised time to progress through plain functions, which Evaluate picks from a table by
 * the ease's number. The curves keep no state, and several of the InOut forms are built from the
 * In and Out forms of their family. Time is not clamped on the way in; a few curves guard their
 * own ends where the formula would miss 0 or 1 or leave its domain.
 */
#pragma once
// The eases: one table of pure functions from normalised time t (0 at the start, 1 at the end) to
// progress (0 at t = 0, 1 at t = 1). Back overshoots past the ends, Elastic rings around them,
// Bounce bounces into the end. Evaluate(ease, t) is the one entry point the tweens use.
#include <array>
#include <cmath>
#include <cstddef>

namespace platform {

// One family of eases per line.
// clang-format off
enum class Ease {
    // Each name's value is its index into TABLE. The static_assert compares only counts, so two
    // entries in the wrong order would still compile and play each other's curve.
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

namespace EaseCurves {

// With this value InBack dips to about -0.1 near t = 0.42, and OutBack rises to about 1.1 near t =
// 0.58.
inline constexpr float BACK_OVERSHOOT = 1.70158f;
inline constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;
inline constexpr float ELASTIC_PERIOD = 0.3f;
inline constexpr float ELASTIC_IN_OUT_PERIOD = 0.45f;
inline constexpr float HALF_PI = 1.57079632679489661923f;
inline constexpr float TWO_PI = 6.28318530717958647692f;

inline float Linear(float t) {
    return t;
}

inline float InSine(float t) {
    return 1.0f - std::cos(t * HALF_PI);
}
inline float OutSine(float t) {
    return std::sin(t * HALF_PI);
}
inline float InOutSine(float t) {
    return -0.5f * (std::cos(2.0f * HALF_PI * t) - 1.0f);
}

inline float InQuad(float t) {
    return t * t;
}
inline float OutQuad(float t) {
    return -t * (t - 2.0f);
}
inline float InOutQuad(float t) {
    // Both halves give 0.5 at t = 0.5: 2 × 0.25, and -1 + 3 × 0.5.
    return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
}

inline float InCubic(float t) {
    return t * t * t;
}
inline float OutCubic(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
inline float InOutCubic(float t) {
    if (t < 0.5f) return 4.0f * t * t * t;
    // u runs from -1 to 0 over the second half, so at t = 0.75 it is -0.5 and the result is 1 -
    // 0.0625 = 0.9375.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u + 1.0f;
}

inline float InQuart(float t) {
    return t * t * t * t;
}
inline float OutQuart(float t) {
    const float u = t - 1.0f;
    // An even power loses the sign of u, so it is subtracted from 1; the cubic and quintic forms
    // add theirs.
    return 1.0f - u * u * u * u;
}
inline float InOutQuart(float t) {
    if (t < 0.5f) return 8.0f * t * t * t * t;
    const float u = t - 1.0f;
    return 1.0f - 8.0f * u * u * u * u;
}

inline float InQuint(float t) {
    return t * t * t * t * t;
}
inline float OutQuint(float t) {
    const float u = t - 1.0f;
    return u * u * u * u * u + 1.0f;
}
inline float InOutQuint(float t) {
    if (t < 0.5f) return 16.0f * t * t * t * t * t;
    const float u = 2.0f * t - 2.0f;
    return 0.5f * u * u * u * u * u + 1.0f;
}

inline float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly
    // 0. OutExpo pins its end for the same reason.
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}
inline float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
inline float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
    return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
}

inline float InCirc(float t) {
    // The fmax keeps a t slightly above 1 from giving the root of a negative number, which would
    // be NaN.
    return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
}
inline float OutCirc(float t) {
    const float u = t - 1.0f;
    return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
}
inline float InOutCirc(float t) {
    if (t < 0.5f) return 0.5f * InCirc(2.0f * t);
    return 0.5f * OutCirc(2.0f * t - 1.0f) + 0.5f;
}

inline float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    // A shift of a quarter period puts the sine at -1 when u = 0, so the wave arrives at exactly 1
    // as t reaches 1.
    const float s = ELASTIC_PERIOD / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * TWO_PI / ELASTIC_PERIOD);
}
inline float OutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = ELASTIC_PERIOD / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TWO_PI / ELASTIC_PERIOD) + 1.0f;
}
inline float InOutElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = ELASTIC_IN_OUT_PERIOD / 4.0f;
    const float u = 2.0f * t - 1.0f;
    // At t = 0.5 the wave is -1 and both branches give 0.5, so the growing and the fading ring
    // join without a step.
    const float wave = std::sin((u - s) * TWO_PI / ELASTIC_IN_OUT_PERIOD);
    if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * wave;
    return 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

inline float InBack(float t) {
    return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
}
inline float OutBack(float t) {
    const float u = t - 1.0f;
    return u * u * ((BACK_OVERSHOOT + 1.0f) * u + BACK_OVERSHOOT) + 1.0f;
}
inline float InOutBack(float t) {
    const float s = BACK_IN_OUT_OVERSHOOT;
    const float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * u * u * ((s + 1.0f) * u - s);
    // v runs from -1 to 0 over the second half; at v = -1 the result is 0.5 × (-1 + 2) = 0.5,
    // which meets the first half.
    const float v = u - 2.0f;
    return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
}

inline float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Four parabolas of the same steepness, each touching 1 where it meets the next. The first
    // gets there at t = 1/2.75, since 7.5625 / 2.75² = 1; the later ones dip to 0.75, 0.9375 and
    // 0.984375 before rising to 1 again.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        const float u = t - 1.5f / d;
        return n * u * u + 0.75f;
    }
    if (t < 2.5f / d) {
        const float u = t - 2.25f / d;
        return n * u * u + 0.9375f;
    }
    const float u = t - 2.625f / d;
    return n * u * u + 0.984375f;
}
inline float InBounce(float t) {
    // The same bounce played backwards and upside down, so the small bounces come first.
    return 1.0f - OutBounce(1.0f - t);
}
inline float InOutBounce(float t) {
    if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
    return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
}

using Function = float (*)(float);

// Indexed by Ease; keep the order of the enumeration.
// clang-format off
inline constexpr std::array<Function, 31> TABLE = {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on
static_assert(static_cast<std::size_t>(Ease::InOutBounce) + 1 == TABLE.size(), "one function per ease");

// Progress at normalised time t. An ease value outside the enumeration plays linearly.
inline float Evaluate(Ease ease, float t) {
    // A negative ease value turns into a huge index here, so the one comparison below catches
    // values on either side of the table.
    const auto index = static_cast<std::size_t>(ease);
    return index < TABLE.size() ? TABLE[index](t) : t;
}

}  // namespace EaseCurves
}  // namespace platform
