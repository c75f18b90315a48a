#include "grab/ReturnToSnapZone.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "grab/SnapZone.h"

namespace Torvik {

void ReturnToSnapZone::Start() {
    grabbable = GetComponent<Grabbable>();
    body = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* b = body.get()) usedGravity = b->useGravity();
}

void ReturnToSnapZone::OnCopied(engine::CopyMap& map) {
    map.Remap(ReturnTo);
    map.Remap(grabbable);
    map.Remap(body);
    returnTimer = 0.0f;
    flying = false;
}

bool ReturnToSnapZone::CanReturn() const {
    const SnapZone* zone = ReturnTo.get();
    return grabbable && zone && !zone->HeldItem && !grabbable->BeingHeld;
}

void ReturnToSnapZone::Update() {
    Grabbable* item = grabbable.get();
    if (item && item->BeingHeld) {
        returnTimer = 0.0f;
        // The hand's grab takes over the body's settings and restores them at its release.
        flying = false;
    }
    if (!CanReturn()) {
        EndFlight();
        return;
    }
    returnTimer += engine::Time::deltaTime();
    if (returnTimer >= ReturnDelay) FlyTowardsZone();
}

void ReturnToSnapZone::FlyTowardsZone() {
    engine::Rigidbody* b = body.get();
    if (b) {
        b->SetUseGravity(false);
        // The flight alone moves the object: a throw's own speed would carry it off (or past the zone).
        if (!b->isKinematic()) b->SetVelocity(engine::Vector3(0.0f));
        flying = true;
    }
    SnapZone* zone = ReturnTo.get();
    const engine::Vector3 target = zone->transform().position();
    const engine::Vector3 now =
        engine::MoveTowards(transform().position(), target, engine::Time::deltaTime() * LerpSpeed);
    transform().SetPosition(now);
    if (engine::Distance(now, target) < SnapDistance) {
        EndFlight();
        zone->GrabGrabbable(grabbable.get());
    }
}

// Nothing is left floating: a flight that stops without a hand on the object gives gravity back.
void ReturnToSnapZone::EndFlight() {
    if (!flying) return;
    flying = false;
    if (engine::Rigidbody* b = body.get()) b->SetUseGravity(usedGravity);
}

void ReturnToSnapZone::OnDisable() {
    EndFlight();
}

}  // namespace Torvik
