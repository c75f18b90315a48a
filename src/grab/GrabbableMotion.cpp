// Grabbable: how a held object follows its hands in each physics mode, two-handed targets, the
// hand model's parenting and the remote-grab flights.
#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "grab/GrabPoint.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"

namespace Torvik {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Springs for the stiff joint: the first drives the three linear axes, the second the rotation.
constexpr float kStiffSpring = 99999.0f;
constexpr float kStiffSlerpSpring = 9999.0f;
constexpr const char* kLookAtTransformName = "LookAtTransformTemp";

float Now() {
    return engine::Time::time();
}
// Motion is scaled by the fixed physics step, since it runs from FixedUpdate.
float StepTime() {
    return engine::Time::fixedDeltaTime();
}

// The force limit is the largest float, so in practice only spring and damper decide how hard the
// joint pulls.
engine::JointDrive Drive(float spring, float damper) {
    return engine::JointDrive{spring, damper, std::numeric_limits<float>::max()};
}

// Kinematic bodies get discrete detection and dynamic ones the continuous dynamic mode. It is
// asked again on each held step because isKinematic can change during a hold.
engine::CollisionDetectionMode DiscreteOrDynamic(const engine::Rigidbody& body) {
    return body.isKinematic() ? engine::CollisionDetectionMode::Discrete
                              : engine::CollisionDetectionMode::ContinuousDynamic;
}

// Speculative detection does not count as continuous here, so SetupKinematicGrab leaves a body
// that already uses it alone.
bool IsContinuous(engine::CollisionDetectionMode mode) {
    return mode == engine::CollisionDetectionMode::Continuous ||
           mode == engine::CollisionDetectionMode::ContinuousDynamic;
}

Quaternion EulerRotation(const Vector3& degrees) {
    return engine::Euler(degrees);
}

}  // namespace

// ---------------------------------------------------------------- per physics step

void Grabbable::FixedUpdate() {
    // The flight runs before the held motion, and BeingHeld is read after it. An arrival that
    // makes the object held is therefore followed by held motion in the same step.
    if (remoteGrabbing) UpdateRemoteGrab();
    if (BeingHeld) UpdateHeldMotion();
}

void Grabbable::UpdateHeldMotion() {
    // The contact list holds this step's contacts only: it is renewed before the motion reads it.
    if (!collisions.empty()) collisions.clear();
    Grabber* primary = GetPrimaryGrabber();
    // A hand whose pose went bad never drags the object with it.
    if (primary && (!engine::IsFinite(primary->transform().position()) ||
                    !engine::IsFinite(primary->transform().rotation())))
        return;
    switch (GrabPhysics) {
        case Torvik::GrabPhysics::PhysicsJoint:
            UpdatePhysicsJoints();
            break;
        case Torvik::GrabPhysics::Kinematic:
            UpdateKinematicPhysics();
            break;
        case Torvik::GrabPhysics::FixedJoint:
            UpdateFixedJoints();
            break;
        case Torvik::GrabPhysics::Velocity:
            UpdateVelocityPhysics();
            break;
        case Torvik::GrabPhysics::None:
            break;
    }
}

// With a rigidbody the move goes through physics; without one the transform is set directly.
// Callers need not know which kind of object they have.
void Grabbable::MovePosition(const Vector3& position) {
    if (engine::Rigidbody* body = rigid.get())
        body->MovePosition(position);
    else
        transform().SetPosition(position);
}

void Grabbable::MoveRotation(const Quaternion& rotation) {
    if (engine::Rigidbody* body = rigid.get())
        body->MoveRotation(rotation);
    else
        transform().SetRotation(rotation);
}

// ---------------------------------------------------------------- targets

Vector3 Grabbable::GetGrabberWithGrabPointOffset(Grabber* grabber, Transform* grabPoint) {
    // Without a hand the result is the world origin, not the object's own position, so callers
    // should have a grabber before they use it as a target.
    if (!grabber) return Vector3(0.0f);
    Vector3 hand = grabber->transform().position();
    if (!grabPoint) return hand;
    // Gives the object position that puts the grab point on the hand. With the hand at x = 5, the
    // object at x = 1 and its grab point at x = 1.2, the result is 4.8: moved there, the grab
    // point lies at 5. It uses the object's present rotation, so it has to be computed anew as the
    // object turns.
    return hand - (grabPoint->position() - transform().position());
}

Quaternion Grabbable::GetGrabberWithOffsetWorldRotation(Grabber* grabber) {
    return grabber ? grabber->transform().rotation() : Quaternion(1, 0, 0, 0);
}

