#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/render/Color.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A particle effect as state: whether it plays, how long it has played and how many particles
// live. Particles come from Emit and live `startLifetime` seconds of scaled time; a system that
// does not loop stops after `duration` seconds of scaled time. Nothing is simulated beyond that.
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
    int particleCount() const { return static_cast<int>(lives.size()); }
    // Seconds of scaled time since it started playing.
    float time() const { return elapsed; }

    void OnEnable() override;
    void Update() override;
    void OnCopied(CopyMap& map) override;

private:
    template <class Fn>
    void ForSystems(bool withChildren, Fn&& fn);
    void Age(float dt);

    bool playing = false;
    bool paused = false;
    float elapsed = 0.0f;
    std::vector<float> lives;  // remaining life of each particle, seconds
};

}  // namespace engine
