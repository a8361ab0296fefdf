/*
 * Checks parsed JSON against the expected shape and gathers problems, each with the path of the
 * value, instead of stopping at the first. The value readers copy into the output only after their
 * own checks pass. Fields handles one object: Required and Optional look members up and remember
 * their names, and Finish, called last, reports the names nobody asked for. Array and the anchor
 * readers build on these and extend the path as they go down.
 */
#include "levels/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/storage/BoundedJson.h"

namespace {

constexpr std::size_t SHOWN_STRING_LENGTH = 32;

// Stream formatting rounds to six significant digits, so a limit of 0.1f prints as 0.1 and not as
// the longer value it has as a double.
std::string Figure(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

void JsonFieldReader::Fail(const std::string& path, std::string what) {
    // Problems past the limit are dropped, which bounds the report for a badly broken document.
    if (mProblems.size() < MAX_PROBLEMS) mProblems.push_back({path, std::move(what)});
}

// The root has an empty path and adds no dot: "position" at the root stays "position", and under
// "anchors[2]" it becomes "anchors[2].position".
std::string JsonFieldReader::Member(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string JsonFieldReader::Entry(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Makes a value fit for a one-line message. A string of 40 bytes shows its first 32 in quotes,
// followed by "... (40 characters)".
std::string JsonFieldReader::Shown(const Json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() <= SHOWN_STRING_LENGTH)
            return Json(text).dump(-1, ' ', true, Json::error_handler_t::replace);
        // The cut counts bytes and can split a UTF-8 character. The replace handler puts a
        // substitute there, where the default handler would throw; non-ASCII characters are
        // escaped.
        return Json(text.substr(0, SHOWN_STRING_LENGTH)).dump(-1, ' ', true, Json::error_handler_t::replace) +
               "... (" + std::to_string(text.size()) + " characters)";
    }
    return platform::DescribeJson(value);
}

std::string JsonFieldReader::Joined(const std::vector<std::string_view>& names) {
    std::string out;
    for (std::string_view name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// For a value that is no object this reports one problem and leaves mObject unset, so the later
// calls do not add a "missing" problem for every member.
JsonFieldReader::Fields::Fields(JsonFieldReader& reader, const Json& value, std::string path)
    : mReader(reader), mPath(std::move(path)) {
    if (value.is_object())
        mObject = &value;
    else
        reader.Fail(mPath, "must be an object, not " + Shown(value));
}

void JsonFieldReader::Fields::Required(const char* name, const Reader& read) {
    // Registered before the lookup, so that Finish can list the name as known even when the member
    // is absent.
    mKnown.emplace_back(name);
    if (!mObject) return;
    auto it = mObject->find(name);
    // Only absence counts as missing. A member holding null is passed to the reader, which judges
    // its type.
    if (it == mObject->end()) {
        mReader.Fail(Member(mPath, name), "is missing");
        return;
    }
    read(*it, Member(mPath, name));
}

// An absent member is no problem, and the output keeps whatever value the caller gave it
// beforehand.
void JsonFieldReader::Fields::Optional(const char* name, const Reader& read) {
    mKnown.emplace_back(name);
    if (!mObject) return;
    auto it = mObject->find(name);
    if (it != mObject->end()) read(*it, Member(mPath, name));
}

// Call it after the last Required or Optional: a member asked for later would be reported here as
// unknown.
void JsonFieldReader::Fields::Finish() {
    if (!mObject) return;
    for (auto it = mObject->begin(); it != mObject->end(); ++it) {
        if (std::find(mKnown.begin(), mKnown.end(), it.key()) != mKnown.end()) continue;
        std::string known;
        for (const std::string& name : mKnown) known += (known.empty() ? "" : ", ") + name;
        const std::string shownKey = Shown(Json(it.key()));
        // The key itself goes into the message, quoted and cut short; the path stays the object's.
        mReader.Fail(mPath, "unknown member " + shownKey + " (known: " + known + ")");
    }
}

// Both limits are inclusive, and out is untouched on failure, so a default placed there survives.
bool JsonFieldReader::Number(const Json& value, const std::string& path, float minimum, float maximum,
                             float& out) {
    if (!value.is_number()) {
        Fail(path, "must be a number, not " + Shown(value));
        return false;
    }
    // The comparison uses the double, before narrowing, so a number too large for a float is
    // caught by the limit and never reaches the cast.
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < minimum) {
        Fail(path, "must be at least " + Figure(minimum) + " (is " + Figure(number) + ")");
        return false;
    }
    if (number > maximum) {
        Fail(path, "must be at most " + Figure(maximum) + " (is " + Figure(number) + ")");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool JsonFieldReader::NumberAbove(const Json& value, const std::string& path, float minimum, float maximum,
                                  float& out) {
    // Handles only the excluded lower bound. With a minimum of 0, the value 0 fails here while 0.5
    // goes on to Number, which also reports values that are no numbers.
    if (value.is_number() && value.get<double>() <= minimum) {
        Fail(path, "must be above " + Figure(minimum) + " (is " + Figure(value.get<double>()) + ")");
        return false;
    }
    return Number(value, path, minimum, maximum, out);
}

bool JsonFieldReader::Integer(const Json& value, const std::string& path, int minimum, int maximum,
                              int& out) {
    // The test is on how the number is stored, not on its value: 3 passes, but 3.0 is held as
    // floating point and is rejected.
    if (!value.is_number_integer()) {
        Fail(path, "must be a whole number, not " + Shown(value));
        return false;
    }
    // Large unsigned values are compared in their own type. Read as long long,
    // 18446744073709551615 would turn into -1 and slip under the maximum.
    if (value.is_number_unsigned()
            ? value.get<unsigned long long>() > static_cast<unsigned long long>(maximum)
            : value.get<long long>() > maximum) {
        Fail(path, "must be at most " + std::to_string(maximum) + " (is " + value.dump() + ")");
        return false;
    }
    if (!value.is_number_unsigned() && value.get<long long>() < minimum) {
        Fail(path, "must be at least " + std::to_string(minimum) + " (is " + value.dump() + ")");
        return false;
    }
    out = static_cast<int>(value.get<long long>());
    return true;
}

bool JsonFieldReader::Bool(const Json& value, const std::string& path, bool& out) {
    // There is no conversion from numbers or strings: 0, 1 and "true" are all rejected.
    if (!value.is_boolean()) {
        Fail(path, "must be true or false, not " + Shown(value));
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool JsonFieldReader::String(const Json& value, const std::string& path, std::size_t maxLength,
                             std::string& out) {
    if (!value.is_string()) {
        Fail(path, "must be a string, not " + Shown(value));
        return false;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // The length is counted in bytes, so five letters é in UTF-8 use up ten.
    if (text.size() > maxLength) {
        Fail(path, "must be at most " + std::to_string(maxLength) + " characters (has " +
                       std::to_string(text.size()) + ")");
        return false;
    }
    out = text;
    return true;
}

bool JsonFieldReader::Vector3(const Json& value, const std::string& path, platform::Vector3& out) {
    if (!value.is_array() || value.size() != 3) {
        Fail(path, "must be an array of three numbers [x, y, z], not " + Shown(value));
        return false;
    }
    float xyz[3] = {0, 0, 0};
    bool ok = true;
    // Number stands before "&& ok" so that it runs for the remaining axes even after one has
    // failed; [true, 1, "a"] reports entries 0 and 2 in one pass.
    for (std::size_t i = 0; i < 3; ++i)
        ok = Number(value[i], Entry(path, i), -MAX_DISTANCE, MAX_DISTANCE, xyz[i]) && ok;
    // Written as a whole or not at all, so the output never mixes new and old axes.
    if (ok) out = {xyz[0], xyz[1], xyz[2]};
    return ok;
}

// Leaves Finish to the caller, which can read further members of the same object before unknown
// names are reported.
void JsonFieldReader::AnchorMembers(Fields& fields, LevelAnchor& out) {
    fields.Required("position", [&](const Json& v, const std::string& p) { Vector3(v, p, out.Position); });
    fields.Optional("rotation", [&](const Json& v, const std::string& p) {
        // The angles are examined only when all three were readable. The first one out of range
        // ends the loop, so [370, 0, -400] gives one problem, while 360 itself is allowed.
        if (Vector3(v, p, out.Rotation))
            for (float angle : {out.Rotation.x, out.Rotation.y, out.Rotation.z})
                if (std::fabs(angle) > 360.0f) {
                    Fail(p, "angles must be within -360 and 360 degrees");
                    break;
                }
    });
}

bool JsonFieldReader::Anchor(const Json& value, const std::string& path, LevelAnchor& out) {
    const std::size_t before = mProblems.size();
    Fields fields(*this, value, path);
    AnchorMembers(fields, out);
    // Both anchor names are registered by now, so a misspelt "rotaton" is reported instead of
    // silently leaving the rotation at its default.
    fields.Finish();
    return mProblems.size() == before;
}

// The result speaks only for the array and its entry count; problems inside entries are recorded
// by the callback.
bool JsonFieldReader::Array(
    const Json& value, const std::string& path, std::size_t minCount, std::size_t maxCount,
    const std::function<void(const Json& entry, const std::string& entryPath)>& each) {
    if (!value.is_array()) {
        Fail(path, "must be an array, not " + Shown(value));
        return false;
    }
    // Checked before the loop, so an oversized array costs one message and no entry is read. Equal
    // limits of 3 read "must have 3 entries", otherwise the message names the range.
    if (value.size() < minCount || value.size() > maxCount) {
        Fail(path, "must have " +
                       (minCount == maxCount
                            ? std::to_string(minCount)
                            : "between " + std::to_string(minCount) + " and " + std::to_string(maxCount)) +
                       " entries (has " + std::to_string(value.size()) + ")");
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) each(value[i], Entry(path, i));
    return true;
}

bool JsonFieldReader::AnchorList(const Json& value, const std::string& path, std::size_t minCount,
                                 std::size_t maxCount, std::vector<LevelAnchor>& out) {
    // Cleared first, so a value that is no array or has a wrong count leaves an empty list and no
    // entries from an earlier call.
    out.clear();
    return Array(value, path, minCount, maxCount, [&](const Json& entry, const std::string& at) {
        LevelAnchor anchor;
        Anchor(entry, at, anchor);
        // Added even when the entry had problems, which keeps position i in the list equal to
        // entry i of the array.
        out.push_back(anchor);
    });
}
