/*
 * Wears down a health value by a fixed amount per projectile contact and mirrors it on a slider.
 * Trigger and collision callbacks meet in HitBy, which leads to TakeDamage and, once health is
 * used up, to Die. The dead flag set there blocks further damage until the object is removed.
 */
#include "combat/SimpleEnemy.h"

#include "combat/SpecialAttackProjectile.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"

namespace game {

void SimpleEnemy::Start() {
    if (engine::Slider* slider = healthSlider.get()) slider->SetValue(1.0f);
}

void SimpleEnemy::TakeDamage(float amount) {
    // Once dead it is gone at the end of the frame; more damage in the meantime changes nothing.
    if (dead) return;
    health -= amount;
    // The bar takes a fraction of 100, so 75 health left shows as 0.75.
    if (engine::Slider* slider = healthSlider.get()) slider->SetValue(health / kBarFullHealth);
    if (health <= 0.0f) Die();
}

void SimpleEnemy::Die() {
    dead = true;
    if (const engine::GameObject* effect = deathEffect.get())
        engine::Instantiate(*effect, transform().position(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Destroy(gameObject());
}

void SimpleEnemy::OnTriggerEnter(engine::Collider& other) {
    HitBy(other.gameObject());
}

void SimpleEnemy::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) HitBy(*collision.gameObject);
}

void SimpleEnemy::HitBy(const engine::GameObject& other) {
    if (other.CompareTag("Projectile") || other.GetComponent<SpecialAttackProjectile>())
        TakeDamage(kProjectileDamage);
}

void SimpleEnemy::Update() {
    engine::Slider* slider = healthSlider.get();
    const engine::Camera* camera = engine::Camera::main();
    if (!slider || !camera) return;
    // Copies the camera's facing rather than aiming at its position, so the bar stays parallel to
    // the view.
    slider->transform().SetRotation(engine::LookRotation(camera->transform().forward()));
}

void SimpleEnemy::OnCopied(engine::CopyMap& map) {
    map.Remap(healthSlider);
    map.Remap(deathEffect);
    // The flag is cleared because TakeDamage would otherwise ignore every hit on a copy of a dead
    // enemy.
    dead = false;
}

}  // namespace game
