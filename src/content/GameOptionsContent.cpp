/*
 * Turns the text of the options file into a plain value and copies that value onto the game's
 * options component. Fetching and parsing are separate steps: one function only returns the file's
 * bytes, while the parser takes text from any source. The parser starts from a struct of defaults
 * and lets each helper overwrite one field when its member is usable, so a bad member costs only
 * itself. The command-line words are a second vocabulary, separate from the JSON names, that
 * shares only the enum.
 */
#include "content/GameOptionsContent.h"

#include <fstream>
#include <sstream>

#include "core/GameOptions.h"
#include "platform/storage/BoundedJson.h"
#include "platform/util/DebugLog.h"
#include "platform/util/EnumTraits.h"

namespace {

void Complain(const std::string& source, const std::string& member, const std::string& what) {
    platform::DebugLog::Log(source + ": " + member + " " + what + "; the game's default is used");
}

// `out` is written only for a real JSON boolean, so whatever the caller put there survives as the
// default. 1, "true" and null all count as the wrong type and are logged; an absent member is
// silent.
void ReadBool(const nlohmann::json& object, const char* member, bool& out, const std::string& source) {
    const auto it = object.find(member);
    if (it == object.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else
        Complain(source, member, "is " + platform::DescribeJson(*it) + ", not true or false");
}

void ReadMechanic(const nlohmann::json& object, GameMechanics& out, const std::string& source) {
    const auto it = object.find("GameMechanic");
    if (it == object.end()) return;
    const auto& members = platform::EnumTraits<GameMechanics>::Members;
    const auto& names = platform::EnumTraits<GameMechanics>::Names;
    if (it->is_string()) {
        const std::string name = it->get<std::string>();
        // Names and Members are parallel lists: the index of the matching name picks the value.
        // The match is case-sensitive, so "swipe" is refused here although the command line takes
        // it.
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) {
                out = members[i];
                return;
            }
    } else if (it->is_number_integer()) {
        const auto value = it->get<long long>();
        // The number is a position in Members, checked before the cast because a negative one
        // would become a huge index. 2 picks the third member; 2.0 is not an integer in JSON terms
        // and ends in the complaint.
        if (value >= 0 && value < static_cast<long long>(members.size())) {
            out = members[static_cast<std::size_t>(value)];
            return;
        }
    }
    Complain(source, "GameMechanic",
             "is " + platform::DescribeJson(*it) +
                 ", not one of \"Swipe\", \"Tap\", \"TapOnTime\", \"Other\" (or 0 to 3)");
}

}  // namespace

GameOptionsContent GameOptionsContent::Parse(std::string_view text, const std::string& source) {
    GameOptionsContent content;
    nlohmann::json json;
    std::string error;
    if (!platform::ParseJsonBounded(text, json, &error)) {
        platform::DebugLog::Log(source + ": not readable JSON (" + error +
                                "); the game's default options are used");
        return content;
    }
    // Valid JSON such as [] or 3 gets this far. Without this check the member lookups would find
    // nothing and the defaults would apply with no log line.
    if (!json.is_object()) {
        platform::DebugLog::Log(source + ": is " + platform::DescribeJson(json) +
                                ", not an object; the game's default options are used");
        return content;
    }
    ReadMechanic(json, content.GameMechanic, source);
    ReadBool(json, "UseCountdown", content.UseCountdown, source);
    ReadBool(json, "UsePlayerName", content.UsePlayerName, source);
    return content;
}

// Compares with the words MechanicOptionWord returns, so the two directions cannot disagree. An
// unknown word gives nullopt and leaves the reaction to the caller.
std::optional<GameMechanics> GameOptionsContent::ParseMechanicOption(std::string_view word) {
    for (GameMechanics mechanic : platform::EnumTraits<GameMechanics>::Members)
        if (word == MechanicOptionWord(mechanic)) return mechanic;
    return std::nullopt;
}

const char* GameOptionsContent::MechanicOptionWord(GameMechanics mechanic) {
    switch (mechanic) {
        case GameMechanics::Swipe:
            return "swipe";
        case GameMechanics::Tap:
            return "tap";
        case GameMechanics::TapOnTime:
            return "tap-on-time";
        case GameMechanics::Other:
            return "other";
    }
    // Reached only by a value outside the four enumerators, such as one cast from a number.
    return "other";
}

void GameOptionsContent::ApplyTo(GameOptions& options) const {
    options.GameMechanic = GameMechanic;
    options.UseCountdown = UseCountdown;
    options.UsePlayerName = UsePlayerName;
}

std::optional<std::string> ReadGameOptionsContentFile(const std::filesystem::path& contentFolder) {
    const std::string path = (contentFolder / GameOptionsContent::FILE_NAME).string();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        platform::DebugLog::Log(path + ": cannot be read; the game's default options are used");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file yields an empty string, not nullopt; only a file that fails to open counts as
    // missing.
    text << file.rdbuf();
    return text.str();
}
