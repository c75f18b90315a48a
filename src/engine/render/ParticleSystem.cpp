/*
 * Runs a particle effect from two flags, playing and paused, and a list of live particles. Update
 * ages the existing particles first and then, while playing, emits new ones, so those emitted
 * there stay unmoved until the next update. Timed and manual emission both go through Emit, which
 * applies the particle limit.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForSystems(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true))
        fn(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        // Resuming leaves elapsed alone, so the effect continues where it was paused; only a start
        // from stopped resets the time.
        if (s.paused) {
            s.paused = false;
            return;
        }
        if (!s.playing) s.elapsed = 0.0f;
        s.playing = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& s) {
        // Particles left alive keep moving and expiring, because Update ages them before it looks
        // at playing.
        s.playing = false;
        s.paused = false;
        s.elapsed = 0.0f;
        s.emissionDue = 0.0;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.live.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        if (s.playing) s.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.live.clear(); });
}

void ParticleSystem::Emit(int count) {
    // Lowering maxParticles below the live count gives no room rather than a negative one. With a
    // limit of 1000 and 990 alive, Emit(25) adds 10.
    int room = std::max(main.maxParticles - particleCount(), 0);
    int added = std::clamp(count, 0, room);
    const Vector3 centre = transform().position();
    RandomSource& random = Stream();
    for (int i = 0; i < added; ++i) {
        const Vector3 direction = random.OnUnitSphere();
        live.push_back(
            Particle{centre + direction * shape.radius, direction * main.startSpeed, main.startLifetime});
    }
}

RandomSource& ParticleSystem::Stream() {
    if (!streamSeeded) {
        stream.Seed(randomSeed);
        streamSeeded = true;
    }
    return stream;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Age(float dt) {
    for (Particle& particle : live) {
        particle.remainingLifetime -= dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(live, [](const Particle& particle) { return particle.remainingLifetime <= 0.0f; });
}

void ParticleSystem::EmitOverTime(float dt) {
    // The negated comparison turns away NaN as well as zero and negative rates.
    if (!(emission.rateOverTime > 0.0f) || !std::isfinite(emission.rateOverTime)) return;
    // At 50 per second and a 0.03 s frame, 1.5 is due: one particle is emitted and 0.5 carries
    // over.
    emissionDue += static_cast<double>(emission.rateOverTime) * dt;
    // The tolerance absorbs frame times that add up to a whole particle in float.
    const int count = static_cast<int>(std::floor(emissionDue + 1e-6));
    emissionDue -= count;
    // Particles over the limit are dropped, not postponed, since the whole count has already been
    // subtracted.
    Emit(count);
}

void ParticleSystem::Update() {
    if (paused) return;
    float dt = gameObject().world().deltaTime() * std::max(main.simulationSpeed, 0.0f);
    Age(dt);
    if (!playing) return;
    EmitOverTime(dt);
    elapsed += dt;
    // The tolerance absorbs frame times that add up to the duration in float.
    if (!main.loop && elapsed >= main.duration - 1e-5f) playing = false;
}

void ParticleSystem::OnCopied(CopyMap& /*map*/) {
    playing = false;
    paused = false;
    elapsed = 0.0f;
    emissionDue = 0.0;
    // The copy seeds its stream again from randomSeed instead of continuing the original's
    // sequence.
    streamSeeded = false;
    live.clear();
}

}  // namespace engine
