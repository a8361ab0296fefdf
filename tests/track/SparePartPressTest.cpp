// The spare-part press on a built level gives back a part a hazard took: the real doll, the real
// saw or laser trigger, then the press's own trigger.
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "doll/BodyRig.h"
#include "platform/physics/Collider.h"
#include "track/Obstacles.h"
#include "track/SparePartDoor.h"

using platform::Vector3;

namespace {

// The world centre of an object's trigger volume.
Vector3 TriggerCentre(platform::GameObject& object) {
    // The volume's centre may lie away from the object's origin, so it is taken from the collider.
    // The object must have one. ShapePose also fills in a rotation, which is not needed here.
    Vector3 centre;
    platform::Quaternion rotation;
    object.GetComponent<platform::Collider>()->ShapePose(centre, rotation);
    return centre;
}

// Stricter than LostParts, which reads only the part's own flag: the chunks, their objects and the
// related rigs must all be back as well, so a half-finished repair fails.
bool Whole(const BodyPart& part) {
    for (const BodyPartChunk* chunk : part.BodyPartChunks)
        if (!chunk->isActive || !chunk->GetGameObject().ActiveSelf()) return false;
    for (const BodyRig* rig : part.RelatedBodyRigs)
        if (!rig->isActive) return false;
    return part.isActive && part.GetGameObject().ActiveInHierarchy();
}

}  // namespace

TEST(SparePartPress, GivesBackThePartAHazardCut) {
    struct Case {
        ObstacleType hazard;
        BodyParts cut;
    };
    // Both hazards are used, and an arm, a leg and the head are cut, so the press is not tied to
    // one kind of loss.
    const Case cases[] = {
        {ObstacleType::Saw, BodyParts::LeftArm},
        {ObstacleType::Laser, BodyParts::RightLeg},
        {ObstacleType::Saw, BodyParts::Head},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "hazard " << static_cast<int>(c.hazard) << " part " << static_cast<int>(c.cut));
        LevelData level = FlatTrack();
        if (c.hazard == ObstacleType::Laser)
            level.Lasers.push_back({{{0, 0, 20}, {}}});
        else
            level.Saws.push_back({{{0, 0, 20}, {}}});
        // The press stands ten units beyond the hazard, so the probe meets them one after the
        // other.
        level.SparePartDoors.push_back({{{0, 0, 30}, {}}});
        TrackFixture f(std::move(level));
        ASSERT_NE(f.player, nullptr);
        SparePartDoor* press = f.engine.MainScene().FindObjectOfType<SparePartDoor>();
        ASSERT_NE(press, nullptr);
        // The pointer is kept through cut and repair, so the checks at the end are made on the
        // same part object that was cut.
        const BodyPart* part = f.player->GetBodyPart(c.cut);
        ASSERT_NE(part, nullptr);

        platform::GameObject& limb = f.Probe(c.cut);
        // The saw is met 0.55 above its object's position, the laser at the beam itself. If the
        // name is not found, WorldOf returns a point far below the track, the touch misses and the
        // assertion on lost parts fails.
        const Vector3 hit = c.hazard == ObstacleType::Laser ? f.WorldOf("LaserBeam")
                                                            : f.WorldOf("Saw1") + Vector3{0, 0.55f, 0};
        f.Touch(limb, hit);
        ASSERT_EQ(f.LostParts(), std::vector<BodyParts>{c.cut});
        // Health goes from 10 to 8 with the cut, and the press must bring it back to 10.
        EXPECT_EQ(f.player->GetHPofDoll(), 8);
        EXPECT_TRUE(part->GetGameObject().ActiveInHierarchy()) << "a cut leaves the part's object on";

        // The probe that was cut is also the one that enters the press.
        f.Touch(limb, TriggerCentre(press->GetGameObject()));
        EXPECT_TRUE(press->Fired());
        EXPECT_TRUE(f.LostParts().empty());
        EXPECT_TRUE(Whole(*part));
        EXPECT_EQ(f.player->GetHPofDoll(), 10);
    }
}

// With nothing missing the press stamps and the doll stays as she is.
TEST(SparePartPress, AWholeDollPassesUnchanged) {
    LevelData level = FlatTrack();
    level.SparePartDoors.push_back({{{0, 0, 30}, {}}});
    TrackFixture f(std::move(level));
    ASSERT_NE(f.player, nullptr);
    SparePartDoor* press = f.engine.MainScene().FindObjectOfType<SparePartDoor>();
    ASSERT_NE(press, nullptr);
    platform::GameObject& probe = f.Probe(BodyParts::Pelvis);
    f.Touch(probe, TriggerCentre(press->GetGameObject()));
    // The press fires even with nothing to give back, so firing alone does not prove a repair.
    EXPECT_TRUE(press->Fired());
    // Health must not rise above the full 10 either.
    EXPECT_EQ(f.player->GetHPofDoll(), 10);
    for (const BodyPart* part : f.player->CurrentBodyParts) EXPECT_TRUE(Whole(*part));
}
