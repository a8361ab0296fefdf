/*
 * Turns game events and pointer data into what the player sees and how the doll moves. Initialize
 * subscribes to the game manager and the player manager, whose events then show or hide the panel
 * and redraw the money label. Presses and drags pass IsInteractable first, and two stored touch
 * positions carry the movement from one drag event to the next. Collected money comes back as an
 * event: the finished flight pays the player manager, and its coin event leads to UpdateLabels.
 */
#include "input/HudPanel.h"

#include <string>

#include "core/GameManager.h"
#include "doll/PlayerManager.h"
#include "input/CurrentDoll.h"
#include "input/InputManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"

void HudPanel::Initialize(::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    // The offer buttons have no action: the game never makes an offer.
    if (ButtonOfferAccept)
        ButtonOfferAccept->Initialize(
            &uiManager, [] {}, false);
    if (ButtonOfferDecline)
        ButtonOfferDecline->Initialize(
            &uiManager, [] {}, false);
    if (OfferValueText) OfferValueText->GetGameObject().SetActive(false);
    if (OfferValueBG) OfferValueBG->SetEnabled(false);
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    gameManager->OnStartGame.Subscribe(this, &HudPanel::OnStartGame);
    gameManager->OnLevelFailed.Subscribe(this, &HudPanel::OnLevelFailed);
    gameManager->OnGameFinished.Subscribe(this, &HudPanel::OnGameFinished);
    gameManager->OnLevelCompleted.Subscribe(this, &HudPanel::OnLevelCompleted);
    gameManager->OnResetToMainMenu.Subscribe(this, &HudPanel::OnResetToMainMenu);
    // The assignment inside the condition is intended: it keeps the pointer and tests it at once.
    // The life token taken with it lets later code tell whether the player manager still exists,
    // which the raw pointer cannot show.
    if ((mPlayerManager = gameManager->PlayerManager)) {
        mPlayerManagerLife = mPlayerManager->Watch();
        mPlayerManager->OnCoinCountChanged.Subscribe(this, &HudPanel::OnCoinCountChanged);
    }
}

HudPanel::~HudPanel() {
    // The qualified call names this class's version, the one a virtual call would reach anyway
    // once destruction has come this far.
    if (::GameManager* gameManager = GetGameManager()) HudPanel::UnsubscribeEvents(*gameManager);
}

// Mirrors the subscriptions made in Initialize; an event added there needs its line here, or it
// would keep a handler of a destroyed panel.
void HudPanel::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnStartGame.Unsubscribe(this, &HudPanel::OnStartGame);
    gameManager.OnLevelFailed.Unsubscribe(this, &HudPanel::OnLevelFailed);
    gameManager.OnGameFinished.Unsubscribe(this, &HudPanel::OnGameFinished);
    gameManager.OnLevelCompleted.Unsubscribe(this, &HudPanel::OnLevelCompleted);
    gameManager.OnResetToMainMenu.Unsubscribe(this, &HudPanel::OnResetToMainMenu);
    // The player manager may be destroyed before the panel, so a non-null pointer alone is not
    // enough to call through.
    if (mPlayerManager && !mPlayerManagerLife.expired())
        mPlayerManager->OnCoinCountChanged.Unsubscribe(this, &HudPanel::OnCoinCountChanged);
}

void HudPanel::OnStartGame() {
    // Reset before showing, so the panel does not appear with the slider value of the previous
    // run.
    ResetSlider();
    ShowPanel();
}

void HudPanel::OnResetToMainMenu() {
    HidePanel();
    ResetSlider();
}

// The amount is ignored because the label shows the total, which UpdateLabels reads afresh from
// the player manager.
void HudPanel::OnCoinCountChanged(int /*amount*/) {
    UpdateLabels();
}

void HudPanel::ShowPanel() {
    ActivateGuide();
    UpdateLabels();
    UIPanel::ShowPanel();
}

void HudPanel::HidePanel() {
    UIPanel::HidePanel();
}

// Without a player manager the last known figure stays (0 at first) and is still written to the
// label.
void HudPanel::UpdateLabels() {
    const ::GameManager* gameManager = GetGameManager();
    if (gameManager && gameManager->PlayerManager)
        mShownMoney = gameManager->PlayerManager->GetTotalCoinCount();
    if (TotalCoinText) TotalCoinText->SetText(std::to_string(mShownMoney));
}

void HudPanel::ActivateGuide() {
    // Switching off the whole list first leaves at most one guide active, even if GuideType
    // changed since the last call. An index outside the list leaves them all off.
    for (platform::GameObject* guide : SwipeGuides)
        if (guide) guide->SetActive(false);
    const auto index = static_cast<std::size_t>(GuideType);
    if (index < SwipeGuides.size() && SwipeGuides[index]) SwipeGuides[index]->SetActive(true);
}

void HudPanel::CloseGuide() {
    const auto index = static_cast<std::size_t>(GuideType);
    if (index >= SwipeGuides.size() || !SwipeGuides[index]) return;
    if (SwipeGuides[index]->ActiveInHierarchy()) SwipeGuides[index]->SetActive(false);
}

// True also means that the game manager and its input manager are non-null; OnPointerDown and
// OnDrag dereference them on the strength of this check.
bool HudPanel::IsInteractable() const {
    const ::GameManager* gameManager = GetGameManager();
    return gameManager && gameManager->InputManager && gameManager->InputManager->Interactable;
}

