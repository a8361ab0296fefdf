#pragma once
// The club's tip box. Every entry into the idle club adds "TipMoneyPerLevel" up to
// "TipBoxMaxCapacity"; the label shows "$" and the value, or "FULL" at the capacity, and bank notes
// appear inside in proportion. A claim (EmptyTipBox, after a rewarded video) throws the content out
// as tip pieces for the overdog to pick up and empties the box. The value is the saved "TipBoxData"
// record, stored at every change. The money in thrown notes not yet picked up is stored too
// ("TipMoneyOnFloor", in the save that empties the box and lowered in the save that pays each
// note); a start that finds some pays it in.
//
// Set-up: the club builder sets the scene references; Initialize (with the game manager) subscribes
// to OnIdleEntered (removed when destroyed). Main loop only.
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"

namespace platform {
class GameObject;
class MeshRenderer;
class Text;
}  // namespace platform

class CollectibleTipBoxMoney;
class JsonConverter;

class TipBox : public CustomBehaviour {
public:
    static constexpr float THROW_DELAY_STEP = 0.02f;

    platform::Text* CurrentTipText = nullptr;
    platform::MeshRenderer* CurrentTipBg = nullptr;
    std::vector<platform::GameObject*> TipBoxMoneyList;
    std::vector<CollectibleTipBoxMoney*> CollectibleTipBoxMoneyList;

    void Initialize(::GameManager& gameManager) override;
    // The content is thrown out as tip pieces; the box is 0 again.
    void EmptyTipBox();
    bool IsCapacityFull() const { return mCurrentTipValue >= mCapacity; }
    int CurrentTipValue() const { return mCurrentTipValue; }
    int Capacity() const { return mCapacity; }
    int MoneyRatio() const { return mCurrentMoneyRatio; }
    std::string Label() const;
    // Tip pieces thrown and not yet paid.
    int PiecesOut() const;

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void UpdateTip();
    void ThrowMoney(int value);
    void ShowMoneyModels();
    void Store();
    void PayInNotesLeftOnTheFloor();
    JsonConverter* Converter() const;
    void SetTrigger(const char* set, const char* reset);

    int mCapacity = 500;
    int mTipPerLevel = 100;
    int mCurrentTipValue = 0;
    int mCurrentMoneyRatio = 0;
};
