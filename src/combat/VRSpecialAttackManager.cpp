/*
 * Drives a charge-and-throw attack separately for each hand. Every frame Update() restores mana
 * and then passes each hand to UpdateHand(), which compares input, held item and current charge to
 * decide whether to begin, grow, throw or fizzle. A charge lives in the hand's HandChargeState:
 * TryBeginCharge() fills it, ChargeProgress() advances it, and ResetCharge() clears it after
 * Release() or Fizzle() has used it. Both hands draw on the same mana and the same slot list.
 */
#include "combat/VRSpecialAttackManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/LegacyInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabber.h"
#include "hands/HandController.h"
#include "input/InputBridge.h"

namespace game {
namespace {
using engine::Vector3;
using Torvik::ControllerHand;

// Positions in attackSlots, so the order of that list decides which attack a pose or key triggers.
// Keys 1 to 4 map to slots 0 to 3.
constexpr int kRightUpSlot = 0, kRightSideSlot = 1, kLeftUpSlot = 2, kLeftSideSlot = 3;

Torvik::HandController* FindHandController(const engine::Transform* anchor) {
    return anchor ? anchor->gameObject().GetComponentInChildren<Torvik::HandController>() : nullptr;
}

bool Pressed(engine::KeyCode key) {
    return engine::World::Current().Service<engine::LegacyInput>().GetKey(key);
}
}  // namespace

void VRSpecialAttackManager::Start() {
    leftController = FindHandController(leftControllerAnchor.get());
    rightController = FindHandController(rightControllerAnchor.get());
    WarnAboutSettings();
}

void VRSpecialAttackManager::WarnAboutSettings() const {
    // Written as a negation so that NaN, which fails every comparison, is reported too.
    if (!(chargeDuration > 0.0f))
        engine::Debug::LogWarning("[SPECIAL ATTACK] chargeDuration " + engine::FormatFloat(chargeDuration) +
                                  " is not above 0: every charge is full at once");
    for (size_t i = 0; i < attackSlots.size(); ++i)
        if (!CanCharge(attackSlots[i]))
            engine::Debug::LogWarning("[SPECIAL ATTACK] Slot " + std::to_string(i) + " (" +
                                      attackSlots[i].attackName + ") has launchSpeed " +
                                      engine::FormatFloat(attackSlots[i].launchSpeed) +
                                      ", which cannot throw: it never charges");
}

// Throw() divides by launchSpeed to get the flight time, so zero, negative, infinite and NaN
// speeds are turned away before a charge can start.
bool VRSpecialAttackManager::CanCharge(const AttackSettings& slot) const {
    return std::isfinite(slot.launchSpeed) && slot.launchSpeed > 0.0f;
}

void VRSpecialAttackManager::Update() {
    RegenerateMana(engine::Time::deltaTime());
    UpdateHand(Hand{ControllerHand::Left, leftControllerAnchor.get(), left, leftController.get()});
    UpdateHand(Hand{ControllerHand::Right, rightControllerAnchor.get(), right, rightController.get()});
}

// Mana already above the maximum is left alone; the cap applies just to what regeneration adds.
void VRSpecialAttackManager::RegenerateMana(float deltaTime) {
    if (currentMana < maxMana) currentMana = std::min(currentMana + manaRegenRate * deltaTime, maxMana);
}

void VRSpecialAttackManager::UpdateHand(const Hand& hand) {
    if (!hand.anchor) return;
    // A charge whose projectile something else destroyed is over: nothing to throw, nothing to pay.
    if (hand.state.slotIndex != -1 && !Charging(hand.state)) ResetCharge(hand.state);

    const int keySlot = KeySlot(hand.side);
    const bool inputActive = keySlot != -1 || Fist(hand.side);
    const bool holding = Holding(hand);
    const bool charging = Charging(hand.state);

    // The order of these branches matters. Grabbing an item is tested before the input, so it ends
    // a charge even while the fist stays closed. The third branch is also reached with an item in
    // hand and no charge, where ChargeProgress() returns at once.
    if (inputActive && !holding && !charging) {
        // A pressed key overrides the pose, so a charge can be started without raising the hand.
        const int slot = keySlot != -1 ? keySlot : GestureSlot(hand);
        if (TryBeginCharge(hand, slot, keySlot != -1)) ChargeProgress(hand);
    } else if (holding && charging) {
        Fizzle(hand.state);
        ResetCharge(hand.state);
    } else if (inputActive) {
        ChargeProgress(hand);
    } else if (charging) {
        Release(hand);
        ResetCharge(hand.state);
    }
}

// Gives at most one slot per hand; with both of a hand's keys down, the "up" slot wins.
int VRSpecialAttackManager::KeySlot(ControllerHand side) const {
    using engine::KeyCode;
    if (side == ControllerHand::Left) {
        if (Pressed(KeyCode::Alpha3)) return kLeftUpSlot;
        if (Pressed(KeyCode::Alpha4)) return kLeftSideSlot;
    } else {
        if (Pressed(KeyCode::Alpha1)) return kRightUpSlot;
        if (Pressed(KeyCode::Alpha2)) return kRightSideSlot;
    }
    return -1;
}

int VRSpecialAttackManager::GestureSlot(const Hand& hand) const {
    const engine::Transform* head = headset.get();
    if (!head) return -1;
    // Undoing the head's rotation puts the hand in the head's own axes, so "up" and "side" turn
    // with the player. With a level head at height 1.7 and the hand at 2.2, local y is 0.5, which
    // passes the default threshold of 0.45.
    const Vector3 local = engine::Inverse(head->rotation()) * (hand.anchor->position() - head->position());
    const bool isLeft = hand.side == ControllerHand::Left;
    // Height is tested first, so a hand both high and far out picks the "up" slot.
    if (local.y > upThreshold) return isLeft ? kLeftUpSlot : kRightUpSlot;
    if (isLeft && local.x < -sideThreshold) return kLeftSideSlot;
    if (!isLeft && local.x > sideThreshold) return kRightSideSlot;
    return -1;
}

bool VRSpecialAttackManager::Fist(ControllerHand side) const {
    const Torvik::InputBridge* bridge = Torvik::InputBridge::Existing();
    if (!bridge) return false;
    const bool isLeft = side == ControllerHand::Left;
    const float trigger = isLeft ? bridge->LeftTrigger : bridge->RightTrigger;
    const float grip = isLeft ? bridge->LeftGrip : bridge->RightGrip;
    // Trigger and grip must both pass the threshold; 0.9 and 0.6 do not make a fist.
    return trigger > kFistThreshold && grip > kFistThreshold;
}

bool VRSpecialAttackManager::Holding(const Hand& hand) {
    const Torvik::Grabber* grabber = hand.controller ? hand.controller->grabber.get() : nullptr;
    return grabber && grabber->HoldingItem();
}

// A projectile counts as gone as soon as its destruction is requested, even if the reference still
// resolves.
bool VRSpecialAttackManager::Charging(const HandChargeState& state) {
    const engine::GameObject* projectile = state.chargingProjectile.get();
    return projectile && !projectile->destroyRequested();
}

bool VRSpecialAttackManager::TryBeginCharge(const Hand& hand, int slot, bool fromKeyboard) {
    // Also catches the -1 that GestureSlot() returns when no pose matches, before it can be used
    // as an index.
    if (slot < 0 || slot >= static_cast<int>(attackSlots.size())) return false;
    const AttackSettings& settings = attackSlots[static_cast<size_t>(slot)];
    if (!settings.isUnlocked) {
        PlayLockedSound(hand, settings);
        return false;
    }
    // Mana is only compared here. Release() takes it, so a fizzled charge costs nothing.
    if (!CanCharge(settings) || currentMana < settings.manaCost) return false;
    hand.state.slotIndex = slot;
    hand.state.startedFromKeyboard = fromKeyboard;
    BeginCharge(hand, settings);
    return true;
}

void VRSpecialAttackManager::PlayLockedSound(const Hand& hand, const AttackSettings& slot) {
    const float now = engine::Time::time();
    // A fist held on a locked slot comes through here every frame, so the time of the last attempt
    // spaces the sounds more than a second apart.
    if (now - hand.state.lastLockedSoundTime <= kLockedSoundInterval) return;
    if (slot.lockedSound) engine::AudioSource::PlayClipAtPoint(slot.lockedSound, hand.anchor->position());
    hand.state.lastLockedSoundTime = now;
}

void VRSpecialAttackManager::BeginCharge(const Hand& hand, const AttackSettings& slot) {
    const engine::GameObject* prefab = slot.projectilePrefab.get();
    // The slot index is already set at this point. With no projectile to go with it, the next
    // UpdateHand() treats the charge as over and resets it.
    if (!prefab) return;
    engine::Transform& anchor = *hand.anchor;
    engine::GameObject& copy = engine::Instantiate(
        *prefab, anchor.position() + anchor.forward() * spawnForwardOffset, anchor.rotation());
    if (!slot.attackName.empty()) copy.SetTag(slot.attackName);
    // Read from the prefab because the copy is about to be scaled to zero and grown back towards
    // this size.
    hand.state.targetScale = prefab->transform().localScale();
    copy.transform().SetLocalScale(Vector3(0.0f));
    copy.transform().SetParent(&anchor, true);
    // Kinematic and without colliders, the growing projectile follows the hand without being
    // pushed by physics or hitting things.
    if (auto* body = copy.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    SwitchColliders(copy, false);
    hand.state.chargingProjectile = &copy;
}

void VRSpecialAttackManager::ChargeProgress(const Hand& hand) {
    HandChargeState& state = hand.state;
    engine::GameObject* projectile = state.chargingProjectile.get();
    if (!Charging(state)) return;
    state.chargeTime += engine::Time::deltaTime();
    // Without a positive duration every charge is full at once (and 0 / 0 never reaches the scale).
    const float c = chargeDuration > 0.0f ? engine::Clamp01(state.chargeTime / chargeDuration) : 1.0f;
    // With the default duration of 2 seconds, 0.5 seconds of charge gives c = 0.25: a quarter of
    // the full size, and a vibration amplitude of 0.1 + 0.6 * 0.25 = 0.25.
    projectile->transform().SetLocalScale(state.targetScale * c);
    if (!state.startedFromKeyboard)
        if (Torvik::InputBridge* bridge = Torvik::InputBridge::Existing()) {
            float amplitude = 1.0f;
            if (c < 1.0f) {
                // Rises from 0.1 towards 0.7 while charging. The first full frame sends 0 and
                // later ones send 1, so a brief gap marks the moment the charge is ready.
                amplitude = 0.1f + 0.6f * c;
            } else if (!state.readyPulseSent) {
                state.readyPulseSent = true;
                amplitude = 0.0f;
            }
            bridge->VibrateController(0.1f, amplitude, 0.1f, hand.side);
        }
    // This flag is what Release() checks, and it is set under the same condition that makes c
    // reach 1.
    if (!(chargeDuration > 0.0f) || state.chargeTime >= chargeDuration) state.isFullyCharged = true;
}

void VRSpecialAttackManager::Release(const Hand& hand) {
    HandChargeState& state = hand.state;
    // The slot index is checked again because attackSlots is public and may have been shortened
    // during the charge.
    if (!state.isFullyCharged || state.slotIndex < 0 ||
        state.slotIndex >= static_cast<int>(attackSlots.size())) {
        Fizzle(state);
        return;
    }
    const AttackSettings& slot = attackSlots[static_cast<size_t>(state.slotIndex)];
    // Not compared with currentMana again, so the total can go negative: with 30 mana, two hands
    // can each begin a 20-mana charge, and throwing both leaves -10.
    currentMana -= slot.manaCost;
    Throw(hand, slot);
}

void VRSpecialAttackManager::Throw(const Hand& hand, const AttackSettings& slot) {
    HandChargeState& state = hand.state;
    // Dereferenced without a test because UpdateHand() calls Release() only while Charging()
    // holds.
    engine::GameObject& projectile = *state.chargingProjectile;
    projectile.transform().SetParent(nullptr, true);
    // Set after detaching, since the local scale is then no longer multiplied by the hand's.
    projectile.transform().SetLocalScale(state.targetScale);
    auto* body = projectile.GetComponent<engine::Rigidbody>();
    if (!body) body = &projectile.AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    body->SetVelocity(hand.anchor->forward() * slot.launchSpeed);
    SwitchColliders(projectile, true);
    // A keyboard charge is felt by nobody: no pulse at its throw either.
    if (!state.startedFromKeyboard)
        if (Torvik::InputBridge* bridge = Torvik::InputBridge::Existing())
            bridge->VibrateController(0.2f, 1.0f, 0.2f, hand.side);
    // The lifetime is distance over speed: 100 at a speed of 25 gives 4 seconds.
    engine::Destroy(projectile, maxFlightDistance / slot.launchSpeed);
    state.chargingProjectile.reset();
}

// Needs slotIndex to find the effect, so ResetCharge() has to come after it.
void VRSpecialAttackManager::Fizzle(HandChargeState& state) {
    engine::GameObject* projectile = state.chargingProjectile.get();
    if (!projectile) return;
    const bool hasSlot = state.slotIndex >= 0 && state.slotIndex < static_cast<int>(attackSlots.size());
    const engine::GameObject* effect =
        hasSlot ? attackSlots[static_cast<size_t>(state.slotIndex)].fizzleEffectPrefab.get() : nullptr;
    if (effect) {
        engine::Instantiate(*effect, projectile->transform().position(), projectile->transform().rotation());
        engine::Destroy(*projectile);
    } else {
        // Detached first, so it shrinks where it was let go instead of following the hand.
        projectile->transform().SetParent(nullptr, true);
        StartCoroutine(ShrinkAndDestroy(projectile));
    }
    state.chargingProjectile.reset();
}

engine::Routine VRSpecialAttackManager::ShrinkAndDestroy(engine::Ref<engine::GameObject> projectile) {
    const Vector3 start = projectile->transform().localScale();
    float elapsed = 0.0f;
    while (elapsed < kShrinkSeconds) {
        // Checked after each wait because something else may have destroyed the projectile in
        // between.
        if (!projectile) co_return;
        projectile->transform().SetLocalScale(engine::Lerp(start, Vector3(0.0f), elapsed / kShrinkSeconds));
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    if (projectile) engine::Destroy(*projectile);
}

// Drops the reference without destroying the object, so a thrown projectile flies on.
// lastLockedSoundTime is kept, or the pause between locked sounds would be lost.
void VRSpecialAttackManager::ResetCharge(HandChargeState& state) {
    state.chargingProjectile.reset();
    state.chargeTime = 0.0f;
    state.isFullyCharged = false;
    state.readyPulseSent = false;
    state.slotIndex = -1;
}

void VRSpecialAttackManager::SwitchColliders(engine::GameObject& object, bool on) {
    for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(on);
}

void VRSpecialAttackManager::OnCopied(engine::CopyMap& map) {
    for (AttackSettings& slot : attackSlots) {
        map.Remap(slot.projectilePrefab);
        map.Remap(slot.fizzleEffectPrefab);
    }
    map.Remap(headset);
    map.Remap(leftControllerAnchor);
    map.Remap(rightControllerAnchor);
    map.Remap(leftController);
    map.Remap(rightController);
    // A copy starts idle: the original's projectiles stay the original's.
    for (HandChargeState* state : {&left, &right}) {
        ResetCharge(*state);
        state->lastLockedSoundTime = 0.0f;
    }
}

}  // namespace game
