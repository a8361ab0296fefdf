#include "doll/DollPose.h"

#include <cmath>
#include <string>

#include "core/Animations.h"

namespace {

using platform::Vector3;
using B = DollBone;

constexpr float TAU = 6.2831853f;

// Swings between -1 and 1 once per period; the offset is counted in whole turns, so 0.5 is half a
// cycle. With period 0.8, 0.2 seconds is a quarter turn and gives 1. The period must not be zero.
float Wave(float seconds, float period, float offset = 0.0f) {
    return std::sin((seconds / period + offset) * TAU);
}

// Arms hanging a little away from the body, as a doll's do.
void ArmsAtEase(DollPose& p) {
    p[B::LeftUpperArm] = {0, 0, -12};
    p[B::RightUpperArm] = {0, 0, 12};
    p[B::LeftForearm] = {-10, 0, 0};
    p[B::RightForearm] = {-10, 0, 0};
}

DollPose LevelEnd(float t) {
    DollPose p = DollPose::Stand(t);
    p[B::RightUpperArm] = {0, 0, 150 + 10 * Wave(t, 0.8f)};  // waving
    p[B::RightForearm] = {0, 0, 20 * Wave(t, 0.4f)};
    // Hand on the waist, elbow out to the side: the hand rests on her, not in her.
    p[B::LeftUpperArm] = {48, 60, -3};
    p[B::LeftForearm] = {-90, 0, 0};
    p[B::Hips] = {0, 0, 6};
    p[B::Head] = {-5, 0, -8};
    p[B::LeftUpperLeg] = {0, 0, -6};
    return p;
}

// The hips draw a figure of eight (a side tilt and a twist a quarter beat apart) while the chest
// takes both back out and stays still; the legs stay under her, the knee of the lifted hip bends.
DollPose BellyDance(float t) {
    DollPose p = DollPose::Stand(t);
    const float tilt = Wave(t, 0.6f);
    const float twist = Wave(t, 0.6f, 0.25f);
    p.HipsOffset = {0.04f * tilt, -0.02f - 0.015f * std::fabs(tilt), 0};
    p[B::Hips] = {0, 14 * twist, 14 * tilt};
    p[B::Chest] = {0, -14 * twist, -16 * tilt};
    p[B::Head] = {0, 0, 3 * tilt};
    // A tilt to +z lifts her right hip.
    p[B::LeftUpperLeg] = {-6 * std::max(0.0f, -tilt), 0, -14 * tilt - 3};
    p[B::RightUpperLeg] = {-6 * std::max(0.0f, tilt), 0, -14 * tilt + 3};
    p[B::LeftLowerLeg] = {4 + 12 * std::max(0.0f, -tilt), 0, 0};
    p[B::RightLowerLeg] = {4 + 12 * std::max(0.0f, tilt), 0, 0};
    p[B::LeftUpperArm] = {0, 0, -110};
    p[B::RightUpperArm] = {0, 0, 110};
    p[B::LeftForearm] = {0, 0, -50 + 15 * tilt};
    p[B::RightForearm] = {0, 0, 50 + 15 * tilt};
    p[B::LeftHand] = {0, 0, -20 * twist};  // the wrists wave
    p[B::RightHand] = {0, 0, 20 * twist};
    return p;
}

// Bent forward with her hands on her knees, the pelvis rocking up and back on the beat while the
// legs and the arms hold still in the world (each takes the hips' rock back out).
DollPose Twerk(float t) {
    DollPose p;
    const float rock = 12.0f * (0.5f + 0.5f * Wave(t, 0.35f));
    const float hips = 40 + rock;
    p.HipsOffset = {0, -0.15f, -0.12f};
    p[B::Hips] = {hips, 0, 0};
    p[B::Chest] = {15 - 0.5f * rock, 0, 0};
    p[B::Head] = {-45, 0, 0};  // looking out over her shoulder line
    const float chest = hips + 15 - 0.5f * rock;
    for (B thigh : {B::LeftUpperLeg, B::RightUpperLeg}) p[thigh] = {-50 - hips, 0, 0};
    for (B shin : {B::LeftLowerLeg, B::RightLowerLeg}) p[shin] = {60, 0, 0};
    for (B foot : {B::LeftFoot, B::RightFoot}) p[foot] = {-10, 0, 0};
    p[B::LeftUpperLeg].z = -14;
    p[B::RightUpperLeg].z = 14;
    // Hands on the knees, elbows a little out; the arms take the chest's share of the rock out.
    const float hold = -33 - (chest - 58);
    p[B::LeftUpperArm] = {hold, 10, -6};
    p[B::RightUpperArm] = {hold, -10, 6};
    p[B::LeftForearm] = {-54, 0, 0};
    p[B::RightForearm] = {-54, 0, 0};
    return p;
}

// The guitar hangs at her right hip, its neck rising to her left (DollBuilder places it on the
// chest): the left hand holds the neck, the right hand strums over the sound hole.
DollPose Guitar(float t) {
    DollPose p = DollPose::Stand(t);
    const float strum = Wave(t, 0.25f);
    p[B::LeftUpperArm] = {42, 30, -45};  // the neck rests in the palm from below
    p[B::LeftForearm] = {-111, 0, 0};
    p[B::RightUpperArm] = {14 + strum, -90, 41};  // the forearm comes over the body's rim
    p[B::RightForearm] = {-59 + 5 * strum, 0, 0};
    p[B::RightHand] = {15 * strum, 0, 0};  // the strum is mostly in the wrist
    p[B::Head] = {12, 0, 8 * Wave(t, 1.0f)};
    p[B::Hips] = {0, 0, 4 * Wave(t, 1.0f)};
    p[B::LeftUpperLeg] = {0, 0, -5};  // standing a little wide, with the beat in the hips
    p[B::RightUpperLeg] = {0, 0, 5};
    return p;
}

// The saxophone's mouthpiece is at her lips and its bell low in front of her (DollBuilder places
// it on the chest): the left hand on the upper keys, the right on the lower ones, elbows out.
DollPose Saxophone(float t) {
    DollPose p = DollPose::Stand(t);
    p[B::LeftUpperArm] = {-33, 60, -51};
    p[B::LeftForearm] = {-99, 0, 0};
    p[B::RightUpperArm] = {-21, -50, 27};
    p[B::RightForearm] = {-84, 0, 0};
    // She sways back and forth with the tune; the head keeps the mouthpiece where it is.
    p[B::Hips] = {-3 + 3 * Wave(t, 1.2f), 0, 0};
    return p;
}

// Mopping: both hands on the stick in front of her, the right one at its top, and the stick running
// down and ahead to the floor; the whole upper body sweeps it from side to side.
DollPose Cleaning(float t) {
    DollPose p = DollPose::Stand(t);
    const float sweep = Wave(t, 1.0f);
    p[B::Chest] = {15, 12 * sweep, 0};
    p[B::RightUpperArm] = {-20, -30, 5};
    p[B::RightForearm] = {-70, 0, 0};
    p[B::RightHand] = {40, 0, 0};  // the stick leaves the fist down and ahead
    p[B::LeftUpperArm] = {-10, 90, -43};
    p[B::LeftForearm] = {-33, 0, 0};
    return p;
}

// Warrior three: standing on one leg, the body and the lifted leg level, the arms reaching on
// ahead past the head, so from the side she is one long line over her standing leg.
DollPose YogaAir(float t) {
    DollPose p;
    const float sway = 3.0f * Wave(t, 2.0f);
    p[B::Hips] = {80 + sway, 0, 0};           // body level
    p[B::Head] = {-40, 0, 0};                 // looking ahead over her hands
    p[B::LeftUpperLeg] = {-80 - sway, 0, 0};  // the standing leg stays down
    p[B::RightUpperLeg] = {0, 0, 0};          // the lifted leg follows the body
    p[B::RightFoot] = {-40, 0, 0};            // toes pointed
    p[B::LeftUpperArm] = {-172, 0, -22};      // wide of the head
    p[B::RightUpperArm] = {-172, 0, 22};
    p.HipsOffset = {0, -0.05f, 0};
    return p;
}

// The pike (downward dog): hands and feet on the floor, hips high, legs and back straight, the
// head between the arms.
DollPose YogaPike(float t) {
    DollPose p;
    const float breath = 2.0f * Wave(t, 3.0f);
    p.HipsOffset = {0, -0.2f + 0.005f * breath, -0.2f};
    p[B::Hips] = {60, 0, 0};
    p[B::Chest] = {76 + breath, 0, 0};  // the back runs down to the hands at about 45 degrees
    p[B::Head] = {-5, 0, 0};
    for (B thigh : {B::LeftUpperLeg, B::RightUpperLeg}) p[thigh] = {-25, 0, 0};
    for (B foot : {B::LeftFoot, B::RightFoot}) p[foot] = {-25, 0, 0};  // heels a little up
    p[B::LeftUpperLeg].z = -3;
    p[B::RightUpperLeg].z = 3;
    p[B::LeftUpperArm] = {-174 - breath, 0, -24};  // overhead, wide of the head
    p[B::RightUpperArm] = {-174 - breath, 0, 24};
    p[B::LeftHand] = {-40, 0, 0};  // palms flat on the floor
    p[B::RightHand] = {-40, 0, 0};
    return p;
}

DollPose YogaPistol(float t) {
    DollPose p;
    p.HipsOffset = {0, -0.38f, -0.1f};
    p[B::Hips] = {20, 0, 0};
    p[B::LeftUpperLeg] = {-100, 0, 0};
    p[B::LeftLowerLeg] = {120, 0, 0};
    p[B::LeftFoot] = {-20, 0, 0};
    p[B::RightUpperLeg] = {-85, 0, 0};
    p[B::LeftUpperArm] = {-85 + 3 * Wave(t, 2.0f), 0, 0};
    p[B::RightUpperArm] = {-85, 0, 0};
    return p;
}

// The shins' 90 undoes the thighs' -90, so the lower legs hang straight down from level thighs.
DollPose Sit(float) {
    DollPose p;
    p.HipsOffset = {0, -0.5f, -0.05f};
    p[B::LeftUpperLeg] = {-90, 0, -4};
    p[B::RightUpperLeg] = {-90, 0, 4};
    p[B::LeftLowerLeg] = {90, 0, 0};
    p[B::RightLowerLeg] = {90, 0, 0};
    p[B::LeftUpperArm] = {-20, 0, -8};
    p[B::RightUpperArm] = {-20, 0, 8};
    p[B::LeftForearm] = {-40, 0, 0};
    p[B::RightForearm] = {-40, 0, 0};
    return p;
}

DollPose Drop(float) {
    DollPose p;
    p[B::LeftUpperArm] = {0, 0, -160};
    p[B::RightUpperArm] = {0, 0, 160};
    p[B::LeftUpperLeg] = {-20, 0, -5};
    p[B::RightUpperLeg] = {10, 0, 5};
    p[B::LeftLowerLeg] = {40, 0, 0};
    return p;
}

DollPose Fly(float t) {
    DollPose p;
    p[B::Hips] = {25, 0, 5 * Wave(t, 1.5f)};
    // Cancels the 25 degree tilt of the hips, so the head stays level.
    p[B::Head] = {-25, 0, 0};
    p[B::LeftUpperArm] = {0, 0, -85 + 10 * Wave(t, 0.7f)};
    p[B::RightUpperArm] = {0, 0, 85 - 10 * Wave(t, 0.7f)};
    p[B::LeftUpperLeg] = {20, 0, -6};
    p[B::RightUpperLeg] = {35, 0, 6};
    p[B::LeftLowerLeg] = {30, 0, 0};
    p[B::RightLowerLeg] = {50, 0, 0};
    return p;
}

DollPose Deactive(float) {
    DollPose p;
    p.HipsOffset = {0, -0.04f, 0};
    p[B::Chest] = {18, 0, 0};
    p[B::Head] = {35, 0, 10};
    p[B::LeftUpperArm] = {5, 0, -3};
    p[B::RightUpperArm] = {5, 0, 3};
    p[B::LeftLowerLeg] = {12, 0, 0};
    p[B::RightLowerLeg] = {12, 0, 0};
    p[B::LeftUpperLeg] = {-10, 0, 0};
    p[B::RightUpperLeg] = {-10, 0, 0};
    return p;
}

// Takes its legs from a small run at 1.6 strides a second and replaces the arms, head and hips
// offset.
DollPose HipHop(float t) {
    DollPose p = DollPose::Run(t * TAU * 1.6f, 0.4f);
    const float beat = Wave(t, 0.5f);
    // The absolute value makes the body dip twice per 0.5 second beat, from -0.05 down to -0.09.
    p.HipsOffset = {0, -0.05f - 0.04f * std::fabs(beat), 0};
    p[B::LeftUpperArm] = {-70 + 30 * beat, 0, -30};
    p[B::RightUpperArm] = {-70 - 30 * beat, 0, 30};
    p[B::LeftForearm] = {-60, 0, 0};
    p[B::RightForearm] = {-60, 0, 0};
    p[B::Head] = {10 * beat, 0, 0};
    return p;
}

// Singing into a hand-held microphone: the right elbow down at her side, the forearm rising so the
// fist holds the microphone's head just before her lips; the free arm sways out with the tune.
DollPose Sing(float t) {
    DollPose p = DollPose::Stand(t);
    p.HoldsMicrophone = true;
    p[B::RightUpperArm] = {-60, -40, 0};  // the elbow before her, the forearm turned in
    p[B::RightForearm] = {-110, 0, 0};
    p[B::RightHand] = {0, 0, 40};  // the fist turned so the microphone runs across it to her lips
    p[B::LeftUpperArm] = {-20, 0, -70 + 15 * Wave(t, 1.5f)};
    p[B::Head] = {-12, 0, 6 * Wave(t, 1.5f)};
    return p;
}

DollPose Maraschino(float t) {
    DollPose p = BellyDance(t);
    p[B::LeftUpperArm] = {0, 0, -140 + 25 * Wave(t, 0.5f)};
    // Half a turn of offset flips the wave's sign, so the arms mirror each other where
    // BellyDance's forearms do not. At 0.125 seconds they stand at -115 and 115.
    p[B::RightUpperArm] = {0, 0, 140 + 25 * Wave(t, 0.5f, 0.5f)};
    return p;
}

DollPose Walk(float t, float amount) {
    return DollPose::Run(t * TAU * 1.2f, amount);
}

}  // namespace

