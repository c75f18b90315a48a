/*
 * Tracks Health from the first hit through death to an optional return. Both DealDamage forms end
 * in the same subtraction, and reaching zero calls DestroyThis, as the SelfDestruct timer does.
 * The destroyed flag then blocks further damage until RespawnRoutine clears it. Start must have
 * run before a death, because respawning restores the Health and kinematic state it recorded.
 */
#include "weapons/Damageable.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "weapons/BulletHole.h"

namespace Torvik {

void Damageable::Start() {
    initialHealth = Health;
    body = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* rb = body.get()) initialKinematic = rb->isKinematic();
}

void Damageable::OnEnable() {
    if (SelfDestruct) Invoke("DestroyThis", SelfDestructDelay, [this] { DestroyThis(); });
}

void Damageable::OnCopied(engine::CopyMap& map) {
    map.Remap(ActivateObjectsOnDeath);
    map.Remap(DeactivateObjectsOnDeath);
    map.Remap(DeactivateCollidersOnDeath);
}

void Damageable::DealDamage(float damageAmount, std::optional<engine::Vector3> /*hitPosition*/,
                            std::optional<engine::Vector3> /*hitNormal*/, bool /*reactToHit*/,
                            engine::GameObject* /*sender*/, engine::GameObject* /*receiver*/) {
    // A dead object takes no more hits, so one blast striking several of its colliders cannot run
    // DestroyThis repeatedly through here.
    if (destroyed) return;
    // NaN would leave the health NaN, which never reaches zero.
    if (!engine::IsFinite(damageAmount)) {
        engine::Debug::LogWarning(
            "Damageable on \"" + gameObject().name() +
            "\" refused a damage amount that is not finite: " + engine::FormatFloat(damageAmount));
        return;
    }
    // With Health 30, a hit of 25 leaves 5 and only raises onDamaged. The next 25 gives -20,
    // raises onDamaged first and then calls DestroyThis, which sets Health to 0.
    Health -= damageAmount;
    onDamaged.Invoke(damageAmount);
    if (Health <= 0.0f) DestroyThis();
}

void Damageable::DealDamage(float damageAmount) {
    DealDamage(damageAmount, transform().position(), std::nullopt, true, nullptr, nullptr);
}

void Damageable::DestroyThis() {
    Health = 0.0f;
    // Set before objects are switched and onDestroyed is raised, so damage dealt from those
    // reactions returns early instead of starting a second death.
    destroyed = true;
    for (const auto& go : ActivateObjectsOnDeath)
        if (go) go->SetActive(true);
    for (const auto& go : DeactivateObjectsOnDeath)
        if (go) go->SetActive(false);
    for (const auto& collider : DeactivateCollidersOnDeath)
        if (collider) collider->SetEnabled(false);
    if (engine::GameObject* spawn = SpawnOnDeath.get())
        engine::Instantiate(*spawn, transform().position(), transform().rotation());
    if (engine::Rigidbody* rb = body.get()) rb->SetIsKinematic(true);
    onDestroyed.Invoke();

    // DestroyOnDeath wins over Respawn: the object comes back only with DestroyOnDeath off and
    // Respawn on. With both off it stays, dead and kinematic.
    if (DestroyOnDeath)
        engine::Destroy(&gameObject(), DestroyDelay);
    else if (Respawn)
        StartCoroutine(RespawnRoutine(RespawnTime));

    Grabbable* grabbable = GetComponent<Grabbable>();
    if (DropOnDeath && grabbable && grabbable->BeingHeld) grabbable->DropItem(false, true);
    if (RemoveBulletHolesOnDeath) RemoveBulletHoles();
}

// A hole's decal sits under the collider it struck, away from the hole itself, so holes are found
// through their decals as well as below this object.
void Damageable::RemoveBulletHoles() {
    engine::Transform& self = transform();
    for (BulletHole* hole : engine::FindObjectsOfType<BulletHole>()) {
        engine::Transform* decal = hole->BulletHoleDecal.get();
        bool holeBelow = hole->transform().IsChildOf(self);
        bool decalBelow = decal && decal->IsChildOf(self);
        if (!holeBelow && !decalBelow) continue;
        if (decalBelow) engine::Destroy(&decal->gameObject());
        engine::Destroy(&hole->gameObject());
    }
    if (engine::Transform* decal = self.Find("Decal")) engine::Destroy(&decal->gameObject());
}

// Reverses the switches made by DestroyThis once the wait is over. It does not remove a spawned
// replacement, and neither bullet holes nor a lost grip are restored.
engine::Routine Damageable::RespawnRoutine(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    destroyed = false;
    Health = initialHealth;
    for (const auto& go : ActivateObjectsOnDeath)
        if (go) go->SetActive(false);
    for (const auto& go : DeactivateObjectsOnDeath)
        if (go) go->SetActive(true);
    for (const auto& collider : DeactivateCollidersOnDeath)
        if (collider) collider->SetEnabled(true);
    if (engine::Rigidbody* rb = body.get()) rb->SetIsKinematic(initialKinematic);
    onRespawn.Invoke();
}

}  // namespace Torvik
