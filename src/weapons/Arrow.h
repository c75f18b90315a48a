#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
struct Collision;
}  // namespace engine

namespace Torvik {

class Grabbable;
class Projectile;

// The bow's projectile. Loose or carried it is an ordinary grabbable body; shot, it flies nose
// first along its velocity, passes the bow, other arrows and the player for its first second,
// damages what it strikes point first and sticks: into static scenery, jointed to a moving body
// or parented to a kinematic one. A shot arrow destroys itself after a while unless it is held or
// stuck by parenting.
class Arrow : public engine::Behaviour {
public:
    bool Flying = false;
    // Speed (m/s) along the arrow's own forward axis, updated every physics step.
    float ZVel = 0.0f;
    // The arrow's collider; the bow switches it off while the arrow is nocked.
    engine::Ref<engine::Collider> ShaftCollider;
    // Where the arrow's damage comes from; a switched-off one is made when none is set.
    engine::Ref<Projectile> ProjectileObject;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

    // Launches the arrow; the force is a change of velocity.
    void ShootArrow(const engine::Vector3& force);

private:
    void FindPartners();
    bool IsHeld() const;
    bool PassesEarly(const engine::Collision& collision);
    void StickArrow(const engine::Collision& collision);
    void PlayArrowSound(float startTime, float endTime);
    engine::Routine EnableShaftColliderDelayed();
    engine::Routine QueueDestroy();

    engine::Ref<engine::Rigidbody> arrowBody;
    engine::Ref<Grabbable> arrowGrab;
    engine::Ref<engine::AudioSource> arrowAudio;
    float flightTime = 0.0f;
    float destroyDelay = 10.0f;
    engine::Coroutine destroyRoutine;
    float arrowDamage = 0.0f;
};

}  // namespace Torvik