// The periods of 3, 4 and 5 seconds only line up again after 60, so the idle does not look like a
// short loop.
DollPose DollPose::Stand(float seconds) {
    DollPose p;
    ArmsAtEase(p);
    const float breath = Wave(seconds, 3.0f);
    p[B::Chest] = {-1.5f * breath, 0, 0};
    p[B::Head] = {2.0f * Wave(seconds, 4.0f), 3.0f * Wave(seconds, 5.0f), 0};
    p.HipsOffset = {0, 0.004f * breath, 0};
    return p;
}

// One full stride takes a phase of TAU. The amount scales the swing and is not clamped; at 0 the
// legs are unbent and the forearms are back at their resting -10.
DollPose DollPose::Run(float phase, float amount) {
    DollPose p;
    ArmsAtEase(p);
    const float s = std::sin(phase);
    const float c = std::cos(phase);
    const float a = amount;
    // Legs swing opposite each other; the knee folds as the leg comes forward.
    p[B::LeftUpperLeg] = {-40 * s * a, 0, -2};
    p[B::RightUpperLeg] = {40 * s * a, 0, 2};
    // Only the positive half of the cosine bends this knee further, and the other leg uses the
    // negative half. At phase 0 and amount 1 the left shin is at 65 and the right at 25; half a
    // stride later they swap.
    p[B::LeftLowerLeg] = {a * (25 + 40 * std::max(0.0f, c)), 0, 0};
    p[B::RightLowerLeg] = {a * (25 + 40 * std::max(0.0f, -c)), 0, 0};
    p[B::LeftFoot] = {-10 * s * a, 0, 0};
    p[B::RightFoot] = {10 * s * a, 0, 0};
    // Arms swing against the legs, elbows bent.
    p[B::LeftUpperArm] = {45 * s * a, 0, -12};
    p[B::RightUpperArm] = {-45 * s * a, 0, 12};
    p[B::LeftForearm] = {-(10 + 55 * a), 0, 0};
    p[B::RightForearm] = {-(10 + 55 * a), 0, 0};
    p[B::Chest] = {8 * a, 8 * s * a, 0};
    p[B::Hips] = {4 * a, -6 * s * a, 0};
    p[B::Head] = {-6 * a, -6 * s * a, 0};
    // The cosine's absolute value lifts the body twice per stride, once for each leg. At amount 1
    // the offset runs from -0.02 to 0.015.
    p.HipsOffset = {0, 0.035f * a * std::fabs(c) - 0.02f * a, 0};
    return p;
}

