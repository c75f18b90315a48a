/*
 * Runs a handle on the physics step. While it is held, WhileHeld checks the break distance and
 * records the spin; on the first step without a hold, SpringBack resets the pose and hands that
 * spin to the parent. releaseHandled makes this happen once per release. It starts out false, so a
 * handle that nobody holds is also put in its rest pose on its first step.
 */
#include "grab/HandleHelper.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"

namespace Torvik {

using engine::Vector3;

namespace {
// Multiplier for the spin handed over: a recorded 0.5 about an axis sets the parent to 10 about
// it.
constexpr float kSpinHandOver = 20.0f;
constexpr float kColliderAgainAfter = 1.0f;
}  // namespace

void HandleHelper::Start() {
    handleGrabbable = GetComponent<Grabbable>();
    body = GetComponent<engine::Rigidbody>();
    handleCollider = GetComponent<engine::Collider>();
    if (Grabbable* handle = handleGrabbable.get()) handle->CanBeSnappedToSnapZone = false;
    engine::Collider* own = handleCollider.get();
    engine::Rigidbody* parent = ParentRigid.get();
    // Exempts the pair from collision so that the handle can't push against the body it belongs
    // to. Both need a collider for this.
    if (engine::Collider* parentCollider = parent ? parent->GetComponent<engine::Collider>() : nullptr;
        own && parentCollider)
        engine::Physics::IgnoreCollision(*own, *parentCollider, true);
}

void HandleHelper::OnCopied(engine::CopyMap& map) {
    map.Remap(ParentRigid);
    map.Remap(HandleTransform);
    map.Remap(handleGrabbable);
    map.Remap(body);
    map.Remap(handleCollider);
}

// Whatever the handle touches once, it passes through from then on.
void HandleHelper::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* own = handleCollider.get();
    if (own && collision.collider) engine::Physics::IgnoreCollision(*own, *collision.collider, true);
}

void HandleHelper::FixedUpdate() {
    Grabbable* handle = handleGrabbable.get();
    if (handle && handle->BeingHeld) {
        WhileHeld(*handle);
        return;
    }
    if (!releaseHandled) SpringBack();
}

void HandleHelper::WhileHeld(Grabbable& handle) {
    // Arms SpringBack for the first step after the hold ends, including a hold ended by the drop
    // below.
    releaseHandled = false;
    // A missing HandleTransform or a BreakDistance of zero or less turns the distance check off.
    if (engine::Transform* anchor = HandleTransform.get();
        anchor && handle.BreakDistance > 0.0f &&
        engine::Distance(transform().position(), anchor->position()) > handle.BreakDistance)
        handle.DropItem(false, false);
    // Saved on each held step, with its sign reversed, because SpringBack clears the body's own
    // spin before the parent receives it.
    if (engine::Rigidbody* b = body.get()) lastAngularVelocity = -b->angularVelocity();
}

void HandleHelper::SpringBack() {
    // The rest pose is the parent transform's origin at unit scale, so any offset of the handle
    // must come from that parent.
    transform().SetLocalPosition(Vector3(0.0f));
    transform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    transform().SetLocalScale(Vector3(1.0f));
    // Speed left over from the hand would carry the handle away from the rest pose just set.
    if (engine::Rigidbody* b = body.get(); b && !b->isKinematic()) {
        b->SetVelocity(Vector3(0.0f));
        b->SetAngularVelocity(Vector3(0.0f));
    }
    if (engine::Rigidbody* parent = ParentRigid.get(); parent && !parent->isKinematic())
        parent->SetAngularVelocity(lastAngularVelocity * kSpinHandOver);
    if (engine::Collider* own = handleCollider.get()) {
        own->SetEnabled(true);
        StartCoroutine(EnableColliderAfterDelay());
    }
    // From here later steps leave the handle and the parent's spin alone until the next hold.
    releaseHandled = true;
}

engine::Routine HandleHelper::EnableColliderAfterDelay() {
    co_await engine::WaitForSeconds(kColliderAgainAfter);
    if (engine::Collider* own = handleCollider.get()) own->SetEnabled(true);
}

}  // namespace Torvik
