// Her limbs keep clear of each other in every pose she takes: the run, the finish skills, the club
// poses and the standing poses. The real doll is built and posed by her real poser; each chunk's
// own mesh (with its size shapes mixed in) gives the volume it fills, and every vertex of one part
// is tested against the volume of every other part that is not joined to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "DollFixture.h"
#include "core/Animations.h"
#include "doll/DollPoser.h"
#include "platform/animation/Animator.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

using platform::Vector3;

constexpr const char* BONE_NAMES[] = {"Hips",          "Chest",        "Head",         "LeftUpperArm",
                                      "LeftForearm",   "LeftHand",     "RightUpperArm", "RightForearm",
                                      "RightHand",     "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
                                      "RightUpperLeg", "RightLowerLeg", "RightFoot"};

// The volume a chunk fills, as seen from its bone's axis: for rings of height along the bone and
// sectors of angle around it, how far out its surface reaches. Limb, torso and head chunks are all
// round enough about their axis for this to follow the surface within a few millimetres.
class ChunkVolume {
public:
    static constexpr int RINGS = 20;
    static constexpr int SECTORS = 32;

    ChunkVolume(const platform::Transform& frame, const std::vector<Vector3>& positions) : mFrame(&frame) {
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        mBottom = 1e9f;
        mTop = -1e9f;
        for (const Vector3& p : positions) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
            mBottom = std::min(mBottom, p.y), mTop = std::max(mTop, p.y);
        }
        mCentreX = 0.5f * (minX + maxX);
        mCentreZ = 0.5f * (minZ + maxZ);
        mReach.assign(RINGS * SECTORS, -1.0f);
        for (const Vector3& p : positions) {
            float& reach = mReach[static_cast<std::size_t>(Ring(p.y) * SECTORS + Sector(p))];
            reach = std::max(reach, Radial(p));
        }
        FillGaps();
    }

    // How deep a world point lies inside (negative: outside).
    float Depth(const Vector3& world) const {
        const Vector3 p = mFrame->InverseTransformPoint(world);
        if (p.y < mBottom || p.y > mTop) return -1.0f;
        // Between ring centres the surface is taken as a straight line.
        const float u = (p.y - mBottom) / (mTop - mBottom) * RINGS - 0.5f;
        const int low = std::clamp(static_cast<int>(std::floor(u)), 0, RINGS - 1);
        const int high = std::min(low + 1, RINGS - 1);
        const float f = std::clamp(u - static_cast<float>(low), 0.0f, 1.0f);
        const int s = Sector(p);
        const float reach = Reach(low, s) * (1 - f) + Reach(high, s) * f;
        return reach - Radial(p);
    }

private:
    int Ring(float y) const {
        const float u = (y - mBottom) / std::max(1e-6f, mTop - mBottom);
        return std::clamp(static_cast<int>(u * RINGS), 0, RINGS - 1);
    }
    int Sector(const Vector3& p) const {
        const float a = std::atan2(p.z - mCentreZ, p.x - mCentreX) / 6.2831853f + 0.5f;
        return std::clamp(static_cast<int>(a * SECTORS), 0, SECTORS - 1);
    }
    float Radial(const Vector3& p) const { return std::hypot(p.x - mCentreX, p.z - mCentreZ); }
    float Reach(int ring, int sector) const { return mReach[static_cast<std::size_t>(ring * SECTORS + sector)]; }

    // A sector no vertex fell in takes the smaller of its nearest filled neighbours around the ring.
    void FillGaps() {
        for (int r = 0; r < RINGS; ++r) {
            std::vector<float> row(mReach.begin() + r * SECTORS, mReach.begin() + (r + 1) * SECTORS);
            for (int s = 0; s < SECTORS; ++s) {
                if (row[static_cast<std::size_t>(s)] >= 0) continue;
                float left = -1, right = -1;
                for (int k = 1; k < SECTORS && (left < 0 || right < 0); ++k) {
                    if (left < 0) left = row[static_cast<std::size_t>((s - k + SECTORS) % SECTORS)];
                    if (right < 0) right = row[static_cast<std::size_t>((s + k) % SECTORS)];
                }
                mReach[static_cast<std::size_t>(r * SECTORS + s)] = std::max(0.0f, std::min(left, right));
            }
        }
    }

    const platform::Transform* mFrame;
    float mBottom, mTop, mCentreX, mCentreZ;
    std::vector<float> mReach;
};

struct Overlap {
    float Depth = 0.0f;
    int A = 0, B = 0;
    float Seconds = 0.0f;
};

// The doll's chunks, measured against each other as she is posed.
class Clearance {
public:
    explicit Clearance(DollFixture& f) {
        auto* poser = f.player->CurrentPlayerModel->GetComponent<DollPoser>();
        for (int i = 0; i < DollPose::BONE_COUNT; ++i) {
            const DollPoser::Bone& bone = poser->GetBone(static_cast<DollBone>(i));
            mParents[static_cast<std::size_t>(i)] = bone.Parent;
            for (platform::Transform* child : bone.Rig->Children()) {
                if (!child->GetGameObject().GetComponent<BodyPartChunk>()) continue;
                mChunks[static_cast<std::size_t>(i)] = child;
            }
        }
    }

    // Takes the chunks' surfaces as they are now (call after a resize has settled).
    void TakeShapes() {
        mVolumes.clear();
        for (int i = 0; i < DollPose::BONE_COUNT; ++i) {
            const platform::Transform& chunk = *mChunks[static_cast<std::size_t>(i)];
            std::vector<Vector3> positions, normals;
            chunk.GetGameObject().GetComponent<platform::SkinnedMeshRenderer>()->BakeMesh(positions, normals);
            mVolumes.emplace_back(chunk, positions);
            mSurfaces[static_cast<std::size_t>(i)] = positions;
        }
    }

