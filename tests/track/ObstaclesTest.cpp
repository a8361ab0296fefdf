/*
 * Puts one laser or saw on a flat track, moves tagged probe objects into its trigger and checks
 * which body parts the doll loses. The hazard fires for the first body part and is then spent, so
 * most checks compare the state after a first touch with that after a second. The last two tests
 * touch nothing: they step the engine and measure how the laser and the blade move over game time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TrackFixture.h"
#include "doll/BodyPart.h"
#include "track/Laser.h"
#include "track/Obstacles.h"
#include "track/Saw.h"

using platform::HapticKind;
using platform::Vector3;

namespace {

// Any type other than Laser gives a saw, so a new obstacle type would need a branch of its own
// here.
LevelData WithHazard(ObstacleType type) {
    LevelData level = FlatTrack();
    if (type == ObstacleType::Laser)
        level.Lasers.push_back({{{0, 0, 20}, {}}});
    else
        level.Saws.push_back({{{0, 0, 20}, {}}});
    return level;
}

// Where the hazard's trigger is, in the world.
Vector3 HitPoint(TrackFixture& f, ObstacleType type) {
    if (type == ObstacleType::Laser) return f.WorldOf("LaserBeam");
    // The saw's trigger is checked 0.55 above its object, so the probe has to be sent there and
    // not to the object's own position. The name fits because the track has a single saw.
    return f.WorldOf("Saw1") + Vector3{0, 0.55f, 0};
}

// The part a pelvis hit costs the doll: the attached part with the highest ID.
BodyParts HighestIdPart(const Player& player) {
    // Skips the pelvis and parts already lost, and keeps the highest ID among the rest. With
    // nothing left to lose it returns Pelvis, which the search itself can never pick.
    const BodyPart* best = nullptr;
    for (const BodyPart* part : player.CurrentBodyParts)
        if (part->CurrentBodyPart != BodyParts::Pelvis && part->isActive && (!best || part->ID > best->ID))
            best = part;
    return best ? best->CurrentBodyPart : BodyParts::Pelvis;
}

}  // namespace

TEST(Obstacles, TheFirstBodyPartInIsCutAndTheNextOneIsUnharmed) {
    struct Case {
        ObstacleType type;
        BodyParts first;
        BodyParts second;
        bool vibration;
    };
    const Case cases[] = {
        {ObstacleType::Laser, BodyParts::LeftArm, BodyParts::Head, true},
        {ObstacleType::Laser, BodyParts::RightLeg, BodyParts::LeftLeg, true},
        {ObstacleType::Saw, BodyParts::Head, BodyParts::RightArm, true},
        {ObstacleType::Saw, BodyParts::LeftLeg, BodyParts::Pelvis, true},
        {ObstacleType::Laser, BodyParts::Pelvis, BodyParts::LeftArm, true},
        {ObstacleType::Saw, BodyParts::Pelvis, BodyParts::Head, true},
        {ObstacleType::Laser, BodyParts::LeftArm, BodyParts::RightArm, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " first "
                                        << static_cast<int>(c.first) << " vibration " << c.vibration);
        TrackFixture f(WithHazard(c.type), c.vibration);
        ASSERT_NE(f.player, nullptr);
        ASSERT_NE(f.prefab->Obstacles, nullptr);
        ASSERT_EQ(f.prefab->Obstacles->Count(), 1);
        // Worked out before the touch, because the cut changes the very list it is chosen from.
        const BodyParts expected = c.first == BodyParts::Pelvis ? HighestIdPart(*f.player) : c.first;
        platform::GameObject& first = f.Probe(c.first);
        platform::GameObject& second = f.Probe(c.second);
        EXPECT_TRUE(f.LostParts().empty());

        f.Touch(first, HitPoint(f, c.type));
        EXPECT_EQ(f.LostParts(), std::vector<BodyParts>{expected});
        EXPECT_EQ(f.prefab->Obstacles->FiredCount(), 1);
        // With vibration off the part is still lost, and only the haptic is missing.
        EXPECT_EQ(f.CountHaptics(HapticKind::HeavyImpact), c.vibration ? 1 : 0);

        f.Touch(second, HitPoint(f, c.type));
        EXPECT_EQ(f.LostParts(), std::vector<BodyParts>{expected}) << "the spent hazard harms nothing more";
        // The count is a total since the start, so an unchanged number means that the second touch
        // played nothing.
        EXPECT_EQ(f.CountHaptics(HapticKind::HeavyImpact), c.vibration ? 1 : 0);
    }
}

TEST(Obstacles, ACollidingThingThatIsNoBodyPartLeavesTheHazardArmed) {
    TrackFixture f(WithHazard(ObstacleType::Laser));
    // The crate is an ordinary arm probe with its tag replaced, so the tag is the only thing that
    // sets it apart from the arm that fires the same laser below.
    platform::GameObject& crate = f.Probe(BodyParts::LeftArm);
    crate.SetTag("Untagged");
    f.Touch(crate, HitPoint(f, ObstacleType::Laser));
    EXPECT_EQ(f.prefab->Obstacles->FiredCount(), 0);
    platform::GameObject& arm = f.Probe(BodyParts::LeftArm);
    f.Touch(arm, HitPoint(f, ObstacleType::Laser));
    EXPECT_EQ(f.LostParts(), std::vector<BodyParts>{BodyParts::LeftArm});
}

TEST(Obstacles, TheLaserSweepsAndTiltsBackAndForthAtAnEvenPace) {
    LevelData level = FlatTrack();
    LaserData laser{{{0, 0, 20}, {}}};
    // The sweep covers 30 degrees in 1 s and the tilt 20 degrees in 0.5 s, so the tilt goes out
    // and back once during each sweep. At 0.5 s the sweep is half way at 15 degrees while the tilt
    // is at its full 20.
    laser.IsLeftRightEnabled = true;
    laser.LeftRightAngle = 30.0f;
    laser.LeftRightTime = 1.0f;
    laser.IsUpDownEnabled = true;
    laser.UpDownAngle = 20.0f;
    laser.UpDownTime = 0.5f;
    level.Lasers.push_back(laser);
    TrackFixture f(level);
    const Laser* built = f.engine.MainScene().FindObjectOfType<Laser>();
    ASSERT_NE(built, nullptr);
    struct Sample {
        double at;
        float sweep;  // degrees about the sweeping part's z
        float tilt;   // degrees about the tilting part's x
    };
    // Yoyo loops: out in one sweep time, back in the next.
    const Sample samples[] = {
        {0.25, 7.5f, 10.0f}, {0.5, 15.0f, 20.0f}, {1.0, 30.0f, 0.0f}, {1.5, 15.0f, 20.0f}, {2.0, 0.0f, 0.0f}};
    const double start = f.engine.GetTime().GameTime();
    for (const Sample& s : samples) {
        // Run takes a duration, so the time already passed is subtracted; the overshoot of one
        // sample then does not shift the later ones.
        f.Run(start + s.at - f.engine.GetTime().GameTime());
        // Maps angles above 180 to negative ones, so that a reading of 359.5 near the zero
        // position becomes -0.5 and stays within the tolerance.
        auto signedAngle = [](float a) { return a > 180.0f ? a - 360.0f : a; };
        EXPECT_NEAR(signedAngle(built->LeftRightPart->LocalEulerAngles().z), s.sweep, 1.0f) << "at " << s.at;
        EXPECT_NEAR(signedAngle(built->UpDownPart->LocalEulerAngles().x), s.tilt, 1.0f) << "at " << s.at;
    }
}

TEST(Obstacles, TheSawBladeKeepsSpinningOneWayAboutTheTrackAxis) {
    TrackFixture f(WithHazard(ObstacleType::Saw));
    const Saw* saw = f.engine.MainScene().FindObjectOfType<Saw>();
    ASSERT_NE(saw, nullptr);
    ASSERT_NE(saw->Blade, nullptr);
    // Angle of the blade's up axis from the world's up, turning about the world x axis.
    auto turned = [&] {
        const Vector3 up = saw->Blade->Rotation() * Vector3::Up();
        // Multiplying by 57.29578 turns radians into degrees. The result lies between -180 and 180
        // and jumps at the ends, which the loop below has to allow for.
        return std::atan2(up.z, up.y) * 57.29578f;
    };
    const double start = f.engine.GetTime().GameTime();
    double last = turned();
    double total = 0;
    // The small margin keeps a rounding error in the clock from adding one more frame after 0.6 s.
    while (f.engine.GetTime().GameTime() - start < 0.6 - 1e-9) {
        f.engine.Step();
        double now = turned();
        double step = now - last;
        // Undoes the jump at half a turn: going from 179 to -179 gives -358, which becomes 2. This
        // works because the blade turns only a few degrees per frame, far less than half a turn.
        if (step > 180) step -= 360;
        if (step < -180) step += 360;
        total += step;
        last = now;
        EXPECT_NEAR((saw->Blade->Rotation() * Vector3::Right()).x, 1.0f, 1e-3f) << "spins about x only";
    }
    // -15 degrees per 0.1 s: 90 degrees one way in 0.6 s.
    EXPECT_NEAR(std::fabs(total), 90.0, 3.0);
}
