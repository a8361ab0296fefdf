/*
 * Slides the gauge's group between its home and a place above it. Each Update turns the finish and
 * close-up checks into a share from 0 to 1, and Place turns that share into a position. The finish
 * latches until the panel is hidden; a close-up counts only while it lasts.
 */
#include "content/HudStyleBarTuck.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "input/CameraManager.h"
#include "input/HudPanel.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

void HudStyleBarTuck::Start() {
    mGameManager = GetEngine().FindObjectOfType<GameManager>(true);
    if (mGameManager) mGameManagerLife = mGameManager->Watch();
    // Home is read once, before any move, so offsets are measured from it and never add up.
    if (const auto* rect = GetGameObject().GetComponent<platform::RectTransform>()) mHome = rect->AnchoredPosition();
}

bool HudStyleBarTuck::AtTheFinish() const {
    // The life is checked before the pointer is used, since the manager may be gone.
    if (!mGameManager || mGameManagerLife.expired() || !mGameManager->PlayerManager) return false;
    const Player* doll = mGameManager->PlayerManager->CurrentPlayer;
    return doll && doll->LevelEndSequenceActive;
}

bool HudStyleBarTuck::InACloseUp() const {
    if (!mGameManager || mGameManagerLife.expired() || !mGameManager->CameraManager) return false;
    const std::string& option = mGameManager->CameraManager->CurrentOptionName();
    // The camera manager's names of its set-ups, as the dump's camera option shows them.
    return option == "BodyResize" || option == "SkillDoor";
}

void HudStyleBarTuck::Update() {
    if (Panel && !Panel->IsShown()) {
        mTucked = false;
        mShare = 0.0f;
    } else if (AtTheFinish()) {
        // Held until the HUD goes: her sequence ends before the level is completed.
        mTucked = true;
    }
    const float step = GetEngine().GetTime().DeltaTime() / TUCK_SECONDS;
    // A frame of 0.06 s moves the share by 0.2, so a full slide takes five; at 0.5 the group
    // stands 230 units up.
    mShare = mTucked || InACloseUp() ? std::min(1.0f, mShare + step) : std::max(0.0f, mShare - step);
    Place();
}

void HudStyleBarTuck::Place() const {
    auto* rect = GetGameObject().GetComponent<platform::RectTransform>();
    if (!rect) return;
    const platform::Vector2 at{mHome.x, mHome.y + TUCK_HEIGHT * mShare};
    const platform::Vector2 now = rect->AnchoredPosition();
    if (now.x != at.x || now.y != at.y) rect->SetAnchoredPosition(at);
}
