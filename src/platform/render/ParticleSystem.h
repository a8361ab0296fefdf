#pragma once
// A particle effect: sparks, smoke puffs, confetti, splashes.
//
// Simulated on the game clock in Update (so it stops while the game is paused); drawn by the
// front end as soft round sprites facing the camera or as little lit cubes. Particles live in a
// small array of at most MaxParticles; when it is full, new ones are not made.
//
// Play() starts a cycle: BurstCount particles at once, then RateOverTime per second for Duration
// seconds; Looping repeats the cycle (with its burst). Stop() ends emission; the particles made
// so far live out their lifetime (Stop(true) removes them too). IsPlaying() is true from Play
// until Stop, or for a non-looping effect until its cycle is over and its last particle is gone.
//
// Shapes emit around the object's up axis (+y): Point straight up, Cone within ConeAngle of it
// from a disc of ShapeRadius, Sphere in every direction from a ball of ShapeRadius. In Local
// space the particles move with the object; in World space they stay where they were made.
//
// PlayOnAwake plays the effect at its first Update after the object is created or shown again
// (not at once, so the fields set right after AddComponent or by a template apply).
//
// Random numbers come from the effect's own generator, seeded from RandomSeed, the object's
// name and the number of plays, so effects never change the game's random sequence and a run
// repeats exactly.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/util/Random.h"

namespace platform {

enum class ParticleShape { Point, Cone, Sphere };
enum class ParticleRenderMode { Billboard, Cube };
enum class ParticleSpace { Local, World };

struct Particle {
    Vector3 Position;  // in the effect's simulation space
    Vector3 Velocity;
    Vector3 Rotation;  // Euler degrees (cubes tumble)
    Vector3 AngularVelocity;
    float SizeScale = 1.0f;
    float Age = 0.0f;
    float Lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    static constexpr float GRAVITY = 9.81f;

    // --- main
    float Duration = 5.0f;
    bool Looping = true;
    bool PlayOnAwake = true;
    float StartLifetime = 5.0f;
    float StartSpeed = 5.0f;
    Color StartColor = Color::White();
    Vector3 StartSize3D = Vector3::One();
    // Each particle's size is StartSize3D × a random factor in 1 - StartSizeVariation .. 1.
    float StartSizeVariation = 0.0f;
    float GravityModifier = 0.0f;
    int MaxParticles = 200;
    ParticleSpace SimulationSpace = ParticleSpace::Local;
    // --- emission
    float RateOverTime = 10.0f;
    int BurstCount = 0;
    // --- shape
    ParticleShape Shape = ParticleShape::Cone;
    float ConeAngle = 25.0f;
    float ShapeRadius = 0.5f;
    // --- over lifetime
    bool FadeOut = true;        // alpha goes to 0 over the lifetime
    float EndSizeScale = 1.0f;  // size at the end of the lifetime, as a factor of the start
    float MaxSpinSpeed = 0.0f;  // degrees per second, random per axis up to this
    // --- look and end
    ParticleRenderMode RenderMode = ParticleRenderMode::Billboard;
    std::uint64_t RandomSeed = 0;
    // Destroys the object once the effect has played and its last particle is gone.
    bool DestroyWhenFinished = false;

    void SetStartSize(float size) { StartSize3D = {size, size, size}; }

    void Play();
    void Stop(bool clearParticles = false);
    void Clear() { mParticles.clear(); }
    // Makes `count` particles now (within MaxParticles), whether playing or not.
    void Emit(int count);
    bool IsPlaying() const { return mPlaying; }
    bool IsEmitting() const { return mEmitting; }
    bool IsAlive() const { return mPlaying || !mParticles.empty(); }
    int ParticleCount() const { return static_cast<int>(mParticles.size()); }
    const std::vector<Particle>& Particles() const { return mParticles; }

    // Advances the effect by `seconds` (Update does this with the frame's game time).
    void Simulate(float seconds);

    // What the front end draws for a particle.
    Vector3 WorldPosition(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    Vector3 SizeOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Advance(float seconds);
    void Spawn();
    Vector3 RandomUnitVector();

    std::vector<Particle> mParticles;
    Random mRandom;
    bool mAutoPlayPending = false;
    bool mPlaying = false;
    bool mEmitting = false;
    float mCycleTime = 0.0f;
    float mEmitDebt = 0.0f;
    std::uint64_t mPlayCount = 0;
};

}  // namespace platform
