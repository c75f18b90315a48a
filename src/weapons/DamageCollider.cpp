/*
 * Measures a collision while the component is enabled, drops it if it is weaker than MinForce, and
 * otherwise makes one DealDamage call. Start caches the object's own Damageable as the fallback
 * target.
 */
#include "weapons/DamageCollider.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/physics/Collision.h"
#include "weapons/Damageable.h"

namespace Torvik {

void DamageCollider::Start() {
    ownDamageable = GetComponent<Damageable>();
}

void DamageCollider::OnCopied(engine::CopyMap& map) {
    map.Remap(ownDamageable);
}

void DamageCollider::OnCollisionEnter(const engine::Collision& collision) {
    if (isActiveAndEnabled()) OnCollisionEvent(collision);
}

void DamageCollider::OnCollisionEvent(const engine::Collision& collision) {
    // Both readings are stored before the threshold test, so they also describe impacts too weak
    // to hurt. With MinForce 0.1, an impulse of 0.05 is recorded and goes no further, unless
    // UseRelativeVelocity selects the speed instead.
    LastDamageForce = engine::Magnitude(collision.impulse);
    LastRelativeVelocity = engine::Magnitude(collision.relativeVelocity);
    float strength = UseRelativeVelocity ? LastRelativeVelocity : LastDamageForce;
    if (strength < MinForce) return;

    Damageable* target = collision.gameObject ? collision.gameObject->GetComponent<Damageable>() : nullptr;
    float amount = Damage;
    if (!target) {
        if (!TakeCollisionDamage || !ownDamageable) return;
        target = ownDamageable.get();
        amount = CollisionDamage;
    }
    std::optional<engine::Vector3> point, normal;
    if (collision.contactCount() > 0) {
        point = collision.GetContact(0).point;
        normal = collision.GetContact(0).normal;
    }
    target->DealDamage(amount, point, normal, true, &gameObject(), collision.gameObject);
}

}  // namespace Torvik
