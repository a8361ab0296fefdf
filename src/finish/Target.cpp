/*
 * Accepts a tap when the countdown flag is set and the interval has passed, reports the multiplier
 * to the game manager, then plays the feedback. The feedback runs as two independent timed chains:
 * a delayed call that resumes the animation, and two colour tweens on the reload icon. Both last 2
 * s, the default FireInterval, so by default they end about when the next tap becomes possible.
 */
#include "finish/Target.h"

#include "core/GameManager.h"
#include "input/CameraManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"
#include "services/VibrationsManager.h"

namespace {

constexpr platform::Color RELOAD_GREY{0.5f, 0.5f, 0.5f, 1};

platform::TweenHandle IconColour(platform::MeshRenderer& icon, const platform::Color& to) {
    // The lambdas hold a bare material pointer, so the tween is tied to the icon through its
    // watch.
    platform::Material* material = &icon.GetMaterial();
    return icon.GetEngine()
        .Tweens()
        .To(
            icon.Watch(), [material] { return material->BaseColor(); },
            [material](platform::Color c) { material->SetColor(platform::Material::BASE_COLOR, c); }, to,
            1.0f)
        .SetEase(platform::Ease::Linear);
}

}  // namespace

void Target::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    gameManager.OnCountdownFinished.Subscribe(this, &Target::OnCountdownFinished);
    gameManager.OnGameFinished.Subscribe(this, &Target::OnGameFinished);
    gameManager.OnLevelCompleted.Subscribe(this, &Target::OnLevelCompleted);
    gameManager.OnLevelFailed.Subscribe(this, &Target::OnLevelFailed);
    // The icon stays hidden until an accepted tap shows it.
    if (ReloadIcon) ReloadIcon->GetGameObject().SetActive(false);
}

void Target::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnCountdownFinished.Unsubscribe(this, &Target::OnCountdownFinished);
    gameManager.OnGameFinished.Unsubscribe(this, &Target::OnGameFinished);
    gameManager.OnLevelCompleted.Unsubscribe(this, &Target::OnLevelCompleted);
    gameManager.OnLevelFailed.Unsubscribe(this, &Target::OnLevelFailed);
}

void Target::Clicked() {
    const auto t = static_cast<float>(GetEngine().GetTime().GameTime());
    if (t - mLastFireTime < FireInterval || !mCountdownFinished) return;
    // Stored before the manager is checked, so a tap without a manager still uses up the interval.
    mLastFireTime = t;
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    gameManager->TargetPressed(mMultiplier);
    // CameraShake has an empty body, so this call moves nothing.
    if (gameManager->CameraManager) gameManager->CameraManager->CameraShake(0.0f, 0.5f);
    // A plain buzz, not one of the haptic patterns.
    if (gameManager->VibrationsManager && gameManager->VibrationsManager->IsVibrationOn())
        gameManager->VibrationsManager->Vibrate();
    if (platform::Animator* animator = GetAnimatorInChildren()) animator->SetFloat(SPEED, 0.0f);
    PlayReloadAnimation();
    // The delay is a fixed 2 s and does not follow a changed FireInterval.
    Invoke("ResumeAnimation", 2.0f, [this] { ResumeAnimation(); });
}

void Target::ResumeAnimation() {
    if (platform::Animator* animator = GetAnimatorInChildren()) animator->SetFloat(SPEED, 1.0f);
}

void Target::PlayReloadAnimation() {
    if (!ReloadIcon) return;
    platform::MeshRenderer* icon = ReloadIcon;
    icon->GetGameObject().SetActive(true);
    // One second to grey, then one second to white. The second tween is nested in the first one's
    // completion so that they run in turn, and the icon is hidden only after both.
    IconColour(*icon, RELOAD_GREY).OnComplete([icon] {
        IconColour(*icon, platform::Color::White()).OnComplete([icon] {
            icon->GetGameObject().SetActive(false);
        });
    });
}
