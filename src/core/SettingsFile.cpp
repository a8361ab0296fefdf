/*
 * Turns the settings file into an in-memory JSON object that other code queries by member name.
 * Read passes the path through ReadText, the bounded parser and an object check; a failure at one
 * of these returns a result that holds an empty JSON object and is not marked as loaded. Since
 * mSettings is an object in both cases, lookups need no check of Loaded first.
 */
#include "core/SettingsFile.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/storage/BoundedJson.h"
#include "platform/util/DebugLog.h"

namespace {

void LogUnusable(const std::filesystem::path& path, const std::string& why) {
    platform::DebugLog::Log("Settings: \"" + path.string() + "\" is not used (" + why +
                            "); every setting keeps its built-in value");
}

// The file's text, or a reason in `why` when it cannot be used; nothing and no reason when it is
// not there at all.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::string& why) {
    std::error_code error;
    // A missing file can set the error code too, so the not_found test has to come before the
    // error test; otherwise an absent file would be logged as unusable.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
    if (error) {
        why = error.message();
        return std::nullopt;
    }
    // Checked before opening: opening a pipe or a device could block or never end.
    if (!std::filesystem::is_regular_file(status)) {
        why = std::filesystem::is_directory(status) ? "it is a folder" : "it is not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > SettingsFile::MAX_BYTES) {
        why = error ? error.message()
                    : "it is " + std::to_string(size) + " bytes, more than a settings file holds";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file passes this test: inserting no characters sets the fail bit on text, not on
    // in.
    if (!in || in.bad()) {
        why = "it cannot be read";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace

SettingsFile SettingsFile::Read(const std::filesystem::path& path) {
    SettingsFile settings;
    settings.mPath = path;
    std::string why;
    const std::optional<std::string> text = ReadText(path, why);
    // An empty why here means the file is absent, the one case that stays silent.
    if (!text) {
        if (!why.empty()) LogUnusable(path, why);
        return settings;
    }
    nlohmann::ordered_json json;
    if (!platform::ParseJsonBounded(*text, json, &why)) {
        LogUnusable(path, why);
        return settings;
    }
    if (!json.is_object()) {
        LogUnusable(path, "it holds " + platform::DescribeJson(json) + ", not an object");
        return settings;
    }
    settings.mSettings = std::move(json);
    settings.mLoaded = true;
    return settings;
}

const nlohmann::ordered_json* SettingsFile::Member(std::string_view name) const {
    const auto it = mSettings.find(std::string(name));
    // The pointer refers into mSettings, so it holds only while this SettingsFile lives and is not
    // reassigned.
    return it == mSettings.end() ? nullptr : &*it;
}

const nlohmann::ordered_json* SettingsFile::Object(std::string_view name) const {
    const nlohmann::ordered_json* member = Member(name);
    if (!member || member->is_object()) return member;
    platform::DebugLog::Log("Settings: \"" + mPath.string() + "\": \"" + std::string(name) + "\" is " +
                            platform::DescribeJson(*member) + ", not an object; it keeps its built-in value");
    return nullptr;
}
