#pragma once
// A soft glow on the club's floor with an arrow bobbing over it, at the place where the player has
// something to do next. It only looks at the club; it changes nothing in it. In order:
//   PlaceDoll  a bought unit without a living doll, while the overdog carries one
//   BuyUnit    a unit on offer whose price still due the player's money pays, the nearest one
//   Exit       the way out, once there is neither
// The look (Look) is switched off while there is nothing to point at. While the place is farther
// than HEADING_MIN_DISTANCE from the overdog, Heading (a flat arrow on the floor at the overdog's
// feet) points the way to it, so a place off the screen is found too.
// The glow is kept where it is seen: off the joystick's ring and the banner at the bottom of the
// screen (ClubScreenCovers) it moves along the floor beside its place (ClubPointerScreenRoom).
// Set-up: the club builder sets Look, Heading and ExitPoint; the game manager is found at Start.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class GameManager;
class UnitBase;

class ClubPointer : public platform::Component {
public:
    enum class Aim { None, PlaceDoll, BuyUnit, Exit };

    static constexpr float HEADING_MIN_DISTANCE = 3.0f;  // metres
    static constexpr float HEADING_RADIUS = 2.0f;        // from the overdog's middle
    static constexpr float SHIFT_SPEED = 4.0f;           // metres a second the glow glides aside

    platform::GameObject* Look = nullptr;
    platform::GameObject* Heading = nullptr;
    platform::Transform* ExitPoint = nullptr;

    void Start() override;
    void Update() override;

    Aim CurrentAim() const { return mAim; }
    // The unit pointed at (PlaceDoll, BuyUnit), else nullptr.
    const UnitBase* CurrentUnit() const { return mUnit; }
    static const char* AimName(Aim aim);

private:
    void Choose();
    void PointTheWay(const platform::Vector3& place);
    platform::Vector3 SeenPlace(const platform::Vector3& place);
    UnitBase* UnitWaitingForDoll() const;
    UnitBase* AffordableOffer() const;

    GameManager* mGameManager = nullptr;
    platform::WeakLife mGameManagerLife;
    Aim mAim = Aim::None;
    UnitBase* mUnit = nullptr;
    // How far the glow stands off its place to be seen, and what that place was.
    platform::Vector3 mShift{};
    Aim mShiftAim = Aim::None;
    const UnitBase* mShiftUnit = nullptr;
};
