/*
 * Holds one JSON object of configuration values and answers typed look-ups from it. Both the file
 * constructor and FromText pass their text to Load, which stores it only if it parses and is an
 * object. Each getter goes through Lookup and returns nothing for an absent key, or logs through
 * LogWrongType when the type or range does not fit. Defaults are left to the caller, so a failed
 * load behaves like an empty configuration.
 */
#include "platform/services/RemoteConfigSource.h"

#include <cmath>
#include <limits>

#include "platform/storage/BoundedJson.h"
#include "platform/storage/RegularFile.h"
#include "platform/util/DebugLog.h"

namespace platform {

RemoteConfigSource::RemoteConfigSource() : mOrigin("no remote configuration") {}

RemoteConfigSource::RemoteConfigSource(const std::filesystem::path& file)
    : mOrigin("\"" + file.string() + "\"") {
    std::string text;
    std::string reason;
    switch (RegularFile::Read(file, text, &reason)) {
        case RegularFile::Outcome::Read:
            Load(text);
            return;
        case RegularFile::Outcome::Missing:
            DebugLog::Log("Remote config: no file " + mOrigin + "; every value takes its built-in default");
            return;
        case RegularFile::Outcome::NotRegular:
        case RegularFile::Outcome::Failed:
            DebugLog::Log("Remote config: cannot read " + mOrigin + " (it " + reason +
                          "); every value takes its built-in default");
            return;
    }
}

RemoteConfigSource RemoteConfigSource::FromText(std::string_view text, std::string_view origin) {
    RemoteConfigSource source;
    // Set before Load, because the log lines written there name the origin.
    source.mOrigin = std::string(origin);
    source.Load(text);
    return source;
}

// mValues is replaced only after both checks pass, so text that is refused leaves the existing
// values, here the initial empty object.
void RemoteConfigSource::Load(std::string_view text) {
    nlohmann::json parsed;
    std::string error;
    if (!ParseJsonBounded(text, parsed, &error)) {
        DebugLog::Log("Remote config: " + mOrigin + " is not valid JSON the game can read (" + error +
                      "); every value takes its built-in default");
        return;
    }
    if (!parsed.is_object()) {
        DebugLog::Log("Remote config: " + mOrigin + " holds " + DescribeJson(parsed) +
                      ", not an object of key to value; every value takes its built-in default");
        return;
    }
    mValues = std::move(parsed);
}

// The pointer refers into mValues, so it must not be kept beyond a change to, or the end of, this
// source.
const nlohmann::json* RemoteConfigSource::Lookup(std::string_view key) const {
    const auto found = mValues.find(key);
    return found == mValues.end() ? nullptr : &*found;
}

// True for a key of any type, even null, so a typed getter may still return nothing for it.
bool RemoteConfigSource::HasKey(std::string_view key) const {
    return Lookup(key) != nullptr;
}

void RemoteConfigSource::LogWrongType(std::string_view key, const nlohmann::json& value,
                                      const char* expected) const {
    // Named by type and size, never printed: the file is not ours and the value may be huge or deep.
    DebugLog::Log("Remote config: \"" + std::string(key) + "\" in " + mOrigin + " is " + DescribeJson(value) +
                  ", not " + expected + "; ignored it, the built-in default applies");
}

std::optional<bool> RemoteConfigSource::GetBool(std::string_view key) const {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_boolean()) {
        LogWrongType(key, *value, "true or false");
        return std::nullopt;
    }
    return value->get<bool>();
}

// Three number forms need their own range check. The parser stores 4 as unsigned, -4 as signed and
// 4.0 as floating point; all three are accepted, while 3000000000 exceeds 2147483647 and falls
// through to the log line.
std::optional<int> RemoteConfigSource::GetInt(std::string_view key) const {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) return std::nullopt;
    if (value->is_number()) {
        const double number = value->get<double>();
        // is_number_integer is true for signed and unsigned values alike, so the unsigned case is
        // tested first. Reading a huge unsigned value as int64_t could wrap it to a negative
        // number.
        if (value->is_number_integer() && value->is_number_unsigned()) {
            const auto whole = value->get<std::uint64_t>();
            if (whole <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return static_cast<int>(whole);
        } else if (value->is_number_integer()) {
            const auto whole = value->get<std::int64_t>();
            // Compares by value whatever the two types are, so -3000000000 is refused rather than
            // cut to 32 bits.
            if (std::in_range<int>(whole)) return static_cast<int>(whole);
        } else if (std::isfinite(number) && number == std::trunc(number) &&
                   number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    }
    LogWrongType(key, *value, "a 32-bit integer");
    return std::nullopt;
}

std::optional<float> RemoteConfigSource::GetFloat(std::string_view key) const {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) return std::nullopt;
    if (value->is_number()) {
        // Half a float step beyond FLT_MAX still rounds to FLT_MAX.
        const double number = value->get<double>();
        // The bounds are strict because a value exactly on one is a tie that rounds to infinity.
        // Integers pass too but may lose precision: 16777217 becomes 16777216.
        if (number < 0x1.ffffffp127 && number > -0x1.ffffffp127) return static_cast<float>(number);
    }
    LogWrongType(key, *value, "a number");
    return std::nullopt;
}

std::optional<std::string> RemoteConfigSource::GetString(std::string_view key) const {
    const nlohmann::json* value = Lookup(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) {
        LogWrongType(key, *value, "a string");
        return std::nullopt;
    }
    return value->get<std::string>();
}

}  // namespace platform
