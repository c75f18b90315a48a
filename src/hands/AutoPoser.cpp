/*
 * Finds a hand pose by trial: GetAutoPose opens the real hand, steps its joints towards the closed
 * pose, tests the fingertips against the physics world, reads the result and puts the joints back.
 * UpdateAutoPose then applies that result to the hand. The hit flags of the latest run outlive it
 * and tell Update whether to show the computed pose or the idle one.
 */
#include "hands/AutoPoser.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "hands/FingerTipCollider.h"

namespace Torvik {

using engine::Transform;
using engine::Vector3;

namespace {
constexpr float kOnceSeconds = 0.2f;
constexpr float kMaxStepDistance = 1.0f;
// A joint 90 degrees from its closed rotation needs 90 steps, well within MaxSteps.
constexpr float kMaxStepDegrees = 1.0f;
}  // namespace

void AutoPoser::Start() {
    if (!InspectedPose) InspectedPose = GetComponent<HandPoser>();
}

void AutoPoser::Update() {
    if (!UpdateContinuously) return;
    // These flags come from the previous run, so a new contact changes the shown pose one frame
    // later. Without an idle pose, the computed pose is used even when nothing is touched.
    if (CollisionDetected() || !IdleHandPose || !InspectedPose) {
        UpdateAutoPose(true);
        return;
    }
    // Run even while idling, because this refreshes the hit flags that the next frame tests.
    collisionPose = GetAutoPose();
    InspectedPose->UpdateHandPose(*IdleHandPose, true);
}

void AutoPoser::UpdateAutoPose(bool lerp) {
    collisionPose = GetAutoPose();
    // When no pose could be computed, collisionPose is emptied and the hand keeps its present
    // pose.
    if (collisionPose && InspectedPose) InspectedPose->UpdateHandPose(*collisionPose, lerp);
}

void AutoPoser::UpdateAutoPoseOnce() {
    // A new request starts the 0.2 s afresh instead of being cut short by an earlier one.
    if (onceRoutine.IsRunning()) StopCoroutine(onceRoutine);
    onceRoutine = StartCoroutine(PoseForAWhile());
}

engine::Routine AutoPoser::PoseForAWhile() {
    UpdateContinuously = true;
    co_await engine::WaitForSeconds(kOnceSeconds);
    UpdateContinuously = false;
}

bool AutoPoser::CollisionDetected() const {
    for (bool hit : hits)
        if (hit) return true;
    return false;
}

// The order matches the hit flags. The entries point into the hand, the closed pose and this
// component, so they serve for one run only, and ClosedHandPose must be set.
std::array<AutoPoser::Finger, 5> AutoPoser::FingersOf(const HandPoser& hand) const {
    const HandPoseDefinition& closed = ClosedHandPose->Joints;
    return {Finger{&hand.ThumbJoints, &closed.ThumbJoints, &ThumbCollider},
            Finger{&hand.IndexJoints, &closed.IndexJoints, &IndexFingerCollider},
            Finger{&hand.MiddleJoints, &closed.MiddleJoints, &MiddleFingerCollider},
            Finger{&hand.RingJoints, &closed.RingJoints, &RingFingerCollider},
            Finger{&hand.PinkyJoints, &closed.PinkyJoints, &PinkyFingerCollider}};
}

std::optional<HandPoseDefinition> AutoPoser::GetAutoPose() {
    HandPoser* hand = InspectedPose.get();
    if (!hand || !OpenHandPose || !ClosedHandPose) return std::nullopt;
    const HandPoseDefinition before = hand->GetHandPoseDefinition();
    // Applied without lerp, so the stepping starts from the full open pose.
    hand->UpdateHandPose(*OpenHandPose, false);

    steps = 0;
    hits.fill(false);
    const auto fingers = FingersOf(*hand);
    while (steps < MaxSteps) {
        ++steps;
        bool all = true;
        for (size_t i = 0; i < fingers.size(); ++i) {
            // A finger that has hit is not stepped again and keeps its bend while the others go on
            // closing.
            if (!hits[i]) hits[i] = StepFinger(*hand, fingers[i]);
            all = all && hits[i];
        }
        // Ends early once the five fingers have hit; a finger that touches nothing keeps the loop
        // going for the full 300 steps.
        if (all) break;
    }

    HandPoseDefinition result = hand->GetHandPoseDefinition();
    // The steps move positions and rotations alike, so every joint goes back exactly.
    hand->SetJointsExactly(before);
    return result;
}

bool AutoPoser::StepFinger(const HandPoser& hand, const Finger& finger) {
    Vector3 tip;
    float radius = FingerTipRadius;
    // An assigned tip collider supplies both point and radius; otherwise the point is worked out
    // from the finger's joints.
    if (const FingerTipCollider* collider = finger.tip->get()) {
        tip = collider->transform().position();
        radius = collider->Radius;
    } else {
        tip = hand.GetFingerTipPositionWithOffset(*finger.joints, FingerTipRadius);
    }
    return LoopThroughJoints(*finger.joints, *finger.closed, tip, radius);
}

bool AutoPoser::LoopThroughJoints(const JointList& fromJoints, const std::vector<FingerJoint>& toJoints,
                                  const Vector3& tipPosition, float tipRadius) {
    if (fromJoints.empty() || toJoints.empty()) return false;
    for (size_t i = 0; i < fromJoints.size(); ++i) {
        // A finger with more joints than the closed pose describes reports no hit, as the overlap
        // test below is not reached.
        if (i >= toJoints.size()) return false;
        Transform* joint = fromJoints[i].get();
        if (!joint) continue;
        joint->SetLocalPosition(
            engine::MoveTowards(joint->localPosition(), toJoints[i].LocalPosition, kMaxStepDistance));
        joint->SetLocalRotation(
            engine::RotateTowards(joint->localRotation(), toJoints[i].LocalRotation, kMaxStepDegrees));
    }
    // Up to 1,500 queries a pose: the world's physics is looked up once.
    if (!physics) physics = &gameObject().world().Service<engine::PhysicsWorld>();
    // The tip was measured before the joints moved, so a finger ends up one step beyond the
    // position in which it touched.
    for (engine::Collider* collider : physics->OverlapSphere(tipPosition, tipRadius, CollisionLayerMask,
                                                             engine::QueryTriggerInteraction::Ignore))
        if (IsValidCollision(collider)) return true;
    return false;
}

bool AutoPoser::IsValidCollision(const engine::Collider* collider) const {
    if (!collider || collider->isTrigger()) return false;
    // Colliders on an object carrying this same poser do not count, so the hand is not stopped by
    // them. Those on an object with a different poser do.
    for (const AutoPoser* poser : collider->GetComponents<AutoPoser>())
        if (poser == this) return false;
    return true;
}

void AutoPoser::OnCopied(engine::CopyMap& map) {
    map.Remap(ThumbCollider);
    map.Remap(IndexFingerCollider);
    map.Remap(MiddleFingerCollider);
    map.Remap(RingFingerCollider);
    map.Remap(PinkyFingerCollider);
    map.Remap(InspectedPose);
    // The handle belongs to the source's routine; keeping it would let the copy stop that one.
    onceRoutine = engine::Coroutine();
    collisionPose.reset();
    // Cleared so that the copy looks up the physics of its own world on its first test.
    physics = nullptr;
}

}  // namespace Torvik
