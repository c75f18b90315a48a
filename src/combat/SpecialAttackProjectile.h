/*
 * Declares the projectile's tunable settings, the operations that drive it and its private flight
 * state. Launch is the turning point: until it sets launched, homing and contacts have no effect.
 * Prefabs, clips and the looked-up components are optional, and the methods check for them before
 * use.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// A projectile that launches itself when told (scene bindings call its operations), homes in on
// the nearest enemy in range, and damages the simple target enemies it strikes.
class SpecialAttackProjectile : public engine::Behaviour {
public:
    float speed = 25.0f;
    // Counted from Launch, not from creation, so charging does not use it up.
    float lifeTime = 7.0f;
    std::string enemyTag = "Enemy";
    bool useHoming = true;
    float homingStrength = 5.0f;  // radians per second
    // Applied once at launch; a target that later moves beyond it is still followed.
    float detectionRange = 25.0f;
    engine::Ref<engine::GameObject> impactExplosionPrefab;
    engine::Ref<engine::GameObject> muzzleFlashPrefab;
    std::shared_ptr<engine::AudioClip> startChargeClip;
    std::shared_ptr<engine::AudioClip> failedChargeClip;
    std::shared_ptr<engine::AudioClip> readyClip;
    std::shared_ptr<engine::AudioClip> launchClip;
    std::shared_ptr<engine::AudioClip> impactEnemyClip;
    std::shared_ptr<engine::AudioClip> impactEnvClip;
    std::shared_ptr<engine::AudioClip> expirationClip;

    // The direction should have unit length, because it is multiplied by speed as it stands.
    void Launch(engine::Vector3 direction);
    void UpdateChargeProgress(float progress);
    void PlayReadySound();
    void PlayFailedSound();

    bool isLaunched() const { return launched; }
    engine::Transform* homingTarget() const { return target.get(); }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static constexpr float kDamage = 25.0f;

    void ChooseHomingTarget();
    void Expire();
    void Explode();
    void HitEnemy(engine::GameObject& enemy);
    void PlayAtPosition(const std::shared_ptr<engine::AudioClip>& clip) const;

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Rigidbody> body;
    bool launched = false;
    // Null when homing is off or no enemy was in range; the projectile then gets no steering after
    // launch.
    engine::Ref<engine::Transform> target;
};

}  // namespace game
