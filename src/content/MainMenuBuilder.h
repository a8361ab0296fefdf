#pragma once
// Builds the main menu panel: the level badge (top left), the money badge with its coin (top
// right), the settings gear below it, the title, the play button at the bottom ("TAP TO PLAY" or
// "SWIPE TO PLAY", set by the panel) and, in swipe mode, a hand showing the swipe. Its whole area
// takes the pointer (swipes). Also registers the name field template (NAME_FIELD_TEMPLATE) the game
// options copy into the menu when they offer a name field.
//
// Names and colours are public so checks can find the pieces on a screenshot.
#include "core/Enums.h"
#include "platform/math/Color.h"

class MainMenuPanel;

namespace platform {
class Engine;
class Transform;
}  // namespace platform

class MainMenuBuilder {
public:
    static constexpr const char* PANEL = "MainMenu";
    static constexpr const char* LEVEL_BADGE = "LevelBadge";
    static constexpr const char* LEVEL_LABEL = "LevelLabel";
    static constexpr const char* MONEY_BADGE = "MoneyBadge";
    static constexpr const char* MONEY_ICON = "MoneyIcon";
    static constexpr const char* MONEY_LABEL = "MoneyLabel";
    static constexpr const char* SETTINGS_BUTTON = "ButtonSettings";
    static constexpr const char* PLAY_BUTTON = "ButtonPlay";
    static constexpr const char* PLAY_LABEL = "TextPlayButton";
    static constexpr const char* SKINS_BUTTON = "ButtonSkins";
    static constexpr const char* TITLE = "Title";
    static constexpr const char* SWIPE_HAND = "SwipeHand";
    static constexpr const char* NAME_FIELD_TEMPLATE = "NameInputField";
    static constexpr const char* NAME_PLACEHOLDER = "Player";

    static constexpr platform::Color LEVEL_BADGE_COLOR{1.0f, 1.0f, 1.0f, 0.92f};
    static constexpr platform::Color LEVEL_TEXT_COLOR{0.42f, 0.12f, 0.46f, 1};
    static constexpr platform::Color MONEY_BADGE_COLOR{0.24f, 0.08f, 0.30f, 0.82f};

    // Builds the panel under `canvas` for the given mechanic (the hand shows in swipe mode only).
    static MainMenuPanel& Build(platform::Transform& canvas, GameMechanics mechanic);
    // Registers the name field template with the engine (once is enough; again replaces it).
    static void RegisterNameField(platform::Engine& engine);

    // A pill badge with a coin and an amount, as the menu and the HUD show money. Returns the amount
    // label; the coin is the badge's child MONEY_ICON.
    static platform::Transform& MoneyBadge(platform::Transform& parent, const char* badgeName);
};
