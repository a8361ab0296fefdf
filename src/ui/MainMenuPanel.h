#pragma once
// The main menu: the level number, the money, the optional name field, and the start of a run.
//
// Play mode by GameOptions.GameMechanic: Swipe reads "SWIPE TO PLAY", the play button and its label
// catch no touches and the button is not interactable; a swipe anywhere on the menu starts the run.
// Every other mechanic reads "TAP TO PLAY" and only the play button starts it; the label pulses for
// ever (scale 1 to 1.05 over 0.2 s, back and forth).
// While shown the menu listens to the input manager's OnSwiped; presses and releases on its whole
// area go to InputManager.Touched / TouchEnd, which tell swipes apart.
// OnStartGame saves a typed name and hides the menu; OnResetToMainMenu shows it. Main loop only.
#include <string>

#include "platform/scene/Lifetime.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/UIPanel.h"

class CustomButton;
class InputManager;

namespace platform {
class InputField;
class Text;
}  // namespace platform

class MainMenuPanel : public UIPanel,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler {
public:
    static constexpr const char* TAP_TO_PLAY = "TAP TO PLAY";
    static constexpr const char* SWIPE_TO_PLAY = "SWIPE TO PLAY";
    static constexpr const char* LEVEL_PREFIX = "LEVEL ";
    static constexpr float PULSE_SCALE = 1.05f;
    static constexpr float PULSE_SECONDS = 0.2f;

    CustomButton* ButtonPlay = nullptr;
    CustomButton* ButtonSkins = nullptr;
    CustomButton* ButtonSettings = nullptr;
    platform::Text* TextPlayButton = nullptr;
    platform::Text* LevelNumber = nullptr;
    platform::Text* CoinCount = nullptr;

    void Initialize(::UIManager& uiManager) override;
    void ShowPanel() override;
    void HidePanel() override;

    void UpdateLabels();
    void SetNameInputFieldTo(platform::InputField* field) { mNameInputField = field; }
    bool IsSwipeMode() const { return mSwipeMode; }

    void OnButtonClickedPlay();
    void OnButtonClickedSettings();
    void OnButtonClickedSkins();

    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;

    // A panel that was never shown has not woken, so OnDestroy skips it: its subscriptions are also
    // removed here, while the game manager lives.
    ~MainMenuPanel() override;

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void InitializeCustomOptions();
    void OnStartGame();
    void OnResetToMainMenu();
    void OnSwiped() { OnButtonClickedPlay(); }
    void ListenToSwipes(bool listen);

    platform::InputField* mNameInputField = nullptr;
    platform::TweenHandle mPulse;
    bool mSwipeMode = false;
    bool mListening = false;
    ::InputManager* mSwipeSource = nullptr;  // the input manager listened to, while it lives
    platform::WeakLife mSwipeSourceLife;
};