    // Every pair of parts not joined to each other, measured now: the deepest overlap of each pair
    // so far is kept in `worst` (by the pair's first and second part).
    void Measure(float seconds, std::vector<Overlap>& worst) const {
        worst.resize(DollPose::BONE_COUNT * DollPose::BONE_COUNT);
        for (int a = 0; a < DollPose::BONE_COUNT; ++a) {
            const platform::Transform& chunk = *mChunks[static_cast<std::size_t>(a)];
            for (const Vector3& local : mSurfaces[static_cast<std::size_t>(a)]) {
                const Vector3 world = chunk.TransformPoint(local);
                for (int b = 0; b < DollPose::BONE_COUNT; ++b) {
                    if (a == b || Joined(a, b)) continue;
                    const float depth = mVolumes[static_cast<std::size_t>(b)].Depth(world);
                    Overlap& pair = worst[static_cast<std::size_t>(std::min(a, b) * DollPose::BONE_COUNT +
                                                                   std::max(a, b))];
                    if (depth > pair.Depth) pair = {depth, a, b, seconds};
                }
            }
        }
    }

private:
    bool Joined(int a, int b) const {
        return mParents[static_cast<std::size_t>(a)] == b || mParents[static_cast<std::size_t>(b)] == a;
    }

    std::array<int, DollPose::BONE_COUNT> mParents{};
    std::array<platform::Transform*, DollPose::BONE_COUNT> mChunks{};
    std::array<std::vector<Vector3>, DollPose::BONE_COUNT> mSurfaces;
    std::vector<ChunkVolume> mVolumes;
};

// A few millimetres of skin pressed into skin is a touch, not a limb through a limb.
constexpr float TOLERANCE = 0.01f;

// Every state the doll's animator is sent to: the finish skills, the club's poses, the rest.
const std::string* const POSED_STATES[] = {
    &Animations::PLAYER_IDLE,
    &Animations::PLAYER_IDLE2,
    &Animations::LEVEL_END_POSE,
    &Animations::BELLY_DANCE,
    &Animations::TWERK,
    &Animations::GUITAR,
    &Animations::SAXOPHONE,
    &Animations::CLEANING,
    &Animations::YOGA_AIR,
    &Animations::YOGA_PIKE,
    &Animations::YOGA_PISTOL,
    &Animations::HIPHOP_DANCE,
    &Animations::SING,
    &Animations::DANCING_MARASCHINO,
    &Animations::PLAYER_SIT,
    &Animations::PLAYER_DROP,
    &Animations::PLAYER_DEACTIVE_MODE,
    &Animations::WALK,
    &Animations::CATWALK,
    &Animations::FLY,
};

// One line per pair of parts that went deeper than the tolerance.
std::string Faults(const std::string& what, const std::vector<Overlap>& pairs) {
    std::ostringstream text;
    for (const Overlap& o : pairs)
        if (o.Depth > TOLERANCE)
            text << what << ": " << BONE_NAMES[o.A] << " is " << o.Depth * 100 << " cm into " << BONE_NAMES[o.B]
                 << " at " << o.Seconds << " s\n";
    return text.str();
}

class DollClearanceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            // Her largest body: the poses must leave room for it too.
            for (BodyParts part : {BodyParts::Pelvis, BodyParts::LeftLeg, BodyParts::RightLeg})
                f.Part(part).IncreaseSizeOfBodyPart(SizableArea::Hips, BodyPartSize::Large);
            f.Part(BodyParts::Pelvis).IncreaseSizeOfBodyPart(SizableArea::Breasts, BodyPartSize::Large);
            f.Run(1.0);
        }
        clearance.TakeShapes();
        animator = f.player->CurrentPlayerModel->GetComponent<platform::Animator>();
    }

    // Samples a few seconds of the pose, from the moment it starts out of her standing pose (so
    // the blend into it counts too).
    std::vector<Overlap> Sample(double seconds) {
        std::vector<Overlap> pairs;
        const double start = f.engine.GetTime().GameTime();
        for (int frame = 0; f.engine.GetTime().GameTime() < start + seconds; ++frame) {
            f.engine.Step();
            if (frame % 3 == 0)
                clearance.Measure(static_cast<float>(f.engine.GetTime().GameTime() - start), pairs);
        }
        return pairs;
    }

    void Stand() {
        animator->SetEnabled(true);
        animator->Play(Animations::PLAYER_IDLE);
        f.Run(1.0);
    }

    DollFixture f;
    Clearance clearance{f};
    platform::Animator* animator = nullptr;
};

TEST_P(DollClearanceTest, NoLimbEntersAnotherInAnyPose) {
    std::string faults;
    for (const std::string* state : POSED_STATES) {
        Stand();
        animator->Play(*state);
        faults += Faults(*state, Sample(4.0));
    }
    EXPECT_EQ(faults, "");
}

TEST_P(DollClearanceTest, NoLimbEntersAnotherInTheRunCycle) {
    // The run is her pose with the animator off, strided by how far her root travels.
    Stand();
    animator->SetEnabled(false);
    platform::Transform& root = f.doll->GetTransform();
    std::vector<Overlap> pairs;
    for (int frame = 0; frame < 240; ++frame) {
        root.SetPosition(root.Position() + Vector3{0, 0, 6.0f / 60.0f});
        f.engine.Step();
        if (frame % 2 == 0) clearance.Measure(static_cast<float>(frame) / 60.0f, pairs);
    }
    EXPECT_EQ(Faults("run", pairs), "");
}

INSTANTIATE_TEST_SUITE_P(BodySizes, DollClearanceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Largest" : "AsBuilt"; });

}  // namespace
