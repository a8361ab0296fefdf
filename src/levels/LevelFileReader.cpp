/*
 * Turns the text of a level file into a LevelData, or into a list of what is wrong with it. Read
 * parses the text, then ReadLevel walks the root's members and fills the level in place. The field
 * reader and the result share one problem list, and that list being empty is the only sign of
 * success.
 */
#include "levels/LevelFileReader.h"

#include "levels/JsonFieldReader.h"
#include "levels/LevelGroupReader.h"
#include "platform/storage/BoundedJson.h"

using Json = JsonFieldReader::Json;

namespace {

void ReadLevel(JsonFieldReader& reader, const Json& root, LevelData& level);

}  // namespace

LevelFileReader::Result LevelFileReader::Read(std::string_view text) {
    Result result;
    Json root;
    std::string error;
    if (!platform::ParseJsonBounded(text, root, &error)) {
        result.Problems.push_back({"", "not JSON: " + error});
        return result;
    }
    auto level = std::make_shared<LevelData>();
    JsonFieldReader reader(result.Problems);
    ReadLevel(reader, root, *level);
    // A level with even one problem is dropped whole, so callers never see a half-filled one.
    if (result.Problems.empty()) result.Level = std::move(level);
    return result;
}

std::string LevelFileReader::Summary(const std::string& file, const std::vector<LevelProblem>& problems) {
    if (problems.empty()) return file + ": no problems";
    std::string line = problems.front().Line(file);
    // Three problems give "(and 2 more problems", two give "(and 1 more problem".
    if (problems.size() > 1)
        line += " (and " + std::to_string(problems.size() - 1) + " more problem" +
                (problems.size() > 2 ? "s" : "") + ": dollclub levels check)";
    return line;
}

namespace {

void ReadLevel(JsonFieldReader& reader, const Json& root, LevelData& level) {
    JsonFieldReader::Fields fields(reader, root, "");
    LevelGroupReader groups(reader);
    fields.Optional("name", [&](const Json& v, const std::string& p) {
        reader.String(v, p, LevelFileReader::MAX_NAME_LENGTH, level.Name);
    });
    fields.Required("ground", [&](const Json& v, const std::string& p) {
        // Caught ahead of Array so that the message gives the reason; returning keeps Array from
        // reporting the same member again.
        if (v.is_array() && v.empty()) {
            reader.Fail(p, "a level needs at least one ground piece (its last one is where the track ends)");
            return;
        }
        reader.Array(v, p, 1, LevelFileReader::MAX_GROUND_PIECES,
                     [&](const Json& entry, const std::string& at) {
                         level.Ground.push_back(groups.Ground(entry, at));
                     });
    });
    fields.Required("dollStart",
                    [&](const Json& v, const std::string& p) { reader.Anchor(v, p, level.DollStart); });
    fields.Optional("finish",
                    [&](const Json& v, const std::string& p) { level.Finish = groups.Finish(v, p); });
    groups.ReadTrackGroups(fields, level);
    // Must stay last: a member not yet asked for, including those of the track groups, would be
    // reported as unknown.
    fields.Finish();
}

}  // namespace
