/*
 * Runs a particle effect on the CPU, from emission through motion to removal. Update starts a
 * pending automatic play, then hands the frame time to Simulate, which lets Advance move
 * particles, drop expired ones and emit new ones. Play, Advance and outside callers all create
 * particles through Emit, which enforces the cap. Emission, playing and living particles are
 * tracked separately, so particles can outlast emission.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

std::uint64_t HashName(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

void ParticleSystem::OnEnable() {
    GetEngine().GetOrAddService<ComponentRegistry<ParticleSystem>>().Add(*this);
    mAutoPlayPending = true;
}

// Looks the registry up without creating it. Particles and play state are kept, so an effect
// disabled while playing resumes where it was when enabled again.
void ParticleSystem::OnDisable() {
    if (auto* registry = GetEngine().FindService<ComponentRegistry<ParticleSystem>>())
        registry->Remove(*this);
}

void ParticleSystem::Play() {
    mAutoPlayPending = false;
    ++mPlayCount;
    // The play count is raised before seeding, so each replay draws a different sequence, while
    // the same seed, name and count give the same one. Particles left from an earlier play are not
    // cleared.
    mRandom.Seed(RandomSeed ^ HashName(GetGameObject().Name()) ^ (mPlayCount * 0x9E3779B97F4A7C15ull));
    mPlaying = true;
    mEmitting = true;
    mCycleTime = 0.0f;
    mEmitDebt = 0.0f;
    Emit(BurstCount);
}

void ParticleSystem::Stop(bool clearParticles) {
    mAutoPlayPending = false;
    mPlaying = false;
    mEmitting = false;
    if (clearParticles) mParticles.clear();
}

// Particles beyond the cap are dropped, not queued; a zero or negative count makes none.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(mParticles.size()) < MaxParticles; ++i) Spawn();
}

Vector3 ParticleSystem::RandomUnitVector() {
    // Uniform on the sphere: height uniform in -1..1, angle uniform around.
    const float y = mRandom.Range(-1.0f, 1.0f);
    const float a = mRandom.Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {r * std::cos(a), y, r * std::sin(a)};
}

void ParticleSystem::Spawn() {
    Vector3 position, direction = Vector3::Up();
    switch (Shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Cone: {
            const float a = mRandom.Range(0.0f, 2.0f * Mathf::PI);
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            const float d = ShapeRadius * std::sqrt(mRandom.Value());
            position = {d * std::cos(a), 0.0f, d * std::sin(a)};
            const float tilt = mRandom.Range(0.0f, ConeAngle) * Mathf::DEG2RAD;
            const float turn = mRandom.Range(0.0f, 2.0f * Mathf::PI);
            direction = {std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
            break;
        }
        case ParticleShape::Sphere:
            direction = RandomUnitVector();
            // The cube root does the same for a ball's volume: a draw of 0.125 gives half the
            // radius.
            position = direction * (ShapeRadius * std::cbrt(mRandom.Value()));
            break;
    }
    Particle p;
    p.Position = position;
    p.Velocity = direction * StartSpeed;
    // World particles are converted once, at birth, so later movement of the object does not carry
    // them along.
    if (SimulationSpace == ParticleSpace::World) {
        p.Position = GetTransform().TransformPoint(position);
        p.Velocity = GetTransform().TransformDirection(p.Velocity);
    }
    p.SizeScale = 1.0f - std::clamp(StartSizeVariation, 0.0f, 1.0f) * mRandom.Value();
    // The floor keeps the Age / Lifetime divisions in ColorOf and SizeOf away from zero.
    p.Lifetime = std::max(StartLifetime, 1e-3f);
    if (MaxSpinSpeed > 0.0f) {
        p.Rotation = RandomUnitVector() * 180.0f;
        p.AngularVelocity = RandomUnitVector() * MaxSpinSpeed;
    }
    mParticles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds > 0.0f && IsAlive()) Advance(seconds);
    // IsAlive is asked again after the step, so the object goes in the same call that ends the
    // effect. The play count keeps an effect that is still waiting for its first Play from being
    // destroyed.
    if (DestroyWhenFinished && mPlayCount > 0 && !IsAlive() && !GetGameObject().IsDestroyed())
        GetScene().Destroy(GetGameObject());
}

void ParticleSystem::Advance(float seconds) {
    Vector3 gravity = Vector3::Down() * (GRAVITY * GravityModifier);
    // Local particles need world down expressed in the object's axes, or a tilted object would
    // make them fall sideways.
    if (SimulationSpace == ParticleSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
    for (Particle& p : mParticles) {
        p.Age += seconds;
        p.Velocity += gravity * seconds;
        p.Position += p.Velocity * seconds;
        p.Rotation += p.AngularVelocity * seconds;
    }
    // Expired particles go before emission, so their places under MaxParticles are free for this
    // step's new ones, which start at age 0 and first move in the next step.
    std::erase_if(mParticles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (mEmitting) {
        mCycleTime += seconds;
        mEmitDebt += RateOverTime * seconds;
        // Carries the fraction of a particle between steps. At 10 per second and 0.016 s steps the
        // debt grows by 0.16; the seventh step reaches 1.12, emits one and keeps 0.12.
        const int due = static_cast<int>(mEmitDebt);
        mEmitDebt -= static_cast<float>(due);
        Emit(due);
        if (mCycleTime >= Duration) {
            if (Looping) {
                // Keeps the overshoot so cycles do not drift: 5.02 s into a 5 s cycle restarts at
                // 0.02. The minimum avoids a remainder by zero.
                mCycleTime = std::fmod(mCycleTime, std::max(Duration, 1e-3f));
                Emit(BurstCount);
            } else {
                mEmitting = false;
            }
        }
    }
    if (mPlaying && !mEmitting && mParticles.empty()) mPlaying = false;
}

void ParticleSystem::Update() {
    if (mAutoPlayPending) {
        mAutoPlayPending = false;
        if (PlayOnAwake && !mPlaying) Play();
    }
    Simulate(GetEngine().GetTime().DeltaTime());
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return SimulationSpace == ParticleSpace::World ? p.Position : GetTransform().TransformPoint(p.Position);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = StartColor;
    if (FadeOut) c.a *= std::clamp(1.0f - p.Age / p.Lifetime, 0.0f, 1.0f);
    return c;
}

Vector3 ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.Age / p.Lifetime, 0.0f, 1.0f);
    // With SizeScale 0.8 and EndSizeScale 0, a particle halfway through its life is drawn at 0.4
    // of StartSize3D.
    return StartSize3D * (p.SizeScale * Mathf::LerpUnclamped(1.0f, EndSizeScale, t));
}

}  // namespace platform
