#pragma once
// A character moved by code, not by forces: an upright capsule that slides along solid colliders
// and is stopped by walls (the overdog walks with one).
//
// Move(displacement) moves it at once and returns which sides touched something; callers add
// gravity themselves (displacement = (gravity + walk velocity) × frame time). SimpleMove(velocity)
// walks at a velocity for the frame's time with gravity built up while in the air. Both write the
// new position to the object (its rotation is left alone) and may be called from Update.
//
// The capsule (Height end to end, Radius, around Center) is itself a solid collider: rigid bodies
// bounce off it, and it and the colliders on its object and children fire triggers as movers.
// It ignores triggers and its own colliders while moving, and climbs no slope steeper than
// SlopeLimit (degrees): such slopes act as walls. Rotation and scale of the object do not turn or
// scale the capsule.
#include "platform/physics/Collider.h"

namespace platform {

class CharacterController : public Collider {
public:
    enum CollisionFlags : unsigned {
        COLLIDED_NONE = 0,
        COLLIDED_SIDES = 1,
        COLLIDED_ABOVE = 2,
        COLLIDED_BELOW = 4
    };
    // The capsule stops this far short of what it touches.
    static constexpr float SKIN_WIDTH = 0.01f;
    static constexpr int MAX_SLIDES = 4;

    float Height() const { return mHeight; }
    void SetHeight(float height);
    float Radius() const { return mRadius; }
    void SetRadius(float radius);
    float SlopeLimit() const { return mSlopeLimit; }
    void SetSlopeLimit(float degrees);

    // Moves by the world displacement, sliding along what it meets. Returns CollisionFlags.
    // Does nothing (and returns COLLIDED_NONE) while disabled or switched off.
    unsigned Move(const Vector3& displacement);
    // Walks at the velocity (its y ignored) for this frame, falling under the world's gravity
    // while not grounded. Returns IsGrounded.
    bool SimpleMove(const Vector3& velocity);

    // Stood on something at the end of the last move.
    bool IsGrounded() const { return (mFlags & COLLIDED_BELOW) != 0; }
    unsigned Flags() const { return mFlags; }
    // Velocity of the last move (its displacement over the frame time).
    const Vector3& Velocity() const { return mVelocity; }

    void ShapePose(Vector3& position, Quaternion& rotation) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& worldScale) const override;

private:
    void Depenetrate(Vector3& centre);
    void SweepAndSlide(Vector3& centre, Vector3 motion, bool stopOnGround);

    float mHeight = 2.0f;
    float mRadius = 0.5f;
    float mSlopeLimit = 45.0f;
    unsigned mFlags = COLLIDED_NONE;
    Vector3 mVelocity{};
    float mVerticalSpeed = 0.0f;  // SimpleMove's fall, built up by gravity while airborne
};

}  // namespace platform
