/*
 * Helpers that keep no state: the panel and image ones do nothing on null, the angle ones work in
 * degrees, and the random ones draw from the generator the caller passes in. Random points take x
 * from the sine, so angle 0 lies along +Y in 2D and +Z in 3D.
 */
#include "core/Utilities.h"

#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "platform/math/Mathf.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

void Utilities::Open(platform::CanvasGroup* canvasGroup) {
    if (!canvasGroup) return;
    canvasGroup->Alpha = 1.0f;
    canvasGroup->BlocksRaycasts = true;
    canvasGroup->Interactable = true;
}

void Utilities::Close(platform::CanvasGroup* canvasGroup) {
    if (!canvasGroup) return;
    canvasGroup->Alpha = 0.0f;
    canvasGroup->BlocksRaycasts = false;
    canvasGroup->Interactable = false;
}

void Utilities::SetTransparecy(platform::Image* image, float transparency) {
    if (image) image->Color.a = transparency;
}

float Utilities::ConvertToAngle180(float input) {
    // A non-finite angle would loop for ever below; it is brought to 0 instead.
    if (!std::isfinite(input)) return 0.0f;
    // Far from zero, subtracting single turns would take thousands of passes, or never end once
    // 360 is lost to float rounding; fmod keeps the sign and leaves less than one turn.
    if (std::fabs(input) > 1e6f) input = std::fmod(input, 360.0f);
    while (input > 360.0f) input -= 360.0f;
    while (input < -360.0f) input += 360.0f;
    // 350 becomes -10, while 540, already cut to 180 by the loop, stays 180: both ends of the
    // range are kept.
    if (input > 180.0f)
        input -= 360.0f;
    else if (input < -180.0f)
        input += 360.0f;
    return input;
}

void Utilities::ClampWithin180Angle(float& value, float min, float max) {
    value = std::clamp(ConvertToAngle180(value), min, max);
}

platform::Vector2 Utilities::RandomPointOnCircle(platform::Vector2, float radius, platform::Random& rng) {
    const float t = rng.Range(0.0f, 2.0f * platform::Mathf::PI);
    return {radius * std::sin(t), radius * std::cos(t)};
}

platform::Vector3 Utilities::RandomPointOnCircle(platform::Vector3, float radius, platform::Random& rng) {
    const float t = rng.Range(0.0f, 2.0f * platform::Mathf::PI);
    return {radius * std::sin(t), 0.0f, radius * std::cos(t)};
}

std::vector<platform::Vector2> Utilities::RandomPointOnRange(platform::Vector2, float radius, int waveCount,
                                                             platform::Random& rng) {
    std::vector<platform::Vector2> points;
    if (waveCount <= 0) return points;
    // With 8 waves the step is 45, so point 0 falls between 10 and 35 degrees and point 1 between
    // 55 and 80.
    const int step = 360 / waveCount;
    points.reserve(static_cast<std::size_t>(waveCount));
    for (int i = 0; i < waveCount; ++i) {
        const float degrees = rng.Range(static_cast<float>(step * i + 10), static_cast<float>(step * (i + 1) - 10));
        const float t = degrees * platform::Mathf::DEG2RAD;
        points.push_back({radius * std::sin(t), radius * std::cos(t)});
    }
    return points;
}

std::string Utilities::TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the name with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
