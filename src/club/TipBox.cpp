/*
 * Keeps a sum of tips that grows by a fixed step at each entry into the idle club, up to a
 * capacity, and turns it into thrown notes when the box is emptied. Initialize has to run first:
 * it settles step and capacity, restores the saved value within them and subscribes UpdateTip,
 * which adds, shows and stores. EmptyTipBox zeroes the value and passes the old one to ThrowMoney,
 * which splits it over the pieces. mCurrentTipValue is the state they share, and Store saves
 * whatever it holds at that moment, so it is changed before the save.
 */
#include "club/TipBox.h"

#include <algorithm>

#include "club/CollectibleTipBoxMoney.h"
#include "core/GameManager.h"
#include "core/JsonConverter.h"
#include "core/MoneyMath.h"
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
    // The saved value is clamped only now, because the capacity is settled just above. With a
    // capacity of 500, a stored 700 becomes 500 and a stored -20 becomes 0.
    if (gameManager.JsonConverter)
        mCurrentTipValue = std::clamp(gameManager.JsonConverter->TipBoxData.CurrentTipValue, 0, mCapacity);
    PayInNotesLeftOnTheFloor();
    gameManager.OnIdleEntered.Subscribe(this, &TipBox::UpdateTip);
}

// Notes thrown before the game last ended are not thrown again: their money is paid in, and the
// count on the floor cleared in the same save.
void TipBox::PayInNotesLeftOnTheFloor() {
    ::GameManager* gameManager = GetGameManager();
    JsonConverter* converter = gameManager ? gameManager->JsonConverter : nullptr;
    if (!converter || converter->TipMoneyOnFloor <= 0 || !gameManager->PlayerManager) return;
    // Copied before the count is cleared, since the payment below still needs the amount.
    const int money = converter->TipMoneyOnFloor;
    platform::DebugLog::Log("TipBox: " + std::to_string(money) +
                            " in tip notes lay on the floor when the game ended; paid in");
    converter->WriteTipMoneyOnFloor(0);
    gameManager->PlayerManager->CoinCountUpdated(money);
}

void TipBox::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnIdleEntered.Unsubscribe(this, &TipBox::UpdateTip);
}

std::string TipBox::Label() const {
    return CurrentTipText ? CurrentTipText->GetText() : std::string();
}

int TipBox::PiecesOut() const {
    int out = 0;
    // An active piece counts as out; null entries count as 0.
    for (const CollectibleTipBoxMoney* piece : CollectibleTipBoxMoneyList)
        out += piece && piece->GetGameObject().ActiveSelf() ? 1 : 0;
    return out;
}

void TipBox::SetTrigger(const char* set, const char* reset) {
    if (platform::Animator* animator = GetAnimatorInChildren()) {
        // The opposite trigger is cleared first, so that one still pending from an earlier call
        // cannot compete with the new one.
        animator->ResetTrigger(reset);
        animator->SetTrigger(set);
    }
}

void TipBox::UpdateTip() {
    // The sum is capped, so the last step may add less than a full one: with a capacity of 500 and
    // a step of 100, 450 becomes 500, not 550, and the label turns to FULL.
    mCurrentTipValue = std::clamp(MoneyMath::Add(mCurrentTipValue, mTipPerLevel), 0, mCapacity);
    if (mCurrentTipValue < mCapacity) {
        if (CurrentTipText) CurrentTipText->SetText("$" + std::to_string(mCurrentTipValue));
        SetTrigger("Empty", "Full");
    } else {
        if (CurrentTipText) CurrentTipText->SetText("FULL");
        SetTrigger("Full", "Empty");
    }
    // The level's share was owed from its completion on; it is taken in this save.
    if (JsonConverter* converter = Converter()) {
        converter->PendingResult.TipShare = 0;
        converter->WritePendingResult();
    }
    Store();
    ShowMoneyModels();
}

void TipBox::ShowMoneyModels() {
    // Both divisions drop their remainder. With a capacity of 500, a step of 100 and 20 models
    // there are 5 steps of 4 models, so a value of 300 shows 12. With fewer models than steps
    // perStep is 0 and no model appears. Initialize guarantees a step above 0, which these
    // divisions rely on.
    const int steps = mCapacity / mTipPerLevel;
    const int perStep = steps > 0 ? static_cast<int>(TipBoxMoneyList.size()) / steps : 0;
    mCurrentMoneyRatio = (mCurrentTipValue / mTipPerLevel) * perStep;
    const int shown = std::min(mCurrentMoneyRatio, static_cast<int>(TipBoxMoneyList.size()));
    // Models are only switched on here; EmptyTipBox is what hides them again.
    for (int i = 0; i < shown; ++i)
        if (TipBoxMoneyList[static_cast<std::size_t>(i)])
            TipBoxMoneyList[static_cast<std::size_t>(i)]->SetActive(true);
}

// The box is emptied and its money counted on the floor (or paid in) in one save.
void TipBox::EmptyTipBox() {
    if (CurrentTipText) CurrentTipText->SetText("$0");
    SetTrigger("Empty", "Full");
    // The value is copied and the member zeroed before ThrowMoney runs, because ThrowMoney calls
    // Store, which saves the member. Otherwise the box would be saved full while the same money
    // also counts as lying on the floor.
    const int value = mCurrentTipValue;
    mCurrentTipValue = 0;
    if (JsonConverter* converter = Converter()) converter->WriteTipBoxData(0);
    ThrowMoney(value);
    for (platform::GameObject* model : TipBoxMoneyList)
        if (model) model->SetActive(false);
}

void TipBox::ThrowMoney(int value) {
    const int pieces = static_cast<int>(CollectibleTipBoxMoneyList.size());
    ::GameManager* gameManager = GetGameManager();
    if (pieces == 0) {
        // Nothing can carry the money: it is paid straight in, so the claim is never lost.
        platform::DebugLog::Log("TipBox: no tip pieces; the tips are paid in at once");
        if (gameManager && gameManager->PlayerManager && value > 0)
            gameManager->PlayerManager->CoinCountUpdated(value);
        else
            Store();
        return;
    }
    // Until a note is picked up its money lies on the floor, which the store counts.
    if (JsonConverter* converter = Converter()) {
        // Added to the count, not assigned: notes of an earlier throw may still be lying there.
        converter->WriteTipMoneyOnFloor(MoneyMath::Add(converter->TipMoneyOnFloor, value));
        Store();
    }
    // The pieces share the value equally and the last one also takes the remainder, so the shares
    // add up to the value. 503 over 10 pieces gives nine notes of 50 and a last one of 53.
    const int remainder = value % pieces;
    const int share = (value - remainder) / pieces;
    for (int i = 0; i < pieces; ++i) {
        CollectibleTipBoxMoney* piece = CollectibleTipBoxMoneyList[static_cast<std::size_t>(i)];
        if (!piece) continue;
        const bool last = i == pieces - 1;
        // A last piece that carries a remainder is thrown without delay. The others follow each
        // other at 0.02 s: piece 0 at once, piece 5 after 0.1 s.
        if (remainder != 0 && last)
            piece->Throw(share + remainder, 0.0f);
        else
            piece->Throw(share, static_cast<float>(i) * THROW_DELAY_STEP);
    }
}

void TipBox::Store() {
    if (JsonConverter* converter = Converter()) converter->UpdateTipBoxData(mCurrentTipValue);
}

// Null without a game manager or its converter, so callers check the result before using it.
JsonConverter* TipBox::Converter() const {
    const ::GameManager* gameManager = GetGameManager();
    return gameManager ? gameManager->JsonConverter : nullptr;
}
