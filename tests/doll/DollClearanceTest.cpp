// Her limbs keep clear of each other and of the props she holds in every pose she takes: the run,
// the finish skills, the club poses and the standing poses. The real doll is built and posed by
// her real poser; each chunk's own mesh (with its size shapes mixed in) gives the volume it fills,
// and every vertex of one piece is tested against the volume of every other piece not joined to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "DollFixture.h"
#include "core/Animations.h"
#include "doll/DollPoser.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

using platform::Vector3;

constexpr const char* BONE_NAMES[] = {"Hips",          "Chest",         "Head",          "LeftUpperArm",
                                      "LeftForearm",   "LeftHand",      "RightUpperArm", "RightForearm",
                                      "RightHand",     "LeftUpperLeg",  "LeftLowerLeg",  "LeftFoot",
                                      "RightUpperLeg", "RightLowerLeg", "RightFoot"};

// Under the sanitizers the measuring is slow: fewer frames and every other vertex still find a
// limb through a limb (poses hold for many frames, a limb has many vertices across its width).
#if defined(__SANITIZE_ADDRESS__)
constexpr int MEASURE_EVERY_FRAMES = 12;
constexpr std::size_t VERTEX_STEP = 2;
#else
constexpr int MEASURE_EVERY_FRAMES = 3;
constexpr std::size_t VERTEX_STEP = 1;
#endif

// The volume a chunk (or a prop) fills, as seen from its own y axis: for rings of height along the
// axis and sectors of angle around it, how far out its surface reaches. Limb, torso and head chunks,
// the guitar and the mop are all round enough about that axis for this to follow their surface.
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
        mMiddle = {mCentreX, 0.5f * (mBottom + mTop), mCentreZ};
        for (const Vector3& p : positions) mReachAll = std::max(mReachAll, (p - mMiddle).Magnitude());
        mReach.assign(RINGS * SECTORS, -1.0f);
        for (const Vector3& p : positions) {
            float& reach = mReach[static_cast<std::size_t>(Ring(p.y) * SECTORS + Sector(p))];
            reach = std::max(reach, Radial(p));
        }
        FillGaps();
    }

    // A ball round the whole chunk, in world space: what lies outside it is outside the chunk.
    Vector3 Middle() const { return mFrame->TransformPoint(mMiddle); }
    float BallRadius() const { return mReachAll; }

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
    float Reach(int ring, int sector) const {
        return mReach[static_cast<std::size_t>(ring * SECTORS + sector)];
    }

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
    Vector3 mMiddle{};
    float mReachAll = 0.0f;
    std::vector<float> mReach;
};

struct Overlap {
    float Depth = 0.0f;
    int A = 0, B = 0;
    float Seconds = 0.0f;
};

// The doll's chunks and the props she holds, measured against each other as she is posed.
class Clearance {
public:
    explicit Clearance(DollFixture& f) {
        auto* poser = f.player->CurrentPlayerModel->GetComponent<DollPoser>();
        for (int i = 0; i < DollPose::BONE_COUNT; ++i) {
            const DollPoser::Bone& bone = poser->GetBone(static_cast<DollBone>(i));
            Piece piece{BONE_NAMES[i]};
            // The bone's own chunk comes first (the head's face plate follows it).
            for (platform::Transform* child : bone.Rig->Children())
                if (!piece.Frame && child->GetGameObject().GetComponent<BodyPartChunk>()) piece.Frame = child;
            if (bone.Parent >= 0) {
                piece.Joined.push_back(bone.Parent);
                mPieces[static_cast<std::size_t>(bone.Parent)].Joined.push_back(i);
            }
            mPieces.push_back(piece);
        }
        // A prop touches the bone it hangs from and the hands that hold it. The saxophone's bent
        // tube is not round about one axis, so it is left out.
        using B = DollBone;
        AddProp("Guitar", *f.player->Guitar, {B::Chest, B::LeftHand, B::RightHand});
        AddProp("Mop", *f.player->Mop, {B::LeftHand, B::RightHand});
    }

