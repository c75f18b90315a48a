#pragma once
#include <vector>

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RandomSource.h"
#include "engine/render/Color.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A particle effect: whether it plays, how long it has played and its live particles. Particles
// come from Emit and, while it plays, from `emission.rateOverTime`; each starts on a sphere of
// `shape.radius` around the object, moving outwards at `startSpeed`, moves in scaled time (in
// world space) and lives `startLifetime` seconds. A system that does not loop stops after
// `duration` seconds of scaled time. Where particles start and head comes from the system's own
// stream, seeded with `randomSeed`, never from the world's random source, so effects do not change
// a run's other draws.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        Color startColor = Colors::white;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        float simulationSpeed = 1.0f;
        int maxParticles = 1000;
    };
    MainModule main;
    struct ShapeModule {
        float radius = 1.0f;
    };
    ShapeModule shape;
    struct EmissionModule {
        float rateOverTime = 0.0f;  // particles per second while playing
    };
    EmissionModule emission;
    uint64_t randomSeed = 1;

    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float remainingLifetime = 0.0f;
    };
    const std::vector<Particle>& particles() const { return live; }

    // Each of these acts on the systems of the child objects as well unless told otherwise.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds particles now (playing or not), up to `maxParticles`.
    void Emit(int count);

    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return paused; }
    bool isStopped() const { return !playing && !paused; }
    bool isEmitting() const { return isPlaying(); }
    int particleCount() const { return static_cast<int>(live.size()); }
    // Seconds of scaled time since it started playing.
    float time() const { return elapsed; }

    void OnEnable() override;
    void Update() override;
    void OnCopied(CopyMap& map) override;

private:
    template <class Fn>
    void ForSystems(bool withChildren, Fn&& fn);
    void Age(float dt);
    void EmitOverTime(float dt);
    RandomSource& Stream();

    bool playing = false;
    bool paused = false;
    float elapsed = 0.0f;
    double emissionDue = 0.0;  // fraction of a particle carried to the next frame
    bool streamSeeded = false;
    RandomSource stream;
    std::vector<Particle> live;
};

}  // namespace engine
