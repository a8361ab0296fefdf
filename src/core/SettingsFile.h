#pragma once
// The player's settings: settings.json in the data folder, one JSON object whose members belong to
// the parts of the game that ask for them by name:
//
//   "attributionTokens"  object, level number -> attribution event token, applied over the
//                        built-in tokens (AttributionEventTokens)
//   "adAppKey"           string, the ad account's application key (AdsAppKey), over the key in the
//                        game's own settings file
//
// Members nobody asks for are left alone.
//
// Read once at start-up; afterwards the object is only handed out. A missing file is the usual
// case and is not logged: every setting keeps its built-in default. A file that cannot be used (not
// a regular file, unreadable, bigger than MAX_BYTES, not JSON, nested too deep, not an object) gets
// one log line naming the file and why, and counts as no settings. The game never writes the file.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

class SettingsFile {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr const char* ATTRIBUTION_TOKENS = "attributionTokens";
    static constexpr const char* AD_APP_KEY = "adAppKey";
    // Settings are a few lines; anything near this size is not a settings file.
    static constexpr std::uintmax_t MAX_BYTES = 1u << 20;

    // No settings: every member is absent.
    SettingsFile() = default;
    // Reads `path` (see above for what is logged).
    static SettingsFile Read(const std::filesystem::path& path);
    // Reads FILE_NAME in the data folder.
    static SettingsFile InFolder(const std::filesystem::path& dataFolder) {
        return Read(dataFolder / FILE_NAME);
    }

    // True when a file was read and holds an object.
    bool Loaded() const { return mLoaded; }
    // The member `name`, or null when there is none.
    const nlohmann::ordered_json* Member(std::string_view name) const;
    // The member `name` when it is an object; null when absent, and null with a log line when it
    // is something else.
    const nlohmann::ordered_json* Object(std::string_view name) const;

private:
    std::filesystem::path mPath;
    nlohmann::ordered_json mSettings = nlohmann::ordered_json::object();
    bool mLoaded = false;
};
