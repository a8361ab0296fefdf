#pragma once
// The interface's look in one place: its colours and the helpers every panel builder uses for
// rounded plates, labels that stay readable over the scene (outline and shadow), icon images and
// buttons with a pressed look. Units are those of the 1080 × 1920 reference canvas.
#include <string>

#include "content/InterfaceIcons.h"
#include "platform/math/Color.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/UiBuilder.h"

class CustomButton;

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

namespace InterfaceStyle {

constexpr platform::Color PINK{0.97f, 0.35f, 0.62f, 1};
constexpr platform::Color PINK_DEEP{0.84f, 0.16f, 0.47f, 1};
constexpr platform::Color PURPLE{0.42f, 0.12f, 0.46f, 1};
constexpr platform::Color PURPLE_DARK{0.24f, 0.08f, 0.30f, 1};
constexpr platform::Color INK{0.20f, 0.06f, 0.25f, 1};
constexpr platform::Color CARD{1.0f, 0.97f, 0.99f, 1};
constexpr platform::Color PLATE{1.0f, 1.0f, 1.0f, 0.92f};
constexpr platform::Color SHADE{0.0f, 0.0f, 0.0f, 0.55f};
constexpr platform::Color GREEN{0.30f, 0.80f, 0.45f, 1};
constexpr platform::Color GREEN_DEEP{0.16f, 0.62f, 0.32f, 1};
constexpr platform::Color GREY{0.72f, 0.70f, 0.75f, 1};
constexpr platform::Color COIN_BADGE{0.24f, 0.08f, 0.30f, 0.82f};
constexpr platform::Color OUTLINE{0.20f, 0.06f, 0.25f, 0.95f};
constexpr platform::Color PRESSED_TINT{0.82f, 0.82f, 0.86f, 1};

// An empty element.
platform::RectTransform& Element(platform::Transform& parent, const std::string& name,
                                 const platform::RectPlacement& placement);
// A rounded plate (radius in canvas units; half the height gives a pill); catches no touches.
platform::Image& Plate(platform::Transform& parent, const std::string& name,
                       const platform::RectPlacement& placement, platform::Color color, float radius);
// The same with a vertical gradient from `top` to `bottom`.
platform::Image& GradientPlate(platform::Transform& parent, const std::string& name,
                               const platform::RectPlacement& placement, platform::Color top,
                               platform::Color bottom, float radius);
// A bold label in DejaVu, not wrapped, catching no touches.
platform::Text& Label(platform::Transform& parent, const std::string& name,
                      const platform::RectPlacement& placement, const std::string& text, float size,
                      platform::Color color);
// A white bold label with a dark outline and shadow, readable over the 3D scene.
platform::Text& SceneLabel(platform::Transform& parent, const std::string& name,
                           const platform::RectPlacement& placement, const std::string& text, float size);
// An icon image (see InterfaceIcons); catches no touches.
platform::Image& Icon(platform::Transform& parent, const std::string& name,
                      const platform::RectPlacement& placement, InterfaceIcon icon);
// A pressable plate: a rounded gradient image that catches touches with the game's button on it
// (pressed: tinted and shrunk).
CustomButton& Button(platform::Transform& parent, const std::string& name,
                     const platform::RectPlacement& placement, platform::Color top, platform::Color bottom,
                     float radius);
// Moves an element back and forth by `offset` (anchored units) for ever, `seconds` each way.
platform::TweenHandle Sway(platform::RectTransform& rect, platform::Vector2 offset, float seconds);
// A full-screen panel: stretched element with a canvas group (and, with `touchArea`, a transparent
// image that takes the pointer everywhere on it).
platform::GameObject& PanelObject(platform::Transform& parent, const std::string& name, bool touchArea);

}  // namespace InterfaceStyle
