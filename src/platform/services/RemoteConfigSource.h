#pragma once
// The local stand-in for the remote configuration service: typed values read from a JSON file.
//
// The file is one JSON object of key to value, for instance
//     {"MovingSpeed":4.5,"IsBannerOn":false,"UniqueLevelsOrderV11":"1,2,3","NoThanksTimer":3}
// Lists travel as strings of decimal integers separated by commas, without spaces ("2,3,5,3,2"), as
// the real service sends them; this adapter returns such a string as it is and leaves splitting and
// checking to the game's remote-config manager, which also applies the built-in defaults.
//
// The file is read once, at construction; nothing refreshes it. A missing file means "the service
// holds no values" (one log line); so does anything at the path that is not a regular file (a folder,
// a FIFO — which is never opened in a way that could wait for a writer), a file that is not a JSON
// object, or one nested deeper than MAX_JSON_DEPTH, each with a log line saying what is wrong.
// Look-ups return nothing for an absent key, and nothing plus a log line naming the value's type and
// size (never the value itself) for a present key of the wrong type:
//   GetBool   true / false only;
//   GetInt    an integral number within 32 bits (4 and 4.0; not 4.5, not "4");
//   GetFloat  any number;
//   GetString a string only.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class RemoteConfigSource {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "remote-config.json";

    // No values at all.
    RemoteConfigSource();
    // Reads the file now.
    explicit RemoteConfigSource(const std::filesystem::path& file);
    // Values from text; origin names it in log lines (tests, embedded defaults).
    static RemoteConfigSource FromText(std::string_view text, std::string_view origin);

    std::optional<bool> GetBool(std::string_view key) const;
    std::optional<int> GetInt(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;

    bool HasKey(std::string_view key) const;
    std::size_t Count() const { return mValues.size(); }
    const std::string& Origin() const { return mOrigin; }

private:
    void Load(std::string_view text);
    const nlohmann::json* Lookup(std::string_view key) const;
    void LogWrongType(std::string_view key, const nlohmann::json& value, const char* expected) const;

    std::string mOrigin;
    nlohmann::json mValues = nlohmann::json::object();
};

}  // namespace platform
