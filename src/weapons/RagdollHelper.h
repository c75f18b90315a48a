#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Torvik {

// Keeps a ragdoll's colliders from colliding with the player's body.
class RagdollHelper : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::Collider> playerCollider;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
};

}  // namespace Torvik
