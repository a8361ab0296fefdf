/*
 * Keeps the tip value and mirrors it in the label, the animator, the bank notes and the saved
 * record. Initialize settles the capacity and the step first, then takes the saved value; each
 * idle entry afterwards runs UpdateTip, which raises the value, stores it and updates the display.
 * EmptyTipBox goes the other way and splits the value among the tip pieces through ThrowMoney. The
 * arithmetic relies on a step above zero, which Initialize ensures.
 */
#include "club/TipBox.h"

#include <algorithm>

#include "club/CollectibleTipBoxMoney.h"
#include "core/GameManager.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"
#include "services/RemoteConfigManager.h"

void TipBox::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    for (CollectibleTipBoxMoney* piece : CollectibleTipBoxMoneyList)
        if (piece) piece->Initialize(gameManager);
    if (gameManager.RemoteConfigManager) {
        mCapacity = gameManager.RemoteConfigManager->GetTipBoxMaxCapacity();
        mTipPerLevel = gameManager.RemoteConfigManager->GetTipMoneyPerLevel();
    }
    // Out-of-range settings would divide by zero or never fill: the box keeps its own defaults.
    if (mTipPerLevel <= 0 || mCapacity < mTipPerLevel) {
        platform::DebugLog::Log("TipBox: tip per level " + std::to_string(mTipPerLevel) + " and capacity " +
                                std::to_string(mCapacity) + " do not fit; using 100 and 500");
        mCapacity = 500;
        mTipPerLevel = 100;
    }
    // Read only after the capacity is settled, because the clamp uses it: a saved 700 with a
    // capacity of 500 becomes 500.
    if (gameManager.JsonConverter)
        mCurrentTipValue = std::clamp(gameManager.JsonConverter->TipBoxData.CurrentTipValue, 0, mCapacity);
    gameManager.OnIdleEntered.Subscribe(this, &TipBox::UpdateTip);
}

void TipBox::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnIdleEntered.Unsubscribe(this, &TipBox::UpdateTip);
}

std::string TipBox::Label() const {
    return CurrentTipText ? CurrentTipText->GetText() : std::string();
}

int TipBox::PiecesOut() const {
    int out = 0;
    for (const CollectibleTipBoxMoney* piece : CollectibleTipBoxMoneyList)
        out += piece && piece->GetGameObject().ActiveSelf() ? 1 : 0;
    return out;
}

void TipBox::SetTrigger(const char* set, const char* reset) {
    if (platform::Animator* animator = GetAnimatorInChildren()) {
        // The opposite trigger is cleared first, so one still pending cannot switch the box back.
        animator->ResetTrigger(reset);
        animator->SetTrigger(set);
    }
}

void TipBox::UpdateTip() {
    // At 450 with a step of 100 and a capacity of 500 the value stops at 500, and the label turns
    // to FULL.
    mCurrentTipValue = std::clamp(mCurrentTipValue + mTipPerLevel, 0, mCapacity);
    if (mCurrentTipValue < mCapacity) {
        if (CurrentTipText) CurrentTipText->SetText("$" + std::to_string(mCurrentTipValue));
        SetTrigger("Empty", "Full");
    } else {
        if (CurrentTipText) CurrentTipText->SetText("FULL");
        SetTrigger("Full", "Empty");
    }
    Store();
    ShowMoneyModels();
}

void TipBox::ShowMoneyModels() {
    // With capacity 500, step 100 and 15 notes there are 5 steps of 3 notes, so a value of 300
    // shows 9. Part steps do not count: 350 shows 9 too. Notes are only switched on here;
    // EmptyTipBox switches them off.
    const int steps = mCapacity / mTipPerLevel;
    const int perStep = steps > 0 ? static_cast<int>(TipBoxMoneyList.size()) / steps : 0;
    mCurrentMoneyRatio = (mCurrentTipValue / mTipPerLevel) * perStep;
    const int shown = std::min(mCurrentMoneyRatio, static_cast<int>(TipBoxMoneyList.size()));
    for (int i = 0; i < shown; ++i)
        if (TipBoxMoneyList[static_cast<std::size_t>(i)])
            TipBoxMoneyList[static_cast<std::size_t>(i)]->SetActive(true);
}

void TipBox::EmptyTipBox() {
    if (CurrentTipText) CurrentTipText->SetText("$0");
    SetTrigger("Empty", "Full");
    // Thrown before the value is cleared, since the shares are cut from it; Store follows the
    // clearing so that the record holds 0.
    ThrowMoney(mCurrentTipValue);
    mCurrentTipValue = 0;
    Store();
    for (platform::GameObject* model : TipBoxMoneyList)
        if (model) model->SetActive(false);
}

void TipBox::ThrowMoney(int value) {
    const int pieces = static_cast<int>(CollectibleTipBoxMoneyList.size());
    if (pieces == 0) {
        // Nothing can carry the money: it is paid straight in, so the claim is never lost.
        platform::DebugLog::Log("TipBox: no tip pieces; the tips are paid in at once");
        if (::GameManager* gameManager = GetGameManager();
            gameManager && gameManager->PlayerManager && value > 0)
            gameManager->PlayerManager->CoinCountUpdated(value);
        return;
    }
    // For 503 over 10 pieces the remainder is 3 and the share 50: nine pieces carry 50 and the
    // last 53, without delay. For 500 the last carries 50 and gets a delay of 9 x 0.02 = 0.18.
    const int remainder = value % pieces;
    const int share = (value - remainder) / pieces;
    for (int i = 0; i < pieces; ++i) {
        CollectibleTipBoxMoney* piece = CollectibleTipBoxMoneyList[static_cast<std::size_t>(i)];
        if (!piece) continue;
        const bool last = i == pieces - 1;
        if (remainder != 0 && last)
            piece->Throw(share + remainder, 0.0f);
        else
            piece->Throw(share, static_cast<float>(i) * THROW_DELAY_STEP);
    }
}

void TipBox::Store() {
    if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->JsonConverter)
        gameManager->JsonConverter->UpdateTipBoxData(mCurrentTipValue);
}
