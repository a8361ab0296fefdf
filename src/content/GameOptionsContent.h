#pragma once
// The game options as content: which control mechanic the run uses, whether a countdown precedes
// it and whether the main menu offers a name field. Kept in the content file "game-options.json":
//
//   {"GameMechanic": "Swipe", "UseCountdown": true, "UsePlayerName": true}
//
// GameMechanic is a member name of GameMechanics ("Swipe", "Tap", "TapOnTime", "Other") or its number
// (0..3). Every member is optional; a missing one keeps the game's default, and a member of the wrong
// type or value, an unreadable file or text that is not a JSON object gets one log line naming the
// file, the member and what is wrong, and the default.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/Enums.h"

class GameOptions;

struct GameOptionsContent {
    static constexpr const char* FILE_NAME = "game-options.json";

    GameMechanics GameMechanic = GameMechanics::Swipe;
    bool UseCountdown = true;
    bool UsePlayerName = true;

    // Reads the options from JSON text; `source` names the text in log lines.
    static GameOptionsContent Parse(std::string_view text, const std::string& source);
    // The mechanic named on the command line: "swipe", "tap", "tap-on-time" or "other".
    static std::optional<GameMechanics> ParseMechanicOption(std::string_view word);
    // The command-line word of a mechanic (the reverse of ParseMechanicOption).
    static const char* MechanicOptionWord(GameMechanics mechanic);

    void ApplyTo(GameOptions& options) const;
};

// The content file's text from the content folder (the one the levels come from; --content-dir
// picks it), or nothing (with a log line) when it cannot be read.
std::optional<std::string> ReadGameOptionsContentFile(const std::filesystem::path& contentFolder);
