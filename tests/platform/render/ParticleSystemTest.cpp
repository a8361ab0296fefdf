/*
 * Plays particle effects on an engine's clock and checks emission, lifetime, motion, looks,
 * repeatability and clean-up. MakeEffect() gives an effect that emits nothing until a test sets a
 * burst or a rate, calls Play() and moves time on with Run(). Burst particles exist as soon as
 * Play() returns, while later emission, ageing and the end of a cycle need frames to run. Tests
 * about random numbers build separate engines so that runs can be compared.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Effects run on the engine's 1/60 s virtual clock, as they do in the game.
class ParticleSystemTest : public ::testing::Test {
protected:
    // Automatic start, looping and steady emission are all turned off, so a test sees only what it
    // switches on. The name matters to tests that look the object up in the scene.
    ParticleSystem& MakeEffect(const std::string& name = "Sparks") {
        GameObject& o = engine.MainScene().CreateObject(name);
        ParticleSystem& fx = o.AddComponent<ParticleSystem>();
        fx.PlayOnAwake = false;
        fx.Looping = false;
        fx.Duration = 1.0f;
        fx.StartLifetime = 0.5f;
        fx.RateOverTime = 0;
        return fx;
    }
    void Run(double seconds) { engine.AdvanceSeconds(seconds); }
    Engine engine;
};

TEST_F(ParticleSystemTest, BurstPlaysOnceAndTheEffectEndsWhenItsParticlesDie) {
    ParticleSystem& fx = MakeEffect();
    fx.BurstCount = 12;
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 12);
    Run(0.6);  // past the lifetime, inside the duration
    EXPECT_EQ(fx.ParticleCount(), 0);
    EXPECT_TRUE(fx.IsPlaying()) << "the cycle lasts Duration";
    // Now at 1.1 s, past the duration of 1 s and with no particles left, so the effect is over.
    Run(0.5);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
    ParticleSystem& fx = MakeEffect();
    fx.Looping = true;
    fx.RateOverTime = 60;
    fx.Play();
    Run(0.25);
    const int emitted = fx.ParticleCount();
    // 60 per second for 0.25 s makes 15, give or take one for frame rounding; none has reached the
    // lifetime of 0.5 s yet.
    EXPECT_NEAR(emitted, 15, 1);
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_FALSE(fx.IsEmitting());
    // The oldest particle is now about 0.35 s old, still below 0.5, so a changed count could only
    // come from emission.
    Run(0.1);
    EXPECT_EQ(fx.ParticleCount(), emitted) << "none made after Stop, none of these old enough to die";
    Run(0.5);
    EXPECT_EQ(fx.ParticleCount(), 0);

    fx.Play();
    Run(0.1);
    // With true, the particles already in flight are removed at once, where the plain Stop above
    // let them live out.
    fx.Stop(true);
    EXPECT_EQ(fx.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, LoopingRepeatsItsBurstEveryCycle) {
    ParticleSystem& fx = MakeEffect();
    fx.Looping = true;
    fx.Duration = 0.5f;
    fx.StartLifetime = 0.2f;
    fx.BurstCount = 5;
    fx.Play();
    // The first burst died at 0.2 s and the next is due at 0.5 s, so there is a gap with no
    // particles.
    Run(0.45);
    EXPECT_EQ(fx.ParticleCount(), 0);
    // At 0.55 s the second burst is about 0.05 s old.
    Run(0.1);
    EXPECT_EQ(fx.ParticleCount(), 5);
    EXPECT_TRUE(fx.IsPlaying());
}

TEST_F(ParticleSystemTest, PausedGameFreezesTheEffect) {
    ParticleSystem& fx = MakeEffect();
    fx.BurstCount = 3;
    fx.StartSpeed = 2;
    fx.Play();
    Run(0.1);
    const Vector3 before = fx.WorldPosition(fx.Particles()[0]);
    engine.GetTime().SetTimeScale(0);
    // Twice the particles' lifetime, so they would all be gone if the effect ignored the time
    // scale.
    Run(1.0);
    EXPECT_EQ(fx.ParticleCount(), 3);
    EXPECT_EQ(fx.WorldPosition(fx.Particles()[0]), before);
}

TEST_F(ParticleSystemTest, ParticlesFlyOutFallAndFade) {
    ParticleSystem& fx = MakeEffect();
    fx.GetTransform().SetPosition({0, 10, 0});
    fx.Shape = ParticleShape::Point;
    fx.StartSpeed = 4;
    fx.GravityModifier = 1;
    fx.StartLifetime = 2;
    fx.StartColor = Color{1, 0.5f, 0, 1};
    fx.StartSize3D = {0.2f, 0.4f, 0.2f};
    fx.BurstCount = 1;
    fx.Play();
    Run(0.2);
    const Particle& p = fx.Particles()[0];
    // The particle's own age is used in place of 0.2, so the expected values match the frames it
    // has really lived.
    const float t = p.Age;
    // Straight up from the emitter, slowed by gravity (stepwise, so within a few frames' error).
    EXPECT_NEAR(fx.WorldPosition(p).y, 10 + 4 * t - 0.5f * 9.81f * t * t, 0.05f);
    // Opacity falls evenly to 0 over the lifetime of 2 s: at an age of 0.2 it is 1 - 0.1 = 0.9.
    // The colour channels stay as set.
    EXPECT_NEAR(fx.ColorOf(p).a, 1 - t / 2, 1e-4f);
    EXPECT_NEAR(fx.ColorOf(p).g, 0.5f, 1e-6f);
    EXPECT_EQ(fx.SizeOf(p).y, 0.4f);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectAndWorldOnesStay) {
    ParticleSystem& local = MakeEffect("local");
    ParticleSystem& world = MakeEffect("world");
    world.SimulationSpace = ParticleSpace::World;
    for (ParticleSystem* fx : {&local, &world}) {
        fx->StartSpeed = 0;
        fx->Shape = ParticleShape::Point;
        fx->BurstCount = 1;
        fx->Play();
        // Moved after the burst was made and with no frame run in between, so the results differ
        // only in how WorldPosition treats the two spaces.
        fx->GetTransform().SetPosition({5, 0, 0});
    }
    EXPECT_EQ(local.WorldPosition(local.Particles()[0]), (Vector3{5, 0, 0}));
    EXPECT_EQ(world.WorldPosition(world.Particles()[0]), (Vector3{0, 0, 0}));
}

TEST_F(ParticleSystemTest, ArrayNeverGrowsPastMaxParticles) {
    ParticleSystem& fx = MakeEffect();
    fx.MaxParticles = 10;
    // The burst alone is five times the limit, and the rate keeps asking for more; no particle
    // dies within 0.2 s to make room.
    fx.BurstCount = 50;
    fx.RateOverTime = 1000;
    fx.Play();
    Run(0.2);
    EXPECT_EQ(fx.ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, SameEffectPlaysTheSameWayInAnotherRun) {
    // Every call builds a fresh engine and effect, so nothing but the seed can differ between two
    // runs.
    auto positions = [](std::uint64_t seed) {
        Engine other;
        GameObject& o = other.MainScene().CreateObject("Confetti");
        ParticleSystem& fx = o.AddComponent<ParticleSystem>();
        fx.PlayOnAwake = false;
        fx.Shape = ParticleShape::Sphere;
        fx.BurstCount = 20;
        fx.RandomSeed = seed;
        fx.Play();
        other.StepFrames(10);
        std::vector<float> out;
        for (const Particle& p : fx.Particles())
            out.insert(out.end(), {p.Position.x, p.Position.y, p.Position.z});
        return out;
    };
    EXPECT_EQ(positions(7), positions(7));
    // Guards against a seed that is ignored, which would still pass the check above.
    EXPECT_NE(positions(7), positions(8));
}

TEST_F(ParticleSystemTest, EffectsDoNotDrawFromTheGameRandomSequence) {
    Engine a, b;
    GameObject& o = a.MainScene().CreateObject("Smoke");
    ParticleSystem& fx = o.AddComponent<ParticleSystem>();
    fx.BurstCount = 30;
    fx.Play();
    a.StepFrames(5);
    b.StepFrames(5);
    // Both engines ran the same frames, but only a had an effect. One draw by the effect from the
    // shared generator would shift a's sequence and so change this number.
    EXPECT_EQ(a.Rng().Range(0, 1000000), b.Rng().Range(0, 1000000));
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWithTheFieldsSetAfterCreationAndAgainWhenShown) {
    // Built without MakeEffect(), because PlayOnAwake has to keep its default here.
    GameObject& o = engine.MainScene().CreateObject("Puff");
    ParticleSystem& fx = o.AddComponent<ParticleSystem>();
    fx.BurstCount = 7;
    // The effect starts during this step and not inside AddComponent, which is why the burst count
    // set in between still takes effect.
    engine.Step();
    EXPECT_TRUE(fx.IsPlaying());
    // At least 7 and not exactly 7, since the default emission rate was not cleared and may add
    // more.
    EXPECT_GE(fx.ParticleCount(), 7);
    o.SetActive(false);
    // Stopped while hidden, so that playing again below can only come from the object being shown.
    fx.Stop(true);
    o.SetActive(true);
    engine.Step();
    EXPECT_TRUE(fx.IsPlaying());

    ParticleSystem& quiet = engine.MainScene().CreateObject("Quiet").AddComponent<ParticleSystem>();
    quiet.PlayOnAwake = false;
    engine.Step();
    EXPECT_FALSE(quiet.IsPlaying());
}

TEST_F(ParticleSystemTest, FinishedEffectCanDestroyItsObject) {
    ParticleSystem& fx = MakeEffect("OneShot");
    fx.DestroyWhenFinished = true;
    fx.BurstCount = 4;
    fx.Play();
    // The particles died at 0.5 s, but the cycle lasts until 1 s, so the object must still be
    // there.
    Run(0.9);
    EXPECT_NE(engine.MainScene().Find("OneShot"), nullptr);
    Run(0.3);
    // Looked up by name because fx refers to a destroyed component by now.
    EXPECT_EQ(engine.MainScene().Find("OneShot"), nullptr);
}

}  // namespace