// Compares the names as text from top to bottom. An unknown name is no error and gives the
// standing pose, so a new animation needs its own line here to be seen.
DollPose DollPose::ForState(std::string_view state, float t) {
    using A = Animations;
    if (state == A::LEVEL_END_POSE) return LevelEnd(t);
    if (state == A::BELLY_DANCE) return BellyDance(t);
    if (state == A::TWERK) return Twerk(t);
    if (state == A::GUITAR) return Guitar(t);
    if (state == A::SAXOPHONE) return Saxophone(t);
    if (state == A::CLEANING) return Cleaning(t);
    if (state == A::YOGA_AIR) return YogaAir(t);
    if (state == A::YOGA_PIKE) return YogaPike(t);
    if (state == A::YOGA_PISTOL) return YogaPistol(t);
    if (state == A::PLAYER_SIT) return Sit(t);
    if (state == A::PLAYER_DROP) return Drop(t);
    if (state == A::FLY) return Fly(t);
    if (state == A::PLAYER_DEACTIVE_MODE) return Deactive(t);
    if (state == A::HIPHOP_DANCE) return HipHop(t);
    if (state == A::SING) return Sing(t);
    if (state == A::DANCING_MARASCHINO) return Maraschino(t);
    if (state == A::WALK) return Walk(t, 0.5f);
    if (state == A::CATWALK) return Walk(t, 0.35f);
    return Stand(t);  // PlayerIdle, Idle and anything else
}
