/*
 * Starts from the default settings and overwrites them one member at a time, so a bad member costs
 * only itself. Read fetches the file's text and hands it to FromText, which parses it under the
 * depth bound and gives the root object to a Reader. The Reader checks each member before it
 * writes to the settings. Bad content ends in a log line rather than an exception, and the caller
 * gets usable settings either way.
 */
#include "platform/services/TestAdSettings.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/storage/BoundedJson.h"
#include "platform/storage/RegularFile.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {

class Reader {
public:
    explicit Reader(std::string_view origin) : mOrigin(origin) {}

    void Bad(const std::string& path, const std::string& why) const {
        DebugLog::Log("Test ads: " + mOrigin + ": \"" + path + "\" " + why + "; it keeps its default");
    }

    // The look-up uses name alone; prefix only completes the log line, so "loadSeconds" inside
    // "banner" is reported as "banner.loadSeconds". out is written last, which is how a default
    // survives each early return.
    void Seconds(const nlohmann::json& object, const char* name, const std::string& prefix,
                 double& out) const {
        const auto it = object.find(name);
        if (it == object.end()) return;
        const std::string path = prefix + name;
        if (!it->is_number()) return Bad(path, "is " + DescribeJson(*it) + ", not a number of seconds");
        const double value = it->get<double>();
        // Both ends are allowed: 0 and 600 pass, 600.5 does not. NaN needs the isfinite test,
        // since it compares false with both bounds. The message spells the limit out, so it has to
        // change together with MAX_SECONDS.
        if (!std::isfinite(value) || value < 0.0 || value > TestAdSettings::MAX_SECONDS)
            return Bad(path, "is out of range (0 to 600 seconds)");
        out = value;
    }

    void Flag(const nlohmann::json& object, const char* name, const std::string& prefix, bool& out) const {
        const auto it = object.find(name);
        if (it == object.end()) return;
        // Nothing is converted: 1 or "true" is refused. The test must come before get, which
        // throws on a value that is not a boolean.
        if (!it->is_boolean()) return Bad(prefix + name, "is " + DescribeJson(*it) + ", not true or false");
        out = it->get<bool>();
    }

    // The unit's object, or null (with a log line when it is there but not an object).
    const nlohmann::json* UnitObject(const nlohmann::json& root, const char* name) const {
        const auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            Bad(name, "is " + DescribeJson(*it) + ", not an object");
            return nullptr;
        }
        // Points into root, so it is good only while root is alive and unchanged.
        return &*it;
    }

    void Unit(const nlohmann::json& root, const char* name, TestAdSettings::Unit& unit,
              bool fullScreen) const {
        const nlohmann::json* object = UnitObject(root, name);
        if (!object) return;
        const std::string prefix = std::string(name) + ".";
        Flag(*object, "available", prefix, unit.Available);
        Seconds(*object, "loadSeconds", prefix, unit.LoadSeconds);
        // For a banner fullScreen is false, so a "seconds" member there is passed over without a
        // log line.
        if (fullScreen) Seconds(*object, "seconds", prefix, unit.Seconds);
    }

    void Outcome(const nlohmann::json& root, RewardedEnd& out) const {
        const nlohmann::json* object = UnitObject(root, "rewarded");
        if (!object) return;
        const auto it = object->find("outcome");
        if (it == object->end()) return;
        // The comparison is exact, so "Finished" with a capital is refused like any other value.
        if (it->is_string() && *it == "finished") {
            out = RewardedEnd::Finished;
        } else if (it->is_string() && *it == "skipped") {
            out = RewardedEnd::Skipped;
        } else {
            Bad("rewarded.outcome", "is " + DescribeJson(*it) + ", not \"finished\" or \"skipped\"");
        }
    }

    const std::string& Origin() const { return mOrigin; }

private:
    std::string mOrigin;
};

}  // namespace

TestAdSettings TestAdSettings::Read(const std::filesystem::path& file) {
    const std::string origin = "\"" + file.string() + "\"";
    std::string text;
    std::string reason;
    // A failure that comes without a reason is worded as a missing file.
    if (RegularFile::Read(file, text, &reason) != RegularFile::Outcome::Read) {
        DebugLog::Log("Test ads: cannot read " + origin + " (it " + (reason.empty() ? "is missing" : reason) +
                      "); the network keeps its defaults");
        return {};
    }
    return FromText(text, origin);
}

TestAdSettings TestAdSettings::FromText(std::string_view text, std::string_view origin) {
    TestAdSettings settings;
    const Reader reader(origin);
    nlohmann::json root;
    std::string error;
    if (!ParseJsonBounded(text, root, &error)) {
        DebugLog::Log("Test ads: " + reader.Origin() + " is not JSON the game can read (" + error +
                      "); the network keeps its defaults");
        return settings;
    }
    if (!root.is_object()) {
        DebugLog::Log("Test ads: " + reader.Origin() + " holds " + DescribeJson(root) +
                      ", not an object; the network keeps its defaults");
        return settings;
    }
    // The prefix is empty because this member sits directly in the root object.
    reader.Seconds(root, "initSeconds", "", settings.InitSeconds);
    reader.Unit(root, "banner", settings.Banner, false);
    reader.Unit(root, "interstitial", settings.Interstitial, true);
    reader.Unit(root, "rewarded", settings.Rewarded, true);
    reader.Outcome(root, settings.RewardedOutcome);
    return settings;
}

}  // namespace platform
