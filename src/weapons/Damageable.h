#pragma once
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabEventTypes.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Torvik {

// Health that weapons lower. At zero the object dies: its death objects switch, its colliders go
// off, a replacement may be spawned, its body turns kinematic, and it is destroyed, stays dead, or
// comes back after a while. A held object that dies leaves the hand; bullet holes on it go.
class Damageable : public engine::Behaviour {
public:
    float Health = 100.0f;
    bool SelfDestruct = false;
    float SelfDestructDelay = 0.1f;
    engine::Ref<engine::GameObject> SpawnOnDeath;
    std::vector<engine::Ref<engine::GameObject>> ActivateObjectsOnDeath;
    std::vector<engine::Ref<engine::GameObject>> DeactivateObjectsOnDeath;
    std::vector<engine::Ref<engine::Collider>> DeactivateCollidersOnDeath;
    bool DestroyOnDeath = true;
    bool DropOnDeath = true;
    float DestroyDelay = 0.0f;
    bool Respawn = false;
    float RespawnTime = 10.0f;
    bool RemoveBulletHolesOnDeath = true;
    FloatEvent onDamaged;
    PlainEvent onDestroyed;
    PlainEvent onRespawn;

    void Start() override;
    void OnEnable() override;
    void OnCopied(engine::CopyMap& map) override;

    // The damage entry point. Only the amount is used here; where and by what the object was hit
    // travel along for classes built on this one.
    virtual void DealDamage(float damageAmount, std::optional<engine::Vector3> hitPosition,
                            std::optional<engine::Vector3> hitNormal, bool reactToHit,
                            engine::GameObject* sender, engine::GameObject* receiver);
    // Death. A second call repeats every step.
    virtual void DestroyThis();
    // The full form at this object's position, without a normal, sender or receiver.
    virtual void DealDamage(float damageAmount);

    bool IsDestroyed() const { return destroyed; }

private:
    engine::Routine RespawnRoutine(float seconds);
    void RemoveBulletHoles();

    float initialHealth = 100.0f;
    bool destroyed = false;
    engine::Ref<engine::Rigidbody> body;
    bool initialKinematic = false;
};

}  // namespace Torvik
