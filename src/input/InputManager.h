#pragma once
// The game's one input service: one finger on the screen.
//
// The screen-wide panels (the main menu, the HUD) hand it their pointer data: Touched(data) keeps the
// press point and TouchEnd(data) the release point, both as viewport points of the main camera (0..1
// across and up, so x counts screen widths and y screen heights); a release at least
// MinimumSwipeDistanceInViewportPoint from its press raises OnSwiped, under the swipe mechanic only.
// Direction and duration play no part. Touched() / TouchEnd() (no data) raise OnTouched (tap and
// tap-on-time mechanics; a press handed over under tap-on-time is such a touch too;
// interactable) and OnTouchEnd (always).
//
// Every frame: IsUIOverride = the pointer is over an interface element; then, under the tap mechanic,
// a press this frame that is interactable and not over the interface casts a ray from the main camera
// into the physics scene (kept in LastRay / LastHit).
//
// Interactable follows the game flow: true on OnStartGame (only without a countdown),
// OnCountdownFinished, OnRestartGame and OnResumeGame; false on OnResetToMainMenu.
//
// Initialised by the game manager after the options and the saved-data converter. Main loop only.
#include <optional>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "platform/events/Event.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace platform {
class Joystick;
struct PointerEventData;
}  // namespace platform

class InputManager : public CustomBehaviour {
public:
    platform::Event<> OnTouched;
    platform::Event<> OnTouchEnd;
    platform::Event<> OnSwiped;
    // Input is accepted by the game surfaces (scene value; the game starts with false).
    bool Interactable = false;
    float MinimumSwipeDistanceInViewportPoint = 0.1f;
    // The idle club's joystick (scene reference).
    platform::Joystick* Joystick = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void Update() override;

    void Touched(const platform::PointerEventData& data);
    void TouchEnd(const platform::PointerEventData& data);
    void Touched();
    void TouchEnd();

    // The joystick's axes, each in -1..1 (with its own snapping); (0, 0) without a joystick.
    platform::Vector2 GetJoystickInput() const;
    bool IsUIOverride() const { return mIsUIOverride; }

    // The mechanic in use; Other without game options (and for a value outside the enumeration).
    GameMechanics CurrentMechanic() const;
    platform::Vector2 PointerDownLocation() const { return mPointerDownLocation; }
    platform::Vector2 PointerUpLocation() const { return mPointerUpLocation; }
    const platform::Ray& LastRay() const { return mRay; }
    const std::optional<platform::RaycastHit>& LastHit() const { return mHit; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void UpdateUIOverride();
    void UpdateInput();
    void ControlSwipe(float distance);
    // A screen point as a viewport point of the main camera (of the screen without one).
    platform::Vector2 ToViewport(platform::Vector2 screenPoint);
    bool UsesCountdown() const;

    void OnStartGame();
    void OnCountdownFinished() { Interactable = true; }
    void OnRestartGame() { Interactable = true; }
    void OnResumeGame() { Interactable = true; }
    void OnResetToMainMenu() { Interactable = false; }

    bool mIsUIOverride = false;
    platform::Vector2 mPointerDownLocation{};
    platform::Vector2 mPointerUpLocation{};
    std::optional<platform::RaycastHit> mHit;
    platform::Ray mRay;
};
