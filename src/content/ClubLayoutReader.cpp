/*
 * Turns the text of a club layout file into a ClubLayout, dropping or replacing what is wrong and
 * keeping the rest. Parse starts from a layout that already holds its defaults, and the readers
 * overwrite a value only after it has passed its checks, while Checker does the common tests and
 * logs the outcome. Areas are read first, because the initial units and tiers are checked against
 * the units found there. A file that cannot be read or parsed skips all of this and gives the
 * built-in layout.
 */
#include "content/ClubLayoutReader.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/storage/BoundedJson.h"
#include "platform/storage/RegularFile.h"
#include "platform/util/DebugLog.h"
#include "platform/util/EnumTraits.h"

using Json = nlohmann::ordered_json;
using platform::Vector3;

namespace {

// Collects the problems of one file, one log line each.
class Checker {
public:
    explicit Checker(std::string file) : mFile(std::move(file)) {}

    // The action is only text for the log line: the caller has to do what it announces, so the two
    // must be changed together.
    void Problem(const std::string& member, const std::string& problem, const std::string& action) const {
        platform::DebugLog::Log(mFile + ": member \"" + member + "\": " + problem + "; " + action);
    }

    // On failure `out` keeps the value it had, so a caller that ignores the result keeps its
    // default. A missing member is logged here too; callers for which it is optional test for it
    // first.
    bool Point(const Json& parent, const char* name, const std::string& path, Vector3& out,
               const char* action) const {
        const auto found = parent.find(name);
        if (found == parent.end()) {
            Problem(path, "missing", action);
            return false;
        }
        return PointValue(*found, path, out, action);
    }

    bool PointValue(const Json& value, const std::string& path, Vector3& out, const char* action) const {
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            Problem(path, "expected an array of 3 numbers, found " + platform::DescribeJson(value), action);
            return false;
        }
        const Vector3 point{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        // Each coordinate is checked by itself, so the limit is a box and not a circle: (90, 0,
        // 90) passes although it lies about 127 m from the origin. Exactly 100 still passes.
        for (float c : {point.x, point.y, point.z}) {
            if (!std::isfinite(c) || std::fabs(c) > ClubLayoutReader::MAX_DISTANCE) {
                Problem(path, "a coordinate is beyond 100 m of the club", action);
                return false;
            }
        }
        out = point;
        return true;
    }

    // A member that should be an array; an absent one is quietly empty unless required.
    const Json* Array(const Json& parent, const char* name, const std::string& path, bool required,
                      const char* action) const {
        // The result points into the parsed document and is good only while that document lives
        // unchanged. Null stands for both an absent member and one of the wrong type, so callers
        // need a single test.
        const auto found = parent.find(name);
        if (found == parent.end()) {
            if (required) Problem(path, "missing", action);
            return nullptr;
        }
        if (!found->is_array()) {
            Problem(path, "expected an array, found " + platform::DescribeJson(*found), action);
            return nullptr;
        }
        return &*found;
    }

    // An absent member gives the fallback without a log line; a wrong type or a value outside the
    // range gives it with one. Both bounds are allowed values.
    float Number(const Json& parent, const char* name, const std::string& path, float fallback, float low,
                 float high) const {
        const auto found = parent.find(name);
        if (found == parent.end()) return fallback;
        if (!found->is_number() || !std::isfinite(found->get<double>()) || found->get<double>() < low ||
            found->get<double>() > high) {
            Problem(path,
                    "expected a number from " + Text(low) + " to " + Text(high) + ", found " +
                        platform::DescribeJson(*found),
                    "using " + Text(fallback));
            return fallback;
        }
        return found->get<float>();
    }

