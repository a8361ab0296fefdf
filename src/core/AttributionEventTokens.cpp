/*
 * Keeps a process-wide table from level number to token and lets a JSON text or file change it.
 * ConfigureFromFile reads the text and passes it to Configure, which checks each entry and then
 * replaces or appends it; Find and Entries read the same table. The table starts as a copy of the
 * built-in list on first use. No lock guards it, so configuration has to finish before other
 * threads read it.
 */
#include "core/AttributionEventTokens.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "platform/storage/BoundedJson.h"
#include "platform/storage/RegularFile.h"
#include "platform/util/DebugLog.h"

namespace {

const std::vector<AttributionEventTokens::Entry>& Defaults() {
    static const std::vector<AttributionEventTokens::Entry> defaults{
        {10, "tq8mxe"}, {20, "h2kw7n"}, {30, "pz5ry1"}, {40, "ue6dqc"}, {50, "m4tg9x"}};
    return defaults;
}

// The parameter is unsigned char because std::isdigit is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
bool IsToken(const std::string& token) {
    return token.size() == 6 && std::all_of(token.begin(), token.end(), [](unsigned char c) {
               return std::isdigit(c) || (c >= 'a' && c <= 'z');
           });
}

// The whole key must be a number: "10a" stops early and is refused, as are an empty key, a leading
// space or plus sign, a value too large for int, and zero or less. Leading zeros pass, so "010"
// means level 10.
std::optional<int> ParseLevel(const std::string& key) {
    int level = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
    if (error != std::errc{} || end != key.data() + key.size() || level <= 0) return std::nullopt;
    return level;
}

// A key as a log line shows it: quoted when short and plain, else only its size.
std::string ShownKey(const std::string& key) {
    constexpr std::size_t MAX_SHOWN_BYTES = 20;
    // Control characters, such as a line break, and non-ASCII bytes make a key not plain, which
    // keeps them out of the log.
    const bool plain = std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    if (plain && key.size() <= MAX_SHOWN_BYTES) return "'" + key + "'";
    return "with a key of " + std::to_string(key.size()) + " bytes";
}

}  // namespace

std::vector<AttributionEventTokens::Entry>& AttributionEventTokens::Table() {
    static std::vector<Entry> table = Defaults();
    return table;
}

const std::vector<AttributionEventTokens::Entry>& AttributionEventTokens::Entries() {
    return Table();
}

// Searches in table order and returns a copy, so the result stays valid if the table changes
// later.
std::optional<std::string> AttributionEventTokens::Find(int levelNumber) {
    for (const auto& [level, token] : Table())
        if (level == levelNumber) return token;
    return std::nullopt;
}

void AttributionEventTokens::ResetToDefaults() {
    Table() = Defaults();
}

// Entries are applied one by one to the current table, so a second call builds on the first unless
// ResetToDefaults comes between. True means the text was a JSON object, even if every entry in it
// was skipped.
bool AttributionEventTokens::Configure(std::string_view jsonText) {
    // The ordered type keeps the order of the text, so new levels are appended in the order they
    // were written.
    nlohmann::ordered_json json;
    std::string error;
    if (!platform::ParseJsonBounded(jsonText, json, &error)) {
        platform::DebugLog::Log("Attribution tokens: configuration is not valid JSON the game can read (" +
                                error + "); keeping the built-in tokens");
        return false;
    }
    if (!json.is_object()) {
        platform::DebugLog::Log("Attribution tokens: configuration holds " + platform::DescribeJson(json) +
                                ", not a JSON object; keeping the built-in tokens");
        return false;
    }
    auto& table = Table();
    for (const auto& [key, value] : json.items()) {
        const std::optional<int> level = ParseLevel(key);
        // The type is tested before the value is read, because get<std::string>() throws on
        // anything but a string.
        if (!level || !value.is_string() || !IsToken(value.get<std::string>())) {
            platform::DebugLog::Log("Attribution tokens: skipped entry " + ShownKey(key) + " (" +
                                    platform::DescribeJson(value) +
                                    "; want a level number and a six-character lower-case token)");
            continue;
        }
        // Replacing in place keeps the entry's position and leaves one entry per level. If "10"
        // and "010" both appear, the later one wins.
        auto it = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.first == *level; });
        if (it != table.end())
            it->second = value.get<std::string>();
        else
            table.emplace_back(*level, value.get<std::string>());
    }
    return true;
}

bool AttributionEventTokens::ConfigureFromFile(const std::string& path) {
    std::string text;
    std::string reason;
    switch (platform::RegularFile::Read(path, text, &reason)) {
        case platform::RegularFile::Outcome::Read:
            // A file that was read can still give false here, when its text is refused.
            return Configure(text);
        case platform::RegularFile::Outcome::Missing:
            return false;
        case platform::RegularFile::Outcome::NotRegular:
        case platform::RegularFile::Outcome::Failed:
            break;
    }
    platform::DebugLog::Log("Attribution tokens: cannot read \"" + path + "\" (it " + reason +
                            "); keeping the built-in tokens");
    return false;
}
