#pragma once
// Reads values out of a JSON document the game did not write, checking each against what it must
// be, and collects one LevelProblem per thing wrong instead of stopping at the first.
//
// Paths: members are joined with '.', array entries with [i] ("ground[0].length"). Values from the
// file are never copied whole into a message: a string is cut short, anything else is described
// by its kind and size.
//
// Objects are read through Fields: ask for each member (Required / Optional), then Finish reports
// every member that was not asked for as unknown. After MAX_PROBLEMS problems the rest are dropped,
// so a hopeless file gives a bounded report.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/LevelData.h"
#include "levels/LevelProblem.h"
#include "platform/util/EnumTraits.h"

class JsonFieldReader {
public:
    using Json = nlohmann::ordered_json;
    static constexpr std::size_t MAX_PROBLEMS = 50;
    // Positions and sizes beyond this many metres are refused: no track comes near it.
    static constexpr float MAX_DISTANCE = 10000.0f;

    explicit JsonFieldReader(std::vector<LevelProblem>& problems) : mProblems(problems) {}

    void Fail(const std::string& path, std::string what);
    bool Failed() const { return !mProblems.empty(); }

    static std::string Member(const std::string& path, std::string_view name);
    static std::string Entry(const std::string& path, std::size_t index);
    // A value from the file as it may appear in a message.
    static std::string Shown(const Json& value);

    // The members of one object; see the class comment.
    class Fields {
    public:
        using Reader = std::function<void(const Json& value, const std::string& path)>;
        Fields(JsonFieldReader& reader, const Json& value, std::string path);
        // False when the value is not an object (already reported); the members are then skipped.
        bool Ok() const { return mObject != nullptr; }
        const std::string& Path() const { return mPath; }
        void Required(const char* name, const Reader& read);
        void Optional(const char* name, const Reader& read);
        // Reports members that were not asked for.
        void Finish();

    private:
        JsonFieldReader& mReader;
        const Json* mObject = nullptr;
        std::string mPath;
        std::vector<std::string> mKnown;
    };

    bool Number(const Json& value, const std::string& path, float minimum, float maximum, float& out);
    // Above `minimum` (not equal to it) and at most `maximum`.
    bool NumberAbove(const Json& value, const std::string& path, float minimum, float maximum, float& out);
    bool Integer(const Json& value, const std::string& path, int minimum, int maximum, int& out);
    bool Bool(const Json& value, const std::string& path, bool& out);
    bool String(const Json& value, const std::string& path, std::size_t maxLength, std::string& out);
    // [x, y, z], each within ±MAX_DISTANCE.
    bool Vector3(const Json& value, const std::string& path, platform::Vector3& out);
    // {"position": [x, y, z], "rotation": [x, y, z]}; the rotation may be left out (no turn).
    bool Anchor(const Json& value, const std::string& path, LevelAnchor& out);
    // The reading of an anchor's members into `out`, for objects that carry more members.
    void AnchorMembers(Fields& fields, LevelAnchor& out);

    // A member name of E that can index a list of the game: declared, not MAX, not negative.
    template <platform::ReflectedEnum E>
    bool Enum(const Json& value, const std::string& path, E& out) {
        std::vector<std::string_view> usable;
        for (std::size_t i = 0; i < platform::EnumCount<E>(); ++i)
            if (IsUsable(platform::EnumTraits<E>::Names[i],
                         platform::ToInt(platform::EnumTraits<E>::Members[i])))
                usable.push_back(platform::EnumTraits<E>::Names[i]);
        std::string name;
        if (!value.is_string()) {
            Fail(path, "must be the name of a " + std::string(platform::EnumTraits<E>::FullName) + " (" +
                           Joined(usable) + "), not " + Shown(value));
            return false;
        }
        name = value.get<std::string>();
        for (std::size_t i = 0; i < usable.size(); ++i)
            if (usable[i] == name) {
                out = *platform::EnumFromName<E>(name);
                return true;
            }
        Fail(path, Shown(value) + " is not one of " + std::string(platform::EnumTraits<E>::FullName) + " (" +
                       Joined(usable) + ")");
        return false;
    }

    // An array of minCount..maxCount entries; `each` reads entry i at its path.
    bool Array(const Json& value, const std::string& path, std::size_t minCount, std::size_t maxCount,
               const std::function<void(const Json& entry, const std::string& entryPath)>& each);

    // An array of enumeration names.
    template <platform::ReflectedEnum E>
    bool EnumList(const Json& value, const std::string& path, std::size_t minCount, std::size_t maxCount,
                  std::vector<E>& out) {
        out.clear();
        return Array(value, path, minCount, maxCount, [&](const Json& entry, const std::string& at) {
            E member{};
            if (Enum(entry, at, member)) out.push_back(member);
        });
    }
    bool AnchorList(const Json& value, const std::string& path, std::size_t minCount, std::size_t maxCount,
                    std::vector<LevelAnchor>& out);

private:
    static bool IsUsable(std::string_view name, long long value) {
        return value >= 0 && name != "MAX" && name != "Max";
    }
    static std::string Joined(const std::vector<std::string_view>& names);

    std::vector<LevelProblem>& mProblems;
};