// Snap targets are worked out from the hand and the chosen grab point. Other mechanics read the
// helper transforms, and then the grabber argument has no effect on the result.
Vector3 Grabbable::GetGrabberVector3(Grabber* grabber, bool secondary) {
    if (GrabMechanic == Torvik::GrabMechanic::Snap)
        return GetGrabberWithGrabPointOffset(grabber,
                                             secondary ? secondaryGrabOffset.get() : primaryGrabOffset.get());
    return secondary ? grabTransformSecondary().position() : grabTransform().position();
}

Quaternion Grabbable::GetGrabberQuaternion(Grabber* grabber, bool secondary) {
    if (GrabMechanic == Torvik::GrabMechanic::Snap) return GetGrabberWithOffsetWorldRotation(grabber);
    return secondary ? grabTransformSecondary().rotation() : grabTransform().rotation();
}

// Starts from the primary target and blends towards the second hand only for DualGrab with Lerp
// positioning. A held SecondaryGrabbable is preferred and supplies its own target; otherwise the
// second entry of heldByGrabbers is used. With neither, the primary target stands.
Vector3 Grabbable::GetGrabbersAveragedPosition() {
    Vector3 a = GetGrabberVector3(GetPrimaryGrabber(), false);
    if (SecondaryGrabBehavior != OtherGrabBehavior::DualGrab ||
        TwoHandedPosition != TwoHandedPositionType::Lerp)
        return a;
    Vector3 b;
    if (Grabbable* second = SecondaryGrabbable.get(); second && second->BeingHeld)
        b = second->GetGrabberVector3(second->GetPrimaryGrabber(), false);
    else if (HolderCount() > 1)
        b = GetGrabberVector3(heldByGrabbers[1].get(), true);
    else
        return a;
    // The clamp keeps the target between the two hands. With targets at x = 0 and x = 2 and an
    // amount of 0.25 it is 0.5; an amount of 3 counts as 1 and gives 2.
    return a + (b - a) * engine::Clamp01(TwoHandedPostionLerpAmount);
}

// The rotation counterpart of GetGrabbersAveragedPosition, with the same order of preference for
// the second hand. The look-at case needs DualGrab, a held SecondaryGrabbable and a primary hand;
// whatever matches no case returns the primary rotation.
Quaternion Grabbable::GetGrabbersAveragedRotation() {
    Grabber* primary = GetPrimaryGrabber();
    Quaternion a = GetGrabberQuaternion(primary, false);
    bool dual = SecondaryGrabBehavior == OtherGrabBehavior::DualGrab;
    Grabbable* second = SecondaryGrabbable.get();
    bool secondHeld = second && second->BeingHeld;
    if ((dual && TwoHandedRotation == TwoHandedRotationType::Lerp) ||
        TwoHandedRotation == TwoHandedRotationType::Slerp) {
        Quaternion b;
        if (secondHeld)
            b = second->GetGrabberQuaternion(second->GetPrimaryGrabber(), false);
        else if (HolderCount() > 1)
            b = GetGrabberQuaternion(heldByGrabbers[1].get(), true);
        else
            return a;
        return TwoHandedRotation == TwoHandedRotationType::Slerp
                   ? engine::Slerp(a, b, TwoHandedRotationLerpAmount)
                   : engine::Lerp(a, b, TwoHandedRotationLerpAmount);
    }
    if (dual && TwoHandedRotation == TwoHandedRotationType::LookAtSecondary && secondHeld && primary) {
        Vector3 dir =
            GetGrabberVector3(second->GetPrimaryGrabber(), false) - GetGrabberVector3(primary, false);
        const Transform& hand = primary->transform();
        // The fixed quarter and half turns after LookRotation map the look axes onto the object's
        // axes, and they differ per look direction. Quaternion products do not commute, so their
        // order matters.
        if (TwoHandedLookVector == TwoHandedLookDirection::Vertical)
            return engine::LookRotation(dir, -hand.right()) * engine::AngleAxis(90.0f, engine::Vec3::right) *
                   engine::AngleAxis(180.0f, engine::Vec3::forward) *
                   engine::AngleAxis(-90.0f, engine::Vec3::up);
        return engine::LookRotation(dir, -hand.up()) * engine::AngleAxis(180.0f, engine::Vec3::up) *
               engine::AngleAxis(180.0f, engine::Vec3::forward);
    }
    return a;
}

// ---------------------------------------------------------------- grab-time set-up

