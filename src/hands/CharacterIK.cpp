/*
 * Drives a humanoid animator's IK goals from tracked transforms and hides bones by scaling them
 * down. Start caches the animator, its bones and a velocity tracker; Update then applies the
 * hiding and the walking parameter and stores the position that the next frame's movement test
 * compares with. The IK pass comes in separately through OnAnimatorIK, which sets the look and
 * limb targets first and the feet after them.
 */
#include "hands/CharacterIK.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "grab/VelocityTracker.h"

namespace Torvik {

using engine::AvatarIKGoal;
using engine::HumanBodyBones;
using engine::Transform;
using engine::Vector3;

namespace {
constexpr float kWalkingValue = 0.4f;
constexpr float kMinWalkingSpeed = 0.1f;
// Compared with a squared distance: 1e-10 stands for a move of 0.00001 units in one frame.
constexpr float kMinMoveSqr = 1e-10f;
}  // namespace

void CharacterIK::Start() {
    animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.get()) {
        headBone = a->GetBoneTransform(HumanBodyBones::Head);
        leftHandBone = a->GetBoneTransform(HumanBodyBones::LeftHand);
        rightHandBone = a->GetBoneTransform(HumanBodyBones::RightHand);
        leftShoulderBone = a->GetBoneTransform(HumanBodyBones::LeftShoulder);
        rightShoulderBone = a->GetBoneTransform(HumanBodyBones::RightShoulder);
    }
    velocityTracker = GetComponent<VelocityTracker>();
    // A missing tracker is added only when the walking parameter is wanted, because IsMoving
    // reports false without one.
    if (ApplyVelocityToAnimator && !velocityTracker) {
        auto& tracker = gameObject().AddComponent<VelocityTracker>();
        tracker.trackingType = VelocityTrackingType::PerFrame;
        velocityTracker = &tracker;
    }
    if (FollowPlayer && !PlayerTransform) PlayerTransform = &FollowPlayer->transform();
}

void CharacterIK::Update() {
    ApplyHiding();
    if (ApplyVelocityToAnimator) ApplyForwardVelocity();
    // Stored only after ApplyForwardVelocity has used the old value; the other way round, the
    // measured move would be zero every frame.
    previousPosition = transform().position();
    previousRotation = transform().rotation();
}

void CharacterIK::ScaleBone(Transform* bone, const Vector3& scale) {
    if (bone) bone->SetLocalScale(scale);
}

// Each bone is written every frame, with one when shown, so clearing a flag brings the bone back.
// Any other local scale given to these bones is overwritten.
void CharacterIK::ApplyHiding() {
    const Vector3 zero(0.0f);
    const Vector3 one(1.0f);
    ScaleBone(headBone.get(), HideHead ? zero : one);
    ScaleBone(leftShoulderBone.get(), HideLeftArm ? hideBoneScale : one);
    ScaleBone(rightShoulderBone.get(), HideRightArm ? hideBoneScale : one);
    ScaleBone(leftHandBone.get(), HideLeftHand ? zero : one);
    ScaleBone(rightHandBone.get(), HideRightHand ? zero : one);
    ScaleBone(HipsJoint.get(), HideLegs ? zero : one);
}

void CharacterIK::ApplyForwardVelocity() {
    // Without the player rig (or the animator) there is nothing to judge the walk by.
    if (!animator || !PlayerTransform) return;
    animator->SetFloat("ForwardVelocity", IsMoving() ? kWalkingValue : 0.0f);
}

// Three tests must pass: this transform has moved since the last Update, the tracker's averaged
// speed is above 0.1, and the player is not exactly at its parent's origin. PlayerTransform is
// used unchecked, so the caller has to test it first, as ApplyForwardVelocity does.
bool CharacterIK::IsMoving() const {
    if (engine::SqrMagnitude(transform().position() - previousPosition) < kMinMoveSqr) return false;
    VelocityTracker* tracker = velocityTracker.get();
    if (!tracker || engine::Magnitude(tracker->GetAveragedVelocity()) <= kMinWalkingSpeed) return false;
    const Transform& player = *PlayerTransform;
    const bool atParentOrigin = player.parent() && player.localPosition() == Vector3(0.0f);
    return !atParentOrigin;
}

