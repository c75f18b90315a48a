/*
 * Turns the first accepted contact of a flying spell into one impact. Trigger and collision
 * callbacks both reduce their contact to a point and a normal for a shared handler. The hit flag
 * set there makes later contacts do nothing, and damage is dealt before the projectile is removed.
 */
#include "combat/VRMagicProjectile.h"

#include "combat/VRComboManager.h"
#include "combat/VREnemyAI.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "session/VRGameManager.h"

namespace game {

void VRMagicProjectile::Start() {
    engine::Destroy(gameObject(), autoDestroyTime);
}

// Triggers not tagged Enemy are passed through. A trigger brings no contact data, so the
// projectile's position and reversed forward direction stand in.
void VRMagicProjectile::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger() && !other.CompareTag("Enemy")) return;
    Impact(other.gameObject(), transform().position(), -transform().forward());
}

void VRMagicProjectile::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    if (collision.contactCount() == 0) {
        Impact(*collision.gameObject, transform().position(), -transform().forward());
        return;
    }
    const engine::ContactPoint& first = collision.GetContact(0);
    Impact(*collision.gameObject, first.point, first.normal);
}

void VRMagicProjectile::Impact(engine::GameObject& other, const engine::Vector3& point,
                               const engine::Vector3& normal) {
    // Returns before the flag is set, so touching the player or a hand does not use up the hit.
    if (hit || other.CompareTag("Player") || other.CompareTag("Hand")) return;
    hit = true;
    if (other.CompareTag("Enemy")) DamageEnemy(other);
    if (const engine::GameObject* effect = impactPrefab.get())
        engine::Destroy(engine::Instantiate(*effect, point, engine::LookRotation(normal)),
                        kImpactEffectLifetime);
    if (impactSound) engine::AudioSource::PlayClipAtPoint(impactSound, point);
    engine::Destroy(gameObject());
}

void VRMagicProjectile::DamageEnemy(engine::GameObject& other) {
    VREnemyAI* enemy = other.GetComponent<VREnemyAI>();
    if (!enemy) return;
    float damage = baseDamage;
    // With 40 base damage, a multiplier of 1.5 gives 60; without a combo manager it stays 40.
    if (useComboMultiplier)
        if (const VRComboManager* combo = VRComboManager::Instance->get()) damage *= combo->damageMultiplier;
    // Copied before the damage call, so the log does not depend on the object afterwards.
    const std::string name = other.name();
    enemy->TakeDamage(damage);
    if (VRGameManager* manager = VRGameManager::Instance->get()) manager->AddScore(scoreOnHit);
    engine::Debug::Log("<color=cyan>[MAGIC]</color> Hit " + name + " for " + engine::FormatFloat(damage) +
                       " damage");
}

void VRMagicProjectile::OnCopied(engine::CopyMap& map) {
    map.Remap(impactPrefab);
    hit = false;
}

}  // namespace game
