/*
 * Turns a held handle towards the hand in the physics step, then reads the resulting angle back in
 * the frame update, where it becomes a percentage and may flip the up/down state. The two halves
 * share the grab offset: FollowHand takes it on the first step of a grab, and Update clears it
 * once the lever is no longer held. Start looks up the joint, body and audio source, and the code
 * that uses them copes with any of them being absent.
 */
#include "controls/Lever.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"

namespace Torvik {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kSwitchUpPercent = 99.0f;
constexpr float kSwitchDownPercent = 1.0f;
}  // namespace

void Lever::Awake() {
    transform().SetLocalEulerAngles(Vector3(InitialXRotation, 0.0f, 0.0f));
}

void Lever::Start() {
    leverGrabbable = GetComponent<Grabbable>();
    leverBody = GetComponent<engine::Rigidbody>();
    hingeJoint = GetComponent<engine::HingeJoint>();
    configJoint = GetComponent<engine::ConfigurableJoint>();
    leverAudio = GetComponent<engine::AudioSource>();
    // The source is added only if a sound is set by now; a sound assigned later to a lever without
    // a source stays silent.
    if (!leverAudio && (SwitchOnSound || SwitchOffSound))
        leverAudio = &gameObject().AddComponent<engine::AudioSource>();
}

// The copy starts in the down state, so one that stands at the top switches up on its first
// Update.
void Lever::OnCopied(engine::CopyMap&) {
    leverIsUp = false;
    grabOffsetTaken = false;
    grabRotationOffset = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

bool Lever::IsHeld() const {
    return leverGrabbable && leverGrabbable->BeingHeld;
}

// The change event goes out every frame, even when the percentage has not moved.
void Lever::Update() {
    bool held = IsHeld();
    // A held lever is dynamic even without physics forces; FollowHand clears the velocities it
    // picks up that way.
    if (engine::Rigidbody* body = leverBody.get()) body->SetIsKinematic(!AllowPhysicsForces && !held);
    if (!held) {
        grabRotationOffset = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        grabOffsetTaken = false;
    }

    // Whole degrees make the percentage move in steps: over a range of 90 degrees one step is
    // about 1.1 percent.
    float angle = engine::RoundHalfToEven(transform().localEulerAngles().x);
    // Brings the angle into the signed form that the joint limits use: 315 becomes -45.
    if (angle > 180.0f) angle -= 360.0f;
    LeverPercentage = GetAnglePercentage(angle);
    OnLeverChange(LeverPercentage);

    // With a tolerance of 1.25 the lever goes up above 97.75 percent and down below 2.25.
    // leverIsUp lets each crossing fire once, and as it starts false, a lever that begins at the
    // bottom sends no down event.
    if (LeverPercentage + SwitchTolerance > kSwitchUpPercent && !leverIsUp)
        OnLeverUp();
    else if (LeverPercentage - SwitchTolerance < kSwitchDownPercent && leverIsUp)
        OnLeverDown();
}

void Lever::FixedUpdate() {
    FollowHand();
}

void Lever::FollowHand() {
    Grabbable* grabbable = leverGrabbable.get();
    if (!grabbable) return;
    engine::Transform& t = transform();
    if (!grabbable->BeingHeld) {
        if (ReturnToCenter && !AllowPhysicsForces)
            t.SetLocalRotation(engine::Lerp(t.localRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                            engine::Time::deltaTime() * ReturnLookSpeed));
        return;
    }
    Grabber* hand = grabbable->GetPrimaryGrabber();
    if (!hand) return;

    // Kept from before LookAt: both the grab offset and the smoothing need the old pose.
    Quaternion r0 = t.rotation();
    // The hand, projected onto the lever's own y-z plane: the lever only turns about its x axis.
    Vector3 local = t.InverseTransformPoint(hand->transform().position());
    local.x = 0.0f;
    t.LookAt(t.TransformPoint(local), t.up());

    if (!grabOffsetTaken) {
        // The offset leads from the look direction back to r0, so on this first step look times
        // offset gives r0 again and the lever does not jump when grabbed.
        grabRotationOffset = engine::Inverse(t.rotation()) * r0;
        grabOffsetTaken = true;
    }
    if (!SnapToGrabber) t.SetRotation(t.rotation() * grabRotationOffset);
    // Blends from r0 towards the new pose by step time times speed: 0.02 s at 15 covers 0.3 of the
    // way.
    if (UseSmoothLook) {
        t.SetRotation(engine::Lerp(r0, t.rotation(), engine::Time::deltaTime() * SmoothLookSpeed));
    }
    // A dynamic body turned through its transform would keep the spin each step gives it.
    if (engine::Rigidbody* body = leverBody.get(); body && !body->isKinematic()) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
}

// Clamps to the lever's own bounds, not to the joint's limits; the percentage and the events
// follow in the next Update.
void Lever::SetLeverAngle(float angle) {
    transform().SetLocalEulerAngles(
        Vector3(engine::Clamp(angle, MinimumXRotation, MaximumXRotation), 0.0f, 0.0f));
}

// The hinge takes precedence when both joints exist. With limits of -45 and 45 an angle of 0 gives
// 45 / 90, which is 50 percent.
float Lever::GetAnglePercentage(float angle) {
    if (engine::HingeJoint* hinge = hingeJoint.get()) {
        const engine::JointLimits& limits = hinge->limits;
        return rangeGuard.Divide(angle - limits.min, limits.max - limits.min, *this,
                                 "the lever's hinge range (its limits are equal)") *
               100.0f;
    }
    if (engine::ConfigurableJoint* joint = configJoint.get())
        return rangeGuard.Divide(angle, joint->linearLimit.limit, *this, "the lever's linear limit") * 100.0f;
    return 0.0f;
}

void Lever::OnLeverChange(float percentage) {
    onLeverChange.Invoke(percentage);
}

// An override that does not call this base version leaves leverIsUp unchanged, so Update calls it
// again every frame while the lever stays past the switch point.
void Lever::OnLeverUp() {
    Switch(true);
}

void Lever::OnLeverDown() {
    Switch(false);
}

void Lever::Switch(bool up) {
    const auto& sound = up ? SwitchOnSound : SwitchOffSound;
    if (sound)
        if (engine::AudioSource* audio = leverAudio.get()) {
            audio->clip = sound;
            audio->Play();
        }
    (up ? onLeverUp : onLeverDown).Invoke();
    leverIsUp = up;
    if (DropLeverOnActivation)
        if (Grabbable* grabbable = leverGrabbable.get()) grabbable->DropItem(false, false);
}

}  // namespace Torvik
