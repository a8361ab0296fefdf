#pragma once
// Shared constants: preference keys, roster size, interface labels and door labels.
// Keys and labels are written exactly as stored or shown; they are part of the saved format.
#include <string_view>

struct Constants {
    static constexpr std::string_view PLAYER_DATA = "PlayerData";
    static constexpr std::string_view OVERDOG_DATA = "OverdogData";
    static constexpr std::string_view TIPBOX_DATA = "TipBoxData";
    // What a completed level still owes the player (PendingResult), and the money in tip notes lying
    // on the club's floor (an integer; absent when none).
    static constexpr std::string_view PENDING_RESULT = "PendingResult";
    static constexpr std::string_view TIP_MONEY_ON_FLOOR = "TipMoneyOnFloor";
    // The highest level number a saved game may hold: far beyond any player, and far enough below
    // the integer limit that the level counter and the sign's "next level" never run past it.
    static constexpr int MAX_LEVEL_NUMBER = 1000000000;
    // Roster entries created in a new player record.
    static constexpr int TOTAL_PLAYER_COUNT = 20;
    // Declared only; the level count in use comes from the level order lists and level slots.
    static constexpr int TOTAL_LEVEL_COUNT = 2;
    static constexpr std::string_view SOUND_STATE = "SoundState";
    static constexpr std::string_view VIBRATION_STATE = "VibrationState";
    static constexpr std::string_view SWIPE_TO_PLAY = "SWIPE TO PLAY";
    static constexpr std::string_view TAP_TO_PLAY = "TAP TO PLAY";
    // Coins given for a failed level.
    static constexpr int LEVEL_FAIL_REWARD = 0;
    static constexpr std::string_view DOOR_BREASTS = "BREASTS";
    static constexpr std::string_view DOOR_HIPS = "HIPS";
    // Declared; no gate shows it.
    static constexpr std::string_view DOOR_HAIRS = "HAIRS";
    static constexpr std::string_view CURRENT_LEVEL_PASSED = "CurrentLevelPassed";
};
