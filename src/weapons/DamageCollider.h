#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
struct Collision;
}

namespace Torvik {

class Damageable;

// Turns a collision of this object into damage: to the Damageable it strikes, or, against
// something without one, optionally to its own.
class DamageCollider : public engine::Behaviour {
public:
    float Damage = 25.0f;
    float MinForce = 0.1f;
    bool UseRelativeVelocity = false;
    float LastRelativeVelocity = 0.0f;
    float LastDamageForce = 0.0f;
    bool TakeCollisionDamage = false;
    float CollisionDamage = 5.0f;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void OnCollisionEvent(const engine::Collision& collision);

private:
    engine::Ref<Damageable> ownDamageable;
};

}  // namespace Torvik
