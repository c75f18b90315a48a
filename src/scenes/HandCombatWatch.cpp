/*
 * Counts what the player's hands did without hooking into the combat code. AfterFrame compares
 * each frame with the state kept from the last one to spot throws and taken crystals. Hits and
 * punches come from the log, so they read 0 until Collect has run.
 */
#include "scenes/HandCombatWatch.h"

#include "combat/VRSpecialAttackManager.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"
#include "session/VRCrystal.h"

namespace game {

void HandCombatWatch::AfterFrame(engine::World& world) {
    if (!searched) {
        // Scene searches once: the manager and the crystals are there from the scene's build.
        searched = true;
        manager = world.FindObjectOfType<VRSpecialAttackManager>();
        for (VRCrystal* crystal : world.FindObjectsOfType<VRCrystal>())
            crystals.emplace_back(crystal);
        sceneHandle = world.scenes().active().handle;
    }
    // A crystal that goes while its scene still runs was taken; a scene's end takes the rest.
    if (world.scenes().active().handle == sceneHandle) WatchCrystals();
    if (const VRSpecialAttackManager* spells = manager.get()) {
        WatchHand(left, spells->leftHand().chargingProjectile.get(), spells->leftHand().isFullyCharged);
        WatchHand(right, spells->rightHand().chargingProjectile.get(), spells->rightHand().isFullyCharged);
    }
}

// Infers a throw from a change: a projectile that was fully charged last frame is no longer the
// hand's charge, yet still exists, unparented and non-kinematic. A fizzled one is gone or not
// full, so it doesn't count.
void HandCombatWatch::WatchHand(HandWatch& hand, engine::GameObject* charge, bool full) {
    engine::GameObject* previous = hand.charge.get();
    // Tests last frame's flag, because the one passed in already describes the new charge.
    if (previous && previous != charge && hand.full) {
        const auto* body = previous->GetComponent<engine::Rigidbody>();
        if (body && !body->isKinematic() && !previous->transform().parent()) ++thrown;
    }
    hand.charge = charge;
    hand.full = full;
}

void HandCombatWatch::WatchCrystals() {
    // Removing the dead references means each crystal is counted once.
    const auto gone = std::erase_if(crystals, [](const engine::Ref<VRCrystal>& crystal) { return !crystal; });
    taken += static_cast<int>(gone);
}

void HandCombatWatch::Collect(engine::World& world) {
    // The text must match the game's log lines exactly, colour tags included.
    hits = world.log().Count("<color=cyan>[MAGIC]</color> Hit ");
    punchCount = world.log().Count("<color=orange>[HAND]</color> Hit Type: ");
}

}  // namespace game
