#pragma once
// The character the player walks through the club with the joystick. It carries the finished
// dolls on its carry places (their number is its capacity), drops them into bought units, pays
// for units on offer by standing on them, and opens the tip box when it steps onto it.
//
// Movement (while allowed): a pointer press switches to Walk, a release to Idle; the joystick's
// (x, y) walks it along (x, 0, y) through its CharacterController, with gravity; the heading is
// atan2(x, y) and is kept when that angle is exactly 0 (no input). Carried dolls play "CatWalk"
// while it walks and "PlayerIdle" while it stands, or "Fly" when they have no legs.
//
// Carried dolls: a doll beyond the places destroys the oldest one and takes its list entry (index
// 0). The last doll of the list is handed over first. Every change saves "OverdogData" at once
// through the overdog manager.
//
// Set-up: the overdog manager loads OverdogData into it and calls Initialize. The joystick input
// comes from JoystickInput when set, else from the scene's on-screen joystick. Main loop only.
#include <functional>
#include <string>
#include <vector>

#include "club/OverdogData.h"
#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/ComponentLink.h"

namespace platform {
class Animator;
class CharacterController;
class Collider;
class GameObject;
class Joystick;
class Transform;
}  // namespace platform

class OverdogManager;

class Overdog : public CustomBehaviour {
public:
    static constexpr float RADIANS_TO_DEGREES = 57.29578f;

    ::OverdogData OverdogData;
    OverdogStates State = OverdogStates::Idle;
    std::vector<platform::Transform*> DollPositions;
    std::vector<platform::GameObject*> Dolls;
    // The direction pointer it carries (initialised with the game manager when set).
    CustomBehaviour* IndicatorPoint = nullptr;
    // The joystick's two axes; the scene's Joystick when unset.
    std::function<platform::Vector2()> JoystickInput;
    // The tip box panel's show and fade-out, installed by the panels.
    std::function<void()> OnTipBoxEntered;
    std::function<void()> OnTipBoxExited;

    void Initialize(::GameManager& gameManager) override;
    void StartMovement() { mCanMove = true; }
    void StopMovement();
    bool CanMove() const { return mCanMove; }
    void AddDoll(platform::GameObject& doll);
    // The doll taken on board last (removed from the list and saved), or nullptr.
    platform::GameObject* GetDoll();
    // GetDoll for a unit that stores the doll itself: the carried dolls' record is written but left
    // for the unit's save to commit, so that the doll is stored either on board or in the unit, in
    // one transaction, never in neither.
    platform::GameObject* HandOverDoll();
    void ResetProperties();
    void SetStateTo(OverdogStates state);
    float MoveSpeed() const { return mCurrentMoveSpeed; }

    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    void LoadDolls();
    void KeepOnlyWhatFitsThePlaces(::OverdogManager& manager);
    platform::GameObject* TakeLastDoll(bool flush);
    void SaveDolls(bool flush = true);
    void PlaceOnAnchor(platform::GameObject& doll, std::size_t index);
    void PlayOnDolls(const std::string& trigger);
    platform::Vector2 ReadJoystick();
    ::OverdogManager* Manager() const;

    bool mCanMove = false;
    float mDefaultMoveSpeed = 6.0f;
    float mCurrentMoveSpeed = 6.0f;
    platform::Vector3 mMovementTarget{};
    float mMovementAngle = 0.0f;
    platform::Animator* mChildAnimator = nullptr;
    platform::Vector3 mInitialPosition{};
    platform::Quaternion mInitialRotation = platform::Quaternion::Identity();
    bool mNoControllerLogged = false;
    // The scene's joystick, found once (a search of the scene every frame cost a tenth of a club frame).
    platform::ComponentLink<platform::Joystick> mJoystick;
};
