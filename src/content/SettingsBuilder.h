#pragma once
// Builds the settings panel: a dimmed backdrop that keeps touches off the menu below, a rounded
// card with a pink header ("SETTINGS"), a round close button with a cross, and two rows with an icon,
// a name and a switch: "SOUND" and "VIBRATION". Each switch is green with its knob right while on;
// its grey background (the switch's first image) covers it while off.
class SettingsPanel;

namespace platform {
class Transform;
}

class SettingsBuilder {
public:
    static constexpr const char* PANEL = "Settings";
    static constexpr const char* CARD = "SettingsCard";
    static constexpr const char* CLOSE_BUTTON = "ButtonClose";
    static constexpr const char* SOUND_TOGGLE = "ToggleSound";
    static constexpr const char* VIBRATION_TOGGLE = "ToggleVibration";

    static SettingsPanel& Build(platform::Transform& canvas);
};
