/*
 * Turns a foot contact into one complete kick: combo, damage, knock-back, sound, effect and log
 * line, in that order. The enemy is held through a reference that can be tested again, because
 * taking damage may run other code that removes it.
 */
#include "combat/VRKickHitBox.h"

#include "combat/VRComboManager.h"
#include "combat/VREnemyAI.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace game {

void VRKickHitBox::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Enemy")) return;
    // The tagged collider may sit on a limb, so the search goes up to the object that carries the
    // behaviour.
    VREnemyAI* enemy = other.GetComponentInParent<VREnemyAI>();
    if (!enemy) return;

    // The combo goes first, so this kick's damage already carries the multiplier it raised.
    if (VRComboManager* combo = VRComboManager::Instance->get()) combo->RegisterHit(ComboMove::Kick);

    const engine::Vector3 footPosition = transform().position();
    engine::Ref<VREnemyAI> target = enemy;
    target->TakeDamage(kickDamage);
    // Pushed after the damage, so an enemy killed by this kick stays where it fell: ApplyKnockback
    // ignores the dead.
    if (target) target->ApplyKnockback(footPosition, knockbackForce);

    if (kickSound) engine::AudioSource::PlayClipAtPoint(kickSound, footPosition);
    if (engine::GameObject* effect = kickImpactEffect.get())
        engine::Instantiate(*effect, other.ClosestPoint(footPosition),
                            engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

    const std::string enemyName = target ? target->gameObject().name() : other.gameObject().name();
    engine::Debug::Log("<color=yellow>[KICK]</color> Hit " + enemyName + "! Knockback + Combo applied.");
}

}  // namespace game