void Grabbable::SetupGrabTransform(Grabber* grabber) {
    // The grab point is chosen first because the target calculations and parentHandGraphics read
    // primaryGrabOffset. The secondary offset of an earlier grab is dropped, so it cannot leak
    // into this one. A null grabber stops after these fields, leaving the helper untouched.
    primaryGrabOffset = GetClosestGrabPoint(grabber);
    secondaryGrabOffset.reset();
    ActiveGrabPoint = primaryGrabOffset ? primaryGrabOffset->GetComponent<GrabPoint>() : nullptr;
    if (!grabber) return;
    Transform& helper = grabTransform();
    helper.SetParent(&grabber->transform(), true);
    // The hand is turned by the inverse of the grab rotation offset before the helper gets its
    // pose. Done afterwards, this turn would carry the helper, its child, away from the pose just
    // set.
    grabber->transform().SetLocalRotation(engine::Inverse(EulerRotation(GrabRotationOffset())));
    if (GrabMechanic == Torvik::GrabMechanic::Precise) {
        // Precise keeps the object where it was grabbed: the helper takes the object's current
        // pose and from then on moves with the hand, so the grab causes no jump.
        helper.SetPositionAndRotation(transform().position(), transform().rotation());
    } else {
        // Otherwise the helper sits at a fixed place in the hand, at the negated grab offset with
        // no rotation of its own.
        helper.SetLocalEulerAngles(Vector3(0.0f));
        helper.SetLocalPosition(-GrabPositionOffset());
    }
}

void Grabbable::ConnectPhysicsJoint(Grabber* grabber, bool snap) {
    engine::ConfigurableJoint* joint = grabber->GetComponent<engine::ConfigurableJoint>();
    // Stored even when the hand has no joint, so a joint from an earlier hand is not kept; the
    // update methods check for null.
    connectedJoint = joint;
    if (!joint) return;
    if (snap) {
        // The automatic anchor is switched off before the body is attached, so that the explicit
        // anchors written below are the ones that count. The hand's origin is tied to the grab
        // offset on the object.
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetConnectedBody(rigid.get());
        joint->SetAnchor(Vector3(0.0f));
        joint->SetConnectedAnchor(GrabPositionOffset());
    } else {
        joint->SetConnectedBody(rigid.get());
        joint->SetAutoConfigureConnectedAnchor(true);
    }
}

void Grabbable::SetupPhysicsJointGrab(Grabber* grabber, Torvik::GrabMechanic mechanic) {
    if (!grabber) return;
    if (mechanic == Torvik::GrabMechanic::Snap) {
        // The object wears the helper's rotation only while the joint is connected, so the joint
        // is set up with object and hand aligned. Its real rotation is then put back, and the body
        // is asked to turn to the target through physics. Connecting without this detour would
        // make the crooked grab pose the reference.
        Quaternion kept = transform().rotation();
        transform().SetRotation(grabTransform().rotation());
        ConnectPhysicsJoint(grabber, true);
        transform().SetRotation(kept);
        if (engine::Rigidbody* body = rigid.get()) body->MoveRotation(grabTransform().rotation());
    } else {
        ConnectPhysicsJoint(grabber, false);
    }
}

void Grabbable::SetupKinematicGrab(Grabber* grabber, Torvik::GrabMechanic /*mechanic*/) {
    if (ParentToHands && grabber) transform().SetParent(&grabber->transform(), true);
    if (engine::Rigidbody* body = rigid.get()) {
        // The continuous modes are exchanged for the speculative one before the body turns
        // kinematic, so it is not kinematic while still in one of them.
        if (IsContinuous(body->collisionDetectionMode()))
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        body->SetIsKinematic(true);
    }
}

void Grabbable::SetupFixedJointGrab(Grabber* grabber, Torvik::GrabMechanic mechanic) {
    if (!grabber) return;
    // The joint is added to the hand's object, not to this one, and a new one is made on each
    // call. Whoever ends the grab has to remove it from the hand.
    auto& joint = grabber->gameObject().AddComponent<engine::FixedJoint>();
    joint.SetConnectedBody(rigid.get());
    if (mechanic == Torvik::GrabMechanic::Snap) {
        joint.SetAutoConfigureConnectedAnchor(false);
        joint.SetAnchor(Vector3(0.0f));
        joint.SetConnectedAnchor(GrabPositionOffset());
    } else {
        joint.SetAutoConfigureConnectedAnchor(true);
    }
}

void Grabbable::SetupVelocityGrab(Grabber* /*grabber*/, Torvik::GrabMechanic /*mechanic*/) {
    // Gravity would pull the object below its target between the velocity corrections, so it is
    // off while held.
    if (engine::Rigidbody* body = rigid.get()) body->SetUseGravity(false);
}

// ---------------------------------------------------------------- following