// The ground alignment runs second so that its weights replace the zeros UpdateAnimatorIK gives to
// feet with a target.
void CharacterIK::OnAnimatorIK(int /*layer*/) {
    UpdateAnimatorIK();
    if (RaycastFeetPosition) {
        AlignFootToGround(AvatarIKGoal::LeftFoot);
        AlignFootToGround(AvatarIKGoal::RightFoot);
    }
}

// An empty target leaves the goal's weights as they were. The animator is used unchecked, since
// UpdateAnimatorIK has already tested it.
void CharacterIK::FollowLimb(AvatarIKGoal goal, const engine::Ref<Transform>& target) {
    Transform* t = target.get();
    if (!t) return;
    animator->SetIKPositionWeight(goal, 1.0f);
    animator->SetIKRotationWeight(goal, 1.0f);
    animator->SetIKPosition(goal, t->position());
    animator->SetIKRotation(goal, t->rotation());
}

void CharacterIK::UpdateAnimatorIK() {
    engine::Animator* a = animator.get();
    if (!a) return;
    // Switching IK off releases the hands and the look target only; the feet are still aligned
    // while RaycastFeetPosition is set.
    if (!IKActive) {
        for (AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
            a->SetIKPositionWeight(hand, 0.0f);
            a->SetIKRotationWeight(hand, 0.0f);
        }
        a->SetLookAtWeight(0.0f);
        return;
    }
    if (Transform* head = FollowHead.get()) {
        a->SetLookAtWeight(1.0f);
        a->SetLookAtPosition(head->position());
    }
    FollowLimb(AvatarIKGoal::LeftHand, FollowLeftController);
    FollowLimb(AvatarIKGoal::RightHand, FollowRightController);
    // A foot with a target is left to the ground alignment, whatever IKFeetActive says.
    if (FollowLeftFoot) {
        a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 0.0f);
        a->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 0.0f);
    }
    if (FollowRightFoot) {
        a->SetIKPositionWeight(AvatarIKGoal::RightFoot, 0.0f);
        a->SetIKRotationWeight(AvatarIKGoal::RightFoot, 0.0f);
    }
}

void CharacterIK::AlignFootToGround(AvatarIKGoal foot) {
    engine::Animator* a = animator.get();
    if (!a) return;
    const Vector3 footPosition = a->GetIKPosition(foot);
    const engine::Quaternion footRotation = a->GetIKRotation(foot);
    engine::RaycastHit hit;
    // The ray starts above the foot and is twice RaycastDistance long, so the default 0.5 finds
    // ground from 0.5 above the foot to 0.5 below it.
    const Vector3 origin = footPosition + engine::Vec3::up * RaycastDistance;
    if (!engine::Physics::Raycast(origin, engine::Vec3::down, hit, 2.0f * RaycastDistance, GroundedLayers,
                                  engine::QueryTriggerInteraction::Ignore)) {
        // With no ground in reach, zero weights leave the foot to its animation.
        a->SetIKPositionWeight(foot, 0.0f);
        a->SetIKRotationWeight(foot, 0.0f);
        return;
    }
    a->SetIKPositionWeight(foot, 1.0f);
    a->SetIKRotationWeight(foot, 1.0f);
    // The goal sits footOffset off the surface along its normal. The foot is tilted by the turn
    // from world up to that normal, which on level ground is no turn at all, so the animated
    // rotation stays.
    a->SetIKPosition(foot, hit.point + hit.normal * footOffset);
    a->SetIKRotation(foot, engine::FromToRotation(engine::Vec3::up, hit.normal) * footRotation);
}

// Assigned references are remapped for the copy, while those Start looks up are dropped, so that
// the copy does not go on driving the original's animator and bones.
void CharacterIK::OnCopied(engine::CopyMap& map) {
    for (auto* ref : {&FollowLeftController, &FollowRightController, &FollowLeftFoot, &FollowRightFoot,
                      &FollowHead, &PlayerTransform, &HipsJoint})
        map.Remap(*ref);
    map.Remap(FollowPlayer);
    animator.reset();
    headBone.reset();
    leftHandBone.reset();
    rightHandBone.reset();
    leftShoulderBone.reset();
    rightShoulderBone.reset();
    velocityTracker.reset();
}

}  // namespace Torvik
