/*
 * Moves a pointer along a direction vector each frame and turns a tap into a multiplier worked out
 * from the pointer's x. Two pieces of state gate both halves: the countdown flag, set when the
 * countdown ends and cleared by the end-of-run events, and the time of the last accepted tap,
 * which holds the pointer still and refuses further taps. The scene references must be set before
 * Initialize, which takes the rest position and the turning points from them.
 */
#include "finish/TapOnTimeController.h"

#include <cmath>

#include "core/GameManager.h"
#include "levels/LevelManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr platform::Color GREYED{0.5f, 0.5f, 0.5f, 1};
constexpr float TINT_SECONDS = 0.5f;

// A colour tween of one part of the scale; a new one replaces the last.
void Tint(platform::Graphic* graphic, const platform::Color& to) {
    if (!graphic) return;
    platform::TweenManager& tweens = graphic->GetEngine().Tweens();
    // Ends the tween already running on this graphic; otherwise a grey-out and a light-up could
    // both write Color.
    tweens.KillTarget(graphic->Watch());
    tweens.To(
        graphic->Watch(), [graphic] { return graphic->Color; },
        [graphic](platform::Color c) { graphic->Color = c; }, to, TINT_SECONDS);
}

}  // namespace

void TapOnTimeController::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // Taken before anything moves the pointer, because StopAndRest returns it to this place.
    if (Pointer) mDefaultAnchoredPosition = Pointer->AnchoredPosition();
    mLastFireTime = -FireInterval;  // the first tap is accepted at once
    const float w = ScaleWidth();
    // The turning points lie half a width either side of x = 0: a scale 900 wide turns the pointer
    // at 450 and -450.
    FarRigth = 0.5f * w;
    FarLeft = -0.5f * w;
    gameManager.OnCountdownFinished.Subscribe(this, &TapOnTimeController::OnCountdownFinished);
    gameManager.OnGameFinished.Subscribe(this, &TapOnTimeController::OnGameFinished);
    gameManager.OnLevelCompleted.Subscribe(this, &TapOnTimeController::OnLevelCompleted);
    gameManager.OnLevelFailed.Subscribe(this, &TapOnTimeController::OnLevelFailed);
    UpdatePointerSpeed();
}

void TapOnTimeController::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnCountdownFinished.Unsubscribe(this, &TapOnTimeController::OnCountdownFinished);
    gameManager.OnGameFinished.Unsubscribe(this, &TapOnTimeController::OnGameFinished);
    gameManager.OnLevelCompleted.Unsubscribe(this, &TapOnTimeController::OnLevelCompleted);
    gameManager.OnLevelFailed.Unsubscribe(this, &TapOnTimeController::OnLevelFailed);
}

void TapOnTimeController::UpdatePointerSpeed() {
    const ::GameManager* gameManager = GetGameManager();
    const ::LevelManager* levels = gameManager ? gameManager->LevelManager : nullptr;
    const float count = levels ? static_cast<float>(levels->Levels.size()) : 0.0f;
    // Without levels to count the pointer keeps the slowest speed.
    const float share = count > 0 ? static_cast<float>(levels->CurrentLevelNumber) / count : 0.0f;
    // Level 5 of 20 gives a share of 0.25, so the speed is 0.5 + 0.25 * 0.5 = 0.625 scale widths
    // per second.
    PointerSpeed = DEFAULT_POINTER_SPEED + share * MAX_POINTER_SPEED_INCREASE;
}

void TapOnTimeController::OnCountdownFinished() {
    mCountdownFinished = true;
    UpdatePointerSpeed();  // the level may have changed since the last run
}

void TapOnTimeController::StopAndRest() {
    mCountdownFinished = false;
    // Lets the pointer turn at an end straight away if its rest position is there. The direction
    // is kept, so the next sweep goes on the way the last one went.
    mPassedMid = true;
    if (Pointer) Pointer->SetAnchoredPosition(mDefaultAnchoredPosition);
}

void TapOnTimeController::Update() {
    if (GetGameManager()) UpdatePointer();
}