void Grabbable::UpdatePhysicsJoints() {
    engine::ConfigurableJoint* joint = connectedJoint.get();
    engine::Rigidbody* body = rigid.get();
    // Both the joint and a rigidbody are needed; without either the object is not driven in this
    // mode.
    if (!joint || !body) return;
    body->SetCollisionDetectionMode(DiscreteOrDynamic(*body));
    if (GrabMechanic == Torvik::GrabMechanic::Snap) {
        // The anchors are written again on each step, so a changed grab offset takes effect during
        // the hold.
        joint->SetAnchor(Vector3(0.0f));
        joint->SetConnectedAnchor(GrabPositionOffset());
    }

    bool twoHands = BeingHeldWithTwoHands();
    // Stiff needs requestSpringTime to have passed and one of three reasons: the grab is at most
    // 0.1 s old, contacts have been absent for at least 0.1 s, or two hands hold the object. With
    // requestSpringTime at 10, the joint is soft at 9.9 even with two hands.
    bool stiff =
        Now() >= requestSpringTime &&
        (Now() - LastGrabTime <= 0.1f || (collisions.empty() && lastNoCollisionSeconds >= 0.1f) || twoHands);
    joint->rotationDriveMode = engine::RotationDriveMode::Slerp;
    joint->xMotion = CollisionLinearMotionX;
    joint->yMotion = CollisionLinearMotionY;
    joint->zMotion = CollisionLinearMotionZ;
    joint->angularXMotion = CollisionAngularMotionX;
    joint->angularYMotion = CollisionAngularMotionY;
    joint->angularZMotion = CollisionAngularMotionZ;
    joint->projectionMode = engine::JointProjectionMode::PositionAndRotation;

    if (stiff) {
        currentJointSpring = kStiffSpring;
        // With no projection tolerance the joint stays tight on the hand, and the optional
        // corrective force adds a velocity towards the same target.
        joint->projectionDistance = 0.0f;
        joint->projectionAngle = 0.0f;
        joint->xDrive = joint->yDrive = joint->zDrive = Drive(kStiffSpring, 1.0f);
        joint->slerpDrive = Drive(kStiffSlerpSpring, 1.0f);
        if (ApplyCorrectiveForce) MoveTowardsGrabbers();
    } else {
        // The soft joint tolerates a small error in distance and angle, so a blocked object can
        // lag behind the hand instead of being forced through the obstacle.
        joint->projectionDistance = 0.1f;
        joint->projectionAngle = 0.1f;
        // The blend factor is step time times 1000, clamped to 1. A step of 0.02 s gives 20, hence
        // 1, so the spring takes on CollisionSpring at once; only steps shorter than 0.001 s
        // approach it gradually.
        currentJointSpring += (CollisionSpring - currentJointSpring) * engine::Clamp01(StepTime() * 1000.0f);
        joint->xDrive = joint->yDrive = joint->zDrive = joint->slerpDrive = Drive(currentJointSpring, 1.0f);
    }

    // This has to come after the general set-up above, since it overrides the angular motions and
    // the slerp drive written there.
    if (twoHands && SecondaryLookAtTransform) {
        joint->angularXMotion = engine::ConfigurableJointMotion::Free;
        joint->slerpDrive = Drive(2000.0f, 1.0f);
        joint->angularYMotion = engine::ConfigurableJointMotion::Limited;
        joint->angularZMotion = engine::ConfigurableJointMotion::Limited;
        if (TwoHandedRotation == TwoHandedRotationType::LookAtSecondary) UpdateLookAtSecondary();
    }
}

void Grabbable::UpdateVelocityPhysics() {
    // A joint left on the hand is made almost limp: all axes are free and the linear spring is
    // zero. Otherwise it would fight the velocities set below.
    if (engine::ConfigurableJoint* joint = connectedJoint.get()) {
        joint->xMotion = joint->yMotion = joint->zMotion = engine::ConfigurableJointMotion::Free;
        joint->angularXMotion = joint->angularYMotion = joint->angularZMotion =
            engine::ConfigurableJointMotion::Free;
        joint->xDrive = joint->yDrive = joint->zDrive = Drive(0.0f, 0.5f);
        joint->slerpDrive = Drive(5.0f, 0.5f);
    }
    if (engine::Rigidbody* body = rigid.get()) body->SetCollisionDetectionMode(DiscreteOrDynamic(*body));
    MoveTowardsGrabbers();
    RotateTowardsGrabbers();
    if (ParentToHands) {
        // The object is detached from the hand around contacts, so the hand's transform does not
        // carry it into what it touches. It is attached again once contacts have been absent for
        // 0.2 s.
        if (!collisions.empty() || lastNoCollisionSeconds < 0.2f) {
            transform().SetParent(nullptr, true);
        } else if (Grabber* primary = GetPrimaryGrabber()) {
            transform().SetParent(&primary->transform(), true);
        }
    }
}

