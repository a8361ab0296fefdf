#pragma once
// The doll's layout and tuning as read from its content file (content/doll.json): the parts' IDs,
// where every bone's joint sits and how long and thick it is, the masses and rag-doll tuning, and
// the palette (skin tones, hair colours, garment colours, face).
//
// Which bones make which part, their areas and parents are the doll's fixed build (see
// DollBuilder): the game relies on them (pelvis chunk 0 the hips, chunk 1 the chest; legs' chunk 0
// the thighs). The file tunes that build.
//
// Parse never fails: each bad or missing member gets one log line naming the file, the member and
// the problem, and keeps its built-in value; a text that is not JSON gives the built-in layout.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "doll/DollPose.h"
#include "doll/DollPoser.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

struct DollBoneLayout {
    const char* Name;  // member name in the file
    DollBone Bone;
    DollBone Parent;  // the hips name themselves
    BodyParts Part;
    BodyPartArea Area;
    bool Root;                // a root rig: its cables show the socket when cut
    platform::Vector3 Joint;  // the joint in model space at rest (the hips: their centre)
    float Length;             // along the bone, downwards from the joint (up for chest and head)
    float Radius;
};

struct DollLayout {
    static constexpr int HAIR_COLOR_COUNT = static_cast<int>(HairColors::MAX);
    static constexpr int SKIN_TONE_COUNT = static_cast<int>(SkinTone::MAX);
    static constexpr int GARMENT_COUNT = static_cast<int>(ClothType::MAX);

    std::array<int, static_cast<int>(BodyParts::MAX)> PartIds{};  // by BodyParts value
    std::array<DollBoneLayout, DollPose::BONE_COUNT> Bones{};     // by DollBone value
    float Mass = 20.0f;                                           // the whole doll; shared out by bone volume
    float PelvisDrag = 3.0f;  // slows the sideways slide once steering stops
    float LimbDrag = 0.5f;
    int SkinCount = 0;
    DollPoserTuning Poser;
    std::array<platform::Color, SKIN_TONE_COUNT> SkinTones{};
    std::array<platform::Color, HAIR_COLOR_COUNT> HairShades{};
    std::array<platform::Color, GARMENT_COUNT> Garments{};
    platform::Color Eyes{};
    platform::Color Lips{};
    platform::Color Cheeks{};
    platform::Color Brows{};
    platform::Color Dirt{};
    // Her base outfit, painted on the chunks under any garment: a top, shorts and shoes.
    platform::Color OutfitTop{};
    platform::Color OutfitBottom{};
    platform::Color OutfitShoes{};
    // The hair painted on her scalp, seen until a hair door gives her a style.
    platform::Color PaintedHair{};

    // The doll as built without a content file.
    static DollLayout Default();
    static DollLayout Parse(std::string_view text, const std::string& fileName);

    const DollBoneLayout& Bone(DollBone bone) const { return Bones[static_cast<std::size_t>(bone)]; }
};
