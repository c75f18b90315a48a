/*
 * Filters weapon collisions and turns the accepted ones into damage, score, sound, effect and a
 * controller pulse. The collision callback does the checking, and the hit routine relies on it.
 * The time of the last hit, shared by both, spaces hits out, and the grabbable found at start
 * leads to the hand to vibrate.
 */
#include "combat/VRMeleeWeapon.h"

#include "combat/VREnemyAI.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "session/VRGameManager.h"

namespace game {

void VRMeleeWeapon::Start() {
    grabbable = GetComponent<Torvik::Grabbable>();
}

void VRMeleeWeapon::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    // With the default 0.5 second cooldown, a hit at 10.0 blocks a contact at 10.3 but not at
    // 10.6. An impact at exactly the minimum velocity counts.
    if (!other || engine::Time::time() - lastHit < hitCooldown || !other->CompareTag("Enemy") ||
        engine::Magnitude(collision.relativeVelocity) < minImpactVelocity)
        return;
    // Only a hit on an enemy starts the cooldown.
    if (other->GetComponent<VREnemyAI>()) Hit(*other, collision);
}

// Requires a VREnemyAI on the enemy; OnCollisionEnter has already looked for it.
void VRMeleeWeapon::Hit(engine::GameObject& enemy, const engine::Collision& collision) {
    lastHit = engine::Time::time();
    const float damage = baseDamage * damageMultiplier;
    const std::string name = enemy.name();
    enemy.GetComponent<VREnemyAI>()->TakeDamage(damage);
    if (VRGameManager* manager = VRGameManager::Instance->get()) manager->AddScore(scorePerHit);
    // A collision without contact points falls back to the weapon's position and its reversed
    // forward direction.
    const bool touched = collision.contactCount() > 0;
    const engine::Vector3 point = touched ? collision.GetContact(0).point : transform().position();
    const engine::Vector3 normal = touched ? collision.GetContact(0).normal : -transform().forward();
    if (hitSound) engine::AudioSource::PlayClipAtPoint(hitSound, point);
    if (const engine::GameObject* effect = hitEffectPrefab.get())
        engine::Destroy(engine::Instantiate(*effect, point, engine::LookRotation(normal)), kEffectLifetime);
    Pulse();
    engine::Debug::Log("<color=orange>[WEAPON]</color> Hit " + name + " for " + engine::FormatFloat(damage) +
                       " damage!");
}

void VRMeleeWeapon::Pulse() const {
    Torvik::InputBridge* bridge = Torvik::InputBridge::Existing();
    Torvik::Grabbable* held = grabbable.get();
    // A weapon that is not held skips only the vibration; damage and score have already been
    // applied.
    if (!bridge || !held || !held->BeingHeld) return;
    if (const Torvik::Grabber* grabber = held->GetPrimaryGrabber())
        bridge->VibrateController(0.1f, hapticStrength, 0.1f, grabber->HandSide);
}

void VRMeleeWeapon::OnCopied(engine::CopyMap& map) {
    map.Remap(hitEffectPrefab);
    map.Remap(grabbable);
}

}  // namespace game
