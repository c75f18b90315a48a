#pragma once
#include "engine/Component.h"

namespace game {

// A straight-flying enemy missile; the player's body parts take the damage, not this.
class VREnemyProjectile : public engine::Behaviour {
public:
    float speed = 10.0f;
    float lifetime = 5.0f;
    float damage = 20.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
