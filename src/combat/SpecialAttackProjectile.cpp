/*
 * Carries a projectile from charging through flight to impact or expiry. Awake looks up the body
 * and audio source and starts the charge loop; Launch gives the body its velocity, may pick a
 * target and schedules Expire. FixedUpdate then bends the velocity towards that target, and the
 * contact callbacks deal damage and destroy the object. The launched flag gates steering and
 * contacts, so nothing is struck while still charging.
 */
#include "combat/SpecialAttackProjectile.h"

#include "combat/SimpleEnemy.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void SpecialAttackProjectile::Awake() {
    body = GetComponent<engine::Rigidbody>();
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audioSource.get(); source && startChargeClip) {
        source->clip = startChargeClip;
        source->loop = true;
        source->Play();
    }
}

void SpecialAttackProjectile::Launch(engine::Vector3 direction) {
    launched = true;
    if (engine::AudioSource* source = audioSource.get()) {
        source->Stop();
        if (launchClip) source->PlayOneShot(launchClip);
    }
    if (const engine::GameObject* flash = muzzleFlashPrefab.get())
        engine::Instantiate(*flash, transform().position(), engine::LookRotation(direction));
    if (engine::Rigidbody* rb = body.get()) rb->SetVelocity(direction * speed);
    if (useHoming) ChooseHomingTarget();
    Invoke("Expire", lifeTime, [this] { Expire(); });
}

// Runs once per launch; FixedUpdate keeps to this choice and does not search again. Starting
// nearest at detectionRange lets one test enforce the range too: with 25, candidates at 30 and 12
// leave the one at 12, and one at exactly 25 is not taken.
void SpecialAttackProjectile::ChooseHomingTarget() {
    const engine::Vector3 here = transform().position();
    float nearest = detectionRange;
    target.reset();
    for (engine::GameObject* candidate : engine::GameObject::FindGameObjectsWithTag(enemyTag)) {
        const float distance = engine::Distance(here, candidate->transform().position());
        if (distance < nearest) {
            nearest = distance;
            target = &candidate->transform();
        }
    }
}

void SpecialAttackProjectile::Expire() {
    PlayAtPosition(expirationClip);
    engine::Destroy(gameObject());
}

void SpecialAttackProjectile::UpdateChargeProgress(float progress) {
    // Progress 0 gives pitch 0.8, 0.5 gives 1.15 and 1 gives 1.5.
    if (engine::AudioSource* source = audioSource.get()) source->pitch = 0.8f + 0.7f * progress;
}

void SpecialAttackProjectile::PlayReadySound() {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    source->Stop();
    if (readyClip) source->PlayOneShot(readyClip);
}

void SpecialAttackProjectile::PlayFailedSound() {
    PlayAtPosition(failedChargeClip);
}

void SpecialAttackProjectile::FixedUpdate() {
    engine::Rigidbody* rb = body.get();
    const engine::Transform* homing = target.get();
    if (!launched || !rb || !homing) return;
    const engine::Vector3 wanted = engine::Normalized(homing->position() - transform().position()) * speed;
    // The turn is limited per physics step: at 5 radians per second, a 0.02 s step allows 0.1
    // radians, so the path curves instead of snapping round.
    const engine::Vector3 velocity =
        engine::RotateTowards(rb->velocity(), wanted, homingStrength * engine::Time::fixedDeltaTime(), 0.0f);
    rb->SetVelocity(velocity);
    if (!engine::IsZero(velocity)) rb->SetRotation(engine::LookRotation(velocity));
}

void SpecialAttackProjectile::OnTriggerEnter(engine::Collider& other) {
    // Triggers without the enemy tag are passed through, unlike solid collisions, which end the
    // flight whatever they hit.
    if (!launched || !other.CompareTag(enemyTag)) return;
    Explode();
    PlayAtPosition(impactEnemyClip);
    HitEnemy(other.gameObject());
    engine::Destroy(gameObject());
}

void SpecialAttackProjectile::OnCollisionEnter(const engine::Collision& collision) {
    if (!launched || !collision.gameObject) return;
    Explode();
    if (collision.gameObject->CompareTag(enemyTag)) {
        PlayAtPosition(impactEnemyClip);
        HitEnemy(*collision.gameObject);
    } else {
        PlayAtPosition(impactEnvClip);
    }
    engine::Destroy(gameObject());
}

void SpecialAttackProjectile::Explode() {
    if (const engine::GameObject* explosion = impactExplosionPrefab.get())
        engine::Instantiate(*explosion, transform().position(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void SpecialAttackProjectile::HitEnemy(engine::GameObject& enemy) {
    if (SimpleEnemy* simple = enemy.GetComponent<SimpleEnemy>()) simple->TakeDamage(kDamage);
}

// Plays at a point in the world rather than through audioSource, since impact and expiry destroy
// this object right afterwards.
void SpecialAttackProjectile::PlayAtPosition(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (clip) engine::AudioSource::PlayClipAtPoint(clip, transform().position());
}

void SpecialAttackProjectile::OnCopied(engine::CopyMap& map) {
    map.Remap(impactExplosionPrefab);
    map.Remap(muzzleFlashPrefab);
    map.Remap(audioSource);
    map.Remap(body);
    map.Remap(target);
    // A copy begins unlaunched and without a target, whatever state its source was in, so it needs
    // its own Launch.
    launched = false;
    target.reset();
}

}  // namespace game
