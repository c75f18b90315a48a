/*
 * Moves the object along its own forward axis and removes it on contact with the player or the
 * Default layer, or when its lifetime ends.
 */
#include "combat/VREnemyProjectile.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"

namespace game {

void VREnemyProjectile::Start() {
    // Bounds the flight of a missile that hits nothing: speed 10 for 5 seconds covers about 50
    // units.
    engine::Destroy(&gameObject(), lifetime);
}

void VREnemyProjectile::Update() {
    transform().SetPosition(transform().position() +
                            transform().forward() * (speed * engine::Time::deltaTime()));
}

void VREnemyProjectile::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player") ||
        other.gameObject().layer() == engine::World::Current().NameToLayer("Default"))
        engine::Destroy(&gameObject());
}

}  // namespace game
