/*
 * Carries a shot from launch to impact. Ordinarily a collision reaches OnCollisionEvent, which
 * filters it, calls DoHitFX for the effect and the push, deals the damage and destroys the object
 * unless it sticks. Two marks change the flight: MarkAsRaycastBullet starts a coroutine that waits
 * for normal time and then finishes the shot with one ray, and MarkAsLaserGuided lets Update steer
 * and FixedUpdate push.
 */
#include "weapons/Projectile.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/BulletHole.h"
#include "weapons/Damageable.h"

namespace Torvik {

namespace {
// The ray that finishes a shot reaches this far from the projectile's current position, not from
// the muzzle.
constexpr float kCompletionRange = 25.0f;

// Turns the +Z axis onto the normal, so an effect's forward side points out of the surface.
engine::Quaternion FacingNormal(const engine::Vector3& normal) {
    return engine::FromToRotation(engine::Vector3(0, 0, 1), normal);
}
}  // namespace

void Projectile::Start() {
    body = GetComponent<engine::Rigidbody>();
}

void Projectile::Update() {
    if (!IsLaserGuided) return;
    // A muzzle that went away leaves the heading as it is.
    engine::Transform* muzzle = MuzzleOrigin.get();
    if (!muzzle) return;
    // The turn closes a share of the remaining angle: at TurningSpeed 1, a frame of 0.02 s covers
    // about 2% of it, so the heading eases in rather than snapping.
    transform().SetRotation(
        engine::Slerp(transform().rotation(), muzzle->rotation(), engine::Time::deltaTime() * TurningSpeed));
}

void Projectile::FixedUpdate() {
    if (engine::Rigidbody* rb = body.get(); IsLaserGuided && rb)
        rb->AddForce(transform().forward() * MissileForce, engine::ForceMode::Force);
}

// Can be called on a fresh copy before Start has run, so it fetches the body itself. The launch
// speed is cleared, leaving MissileForce to build up the flight from rest.
void Projectile::MarkAsLaserGuided(engine::Transform* muzzle) {
    if (!body) body = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* rb = body.get()) rb->SetVelocity(engine::Vector3(0.0f));
    MuzzleOrigin = muzzle;
    IsLaserGuided = true;
}

void Projectile::MarkAsRaycastBullet() {
    // The coroutine's loop tests this flag, so it has to be set before the routine starts.
    isRaycastBullet = true;
    StartCoroutine(RaycastBulletRoutine());
}

engine::Routine Projectile::RaycastBulletRoutine() {
    while (gameObject().activeInHierarchy() && isRaycastBullet) {
        if (engine::Time::timeScale() >= 1.0f) DoRayCastProjectile();
        co_await engine::WaitForEndOfFrame();
    }
}

void Projectile::DoRayCastProjectile() {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(transform().position(), transform().forward(), hit, kCompletionRange,
                                 ValidLayers, engine::QueryTriggerInteraction::Ignore))
        DoHitFX(hit.point, FacingNormal(hit.normal), hit.collider.get());
    // Clearing the flag ends the coroutine's loop. The object goes whether or not the ray found a
    // surface.
    isRaycastBullet = false;
    engine::Destroy(&gameObject());
}

// Contacts reach switched-off components too; a switched-off projectile (an arrow's damage
// carrier) takes no part in them.
void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    if (isActiveAndEnabled()) OnCollisionEvent(collision);
}

void Projectile::OnCollisionEvent(const engine::Collision& collision) {
    engine::Collider* other = collision.collider;
    if (!other || other->isTrigger()) return;
    // A round on its way out (destroyed by an earlier contact this step) strikes nothing more.
    if (!StickToObject && gameObject().destroyRequested()) return;
    if (engine::Rigidbody* rb = body.get(); rb && MinForceHit != 0.0f) {
        // The speed it struck with: read after the impact, a head-on hit is about zero.
        engine::Vector3 local = transform().InverseTransformDirection(rb->velocityBeforeStep());
        // MinForceHit is compared with the speed along the projectile's own forward axis, in
        // either direction. At 0.02, a sideways graze with only 0.01 forward is ignored and the
        // projectile stays; a MinForceHit of 0 turns the test off.
        if (std::fabs(local.z) < MinForceHit) return;
    }
    engine::Vector3 point =
        collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    engine::Vector3 normal =
        collision.contactCount() > 0 ? collision.GetContact(0).normal : -transform().forward();
    DoHitFX(point, FacingNormal(normal), other);
    if (auto* target = other->GetComponent<Damageable>()) {
        target->DealDamage(Damage, point, normal, true, &gameObject(), &other->gameObject());
        onDealtDamageEvent.Invoke();
    }
    if (!StickToObject) engine::Destroy(&gameObject());
}

void Projectile::DoHitFX(const engine::Vector3& position, const engine::Quaternion& rotation,
                         engine::Collider* collider) {
    if (engine::GameObject* effect = HitFXPrefab.get()) {
        engine::GameObject& copy = engine::Instantiate(*effect, position, rotation);
        if (auto* hole = copy.GetComponent<BulletHole>()) hole->TryAttachTo(collider);
    }
    engine::Rigidbody* struck = collider ? collider->attachedRigidbody() : nullptr;
    // VelocityChange leaves mass out, so light and heavy bodies get the same push.
    if (struck)
        struck->AddForceAtPosition(transform().forward() * AddRigidForce, position,
                                   engine::ForceMode::VelocityChange);
}

}  // namespace Torvik
