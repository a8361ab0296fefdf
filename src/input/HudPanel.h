#pragma once
// The run's panel and pointer surface: money, the input guide, the score slider, the flights of
// collected money to the counter, and an offer display the game never opens.
//
// Pointer: a press (only while InputManager.Interactable) goes to InputManager.Touched and closes the
// guide; every drag event (while interactable) steers the doll by
//   v = (x of this event − x of the previous event of the touch) ÷ screen width in pixels × 50
// (the previous event is the press for the first drag); a release always goes to InputManager.TouchEnd.
//
// Money: CollectInGameMoney(amount) flies the next icon of MoneyList from the doll's pelvis on screen to
// MoneyTargetTransform in 0.5 s; on arrival the amount is paid through PlayerManager.CoinCountUpdated
// (the label redraws on OnCoinCountChanged). Icons are used in turn; each flight pays its own amount.
//
// Shown on OnStartGame (slider reset to 0 first); hidden on OnGameFinished, OnLevelFailed,
// OnLevelCompleted and OnResetToMainMenu. Main loop only.
#include <vector>

#include "core/Enums.h"
#include "doll/SteeringFigures.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Lifetime.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/UIPanel.h"

class CustomButton;
class PlayerManager;

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace platform

class HudPanel : public UIPanel,
                 public platform::IPointerDownHandler,
                 public platform::IDragHandler,
                 public platform::IPointerUpHandler {
public:
    static constexpr float STEERING_FACTOR = SteeringFigures::STEERING_FACTOR;
    static constexpr float MONEY_FLIGHT_SECONDS = 0.5f;

    GuideTypes GuideType = GuideTypes::None;
    // One guide object per GuideTypes value (Swipe, Infinity, None).
    std::vector<platform::GameObject*> SwipeGuides;
    platform::Slider* ScoreSlider = nullptr;
    platform::Text* TotalCoinText = nullptr;
    platform::Text* OfferValueText = nullptr;
    CustomButton* ButtonOfferAccept = nullptr;
    CustomButton* ButtonOfferDecline = nullptr;
    platform::Image* OfferValueBG = nullptr;
    std::vector<platform::Image*> MoneyList;
    platform::RectTransform* MoneyTargetTransform = nullptr;

    void Initialize(::UIManager& uiManager) override;
    void ShowPanel() override;
    void HidePanel() override;

    void UpdateLabels();
    void CloseGuide();
    void CollectInGameMoney(int amount);
    void UpdateScoreSliderValue(int value);
    void ActivateOfferProperties(int offer);
    void DeactivateOfferProperties();
    void UpdateOffer(bool isDeclineButtonEnabled, int offer);

    void OnPointerDown(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;

    int ActiveMoneyListIndex() const { return mActiveMoneyListIndex; }
    // The slider's value (0 without a slider).
    float SliderValue() const;
    // The money the label shows.
    int ShownMoney() const { return mShownMoney; }

    // A panel that was never shown has not woken, so OnDestroy skips it: its subscriptions are also
    // removed here, while the game manager lives.
    ~HudPanel() override;

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void ActivateGuide();
    bool IsInteractable() const;
    platform::Vector3 DollScreenPoint();
    void ResetSlider() { UpdateScoreSliderValue(0); }

    void OnStartGame();
    void OnGameFinished() { HidePanel(); }
    void OnLevelFailed() { HidePanel(); }
    void OnLevelCompleted() { HidePanel(); }
    void OnResetToMainMenu();
    void OnCoinCountChanged(int amount);

    platform::Vector2 mTouchInitialPos{};
    platform::Vector2 mTouchFinalPos{};
    platform::Vector3 mInGameMoneyScreenPos{};
    int mActiveMoneyListIndex = 0;
    int mShownMoney = 0;
    ::PlayerManager* mPlayerManager = nullptr;
    platform::WeakLife mPlayerManagerLife;
};
