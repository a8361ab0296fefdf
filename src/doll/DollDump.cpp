/*
 * Reads the doll without changing it and builds the JSON in one pass over its parts, followed by
 * the sizes, skills, run state and pelvis position. The part loop gathers three things at once:
 * the list of active parts, the dirt per part and one skin tone for the whole doll. Members appear
 * in the order they are assigned, because the JSON type is the ordered one.
 */
#include "doll/DollDump.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "doll/Player.h"
#include "platform/scene/Transform.h"
#include "platform/util/EnumTraits.h"

namespace {

// Rounds to three decimals, so 1.23456 becomes 1235 / 1000 = 1.235. Widening to double first keeps
// float noise out of the printed number.
double Rounded(float value) {
    return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

const char* RunName(DollRunState state) {
    switch (state) {
        case DollRunState::Running:
            return "running";
        case DollRunState::Finished:
            return "finished";
        case DollRunState::Failed:
            return "failed";
        default:
            return "waiting";
    }
}

}  // namespace

nlohmann::ordered_json DollDump::Describe(const Player& player) {
    nlohmann::ordered_json doll;
    const platform::Vector3 at = player.GetTransform().Position();
    doll["position"] = {Rounded(at.x), Rounded(at.y), Rounded(at.z)};
    doll["hp"] = player.GetHPofDoll();
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    nlohmann::ordered_json dirt = nlohmann::ordered_json::object();
    // Stays Default when no chunk is shown.
    SkinTone tone = SkinTone::Default;
    bool toneFound = false;
    for (const BodyPart* part : player.CurrentBodyParts) {
        const std::string name(platform::EnumName(part->CurrentBodyPart));
        if (part->isActive) parts.push_back(name);
        int level = 0;
        for (const BodyPartChunk* chunk : part->BodyPartChunks) {
            // Hidden chunks are counted too, but Deactivate has set them to Clean. Chunks at
            // levels 0, 3 and 1 give 3; a part without chunks gives 0.
            level = std::max(level, static_cast<int>(chunk->DirtType));
            if (!toneFound && chunk->isActive) {
                tone = chunk->SkinTone;
                toneFound = true;
            }
        }
        dirt[name] = level;
    }
    doll["parts"] = parts;
    doll["hair"] = std::string(platform::EnumName(player.HairType));
    doll["hairColor"] = std::string(platform::EnumName(player.HairColor));
    doll["skinTone"] = std::string(platform::EnumName(tone));
    doll["dirt"] = dirt;
    float breasts = 0, hips = 0;
    if (const BodyPart* pelvis = player.GetBodyPart(BodyParts::Pelvis)) {
        // These are the recorded target sizes, so a running tween does not show here. A missing
        // chunk leaves its size at 0.
        if (!pelvis->BodyPartChunks.empty()) hips = pelvis->BodyPartChunks[0]->BlendShapeValue;
        if (pelvis->BodyPartChunks.size() > 1) breasts = pelvis->BodyPartChunks[1]->BlendShapeValue;
    }
    doll["sizes"] = {{"breasts", Rounded(breasts)}, {"hips", Rounded(hips)}};
    nlohmann::ordered_json skills = nlohmann::ordered_json::array();
    for (PlayerSkills skill : player.KnownSkills) skills.push_back(std::string(platform::EnumName(skill)));
    doll["knownSkills"] = skills;
    doll["run"] = RunName(player.RunState());
    // The root runs straight down the track; steering moves the pelvis, so this is where she is seen.
    const platform::Transform* pelvis = player.GetAnchorPoint();
    // Without an anchor point the root's position stands in.
    const platform::Vector3 seen = pelvis ? pelvis->Position() : at;
    doll["pelvis"] = {Rounded(seen.x), Rounded(seen.y), Rounded(seen.z)};
    return doll;
}
