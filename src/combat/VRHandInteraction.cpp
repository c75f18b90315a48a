/*
 * A trigger contact becomes a punch only if the hand is empty, the other object is tagged as an
 * enemy and the hand is fast enough. The hand's shape sets damage and score, while its speed sets
 * only the strength of the vibration. The combo manager is told first, then the enemy is struck,
 * and the pulse, sound and effect follow.
 */
#include "combat/VRHandInteraction.h"

#include "combat/VRComboManager.h"
#include "combat/VREnemyAI.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "session/VRGameManager.h"

namespace game {

void VRHandInteraction::Start() {
    body = GetComponent<engine::Rigidbody>();
}

// Grip and trigger both above 0.7 make a fist, grip alone a pointing finger, and anything else a
// slap, including a pulled trigger without grip. Without a bridge or grabber the shape is unknown
// and carries full damage.
HandShape VRHandInteraction::ClassifyHand() const {
    const Torvik::InputBridge* bridge = Torvik::InputBridge::Existing();
    const Torvik::Grabber* grabber = handGrabber.get();
    if (!bridge || !grabber) return {"UNKNOWN", 1.0f};
    float grip = 0.0f, trigger = 0.0f;
    if (grabber->HandSide == Torvik::ControllerHand::Left) {
        grip = bridge->LeftGrip;
        trigger = bridge->LeftTrigger;
    } else if (grabber->HandSide == Torvik::ControllerHand::Right) {
        grip = bridge->RightGrip;
        trigger = bridge->RightTrigger;
    }
    if (grip > kShapeThreshold && trigger > kShapeThreshold) return {"FIST", fistMultiplier};
    if (grip > kShapeThreshold) return {"FINGER", fingerMultiplier};
    return {"SLAP", slapMultiplier};
}

void VRHandInteraction::OnTriggerEnter(engine::Collider& other) {
    const Torvik::Grabber* grabber = handGrabber.get();
    if ((grabber && grabber->HoldingItem()) || !other.CompareTag("Enemy")) return;
    const float speed = HandSpeed();
    if (speed < kMinPunchSpeed) return;
    const HandShape shape = ClassifyHand();
    // Speed 7.5 against a maximum of 15 gives 0.5, and anything faster than the maximum stays at
    // 1.
    const float force = engine::Clamp01(speed / maxPunchForce);
    // Registered before the strike because the enemy reads the combo's damage multiplier while
    // taking the hit.
    if (VRComboManager* combo = VRComboManager::Instance->get())
        combo->RegisterHit(IsLeftHand() ? ComboMove::LeftPunch : ComboMove::RightPunch);
    Strike(other.gameObject(), shape);
    Pulse(force, shape.type == "FIST");
    ShowImpact();
}

float VRHandInteraction::HandSpeed() const {
    const engine::Rigidbody* rb = body.get();
    // A hand without a rigid body counts as moving at 5, above the minimum of 2, so its contacts
    // still land.
    return rb ? engine::Magnitude(rb->velocity()) : kSpeedWithoutBody;
}

bool VRHandInteraction::IsLeftHand() const {
    const Torvik::Grabber* grabber = handGrabber.get();
    return grabber && grabber->HandSide == Torvik::ControllerHand::Left;
}

void VRHandInteraction::Strike(engine::GameObject& enemy, const HandShape& shape) {
    VREnemyAI* ai = enemy.GetComponent<VREnemyAI>();
    if (!ai) return;
    const float damage = shape.multiplier * basePunchDamage;
    ai->TakeDamage(damage);
    if (VRGameManager* manager = VRGameManager::Instance->get())
        manager->AddScore(shape.type == "FIST" ? 10 : 5);
    engine::Debug::Log("<color=orange>[HAND]</color> Hit Type: " + shape.type +
                       " | Damage: " + engine::FormatFloat(damage));
}

void VRHandInteraction::Pulse(float force, bool fist) const {
    Torvik::InputBridge* bridge = Torvik::InputBridge::Existing();
    const Torvik::Grabber* grabber = handGrabber.get();
    if (!bridge || !grabber) return;
    // Hands other than fists vibrate at half strength, so a slap at force 0.5 pulses at 0.25.
    bridge->VibrateController(hapticDuration, force * (fist ? 1.0f : 0.5f), kPulseSeconds, grabber->HandSide);
}

void VRHandInteraction::ShowImpact() const {
    const engine::Vector3 at = transform().position();
    if (punchImpactSound) engine::AudioSource::PlayClipAtPoint(punchImpactSound, at);
    if (const engine::GameObject* effect = punchImpactEffect.get())
        engine::Destroy(engine::Instantiate(*effect, at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)),
                        kEffectLifetime);
}

// Points the references at the copy's own objects where those were copied along, so the copy does
// not read the original's hand.
void VRHandInteraction::OnCopied(engine::CopyMap& map) {
    map.Remap(handGrabber);
    map.Remap(punchImpactEffect);
    map.Remap(body);
}

}  // namespace game