    // The stream writes 360 as "360", where std::to_string would put "360.000000" into the log
    // line.
    static std::string Text(float value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

private:
    std::string mFile;
};

// Width and depth change together or not at all: in [12, 0] the second size is bad, so the 12 is
// not used either. An absent size is no problem and gets no log line.
bool ReadSize(const Checker& check, const Json& parent, const std::string& path, float& width, float& depth) {
    const auto found = parent.find("size");
    if (found == parent.end()) return false;
    const Json& size = *found;
    if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number() ||
        !(size[0].get<double>() > 0 && size[0].get<double>() <= 200) ||
        !(size[1].get<double>() > 0 && size[1].get<double>() <= 200)) {
        check.Problem(path + ".size", "expected two sizes above 0 and up to 200", "keeping the default size");
        return false;
    }
    width = size[0].get<float>();
    depth = size[1].get<float>();
    return true;
}

// Adds one unit to the area, or nothing at all: it is built in a local and moved in at the end.
// `ids` is shared by all areas, which makes an id unique in the whole club. Only a bad id or
// position costs the unit; a bad performance, rotation or seat is replaced or dropped by itself.
void ReadUnit(const Checker& check, const Json& json, const std::string& path, std::set<int>& ids,
              ClubAreaLayout& area) {
    if (!json.is_object()) {
        check.Problem(path, "expected an object, found " + platform::DescribeJson(json),
                      "the unit is left out");
        return;
    }
    ClubUnitLayout unit;
    const auto id = json.find("id");
    // The type is tested before the value is fetched, since fetching a number from a string would
    // throw. The range is compared as long long, so 3000000000 is refused here before the id is
    // narrowed to int. Ids above 1000000 are refused too.
    if (id == json.end() || !id->is_number_integer() || id->get<long long>() < 1 ||
        id->get<long long>() > 1000000) {
        check.Problem(path + ".id", "expected a whole number from 1", "the unit is left out");
        return;
    }
    unit.Id = id->get<int>();
    if (!ids.insert(unit.Id).second) {
        check.Problem(path + ".id", "the id " + std::to_string(unit.Id) + " is used twice",
                      "the unit is left out");
        return;
    }
    if (!check.Point(json, "position", path + ".position", unit.Position, "the unit is left out")) {
        // Gives the id back, so a later unit with the same id and a good position is still
        // accepted and not reported as used twice.
        ids.erase(unit.Id);
        return;
    }
    if (const auto anim = json.find("dollAnim"); anim != json.end()) {
        const auto parsed =
            anim->is_string() ? platform::EnumFromName<DollAnim>(anim->get<std::string>()) : std::nullopt;
        // MAX and DeactiveMode are values of the enum but no performances, so they are refused
        // like an unknown name. The unit stays, with the default from ClubUnitLayout.
        if (!parsed || *parsed == DollAnim::MAX || *parsed == DollAnim::DeactiveMode)
            check.Problem(path + ".dollAnim", "not a performance: " + platform::DescribeJson(*anim),
                          "using BellyDance");
        else
            unit.Anim = *parsed;
    }
    unit.HpRotation = check.Number(json, "hpRotation", path + ".hpRotation", 0.0f, -360.0f, 360.0f);
    // A bad seat closes up the list: of three seats with a bad second one, the third becomes index
    // 1.
    if (const Json* seats = check.Array(json, "seats", path + ".seats", false, "the unit has no seats")) {
        for (std::size_t i = 0; i < seats->size(); ++i) {
            Vector3 seat;
            if (check.PointValue((*seats)[i], path + ".seats[" + std::to_string(i) + "]", seat,
                                 "the seat is left out"))
                unit.Seats.push_back(seat);
        }
    }
    area.Units.push_back(std::move(unit));
}

// Fills layout.Areas in the order of the file. An area is left out for a bad or repeated type, but
// one with a bad centre, size or unit list is kept, with defaults or without units.
void ReadAreas(const Checker& check, const Json& root, ClubLayout& layout) {
    const Json* areas = check.Array(root, "areas", "areas", true, "the club has no areas");
    if (!areas) return;
    std::set<int> ids;
    std::set<AreaTypes> seen;
    for (std::size_t i = 0; i < areas->size(); ++i) {
        const Json& json = (*areas)[i];
        const std::string path = "areas[" + std::to_string(i) + "]";
        if (!json.is_object()) {
            check.Problem(path, "expected an object, found " + platform::DescribeJson(json),
                          "the area is left out");
            continue;
        }
        const auto type = json.find("type");
        const auto parsed = type != json.end() && type->is_string()
                                ? platform::EnumFromName<AreaTypes>(type->get<std::string>())
                                : std::nullopt;
        if (!parsed || *parsed == AreaTypes::MAX) {
            check.Problem(path + ".type", "expected \"Dance\", \"Stage\", \"Bar\" or \"HotTub\"",
                          "the area is left out");
            continue;
        }
        // The first area of a type wins. A repeated one is skipped before its units are read, so
        // their ids stay free for other areas, and a tier that names them finds no such unit
        // unless another area has it.
        if (!seen.insert(*parsed).second) {
            check.Problem(path + ".type", "the area " + type->get<std::string>() + " is listed twice",
                          "the second one is left out");
            continue;
        }
        ClubAreaLayout area;
        area.Type = *parsed;
        // The centre and size only place the area's floor: both may be left out.
        if (json.contains("center"))
            check.Point(json, "center", path + ".center", area.Center,
                        "the area is centred on the club's origin");
        ReadSize(check, json, path, area.Width, area.Depth);
        if (const Json* units = check.Array(json, "units", path + ".units", true, "the area has no units"))
            for (std::size_t u = 0; u < units->size(); ++u)
                ReadUnit(check, (*units)[u], path + ".units[" + std::to_string(u) + "]", ids, area);
        layout.Areas.push_back(std::move(area));
    }
}

// A list of unit ids; unknown ids and repeats (across `used` too) are left out with a line each.
std::vector<int> ReadIds(const Checker& check, const Json& list, const std::string& path,
                         const ClubLayout& layout, std::set<int>& used) {
    // Keeps the order of the list. The lookup goes through `layout`, so the areas must already be
    // in it, or every id would be reported as unknown.
    std::vector<int> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        if (!list[i].is_number_integer() || !layout.FindUnit(list[i].get<int>())) {
            check.Problem(at,
                          list[i].is_number_integer()
                              ? "no unit has the id " + list[i].dump()
                              : "expected a unit id, found " + platform::DescribeJson(list[i]),
                          "it is left out");
            continue;
        }
        const int id = list[i].get<int>();
        // The tiers share one `used` set, so the first mention counts: [[1, 2], [2, 3]] becomes
        // {1, 2} and {3}, with a log line for the second 2.
        if (!used.insert(id).second) {
            check.Problem(at, "the unit " + std::to_string(id) + " is listed twice", "it is left out");
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

// `owned` and `offered` are separate sets, so a unit may be both owned from the start and listed
// in a tier without being reported as a repeat.
void ReadHierarchy(const Checker& check, const Json& root, ClubLayout& layout) {
    std::set<int> owned;
    if (const Json* initial = check.Array(root, "initialUnits", "initialUnits", false, "no unit is owned"))
        layout.InitialUnits = ReadIds(check, *initial, "initialUnits", layout, owned);
    std::set<int> offered;
    if (const Json* tiers = check.Array(root, "tiers", "tiers", true, "every other unit makes one tier")) {
        for (std::size_t t = 0; t < tiers->size(); ++t) {
            const std::string path = "tiers[" + std::to_string(t) + "]";
            if (!(*tiers)[t].is_array()) {
                check.Problem(path, "expected an array of unit ids", "the tier is empty");
                // The empty entry holds the place of the bad tier, so the tiers after it keep
                // their index.
                layout.Tiers.emplace_back();
                continue;
            }
            layout.Tiers.push_back(ReadIds(check, (*tiers)[t], path, layout, offered));
        }
    }
    // Reached when "tiers" is absent, not an array or an empty array; [[]] already counts as one
    // tier. With units 1 to 4 and unit 1 owned, the tier made here is {2, 3, 4}. It is added even
    // when nothing is left over, so the layout has at least one tier afterwards.
    if (layout.Tiers.empty()) {
        std::vector<int> rest;
        for (const ClubAreaLayout& area : layout.Areas)
            for (const ClubUnitLayout& unit : area.Units)
                if (!owned.count(unit.Id)) rest.push_back(unit.Id);
        layout.Tiers.push_back(std::move(rest));
    }
}

std::vector<Vector3> DefaultCarryPlaces() {
    // Beside it and on its back: a doll riding in front of it would hide its face from the camera.
    return {{-0.95f, 0.7f, -0.6f}, {0.95f, 0.7f, -0.6f}, {0, 0.9f, 0.8f}};
}

void ReadOverdog(const Checker& check, const Json& root, ClubLayout& layout) {
    const auto overdog = root.find("overdog");
    // An absent "overdog" is logged as well, unlike an absent "floor" or "exit". OverdogStart
    // keeps the default of ClubLayout.
    if (overdog == root.end() || !overdog->is_object()) {
        check.Problem("overdog", "expected an object",
                      "the overdog starts at the entrance with three places");
        layout.CarryPlaces = DefaultCarryPlaces();
        return;
    }
    check.Point(*overdog, "start", "overdog.start", layout.OverdogStart, "it starts at the entrance");
    if (const Json* places =
            check.Array(*overdog, "carryPlaces", "overdog.carryPlaces", true, "three places")) {
        for (std::size_t i = 0; i < places->size(); ++i) {
            const std::string path = "overdog.carryPlaces[" + std::to_string(i) + "]";
            // The limit counts the places accepted so far, not the entries read, so ten entries of
            // which two are bad still give eight places. Leaving the loop here gives one log line
            // for the whole surplus.
            if (static_cast<int>(layout.CarryPlaces.size()) >= ClubLayoutReader::MAX_CARRY_PLACES) {
                check.Problem(path, "more than 8 carry places", "the rest are left out");
                break;
            }
            Vector3 place;
            if (check.PointValue((*places)[i], path, place, "the place is left out"))
                layout.CarryPlaces.push_back(place);
        }
    }
    // Covers an absent list, an empty one and one in which every place was bad, so the overdog has
    // somewhere to carry a doll in each case.
    if (layout.CarryPlaces.empty()) layout.CarryPlaces = DefaultCarryPlaces();
}

}  // namespace

std::filesystem::path ClubLayoutReader::ClubLayoutFile(const std::filesystem::path& contentRoot) {
    return contentRoot.empty() ? ClubLayoutFile() : contentRoot / FILE_NAME;
}

std::filesystem::path ClubLayoutReader::ClubLayoutFile() {
    if (const char* source = std::getenv("DOLLCLUB_SOURCE_DIR"); source && *source)
        return std::filesystem::path(source) / "content" / FILE_NAME;
    return std::filesystem::path("content") / FILE_NAME;
}

ClubLayout ClubLayoutReader::Read(const std::filesystem::path& file) {
    std::string text;
    std::string why;
    // The size limit is handed to the reader, so an oversized file is turned down there and does
    // not reach the parser. An empty `why` is taken to mean that there is no file.
    if (platform::RegularFile::Read(file, text, &why, MAX_FILE_BYTES) !=
        platform::RegularFile::Outcome::Read) {
        platform::DebugLog::Log(file.string() + ": " + (why.empty() ? "is missing" : why) +
                                "; using the built-in club");
        return BuiltIn();
    }
    return Parse(text, file.string());
}

ClubLayout ClubLayoutReader::Parse(std::string_view text, const std::string& fileName) {
    Json root;
    std::string error;
    // An empty `error` is taken to mean that the text parsed but its top level is something else
    // than an object, such as a bare array.
    if (!platform::ParseJsonBounded(text, root, &error) || !root.is_object()) {
        platform::DebugLog::Log(fileName + ": " + (error.empty() ? "not a JSON object" : error) +
                                "; using the built-in club");
        return BuiltIn();
    }
    const Checker check(fileName);
    ClubLayout layout;
    if (const auto floor = root.find("floor"); floor != root.end() && floor->is_object()) {
        check.Point(*floor, "center", "floor.center", layout.FloorCenter, "keeping the default centre");
        ReadSize(check, *floor, "floor", layout.FloorWidth, layout.FloorDepth);
    }
    // This order matters: ReadHierarchy looks ids up in the areas and gathers the units left for
    // the fallback tier from them.
    ReadAreas(check, root, layout);
    ReadHierarchy(check, root, layout);
    ReadOverdog(check, root, layout);
    if (const auto exit = root.find("exit"); exit != root.end() && exit->is_object())
        check.Point(*exit, "position", "exit.position", layout.ExitPosition, "keeping the default exit");
    return layout;
}

// Builds the layout in code, without the checks above, so the values here must keep the same rules
// by themselves. No initial units are set: the player starts with all four on offer and none
// owned.
ClubLayout ClubLayoutReader::BuiltIn() {
    ClubLayout layout;
    const std::array<std::pair<AreaTypes, Vector3>, 4> areas{{{AreaTypes::Dance, {-4.5f, 0, 3.5f}},
                                                              {AreaTypes::Stage, {4.5f, 0, 3.5f}},
                                                              {AreaTypes::Bar, {-4.5f, 0, 10.5f}},
                                                              {AreaTypes::HotTub, {4.5f, 0, 10.5f}}}};
    int id = 0;
    for (const auto& [type, centre] : areas) {
        ClubAreaLayout area;
        area.Type = type;
        area.Center = centre;
        ClubUnitLayout unit;
        unit.Id = ++id;
        unit.Position = centre;
        // Relative to the unit and on the entrance side of it: for the Dance unit at (-4.5, 0,
        // 3.5) the first seat is at (-5.3, 0, 1.7).
        unit.Seats = {{-0.8f, 0, -1.8f}, {0.8f, 0, -1.8f}};
        area.Units.push_back(unit);
        layout.Areas.push_back(std::move(area));
        layout.Tiers.emplace_back();
    }
    // These are the ids handed out by the loop above, in table order. An area added to the table
    // needs its id here too, or its unit is in no tier.
    layout.Tiers.assign(1, {1, 2, 3, 4});
    layout.CarryPlaces = DefaultCarryPlaces();
    return layout;
}
