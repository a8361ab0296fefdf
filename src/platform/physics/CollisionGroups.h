#pragma once
// Broadphase groups of the objects the physics world puts into Bullet. Internal to the physics
// library.
//
// Two Bullet worlds: the simulation holds BODY and SOLID objects only; the query world holds one
// object per collider (QUERY: static, trigger, body part or capsule alike) for ray casts,
// character sweeps and trigger tests, and is never stepped, so triggers cost the simulation
// nothing.
namespace platform::CollisionGroups {

inline constexpr int SOLID = 1;  // solid colliders without a rigid body, character capsules
inline constexpr int BODY = 2;   // rigid bodies: one compound of their solid colliders each
inline constexpr int QUERY = 4;  // triggers and the colliders of rigid bodies, one object each

// What a Bullet collision object stands for (its user index).
inline constexpr int KIND_COLLIDER = 1;  // user pointer: the Collider
inline constexpr int KIND_BODY = 2;      // user pointer: the Rigidbody

}  // namespace platform::CollisionGroups