    // Takes the surfaces as they are now (call after a resize has settled).
    void TakeShapes() {
        mVolumes.clear();
        for (Piece& piece : mPieces) {
            piece.Surface.clear();
            if (auto* skinned = piece.Frame->GetGameObject().GetComponent<platform::SkinnedMeshRenderer>()) {
                std::vector<Vector3> normals;
                skinned->BakeMesh(piece.Surface, normals);
            } else {
                piece.Surface = piece.Frame->GetGameObject()
                                    .GetComponent<platform::MeshRenderer>()
                                    ->DrawnMesh()
                                    ->Positions();
            }
            mVolumes.emplace_back(*piece.Frame, piece.Surface);
        }
    }

    // Every pair of pieces shown and not joined to each other, measured now: the deepest overlap of
    // each pair so far is kept in `worst`. A prop shows at once while her arms take a moment to
    // reach for it: props count from `propsFrom` seconds into the pose.
    void Measure(float seconds, std::vector<Overlap>& worst, float propsFrom = 0.0f) const {
        const int count = static_cast<int>(mPieces.size());
        worst.resize(static_cast<std::size_t>(count * count));
        std::vector<Vector3> middles;
        for (const ChunkVolume& volume : mVolumes) middles.push_back(volume.Middle());
        for (int a = 0; a < count; ++a) {
            const Piece& own = mPieces[static_cast<std::size_t>(a)];
            if (!own.Frame->GetGameObject().ActiveInHierarchy()) continue;
            for (int b = 0; b < count; ++b) {
                const Piece& other = mPieces[static_cast<std::size_t>(b)];
                if (a == b || own.IsJoinedTo(b) || !other.Frame->GetGameObject().ActiveInHierarchy())
                    continue;
                if (seconds < propsFrom && std::max(a, b) >= DollPose::BONE_COUNT) continue;
                const ChunkVolume& volume = mVolumes[static_cast<std::size_t>(b)];
                const float apart =
                    (middles[static_cast<std::size_t>(a)] - middles[static_cast<std::size_t>(b)]).Magnitude();
                if (apart > mVolumes[static_cast<std::size_t>(a)].BallRadius() + volume.BallRadius())
                    continue;
                Overlap& pair = worst[static_cast<std::size_t>(std::min(a, b) * count + std::max(a, b))];
                for (std::size_t v = 0; v < own.Surface.size(); v += VERTEX_STEP) {
                    const float depth = volume.Depth(own.Frame->TransformPoint(own.Surface[v]));
                    if (depth > pair.Depth) pair = {depth, a, b, seconds};
                }
            }
        }
    }

    const char* Name(int piece) const { return mPieces[static_cast<std::size_t>(piece)].Name; }

private:
    struct Piece {
        const char* Name;
        platform::Transform* Frame = nullptr;
        std::vector<int> Joined;
        std::vector<Vector3> Surface;
        bool IsJoinedTo(int other) const {
            return std::find(Joined.begin(), Joined.end(), other) != Joined.end();
        }
    };

    void AddProp(const char* name, platform::GameObject& prop, std::initializer_list<DollBone> heldBy) {
        Piece piece{name, &prop.GetTransform()};
        const int index = static_cast<int>(mPieces.size());
        for (DollBone bone : heldBy) {
            piece.Joined.push_back(static_cast<int>(bone));
            mPieces[static_cast<std::size_t>(bone)].Joined.push_back(index);
        }
        mPieces.push_back(piece);
    }

    std::vector<Piece> mPieces;
    std::vector<ChunkVolume> mVolumes;
};

// A few millimetres of skin pressed into skin is a touch, not a limb through a limb.
constexpr float TOLERANCE = 0.01f;
// Her held bones blend to a new pose at 14 per second: after this long they are most of the way.
constexpr float PROP_REACH_SECONDS = 0.3f;

// Every pose she takes: the finish skills and the club's poses through the doll's own calls
// (which show the props and turn her where the pose wants it), the rest by their animator states.
struct PoseCase {
    const char* Name;
    std::function<void(Player&, platform::Animator&)> Start;
};

std::function<void(Player&, platform::Animator&)> State(const std::string& state) {
    return [state](Player&, platform::Animator& animator) { animator.Play(state); };
}

