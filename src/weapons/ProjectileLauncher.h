#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Torvik {

// Copies a projectile template out of a muzzle at a given speed.
class ProjectileLauncher : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ProjectileObject;
    float ProjectileForce = 15.0f;
    std::shared_ptr<engine::AudioClip> LaunchSound;
    engine::Ref<engine::ParticleSystem> LaunchParticles;
    engine::Ref<engine::Transform> MuzzleTransform;

    void Start() override;
    void OnCopied(engine::CopyMap& map) override;

    // The new projectile, or null without a muzzle or a template.
    engine::GameObject* ShootProjectile(float force);
    void ShootProjectile() { ShootProjectile(ProjectileForce); }
    void SetForce(float force) { ProjectileForce = force; }
    float GetInitialProjectileForce() const { return initialProjectileForce; }

private:
    float initialProjectileForce = 15.0f;
};

}  // namespace Torvik