void Grabbable::MoveTowardsGrabbers() {
    engine::Rigidbody* body = rigid.get();
    if (!body) return;
    Vector3 target = GetGrabbersAveragedPosition();
    // A target that is not finite is dropped before it reaches the body, since a NaN velocity
    // would spoil its pose.
    if (!engine::IsFinite(target)) return;
    Vector3 d = target - transform().position();
    if (engine::Magnitude(d) > 0.002f) {
        // Speed grows with the distance, but changes by at most 1 per step. With a distance of
        // 0.1, a force of 3000 and a step of 0.02 s the desired speed is 6; a body at rest gets 1
        // now and approaches 6 over the following steps.
        Vector3 desired = d * MoveVelocityForce * StepTime();
        SetRigidVelocity(engine::MoveTowards(body->velocity(), desired, 1.0f));
    } else {
        // Within 0.002 the object is placed exactly and stopped, which prevents jitter around the
        // target.
        body->MovePosition(target);
        SetRigidVelocity(Vector3(0.0f));
    }
}

void Grabbable::RotateTowardsGrabbers() {
    engine::Rigidbody* body = rigid.get();
    if (!body) return;
    Quaternion target = GetGrabbersAveragedRotation();
    if (!engine::IsFinite(target)) return;
    float dt = StepTime();
    // Instant movement turns the body directly, but only when contacts have been absent for 0.5 s.
    // Near obstacles the turn goes through angular velocity, so that collisions can resist it.
    if (InstantMovement && collisions.empty() && lastNoCollisionSeconds >= 0.5f) {
        body->MoveRotation(engine::Slerp(transform().rotation(), target, dt * SecondHandLookSpeed));
        return;
    }
    // This is the world-space turn still missing: applied to the current rotation, it gives the
    // target.
    Quaternion delta = target * engine::Inverse(transform().rotation());
    engine::ToAngleAxis(delta, rotationAngle, rotationAxis);
    // Past half a turn the other way round is shorter: 270 degrees about the axis becomes -90.
    if (rotationAngle > 180.0f) rotationAngle -= 360.0f;
    // With no turn left there is nothing to correct, and the axis of a zero turn has no meaning.
    if (rotationAngle == 0.0f) return;
    desiredAngularVelocity = rotationAxis * rotationAngle * MoveAngularVelocityForce * dt;
    appliedAngularVelocity =
        engine::MoveTowards(body->angularVelocity(), desiredAngularVelocity, MoveAngularVelocityForce);
    // Very small angular velocities are not applied, which keeps the held object from trembling.
    if (engine::Magnitude(appliedAngularVelocity) > 0.05f) SetRigidAngularVelocity(appliedAngularVelocity);
    if (rotationAngle < 1.0f) {
        body->MoveRotation(target);
        SetRigidAngularVelocity(Vector3(0.0f));
    }
}

// The fixed joint does the following by itself; the corrective velocity is an optional addition
// for position only.
void Grabbable::UpdateFixedJoints() {
    if (engine::Rigidbody* body = rigid.get()) body->SetCollisionDetectionMode(DiscreteOrDynamic(*body));
    if (ApplyCorrectiveForce) MoveTowardsGrabbers();
}

void Grabbable::UpdateKinematicPhysics() {
    // Share of the approach completed since the grab. With a journey of 2, a speed of 4 and 0.25 s
    // elapsed it is 0.5. A journey of zero would divide by zero, so it counts as finished.
    float t =
        journeyLength > 0.0f ? engine::Clamp01((Now() - LastGrabTime) * GrabSpeed / journeyLength) : 1.0f;
    Transform& helper = grabTransform();
    Vector3 targetPosition = GetGrabbersAveragedPosition();
    Quaternion targetRotation = helper.rotation();
    Grabber* primary = GetPrimaryGrabber();
    // In the editor the target comes straight from the helper and the hand's rest rotation is
    // rewritten each step, so edited offsets show while the object is held.
    if (engine::World::Current().isEditor) {
        targetPosition = helper.position();
        if (primary)
            primary->transform().SetLocalRotation(engine::Inverse(EulerRotation(GrabRotationOffset())));
    }
    float dt = StepTime();
    // Precise already has the wanted pose in the helper, so it follows without smoothing.
    if (GrabMechanic == Torvik::GrabMechanic::Precise) {
        MovePosition(helper.position());
        MoveRotation(helper.rotation());
        return;
    }
    if (!primary) {
        MovePosition(targetPosition);
        transform().SetLocalRotation(helper.localRotation());
        return;
    }
    // As a child of the hand the object is eased in local space, so the hand's own movement adds
    // no lag. With a step of 0.02 s the rotation closes a fifth of its gap each time.
    if (ParentToHands) {
        transform().SetLocalPosition(engine::Lerp(transform().localPosition(), -GrabPositionOffset(), t));
        transform().SetLocalRotation(
            engine::Lerp(transform().localRotation(), helper.localRotation(), dt * 10.0f));
        return;
    }
    // The blend starts from the current position, not from where the grab began, so the object
    // closes in faster than t alone suggests and sits on the target once t is 1.
    MovePosition(engine::Lerp(transform().position(), targetPosition, t));
    MoveRotation(engine::Lerp(transform().rotation(), targetRotation, dt * 20.0f));
}

