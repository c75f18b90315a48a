#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Torvik {

class Grabbable;

// A grabbable handle on a parent body (a crank, a wheel's grip): let go, it springs back to its
// resting place and passes its spin on to the parent.
class HandleHelper : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> ParentRigid;
    // The point the handle's break distance is measured from.
    engine::Ref<engine::Transform> HandleTransform;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

    engine::Vector3 LastAngularVelocity() const { return lastAngularVelocity; }

private:
    void WhileHeld(Grabbable& handle);
    void SpringBack();
    engine::Routine EnableColliderAfterDelay();

    engine::Ref<Grabbable> handleGrabbable;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Collider> handleCollider;
    bool releaseHandled = false;
    engine::Vector3 lastAngularVelocity{0.0f};
};

}  // namespace Torvik
