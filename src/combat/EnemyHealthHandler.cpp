/*
 * Maps the tag of whatever touches the enemy to a damage amount and passes it to the VREnemyAI
 * that Awake finds on the same object. Collision and trigger callbacks both end in HitBy. It drops
 * the contact when there is no AI or the AI is already Dead.
 */
#include "combat/EnemyHealthHandler.h"

#include <fmt/format.h>

#include "combat/VREnemyAI.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

float EnemyHealthHandler::DamageForTag(const std::string& tag) {
    if (tag == "Fireball") return 50.0f;
    if (tag == "IceShard") return 30.0f;
    if (tag == "LightBlast") return 75.0f;
    return 0.0f;
}

void EnemyHealthHandler::Awake() {
    enemyAI = GetComponent<VREnemyAI>();
}

void EnemyHealthHandler::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) HitBy(collision.gameObject->tag());
}

void EnemyHealthHandler::OnTriggerEnter(engine::Collider& other) {
    HitBy(other.tag());
}

void EnemyHealthHandler::HitBy(const std::string& tag) {
    if (!enemyAI || enemyAI->currentState == EnemyState::Dead) return;
    const float damage = DamageForTag(tag);
    // Objects with an unknown tag map to 0, so ordinary contacts stop here without damage or a log
    // line.
    if (damage <= 0.0f) return;
    enemyAI->TakeDamage(damage);
    engine::Debug::Log(
        fmt::format("<color=cyan>[BRIDGE]</color> {} hit by {}. Damage applied: {}", enemyName, tag, damage));
}

}  // namespace game
