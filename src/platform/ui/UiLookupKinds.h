#pragma once
// The interface's classes that the per-frame walks look for on every element, as lookup kinds
// (Component::AddLookupKind): found without a dynamic_cast.
namespace platform::UiLookupKinds {

inline constexpr unsigned RECT_TRANSFORM = 1u << 0;
inline constexpr unsigned CANVAS_GROUP = 1u << 1;
inline constexpr unsigned GRAPHIC = 1u << 2;  // and every graphic: images, labels
inline constexpr unsigned CANVAS = 1u << 3;

}  // namespace platform::UiLookupKinds
