#pragma once
// The doll's procedural poses: for an animation state (and the time spent in it) the turn of every
// bone against its rest pose, and how the hips sit. Rest is standing straight with the arms down.
//
// Bone turns are Euler degrees in the bone's own frame. Signs: a positive x turn swings a hanging
// limb backwards (and bends a knee; a negative x bends an elbow forwards), tips the head or chest
// forwards; a positive z turn swings a hanging limb towards +x (the right arm out, the left arm in).
// Pure functions of their inputs, so poses repeat exactly.
#include <array>
#include <string_view>

#include "platform/math/Vector3.h"

enum class DollBone {
    Hips,
    Chest,
    Head,
    LeftUpperArm,
    LeftForearm,
    LeftHand,
    RightUpperArm,
    RightForearm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    COUNT
};

struct DollPose {
    static constexpr int BONE_COUNT = static_cast<int>(DollBone::COUNT);
    std::array<platform::Vector3, BONE_COUNT> Turns{};  // Euler degrees against rest, by DollBone
    platform::Vector3 HipsOffset{};                     // from the hips' rest place, model space
    bool HoldsMicrophone = false;  // the hand-held microphone shows in her right hand

    platform::Vector3& operator[](DollBone bone) { return Turns[static_cast<std::size_t>(bone)]; }
    const platform::Vector3& operator[](DollBone bone) const { return Turns[static_cast<std::size_t>(bone)]; }

    // The pose of an animation state `seconds` into it. Unknown states stand at ease.
    static DollPose ForState(std::string_view state, float seconds);
    // One moment of the run: `phase` in radians (a full stride is 2 pi), `amount` 0 (standing) to 1.
    static DollPose Run(float phase, float amount);
    static DollPose Stand(float seconds);
};
