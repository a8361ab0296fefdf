#pragma once
// The settings: sound and vibration switches and a close button, over the main menu (which stays
// open). Each switch's background (the first image on the switch or below it) shows only while the
// switch is off. The click sound plays under the setting before the click: turning sound on is
// silent, turning it off clicks. Main loop only.
#include "ui/UIPanel.h"

class CustomButton;
class CustomToggle;

namespace platform {
class Image;
}

class SettingsPanel : public UIPanel {
public:
    CustomButton* ButtonClose = nullptr;
    CustomToggle* ToggleSound = nullptr;
    CustomToggle* ToggleVibration = nullptr;

    void Initialize(::UIManager& uiManager) override;
    void ShowPanel() override;
    void HidePanel() override;

    void OnButtonClickedClose();
    void OnToggleClickedSound();
    void OnToggleClickedVibration();

private:
    void PlayClick();
    static void ShowBackground(platform::Image* background, bool toggleOn);

    platform::Image* mToggleSoundBg = nullptr;
    platform::Image* mToggleVibrationBg = nullptr;
};
