#pragma once
// The application key of the ad account, which the ad network is set up with.
//
// It is a setting: the player's settings file (settings.json in the data folder, member "adAppKey")
// wins over the game's own settings file (settings.json in the content folder, same member), which
// holds the key the game ships with. A key that is not nine lower-case hexadecimal characters gets
// one log line (never the key itself) and the next source is asked; with none usable the key is
// empty, and the ad network refuses it (no ads load).
#include <filesystem>
#include <string>

class SettingsFile;

namespace Brevan::Ads {

class AdsAppKey {
public:
    // The game's own settings file in the content folder, which holds the shipped key.
    static std::filesystem::path ContentSettingsFile(const std::filesystem::path& contentFolder);

    // The key from the player's settings over the content settings (see above).
    static std::string Choose(const SettingsFile& playerSettings, const SettingsFile& contentSettings);
    // The same, reading the content folder's settings file.
    static std::string Read(const SettingsFile& playerSettings, const std::filesystem::path& contentFolder);
};

}  // namespace Brevan::Ads
