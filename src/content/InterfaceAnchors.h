#pragma once
// The anchor points the interface builders place their elements by, in the parent's 0..1 space
// (x to the right, y up).
#include "platform/math/Vector2.h"

namespace InterfaceAnchors {

inline constexpr platform::Vector2 CENTRE{0.5f, 0.5f};
inline constexpr platform::Vector2 TOP{0.5f, 1};
inline constexpr platform::Vector2 BOTTOM{0.5f, 0};
inline constexpr platform::Vector2 TOP_LEFT{0, 1};
inline constexpr platform::Vector2 TOP_RIGHT{1, 1};

}  // namespace InterfaceAnchors
