#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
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
        s.playing = false;
        s.paused = false;
        s.elapsed = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.lives.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) {
        if (s.playing) s.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& s) { s.lives.clear(); });
}

void ParticleSystem::Emit(int count) {
    int room = std::max(main.maxParticles - particleCount(), 0);
    int added = std::clamp(count, 0, room);
    lives.insert(lives.end(), static_cast<size_t>(added), main.startLifetime);
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::Age(float dt) {
    for (float& life : lives)
        life -= dt;
    std::erase_if(lives, [](float life) { return life <= 0.0f; });
}

void ParticleSystem::Update() {
    if (paused) return;
    float dt = gameObject().world().deltaTime() * std::max(main.simulationSpeed, 0.0f);
    Age(dt);
    if (!playing) return;
    elapsed += dt;
    // The tolerance absorbs frame times that add up to the duration in float.
    if (!main.loop && elapsed >= main.duration - 1e-5f) playing = false;
}

void ParticleSystem::OnCopied(CopyMap& /*map*/) {
    playing = false;
    paused = false;
    elapsed = 0.0f;
    lives.clear();
}

}  // namespace engine
