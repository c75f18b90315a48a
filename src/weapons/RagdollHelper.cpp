/*
 * Finds the object tagged Player at start and makes each collider under this object ignore the
 * first collider found on that player; without a player or a collider on it, nothing is ignored.
 */
#include "weapons/RagdollHelper.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Torvik {

void RagdollHelper::Start() {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    if (!player) return;
    playerTransform = &player->transform();
    playerCollider = player->GetComponentInChildren<engine::Collider>();
    engine::Collider* own = playerCollider.get();
    if (!own) return;
    ragdollColliders.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>()) {
        ragdollColliders.emplace_back(c);
        engine::Physics::IgnoreCollision(*c, *own, true);
    }
}

}  // namespace Torvik