// ---------------------------------------------------------------- two-handed aiming

void Grabbable::UpdateLookAtSecondary() {
    Grabber* primary = GetPrimaryGrabber();
    Grabbable* second = SecondaryGrabbable.get();
    // Without a SecondaryGrabbable there is nothing to aim at.
    if (BeingHeldWithTwoHands() && !SecondaryLookAtTransform && second) {
        Grabber* secondHand = second->GetPrimaryGrabber();
        engine::GameObject& aim = engine::World::Current().CreateGameObject(kLookAtTransformName);
        Transform& t = aim.transform();
        if (second->GrabMechanic == Torvik::GrabMechanic::Snap)
            t.SetPosition(second->transform().position());
        else if (secondHand)
            t.SetPosition(secondHand->transform().position());
        // The helper is recorded at once, so the test above does not create a second one on the
        // next call.
        SecondaryLookAtTransform = &t;
        if (primary) {
            t.SetParent(&primary->transform(), true);
            t.SetLocalEulerAngles(Vector3(0.0f));
            // Only the forward distance in the primary hand's space is kept, which puts the aim
            // point straight ahead of that hand. Handing it to the second hand afterwards makes
            // that hand's movement steer from a neutral start.
            t.SetLocalPosition(Vector3(0.0f, 0.0f, t.localPosition().z));
            if (secondHand) t.SetParent(&secondHand->transform(), true);
        }
    }
    // Once the second object is let go the aim point is dropped, and the branch below returns the
    // hand to its rest rotation.
    if (second && !second->BeingHeld && SecondaryLookAtTransform) ClearLookAtTransform();
    if (!primary) return;
    Transform& hand = primary->transform();
    Transform* aim = SecondaryLookAtTransform.get();
    if (!aim) {
        hand.SetLocalRotation(engine::Inverse(EulerRotation(GrabRotationOffset())));
        return;
    }
    // Roll is saved before the look rotation and written back after it, so aiming changes only
    // pitch and yaw and the wrist's twist stays.
    float keptZ = hand.localEulerAngles().z;
    Quaternion look =
        engine::LookRotation(aim->position() - hand.position(), engine::Vec3::up, hand.rotation());
    hand.SetRotation(engine::Slerp(hand.rotation(), look, engine::Time::deltaTime() * SecondHandLookSpeed));
    Vector3 euler = hand.localEulerAngles();
    hand.SetLocalEulerAngles(Vector3(euler.x, euler.y, keptZ));
}

void Grabbable::ClearLookAtTransform() {
    // Only a helper carrying the temporary name is destroyed. An aim transform with another name
    // belongs to someone else and is merely forgotten.
    if (Transform* aim = SecondaryLookAtTransform.get();
        aim && aim->gameObject().name() == kLookAtTransformName)
        engine::World::Current().Destroy(&aim->gameObject());
    SecondaryLookAtTransform.reset();
}

// ---------------------------------------------------------------- hand model

void Grabbable::CheckParentHandModel(Grabber* grabber) {
    if (!ParentHandModel || !grabber) return;
    // A precise grab keeps the object where it is, so the hand model can be attached without
    // waiting for it to arrive.
    if (GrabMechanic == Torvik::GrabMechanic::Precise) {
        parentHandGraphics(grabber);
        return;
    }
    float d = engine::Distance(GetGrabPosition(), grabber->transform().position());
    // A movable object must have practically reached the hand, within 0.001, or be within 0.02
    // when at least 0.5 s have passed since the last remote grab. Attached earlier, the model
    // would leave the real hand to meet the object. An immovable object cannot come closer, so 0.1
    // is enough once the helper exists.
    bool close = canBeMoved ? (d < 0.001f || (d < 0.02f && Now() - LastRemoteGrabTime >= 0.5f))
                            : (d < 0.1f && grabTransformRef);
    if (!close) return;
    parentHandGraphics(grabber);
    ApplyHandGraphicsOffset(grabber);
}

