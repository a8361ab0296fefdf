#pragma once
// The physics classes the world looks for on a moved object, as lookup kinds
// (Component::AddLookupKind): found without a dynamic_cast. Bits above the interface's own.
namespace platform::PhysicsLookupKinds {
inline constexpr unsigned COLLIDER = 1u << 8;  // and every collider: boxes, spheres, capsules, controllers
inline constexpr unsigned RIGIDBODY = 1u << 9;
}  // namespace platform::PhysicsLookupKinds
