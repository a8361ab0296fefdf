/*
 * Combines two sources of input: pointer data handed over by the panels, and the engine's pointer
 * state polled in Update. Game events switch Interactable, which gates taps and the ray cast but
 * not swipes or touch ends. CurrentMechanic is read from the options at the moment of use, so a
 * changed option takes effect with the next touch. Swipe detection needs the press before the
 * release, because TouchEnd measures from the point the last press stored.
 */
#include "input/InputManager.h"

#include "core/GameManager.h"
#include "core/GameOptions.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiEventSystem.h"

void InputManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    gameManager.OnStartGame.Subscribe(this, &InputManager::OnStartGame);
    gameManager.OnCountdownFinished.Subscribe(this, &InputManager::OnCountdownFinished);
    gameManager.OnRestartGame.Subscribe(this, &InputManager::OnRestartGame);
    gameManager.OnResumeGame.Subscribe(this, &InputManager::OnResumeGame);
    gameManager.OnResetToMainMenu.Subscribe(this, &InputManager::OnResetToMainMenu);
}

// Must name the same five handlers as Initialize.
void InputManager::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnStartGame.Unsubscribe(this, &InputManager::OnStartGame);
    gameManager.OnCountdownFinished.Unsubscribe(this, &InputManager::OnCountdownFinished);
    gameManager.OnRestartGame.Unsubscribe(this, &InputManager::OnRestartGame);
    gameManager.OnResumeGame.Unsubscribe(this, &InputManager::OnResumeGame);
    gameManager.OnResetToMainMenu.Unsubscribe(this, &InputManager::OnResetToMainMenu);
}

GameMechanics InputManager::CurrentMechanic() const {
    const ::GameManager* gameManager = GetGameManager();
    if (!gameManager || !gameManager->GameOptions) return GameMechanics::Other;
    const GameMechanics mechanic = gameManager->GameOptions->GameMechanic;
    // Filters out numbers that match no known mechanic, so callers can compare the result without
    // a range check. A mechanic added to the enumeration counts as Other until it has a case here.
    switch (mechanic) {
        case GameMechanics::Swipe:
        case GameMechanics::Tap:
        case GameMechanics::TapOnTime:
            return mechanic;
        default:
            return GameMechanics::Other;
    }
}

bool InputManager::UsesCountdown() const {
    const ::GameManager* gameManager = GetGameManager();
    return gameManager && gameManager->GameOptions && gameManager->GameOptions->UseCountdown;
}

void InputManager::OnStartGame() {
    // With a countdown Interactable keeps its value here, and OnCountdownFinished sets it to true
    // later.
    if (!UsesCountdown()) Interactable = true;
}

void InputManager::Update() {
    // Must come first: UpdateInput reads the flag set here, and the reverse order would judge a
    // press by the previous frame's pointer.
    UpdateUIOverride();
    UpdateInput();
}

void InputManager::UpdateUIOverride() {
    mIsUIOverride = platform::UiEventSystem::Get(GetEngine()).IsPointerOverUI();
}

void InputManager::UpdateInput() {
    const platform::Input& input = platform::Input::Get(GetEngine());
    // Leaving early keeps mRay and mHit from the last cast, so LastHit can describe a press from
    // many frames ago.
    if (!input.GetPointerDown() || !Interactable || mIsUIOverride) return;
    if (CurrentMechanic() != GameMechanics::Tap) return;
    platform::Camera* camera = GetMainCamera();
    if (!camera) return;
    mRay = camera->ScreenPointToRay(input.PointerPosition());
    mHit = platform::PhysicsWorld::For(GetScene()).Raycast(mRay);
}

platform::Vector2 InputManager::ToViewport(platform::Vector2 screenPoint) {
    if (platform::Camera* camera = GetMainCamera()) {
        const platform::Vector3 viewport =
            camera->ScreenToViewportPoint({screenPoint.x, screenPoint.y, 0.0f});
        return {viewport.x, viewport.y};
    }
    // Without a camera the screen itself serves as the viewport, and a size of 0 counts as 1. On a
    // screen of 1080 by 1920, the point (270, 960) becomes (0.25, 0.5).
    const auto& screen = GetEngine().Screen();
    const float width = screen.Width > 0 ? static_cast<float>(screen.Width) : 1.0f;
    const float height = screen.Height > 0 ? static_cast<float>(screen.Height) : 1.0f;
    return {screenPoint.x / width, screenPoint.y / height};
}

void InputManager::Touched(const platform::PointerEventData& data) {
    // Recorded even while not interactable: the main menu's swipe must work before the run starts.
    mPointerDownLocation = ToViewport(data.PressPosition);
    // Under tap-on-time every press on the game's surfaces is a tap on the scale or target.
    if (CurrentMechanic() == GameMechanics::TapOnTime) Touched();
}

void InputManager::TouchEnd(const platform::PointerEventData& data) {
    mPointerUpLocation = ToViewport(data.Position);
    // A press at (0.5, 0.2) released at (0.5, 0.35) gives 0.15, which reaches the default minimum
    // of 0.1 and counts as a swipe under that mechanic.
    ControlSwipe(platform::Vector2::Distance(mPointerDownLocation, mPointerUpLocation));
}

void InputManager::ControlSwipe(float distance) {
    // Interactable is left out on purpose of the main menu, where a swipe has to count before the
    // run starts. A distance equal to the minimum is enough.
    if (CurrentMechanic() == GameMechanics::Swipe && distance >= MinimumSwipeDistanceInViewportPoint)
        OnSwiped.Raise();
}

void InputManager::Touched() {
    const GameMechanics mechanic = CurrentMechanic();
    // The check for Interactable sits here, so a press handed over with data while input is off is
    // recorded but raises no tap.
    if ((mechanic == GameMechanics::Tap || mechanic == GameMechanics::TapOnTime) && Interactable)
        OnTouched.Raise();
}

void InputManager::TouchEnd() {
    OnTouchEnd.Raise();
}

platform::Vector2 InputManager::GetJoystickInput() const {
    // Callers get a zero vector when no joystick is set and need no null check of their own.
    if (!Joystick) return {};
    return {Joystick->Horizontal(), Joystick->Vertical()};
}