void Grabbable::parentHandGraphics(Grabber* grabber) {
    if (!grabber) return;
    if (Transform* hand = grabber->HandsGraphics.get()) {
        // The grab point is the preferred parent, with the object itself as fallback. The flag set
        // here is what lets ApplyHandGraphicsOffset run, so this call has to come first.
        Transform* target = primaryGrabOffset ? primaryGrabOffset.get() : &transform();
        hand->SetParent(target, true);
        didParentHands = true;
    }
}

void Grabbable::ApplyHandGraphicsOffset(Grabber* grabber) {
    if (!ParentHandModel || !didParentHands || GrabMechanic != Torvik::GrabMechanic::Snap || !grabber) return;
    if (Transform* hand = grabber->HandsGraphics.get()) {
        hand->SetLocalPosition(grabber->handsGraphicsGrabberOffset());
        hand->SetLocalEulerAngles(grabber->handsGraphicsGrabberOffsetRotation());
    }
}

// ---------------------------------------------------------------- remote grabs

void Grabbable::GrabRemoteItem(Grabber* grabber) {
    if (!grabber) return;
    // The target hand is set before the flag, because UpdateRemoteGrab treats a flight without a
    // hand as ended and resets the grab.
    flyingTo = grabber;
    remoteGrabbing = true;
    SetupGrabTransform(grabber);
    LastRemoteGrabTime = Now();
    // The starting distance is measured to the same kind of target as the flight uses; the linear
    // flight scales its turning by it.
    remoteGrabStartDistance = engine::Distance(
        transform().position(), GetGrabberWithGrabPointOffset(grabber, GetClosestGrabPoint(grabber)));
}

void Grabbable::UpdateRemoteGrab() {
    // The hand it flew to is gone: the flight ends and the object keeps its own physics.
    if (!flyingTo) {
        ResetGrabbing();
        return;
    }
    switch (RemoteGrabMechanic) {
        case RemoteGrabMovement::Linear:
            CheckRemoteGrabLinear();
            break;
        case RemoteGrabMovement::Velocity:
            CheckRemoteGrabVelocity();
            break;
        case RemoteGrabMovement::Flick:
            CheckRemoteGrabFlick();
            break;
    }
}

// Recomputed on each step, since both the hand and the nearest grab point can change during the
// flight.
Vector3 Grabbable::RemoteTargetPosition() {
    Grabber* hand = flyingTo.get();
    return GetGrabberWithGrabPointOffset(hand, GetClosestGrabPoint(hand));
}

// The object is placed and its leftover flight speed cleared before the hand takes it, so the grab
// starts from the final pose at rest.
void Grabbable::ArriveAtFlyingHand(const Vector3& position, const Quaternion& rotation) {
    MovePosition(position);
    MoveRotation(rotation);
    SetRigidVelocity(Vector3(0.0f));
    SetRigidAngularVelocity(Vector3(0.0f));
    if (Grabber* hand = flyingTo.get()) hand->GrabGrabbable(this);
}

void Grabbable::CheckRemoteGrabLinear() {
    engine::Rigidbody* body = rigid.get();
    // The linear flight sets positions itself, so the body is made kinematic and forces cannot
    // disturb the path.
    if (body && !body->isKinematic()) {
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        body->SetIsKinematic(true);
    }
    Vector3 target = RemoteTargetPosition();
    Quaternion targetRotation = grabTransform().rotation();
    if (!engine::IsFinite(target) || !engine::IsFinite(targetRotation)) return;
    float d = engine::Distance(transform().position(), target);
    // Guards the division below. Arrival is handled before it, so the distance used there is above
    // 0.002 and cannot be zero.
    if (remoteGrabStartDistance <= 0.0f) remoteGrabStartDistance = d;
    if (d <= 0.002f) {
        ArriveAtFlyingHand(target, targetRotation);
        return;
    }
    float dt = StepTime();
    // A constant speed: with GrabSpeed 15 and a step of 0.02 s the object advances 0.3 per step
    // and does not overshoot.
    MovePosition(engine::MoveTowards(transform().position(), target, GrabSpeed * dt));
    // The turn rate shrinks with the remaining distance. With GrabSpeed 15, a step of 0.02 s and a
    // start distance of 4, the limit is 108 degrees at the start and 27 when 1 is left.
    float turn = GrabSpeed * 360.0f * (d / remoteGrabStartDistance) * dt;
    MoveRotation(engine::RotateTowards(transform().rotation(), targetRotation, turn));
}