const PoseCase POSES[] = {
    {"PlayerIdle", State(Animations::PLAYER_IDLE)},
    {"Idle", State(Animations::PLAYER_IDLE2)},
    {"LevelEndPose", State(Animations::LEVEL_END_POSE)},
    {"skill BellyDance", [](Player& p, platform::Animator&) { p.SetSkill(PlayerSkills::BellyDance); }},
    {"skill Twerk", [](Player& p, platform::Animator&) { p.SetSkill(PlayerSkills::Twerk); }},
    {"skill Guitar", [](Player& p, platform::Animator&) { p.SetSkill(PlayerSkills::Guitar); }},
    {"skill Saxophone", [](Player& p, platform::Animator&) { p.SetSkill(PlayerSkills::Saxophone); }},
    {"skill Cleaning", [](Player& p, platform::Animator&) { p.SetSkill(PlayerSkills::Cleaning); }},
    {"skill YogaAir", [](Player& p, platform::Animator&) { p.SetSkill(PlayerSkills::YogaAir); }},
    {"skill YogaPike", [](Player& p, platform::Animator&) { p.SetSkill(PlayerSkills::YogaPike); }},
    {"YogaPistol", State(Animations::YOGA_PISTOL)},
    {"club HipHopDance", [](Player& p, platform::Animator&) { p.SetDollAnim(DollAnim::HipHopDance); }},
    {"club Sing", [](Player& p, platform::Animator&) { p.SetDollAnim(DollAnim::Sing); }},
    {"club DeactiveMode", [](Player& p, platform::Animator&) { p.SetDollAnim(DollAnim::DeactiveMode); }},
    {"DancingMaraschino", State(Animations::DANCING_MARASCHINO)},
    {"Sit", State(Animations::PLAYER_SIT)},
    {"Drop", State(Animations::PLAYER_DROP)},
    {"Walk", State(Animations::WALK)},
    {"CatWalk", State(Animations::CATWALK)},
    {"Fly", State(Animations::FLY)},
};

// One line per pair of parts that went deeper than the tolerance.
std::string Faults(const std::string& what, const Clearance& clearance, const std::vector<Overlap>& pairs) {
    std::ostringstream text;
    for (const Overlap& o : pairs)
        if (o.Depth > TOLERANCE)
            text << what << ": " << clearance.Name(o.A) << " is " << o.Depth * 100 << " cm into "
                 << clearance.Name(o.B) << " at " << o.Seconds << " s\n";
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
            if (frame % MEASURE_EVERY_FRAMES == 0)
                clearance.Measure(static_cast<float>(f.engine.GetTime().GameTime() - start), pairs,
                                  PROP_REACH_SECONDS);
        }
        return pairs;
    }

    void Stand() {
        f.player->CloseSkillObjects();
        f.player->CurrentPlayerModel->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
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
    for (const PoseCase& pose : POSES) {
        Stand();
        pose.Start(*f.player, *animator);
        faults += Faults(pose.Name, clearance, Sample(4.0));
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
        if (frame % MEASURE_EVERY_FRAMES == 0) clearance.Measure(static_cast<float>(frame) / 60.0f, pairs);
    }
    EXPECT_EQ(Faults("run", clearance, pairs), "");
}

TEST_P(DollClearanceTest, NoLimbEntersAnotherInTheLooseRun) {
    // The game's run: the rag-doll let go, her limbs swung towards the run by their joints.
    f.gameManager->StartGame();
    std::vector<Overlap> pairs;
    for (int frame = 0; frame < 360; ++frame) {
        f.engine.Step();
        if (frame >= 90 && frame % MEASURE_EVERY_FRAMES == 0)
            clearance.Measure(static_cast<float>(frame) / 60.0f, pairs);
    }
    ASSERT_GT(f.doll->GetTransform().Position().z, 10.0f) << "she ran";
    EXPECT_EQ(Faults("loose run", clearance, pairs), "");
}

INSTANTIATE_TEST_SUITE_P(BodySizes, DollClearanceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Largest" : "AsBuilt"; });

}  // namespace