void TapOnTimeController::UpdatePointer() {
    if (!Pointer) return;
    const float t = Now();
    if (t - mLastFireTime < FREEZE_TIME_ON_CLICK || !mCountdownFinished) return;
    // With the default interval of 1 s this threshold is also 0.5 s, so the scale begins to light
    // up as the pointer begins to move again.
    if (t - mLastFireTime >= FireInterval - FREEZE_TIME_ON_CLICK) TintAll(platform::Color::White());
    const platform::Vector2 at = Pointer->AnchoredPosition();
    const float x0 = at.x;
    // One turn per crossing of the middle. Without mPassedMid, a pointer that overshot to 455 on a
    // scale ending at 450 and came back only to 452 would be turned outwards again.
    if ((x0 >= FarRigth || x0 <= FarLeft) && mPassedMid) {
        mDirectionVector = {-mDirectionVector.x, -mDirectionVector.y};
        mPassedMid = false;
    }
    // Scaled by frame time and width: 900 wide at speed 0.5 and a 1/60 s frame moves 7.5 units.
    const float step = ScaleWidth() * GetEngine().GetTime().DeltaTime() * PointerSpeed;
    const platform::Vector2 next{at.x + mDirectionVector.x * step, at.y + mDirectionVector.y * step};
    Pointer->SetAnchoredPosition(next);
    // A negative product means the step changed sides, such as from -3 to 4.5, which allows the
    // next turn.
    if (x0 * next.x < 0) mPassedMid = true;
}

void TapOnTimeController::Clicked() {
    const float t = Now();
    // A refused tap leaves mLastFireTime alone, so tapping too early does not lengthen the wait.
    if (t - mLastFireTime < FireInterval || !mCountdownFinished) return;
    mLastFireTime = t;
    if (::GameManager* gameManager = GetGameManager()) gameManager->TargetPressed(GetValue());
    if (Pointer) {
        platform::Transform& pointer = Pointer->GetTransform();
        platform::TransformTween::Kill(pointer);
        // The pulse takes 0.1 + 0.2 + 0.1 = 0.4 s, which fits within the 0.5 s the pointer stands
        // still. Each stage starts from the completion of the one before.
        platform::TransformTween::Scale(pointer, 1.25f, 0.1f).OnComplete([&pointer] {
            platform::TransformTween::Scale(pointer, 0.75f, 0.2f).OnComplete([&pointer] {
                platform::TransformTween::Scale(pointer, 1.0f, 0.1f);
            });
        });
    }
    TintAll(GREYED);
}

void TapOnTimeController::ChangeDirection() {
    mDirectionVector = {-mDirectionVector.x, -mDirectionVector.y};
    mPassedMid = false;
}

// Splits the scale into nine equal strips, mirrored about the middle and tested from the inside
// out. With a half-width of 450 the limits are 50, 150, 250 and 350, so x = -100 gives 3, x = 350
// gives 1 and x = 400 gives 0.
float TapOnTimeController::MultiplierAt(float x, float halfWidth) {
    const float a = std::fabs(x);
    const float h = halfWidth;
    if (a <= h * 1.0f / 9.0f) return 4;
    if (a <= h * 3.0f / 9.0f) return 3;
    if (a <= h * 5.0f / 9.0f) return 2;
    if (a <= h * 7.0f / 9.0f) return 1;
    return 0;
}

float TapOnTimeController::GetValue() const {
    return MultiplierAt(PointerX(), 0.5f * ScaleWidth());
}

float TapOnTimeController::PointerX() const {
    // A missing pointer reads as the middle, so GetValue then returns 4.
    return Pointer ? Pointer->AnchoredPosition().x : 0.0f;
}

float TapOnTimeController::ScaleWidth() const {
    return ScalaBackgroundImage ? ScalaBackgroundImage->GetRectTransform().Size().x : 0.0f;
}

float TapOnTimeController::Now() const {
    return static_cast<float>(GetEngine().GetTime().GameTime());
}

void TapOnTimeController::TintAll(const platform::Color& color) {
    Tint(PointerImage, color);
    Tint(ScalaBackgroundImage, color);
    Tint(TextZeroL, color);
    Tint(TextZeroR, color);
    Tint(TextMaxMultiplier, color);
}