void Grabbable::CheckRemoteGrabVelocity() {
    engine::Rigidbody* body = rigid.get();
    if (body && body->useGravity()) body->SetUseGravity(false);
    Vector3 target = RemoteTargetPosition();
    Quaternion targetRotation = grabTransform().rotation();
    if (!engine::IsFinite(target) || !engine::IsFinite(targetRotation)) return;
    // Checked before steering, so an object that is close enough is handed over instead of being
    // pushed past the hand.
    if (engine::Distance(transform().position(), target) <= 0.0025f) {
        ArriveAtFlyingHand(target, targetRotation);
        return;
    }
    float dt = StepTime();
    if (body) {
        Vector3 desired = (target - transform().position()) * MoveVelocityForce * dt;
        SetRigidVelocity(engine::MoveTowards(body->velocity(), desired, 1.0f));
    }
    MoveRotation(engine::RotateTowards(transform().rotation(), targetRotation, GrabSpeed * 90.0f * dt));
    // The rotation is driven directly above, so physical spin is cleared to keep it from adding to
    // the turn.
    SetRigidAngularVelocity(Vector3(0.0f));
}

void Grabbable::CheckRemoteGrabFlick() {
    if (flickInProgress) return;
    InputBridge* bridge = input.get();
    Grabber* hand = flyingTo.get();
    if (!bridge || !hand) return;
    // The hand's spin is the trigger: it must reach flickStartAngularSpeed, and at least 0.1 s
    // must lie between launches, so one wrist movement does not relaunch the object on successive
    // steps.
    float spin = engine::Magnitude(bridge->GetControllerAngularVelocity(hand->HandSide));
    if (spin >= flickStartAngularSpeed && Now() - lastFlickTime >= 0.1f) InitiateFlick();
}

void Grabbable::InitiateFlick() {
    Grabber* hand = flyingTo.get();
    if (!hand) return;
    flickInProgress = true;
    lastFlickTime = Now();
    Vector3 target = hand->transform().position();
    float flightTime = flickFlightTime;
    // Short flights are quicker: below a distance of 1, a flight time of 0.6 s becomes 0.4 s.
    if (engine::Distance(transform().position(), target) < 1.0f) flightTime /= 1.5f;
    Vector3 velocity = GetVelocityToHitTargetByTime(transform().position(), target,
                                                    engine::Physics::gravity() * 1.1f, flightTime);
    SetRigidVelocity(velocity);
    flickInProgress = false;
}

// Solves for the launch velocity that covers the offset in the given time under constant gravity.
// The offset is split into a part along gravity and a part across it, which are solved separately.
// With an offset of (4, 1, 0), gravity (0, -10, 0) and 1 s, the result is (4, 6, 0): 4 across, and
// 6 up less the 5 lost to gravity leaves 1.
Vector3 Grabbable::GetVelocityToHitTargetByTime(const Vector3& start, const Vector3& target,
                                                const Vector3& gravity, float seconds) {
    // Written as a negated comparison so that a NaN time is refused along with zero and negative
    // ones.
    if (!(seconds > 0.0f) || !engine::IsFinite(start) || !engine::IsFinite(target) ||
        !engine::IsFinite(gravity))
        return Vector3(0.0f);
    Vector3 d = target - start;
    // The double cross product gives the direction of the offset at right angles to gravity. It
    // vanishes when the target lies straight above or below, and then there is no horizontal part
    // to project.
    Vector3 across = engine::Cross(gravity, engine::Cross(d, gravity));
    Vector3 h = engine::SqrMagnitude(across) < engine::Epsilon ? Vector3(0.0f) : engine::Project(d, across);
    Vector3 v = engine::SqrMagnitude(gravity) < engine::Epsilon ? Vector3(0.0f) : engine::Project(d, gravity);
    // The length of the vertical part has no sign, so it is restored here: plus for a target level
    // or higher, minus for a lower one.
    float s = engine::Dot(v, gravity) <= 0.0f ? 1.0f : -1.0f;
    float hLength = engine::Magnitude(h);
    Vector3 horizontal = hLength > 0.00001f ? h / hLength : Vector3(0.0f);
    float horizontalSpeed = hLength / seconds;
    float g = engine::Magnitude(gravity);
    // Rise equals upward speed times time minus half of gravity times time squared, solved for the
    // speed. For a target 5 lower, gravity 10 and 1 s it is (-5 + 5) / 1 = 0, a plain drop.
    float upward = (s * engine::Magnitude(v) + 0.5f * g * seconds * seconds) / seconds;
    Vector3 down = g > 0.00001f ? gravity / g : Vector3(0.0f);
    return horizontal * horizontalSpeed - down * upward;
}

}  // namespace Torvik
