/*
 * Runs the barrier through two states, pressing and open, and paints the level number on its
 * board. Initialize shows the number, subscribes to the start event and begins the press;
 * OnStartGame then switches to the open state. In both states the animator and a tween on the
 * hinge are driven side by side, so the arm moves even without an animator. mArmMotion holds the
 * one running tween, which has to be killed before another starts or the object goes.
 */
#include "track/StampArm.h"

#include <algorithm>
#include <memory>

#include "core/Animations.h"
#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTween.h"
#include "platform/ui/Text.h"

namespace {

// Digits 0-9 of a 3 x 5 pixel font, one row of three bits per entry, top row first.
constexpr int DIGITS[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// The number in dark pixels on a light board, centred; characters other than digits are gaps.
std::shared_ptr<platform::Texture> NumberTexture(const std::string& text) {
    // Each character takes 4 columns, 3 of digit and 1 of gap, and 3 more are left for margins,
    // with a minimum of 8. "12" gives 11 columns.
    const int width = std::max(8, static_cast<int>(text.size()) * 4 + 3);
    auto texture =
        std::make_shared<platform::Texture>("LevelNumber", width, 9, platform::Color{0.98f, 0.96f, 0.9f, 1});
    texture->SetFilter(platform::TextureFilter::Point);
    const platform::Color ink{0.85f, 0.1f, 0.3f, 1};
    // The last gap is not counted when centring: "12" is 7 wide on 11, so it starts at x 2 and its
    // digits fill columns 2-4 and 6-8.
    int x = (width - (static_cast<int>(text.size()) * 4 - 1)) / 2;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            for (int row = 0; row < 5; ++row)
                for (int bit = 0; bit < 3; ++bit)
                    if (DIGITS[c - '0'][row] & (4 >> bit)) texture->SetPixel(x + bit, 6 - row, ink);
        // The mask 4 >> bit reads the leftmost pixel first, so a row of 6 (binary 110) inks the
        // first two columns. Rows run from y 6 down to y 2, which leaves two blank rows at either
        // edge of the 9.
        x += 4;
    }
    return texture;
}

}  // namespace

void StampArm::Initialize(::GameManager& gameManager) {
    // A repeated Initialize first drops the earlier subscription, so the start event does not
    // reach this arm twice.
    if (GetGameManager() && mSubscribed) UnsubscribeEvents(*GetGameManager());
    CustomBehaviour::Initialize(gameManager);
    SetLevelNumber(std::to_string(gameManager.CurrentLevelNumber()));
    gameManager.OnStartGame.Subscribe(this, &StampArm::OnStartGame);
    mSubscribed = true;
    mOpened = false;
    if (platform::Animator* animator = GetAnimator()) animator->Play(Animations::STAMP_PRESS);
    ShowState(Animations::STAMP_PRESS);
}

void StampArm::SetLevelNumber(const std::string& levelNumber) {
    if (LevelNumberText) LevelNumberText->SetText(levelNumber);
    // Every call builds a new texture and puts it on the plate's material.
    if (NumberPlate)
        NumberPlate->GetMaterial().SetTexture(platform::Material::BASE_MAP, NumberTexture(levelNumber));
}

void StampArm::OnStartGame() {
    mOpened = true;
    if (platform::Animator* animator = GetAnimator()) animator->SetTrigger(Animations::STAMP_ARM_OPEN);
    ShowState(Animations::STAMP_ARM_OPEN);
}

// The arm's visible motion for the state the controller is in.
void StampArm::ShowState(const std::string& state) {
    if (!Arm) return;
    // The old tween goes first, or two would turn the same hinge; the press loops without end and
    // would not stop by itself. Resetting the angle makes both motions start from zero: 0 to 6
    // degrees and back for the press, 0 to -80 for opening.
    mArmMotion.Kill();
    Arm->SetLocalEulerAngles(platform::Vector3::Zero());
    if (state == Animations::STAMP_ARM_OPEN) {
        mArmMotion = platform::TransformTween::LocalRotate(*Arm, {0, 0, OPEN_ANGLE}, OPEN_SECONDS)
                         .SetEase(platform::Ease::OutBack);
    } else {
        mArmMotion = platform::TransformTween::LocalRotate(*Arm, {0, 0, PRESS_ANGLE}, PRESS_SECONDS)
                         .SetEase(platform::Ease::InOutQuad)
                         .SetLoops(-1, platform::LoopType::Yoyo);
    }
}

void StampArm::UnsubscribeEvents(::GameManager& gameManager) {
    // The flag makes a second call harmless, whether it comes from Initialize or from the
    // teardown.
    if (!mSubscribed) return;
    gameManager.OnStartGame.Unsubscribe(this, &StampArm::OnStartGame);
    mSubscribed = false;
}

void StampArm::OnDestroy() {
    // The tween works on Arm, so it is stopped before the base class tears the object down.
    mArmMotion.Kill();
    CustomBehaviour::OnDestroy();
}