void HudPanel::OnPointerDown(platform::PointerEventData& data) {
    if (!IsInteractable()) return;
    GetGameManager()->InputManager->Touched(data);
    // Both positions start at the press, so the first drag measures its movement from there.
    mTouchInitialPos = mTouchFinalPos = data.Position;
    CloseGuide();
}

void HudPanel::OnDrag(platform::PointerEventData& data) {
    if (!IsInteractable()) return;
    mTouchFinalPos = data.Position;
    const int width = GetEngine().Screen().Width;
    // A width of 0 is replaced by 1 to keep the division defined. On a screen 1080 pixels wide, a
    // move of 108 pixels to the right gives 108 / 1080 * 50 = 5.
    const float screenWidth = width > 0 ? static_cast<float>(width) : 1.0f;
    const float v = (mTouchFinalPos.x - mTouchInitialPos.x) / screenWidth * STEERING_FACTOR;
    SteerCurrentDoll(GetGameManager()->PlayerManager, v);
    // Moving the start up to this event makes the next v cover only the new movement; otherwise
    // the distance already steered would be counted again.
    mTouchInitialPos = mTouchFinalPos;
}

// Not gated by IsInteractable, so a touch that began while input was on still gets its end
// reported after input was switched off.
void HudPanel::OnPointerUp(platform::PointerEventData& data) {
    if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->InputManager)
        gameManager->InputManager->TouchEnd(data);
    mTouchInitialPos = mTouchFinalPos = {};
}

platform::Vector3 HudPanel::DollScreenPoint() {
    ::GameManager* gameManager = GetGameManager();
    platform::Transform* pelvis = CurrentDollFollowTarget(gameManager ? gameManager->PlayerManager : nullptr);
    platform::Camera* camera = GetMainCamera();
    if (pelvis && camera) return camera->WorldToScreenPoint(pelvis->Position());
    // No doll to start from: the money rises from the middle of the screen.
    const auto& screen = GetEngine().Screen();
    // On a screen of 1080 by 1920 this is (540, 960, 0).
    return {screen.Width * 0.5f, screen.Height * 0.5f, 0.0f};
}

void HudPanel::CollectInGameMoney(int amount) {
    if (MoneyList.empty()) return;
    mInGameMoneyScreenPos = DollScreenPoint();
    platform::Image* icon = MoneyList[static_cast<std::size_t>(mActiveMoneyListIndex)];
    // The index moves on before the null check, so an empty slot does not hold up later calls.
    // With three icons the order is 0, 1, 2, 0.
    mActiveMoneyListIndex = (mActiveMoneyListIndex + 1) % static_cast<int>(MoneyList.size());
    if (!icon) return;
    platform::Transform& flying = icon->GetTransform();
    flying.SetPosition({mInGameMoneyScreenPos.x, mInGameMoneyScreenPos.y, 0.0f});
    icon->SetEnabled(true);
    // The target is read once, at take-off. Without a target transform the icon stays where it is
    // for the flight time, and the amount is still paid at the end.
    const platform::Vector3 target =
        MoneyTargetTransform ? MoneyTargetTransform->Position() : flying.Position();
    // The callback runs later and captures this token instead of the panel, so it can check that
    // the player manager is still alive before paying.
    platform::WeakLife pm = mPlayerManager ? mPlayerManager->Watch() : platform::WeakLife{};
    ::PlayerManager* playerManager = mPlayerManager;
    platform::TransformTween::Move(flying, target, MONEY_FLIGHT_SECONDS)
        .SetSnapping(true)
        .OnComplete([icon, playerManager, pm, amount] {
            icon->SetEnabled(false);
            if (playerManager && !pm.expired()) playerManager->CoinCountUpdated(amount);
        });
}

void HudPanel::UpdateScoreSliderValue(int value) {
    if (ScoreSlider) ScoreSlider->SetValue(static_cast<float>(value));
}

float HudPanel::SliderValue() const {
    return ScoreSlider ? ScoreSlider->Value() : 0.0f;
}

// The text is toggled through its game object but the background only through its image component;
// DeactivateOfferProperties reverses the same four steps.
void HudPanel::ActivateOfferProperties(int offer) {
    if (OfferValueText) {
        OfferValueText->GetGameObject().SetActive(true);
        OfferValueText->SetText("$" + std::to_string(offer));
    }
    if (ButtonOfferDecline) ButtonOfferDecline->GetGameObject().SetActive(true);
    if (ButtonOfferAccept) ButtonOfferAccept->GetGameObject().SetActive(true);
    if (OfferValueBG) OfferValueBG->SetEnabled(true);
}

void HudPanel::DeactivateOfferProperties() {
    if (OfferValueText) OfferValueText->GetGameObject().SetActive(false);
    if (ButtonOfferDecline) ButtonOfferDecline->GetGameObject().SetActive(false);
    if (ButtonOfferAccept) ButtonOfferAccept->GetGameObject().SetActive(false);
    if (OfferValueBG) OfferValueBG->SetEnabled(false);
}

// Changes an offer already on display: the amount and the decline button only, leaving the accept
// button and the background as they were.
void HudPanel::UpdateOffer(bool isDeclineButtonEnabled, int offer) {
    if (OfferValueText) OfferValueText->SetText("$" + std::to_string(offer));
    if (ButtonOfferDecline) ButtonOfferDecline->GetGameObject().SetActive(isDeclineButtonEnabled);
}
