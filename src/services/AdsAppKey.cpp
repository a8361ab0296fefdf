/*
 * Picks the ad application key by asking two settings sources in order. Read loads the content
 * settings and hands over to Choose, which tests each source through KeyOf and treats an empty
 * string as no key.
 */
#include "services/AdsAppKey.h"

#include "core/SettingsFile.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/storage/BoundedJson.h"
#include "platform/util/DebugLog.h"

namespace Brevan::Ads {

namespace {

// The usable key of one settings file, or empty.
std::string KeyOf(const SettingsFile& settings, const char* which) {
    const nlohmann::ordered_json* member = settings.Member(SettingsFile::AD_APP_KEY);
    // A missing member is normal and gives no log line, unlike a member that is present but
    // unusable.
    if (!member) return {};
    // The type is tested first because get would throw on a JSON value that is not a string.
    if (member->is_string() && platform::TestAdNetwork::IsValidAppKey(member->get<std::string>()))
        return member->get<std::string>();
    platform::DebugLog::Log(std::string("Settings: the ") + which + " \"" + SettingsFile::AD_APP_KEY +
                            "\" is " + platform::DescribeJson(*member) +
                            ", not nine lower-case hexadecimal characters; it is not used");
    return {};
}

}  // namespace

std::filesystem::path AdsAppKey::ContentSettingsFile(const std::filesystem::path& contentFolder) {
    return contentFolder / SettingsFile::FILE_NAME;
}

std::string AdsAppKey::Choose(const SettingsFile& playerSettings, const SettingsFile& contentSettings) {
    std::string key = KeyOf(playerSettings, "player's");
    // The game's file is examined only when the player's gave nothing, so a valid player key also
    // avoids log lines about the other.
    if (key.empty()) key = KeyOf(contentSettings, "game's");
    if (key.empty()) platform::DebugLog::Log("Settings: no usable ad application key; no ads will load");
    return key;
}

std::string AdsAppKey::Read(const SettingsFile& playerSettings, const std::filesystem::path& contentFolder) {
    return Choose(playerSettings, SettingsFile::Read(ContentSettingsFile(contentFolder)));
}

}  // namespace Brevan::Ads
