#pragma once
// A coloured shape on a canvas, optionally textured, optionally filled only in part.
//
// Looks are procedural: a rectangle, a rounded rectangle (CornerRadius, canvas units) or an
// ellipse, in Color, with an optional vertical gradient down to GradientColor. Sprite names a
// picture and TextureId a texture made by the renderer; the drawer shows them when the renderer
// can resolve them, and the plain coloured shape otherwise.
//
// Filling (Type Filled): FillAmount 0..1 of the shape is shown, growing from FillOrigin:
//   Horizontal  from Left or Right
//   Vertical    from Bottom or Top
//   Radial360   a sweep around the centre starting at Bottom, Right, Top or Left, clockwise when
//               FillClockwise
// Values outside 0..1 are clamped when drawn.
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };
enum class ImageShape { Rectangle, Ellipse };

class Image : public Graphic {
public:
    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    FillOrigin Origin = FillOrigin::Left;
    bool FillClockwise = true;
    float FillAmount = 1.0f;

    ImageShape Shape = ImageShape::Rectangle;
    float CornerRadius = 0.0f;
    bool UseGradient = false;
    platform::Color GradientColor = platform::Color::White();  // colour at the bottom edge

    std::string Sprite;
    int TextureId = 0;  // 0: none

    float ClampedFillAmount() const;
    // Takes every member that decides how `other` looks (colour, shape, gradient, picture, filling),
    // so a copy made in code is drawn as the original is.
    void CopyLook(const Image& other);
};

}  // namespace platform
