/*
 * Deals area damage and then pushes bodies, using a temporary object that carries its own
 * Explosive. DoExplosion creates that object; RunBlastFor copies the settings into it and starts
 * ExplosionRoutine. Damage to other explosives runs in separate delayed routines counted by
 * pendingDamage. The push and each delayed routine end in RemoveBlastWhenDone, so whichever
 * finishes last destroys the temporary object.
 */
#include "weapons/Explosive.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/Damageable.h"

namespace Torvik {

namespace {
// Other explosives in reach take their damage this much later, so a row of them goes off in turn.
constexpr float kChainDelaySeconds = 0.1f;

// Returns references instead of raw pointers, because damage dealt inside a caller's loop can
// destroy colliders that come later in the list; callers skip entries that have become null.
std::vector<engine::Ref<engine::Collider>> CollidersAround(const engine::Vector3& centre, float radius) {
    std::vector<engine::Ref<engine::Collider>> found;
    for (engine::Collider* c : engine::Physics::OverlapSphere(centre, radius))
        found.emplace_back(c);
    return found;
}
}  // namespace

void Explosive::DoExplosion() {
    engine::GameObject& blast = engine::World::Current().CreateGameObject(gameObject().name() + " Explosion");
    blast.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    blast.AddComponent<Explosive>().RunBlastFor(*this);
}

// A copy must not inherit the state of a running blast: with isBlast still set it could destroy
// its own object.
void Explosive::OnCopied(engine::CopyMap& /*map*/) {
    isBlast = false;
    sourceObject.reset();
    pushed = false;
    pendingDamage = 0;
}

void Explosive::RunBlastFor(const Explosive& source) {
    ExplosionRadius = source.ExplosionRadius;
    ExplosionDamage = source.ExplosionDamage;
    ExplosionForce = source.ExplosionForce;
    ExplosiveUpwardsModifier = source.ExplosiveUpwardsModifier;
    isBlast = true;
    sourceObject = &source.gameObject();
    StartCoroutine(ExplosionRoutine());
}

engine::Routine Explosive::ExplosionRoutine() {
    DamageInRange();
    co_await engine::WaitForFixedUpdate();
    PushInRange();
    pushed = true;
    RemoveBlastWhenDone();
}

void Explosive::DamageInRange() {
    if (ExplosionDamage <= 0.0f) return;
    engine::Vector3 centre = transform().position();
    // The damage does not fall off with distance, and an object is hit once per collider in reach.
    for (const auto& ref : CollidersAround(centre, ExplosionRadius)) {
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        engine::GameObject& struck = collider->gameObject();
        Damageable* damageable = struck.GetComponent<Damageable>();
        if (!damageable) continue;
        if (struck.GetComponent<Explosive>()) {
            // Counted before the routine starts, so the blast waits for it. Three explosive
            // colliders in reach make 3; if the push comes first it finds 3 and leaves the object,
            // and the third routine brings the count to 0 and removes it.
            ++pendingDamage;
            StartCoroutine(DelayedDamageRoutine(damageable, kChainDelaySeconds));
            continue;
        }
        damageable->DealDamage(ExplosionDamage, collider->ClosestPoint(centre), transform().eulerAngles(),
                               true, sourceObject.get(), &struck);
    }
}

void Explosive::PushInRange() {
    engine::Vector3 centre = transform().position();
    for (const auto& ref : CollidersAround(centre, ExplosionRadius)) {
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        if (auto* body = collider->GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(ExplosionForce, centre, ExplosionRadius, ExplosiveUpwardsModifier,
                                    engine::ForceMode::Force);
    }
}

engine::Routine Explosive::DelayedDamageRoutine(engine::Ref<Damageable> damageable, float delayTime) {
    co_await engine::WaitForSeconds(delayTime);
    // The target may have been destroyed during the delay. The count drops either way, or the
    // blast object would stay for good.
    if (Damageable* target = damageable.get()) target->DealDamage(ExplosionDamage);
    --pendingDamage;
    RemoveBlastWhenDone();
}

void Explosive::RemoveBlastWhenDone() {
    if (isBlast && pushed && pendingDamage == 0) engine::Destroy(&gameObject());
}

}  // namespace Torvik
