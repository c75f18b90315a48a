/*
 * Spawns a copy of the template at the muzzle, drives it forward, and plays the launch sound and
 * particles at the same moment.
 */
#include "weapons/ProjectileLauncher.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "input/VRUtils.h"

namespace Torvik {

void ProjectileLauncher::Start() {
    // Keeps the configured force, so it can still be read after SetForce has changed
    // ProjectileForce.
    initialProjectileForce = ProjectileForce;
}

void ProjectileLauncher::OnCopied(engine::CopyMap& map) {
    map.Remap(LaunchParticles);
    map.Remap(MuzzleTransform);
}

engine::GameObject* ProjectileLauncher::ShootProjectile(float force) {
    engine::Transform* muzzle = MuzzleTransform.get();
    engine::GameObject* shot = ProjectileObject.get();
    if (!muzzle || !shot) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*shot, muzzle->position(), muzzle->rotation());
    // As a velocity change, the force is the launch speed whatever the mass. A copy without a body
    // is still returned, but gets no push.
    if (auto* rb = copy.GetComponentInChildren<engine::Rigidbody>(true))
        rb->AddForce(muzzle->forward() * force, engine::ForceMode::VelocityChange);
    VRUtils::Instance().PlaySpatialClipAt(LaunchSound, copy.transform().position(), 1.0f, 1.0f, 0.0f);
    if (engine::ParticleSystem* particles = LaunchParticles.get()) particles->Play();
    return &copy;
}

}  // namespace Torvik
