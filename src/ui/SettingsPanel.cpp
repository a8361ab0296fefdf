/*
 * Keeps two switches and their backgrounds in step with the sound and vibration managers, which
 * hold the settings themselves. ShowPanel reads the managers each time the panel opens. A click
 * handler changes the manager first and then reads it back for the background, so the picture
 * follows the manager and not the toggle's own state.
 */
#include "ui/SettingsPanel.h"

#include "core/GameManager.h"
#include "core/Utilities.h"
#include "platform/ui/Image.h"
#include "services/SoundManager.h"
#include "services/VibrationsManager.h"
#include "ui/CustomButton.h"
#include "ui/CustomToggle.h"

void SettingsPanel::Initialize(::UIManager& uiManager) {
    UIPanel::Initialize(uiManager);
    if (ButtonClose)
        ButtonClose->Initialize(
            &uiManager, [this] { OnButtonClickedClose(); }, true);
    if (ToggleSound) {
        ToggleSound->Initialize(
            &uiManager, [this] { OnToggleClickedSound(); }, true);
        mToggleSoundBg = ToggleSound->GetImageInChildren();
    }
    if (ToggleVibration) {
        ToggleVibration->Initialize(
            &uiManager, [this] { OnToggleClickedVibration(); }, true);
        mToggleVibrationBg = ToggleVibration->GetImageInChildren();
    }
}

void SettingsPanel::ShowPanel() {
    const ::GameManager* gameManager = GetGameManager();
    // A missing game manager or sound manager reads as off.
    const bool soundOn = gameManager && gameManager->SoundManager && gameManager->SoundManager->IsSoundOn();
    const bool vibrationOn =
        gameManager && gameManager->VibrationsManager && gameManager->VibrationsManager->IsVibrationOn();
    // Set without notifying, since this only mirrors the stored setting and is no choice of the
    // player's.
    if (ToggleSound) ToggleSound->SetIsOnWithoutNotify(soundOn);
    if (ToggleVibration) ToggleVibration->SetIsOnWithoutNotify(vibrationOn);
    ShowBackground(mToggleSoundBg, soundOn);
    ShowBackground(mToggleVibrationBg, vibrationOn);
    UIPanel::ShowPanel();
}

void SettingsPanel::HidePanel() {
    Utilities::Close(GetCanvasGroup());
}

void SettingsPanel::ShowBackground(platform::Image* background, bool toggleOn) {
    if (background) background->SetEnabled(!toggleOn);
}

void SettingsPanel::PlayClick() {
    ::GameManager* gameManager = GetGameManager();
    if (gameManager && gameManager->SoundManager)
        gameManager->SoundManager->PlayClickSound(ClickSounds::Click);
}

void SettingsPanel::OnButtonClickedClose() {
    PlayClick();
    HidePanel();
}

void SettingsPanel::OnToggleClickedSound() {
    PlayClick();
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager || !gameManager->SoundManager) return;
    SoundManager& sound = *gameManager->SoundManager;
    // Inverts the manager's value and not the toggle's. With sound on, this sets it to false, the
    // new state is saved, and ShowBackground(false) then enables the background.
    sound.SetIsSoundOn(!sound.IsSoundOn());
    sound.SaveSoundChangeState();
    ShowBackground(mToggleSoundBg, sound.IsSoundOn());
}

void SettingsPanel::OnToggleClickedVibration() {
    PlayClick();
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager || !gameManager->VibrationsManager) return;
    // The manager does the flip, so its new value has to be read after this call.
    gameManager->VibrationsManager->ToggleVibration();
    ShowBackground(mToggleVibrationBg, gameManager->VibrationsManager->IsVibrationOn());
}
