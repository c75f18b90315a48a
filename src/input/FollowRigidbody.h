#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik {

// Moves the rigid body on its object to a target's world position in every physics step, so the
// body follows the target without being parented to it. The body's rotation is left alone.
class FollowRigidbody : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> FollowTransform;

    void Start() override;
    void FixedUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    engine::Ref<engine::Rigidbody> followBody;
};

}  // namespace Torvik
