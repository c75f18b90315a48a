#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "grab/GrabEventTypes.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
struct Collision;
}  // namespace engine

namespace Torvik {

// A physical shot: damages the first Damageable it strikes, places a hit effect, pushes what it
// hits and goes. A shot fired only because time runs slowed turns back into a ray as soon as time
// runs at normal speed; a laser-guided one turns towards the muzzle's heading and drives forward.
class Projectile : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> HitFXPrefab;
    float Damage = 25.0f;
    float AddRigidForce = 5.0f;
    int ValidLayers = 0;
    bool IsLaserGuided = false;
    float MissileForce = 2.0f;
    float TurningSpeed = 1.0f;
    engine::Ref<engine::Transform> MuzzleOrigin;
    bool StickToObject = false;
    float MinForceHit = 0.02f;
    PlainEvent onDealtDamageEvent;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    virtual void DoHitFX(const engine::Vector3& position, const engine::Quaternion& rotation,
                         engine::Collider* collider);
    virtual void OnCollisionEvent(const engine::Collision& collision);
    virtual void DoRayCastProjectile();
    virtual void MarkAsRaycastBullet();
    void MarkAsLaserGuided(engine::Transform* muzzle);
    bool IsRaycastBullet() const { return isRaycastBullet; }

private:
    engine::Routine RaycastBulletRoutine();

    engine::Ref<engine::Rigidbody> body;
    bool isRaycastBullet = false;
};

}  // namespace Torvik
