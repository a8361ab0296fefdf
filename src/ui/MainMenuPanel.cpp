/*
 * Wires the menu's buttons and the game's events to their handlers, and leads a press of the play
 * button and a swipe to the same StartGame call. Initialize fixes the play mode once; after that
 * ShowPanel and HidePanel open and close the swipe subscription together with the panel. The play
 * handler neither saves the name nor hides the menu: both happen in the handler of the game
 * manager's OnStartGame event.
 */
#include "ui/MainMenuPanel.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameOptions.h"
#include "doll/PlayerManager.h"
#include "input/InputManager.h"
#include "platform/tween/TransformTween.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "ui/CustomButton.h"
#include "ui/UIManager.h"

namespace {

void PlayClick(::GameManager* gameManager) {
    if (gameManager && gameManager->SoundManager)
        gameManager->SoundManager->PlayClickSound(ClickSounds::Click);
}

}  // namespace

void MainMenuPanel::Initialize(::UIManager& uiManager) {
    // Must come first: it hands over the game manager, which the play mode and the event
    // subscriptions below are taken from.
    UIPanel::Initialize(uiManager);
    if (ButtonPlay)
        ButtonPlay->Initialize(
            &uiManager, [this] { OnButtonClickedPlay(); }, true);
    if (ButtonSkins)
        ButtonSkins->Initialize(
            &uiManager, [this] { OnButtonClickedSkins(); }, false);
    if (ButtonSettings)
        ButtonSettings->Initialize(
            &uiManager, [this] { OnButtonClickedSettings(); }, true);
    InitializeCustomOptions();
    if (::GameManager* gameManager = GetGameManager()) {
        gameManager->OnStartGame.Subscribe(this, &MainMenuPanel::OnStartGame);
        gameManager->OnResetToMainMenu.Subscribe(this, &MainMenuPanel::OnResetToMainMenu);
    }
}

MainMenuPanel::~MainMenuPanel() {
    // In a destructor a virtual call reaches no further than this class, and the qualified name
    // makes that plain. With no game manager there is nothing to unsubscribe from.
    if (::GameManager* gameManager = GetGameManager()) MainMenuPanel::UnsubscribeEvents(*gameManager);
}

void MainMenuPanel::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnStartGame.Unsubscribe(this, &MainMenuPanel::OnStartGame);
    gameManager.OnResetToMainMenu.Unsubscribe(this, &MainMenuPanel::OnResetToMainMenu);
    ListenToSwipes(false);
}

void MainMenuPanel::InitializeCustomOptions() {
    const ::GameManager* gameManager = GetGameManager();
    // Without a game manager or options the menu falls back to tap mode.
    mSwipeMode = gameManager && gameManager->GameOptions &&
                 gameManager->GameOptions->GameMechanic == GameMechanics::Swipe;
    // In swipe mode the label and the button's image let touches through, so a press on them can
    // reach the panel's own OnPointerDown and OnPointerUp, which feed the input manager.
    const bool catchesTouches = !mSwipeMode;
    if (TextPlayButton) {
        TextPlayButton->SetText(mSwipeMode ? SWIPE_TO_PLAY : TAP_TO_PLAY);
        TextPlayButton->RaycastTarget = catchesTouches;
    }
    if (ButtonPlay) {
        if (platform::Image* image = ButtonPlay->GetImage()) image->RaycastTarget = catchesTouches;
        ButtonPlay->SetInteractionWithoutColor(catchesTouches);
    }
    if (!mSwipeMode && TextPlayButton) {
        mPulse = platform::TransformTween::Scale(TextPlayButton->GetTransform(), PULSE_SCALE, PULSE_SECONDS)
                     .SetLoops(-1, platform::LoopType::Yoyo);
    }
}

void MainMenuPanel::ShowPanel() {
    ListenToSwipes(true);
    UpdateLabels();
    UIPanel::ShowPanel();
}

void MainMenuPanel::HidePanel() {
    ListenToSwipes(false);
    UIPanel::HidePanel();
}

void MainMenuPanel::ListenToSwipes(bool listen) {
    // One subscription at most: the menu may be shown again without being hidden in between.
    if (listen == mListening) return;
    if (listen) {
        ::GameManager* gameManager = GetGameManager();
        // Leaves mListening false, so the next ShowPanel tries to subscribe again.
        if (!gameManager || !gameManager->InputManager) return;
        mSwipeSource = gameManager->InputManager;
        // Kept beside the plain pointer so that the branch below can tell whether the input
        // manager still exists before it unsubscribes, for instance when the menu is destroyed
        // after it.
        mSwipeSourceLife = mSwipeSource->Watch();
        mSwipeSource->OnSwiped.Subscribe(this, &MainMenuPanel::OnSwiped);
    } else if (mSwipeSource && !mSwipeSourceLife.expired()) {
        mSwipeSource->OnSwiped.Unsubscribe(this, &MainMenuPanel::OnSwiped);
    }
    // Also reached when the input manager has gone: the flag is cleared, so a later show can
    // subscribe to the current one.
    mListening = listen;
}

void MainMenuPanel::UpdateLabels() {
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    // Level number 7 reads "LEVEL 7".
    if (LevelNumber) LevelNumber->SetText(LEVEL_PREFIX + std::to_string(gameManager->CurrentLevelNumber()));
    if (CoinCount && gameManager->PlayerManager)
        CoinCount->SetText(std::to_string(gameManager->PlayerManager->GetTotalCoinCount()));
    if (gameManager->GameOptions) gameManager->GameOptions->GetName();
}

// OnSwiped comes through here too, so a swipe plays the click sound just as a press does.
void MainMenuPanel::OnButtonClickedPlay() {
    ::GameManager* gameManager = GetGameManager();
    PlayClick(gameManager);
    if (gameManager) gameManager->StartGame();
}

void MainMenuPanel::OnButtonClickedSettings() {
    PlayClick(GetGameManager());
    if (UIManager)
        if (UIPanel* settings = UIManager->GetPanel(Panels::Settings)) settings->ShowPanel();
}

void MainMenuPanel::OnButtonClickedSkins() {
    PlayClick(GetGameManager());
    HidePanel();
}

void MainMenuPanel::OnPointerDown(platform::PointerEventData& data) {
    if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->InputManager)
        gameManager->InputManager->Touched(data);
}

void MainMenuPanel::OnPointerUp(platform::PointerEventData& data) {
    if (::GameManager* gameManager = GetGameManager(); gameManager && gameManager->InputManager)
        gameManager->InputManager->TouchEnd(data);
}

void MainMenuPanel::OnStartGame() {
    ::GameManager* gameManager = GetGameManager();
    // An empty field leaves the stored name alone.
    if (mNameInputField && !mNameInputField->GetText().empty() && gameManager && gameManager->PlayerManager)
        gameManager->PlayerManager->UpdateNameData(mNameInputField->GetText());
    HidePanel();
}

void MainMenuPanel::OnResetToMainMenu() {
    // Going through ShowPanel also subscribes to swipes again and reads the level number and the
    // coins afresh.
    ShowPanel();
}
