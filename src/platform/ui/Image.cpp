/*
 * Bounds the fill amount for drawing and copies an image's look member by member, leaving
 * RaycastTarget and the render alpha of the receiving image as they were.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Image::ClampedFillAmount() const {
    // std::clamp would pass NaN through, so it counts as an empty fill.
    if (std::isnan(FillAmount)) return 0.0f;
    return std::clamp(FillAmount, 0.0f, 1.0f);
}

void Image::CopyLook(const Image& other) {
    Color = other.Color;
    Type = other.Type;
    Method = other.Method;
    Origin = other.Origin;
    FillClockwise = other.FillClockwise;
    FillAmount = other.FillAmount;
    Shape = other.Shape;
    CornerRadius = other.CornerRadius;
    UseGradient = other.UseGradient;
    GradientColor = other.GradientColor;
    Sprite = other.Sprite;
    TextureId = other.TextureId;
}

}  // namespace platform
