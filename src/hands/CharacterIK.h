/*
 * Declares a behaviour spread over separate engine callbacks: Start fills the private references,
 * Update works on bone scales and the animator parameter, and OnAnimatorIK sets the IK goals. The
 * two virtual steps of the IK pass can be replaced by a subclass.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/animation/AvatarIKGoal.h"

namespace engine {
class Animator;
class CharacterController;
class Transform;
}  // namespace engine

namespace Torvik {

class VelocityTracker;

// Puts the avatar's hands on the controllers, its head towards the headset and its feet on the
// ground, hides the bones that would block the view and feeds the walking parameter.
class CharacterIK : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> FollowLeftController;
    engine::Ref<engine::Transform> FollowRightController;
    engine::Ref<engine::Transform> FollowLeftFoot;
    engine::Ref<engine::Transform> FollowRightFoot;
    engine::Ref<engine::Transform> FollowHead;
    // Taken from FollowPlayer in Start when left empty; while there is none, the walking parameter
    // is not written.
    engine::Ref<engine::Transform> PlayerTransform;
    bool RaycastFeetPosition = true;
    int GroundedLayers = 0;
    // Reach of the ground ray both above and below the foot.
    float RaycastDistance = 0.5f;
    float footOffset = 0.1f;
    bool IKActive = true;
    bool IKFeetActive = true;
    bool HideHead = true;
    bool HideLeftArm = false;
    bool HideRightArm = false;
    bool HideLeftHand = false;
    bool HideRightHand = false;
    bool HideLegs = false;
    engine::Ref<engine::Transform> HipsJoint;
    engine::Ref<engine::CharacterController> FollowPlayer;
    // Start also reads this to decide whether to add a missing VelocityTracker, so switching it on
    // later adds none.
    bool ApplyVelocityToAnimator = true;
    // Scale of a hidden arm's shoulder bone; the other hidden bones go to exactly zero.
    engine::Vector3 hideBoneScale{0.0001f, 0.0001f, 0.0001f};

    void Start() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void AlignFootToGround(engine::AvatarIKGoal foot);
    virtual void UpdateAnimatorIK();

private:
    void ApplyHiding();
    void ApplyForwardVelocity();
    bool IsMoving() const;
    static void ScaleBone(engine::Transform* bone, const engine::Vector3& scale);
    void FollowLimb(engine::AvatarIKGoal goal, const engine::Ref<engine::Transform>& target);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> headBone;
    engine::Ref<engine::Transform> leftHandBone;
    engine::Ref<engine::Transform> rightHandBone;
    engine::Ref<engine::Transform> leftShoulderBone;
    engine::Ref<engine::Transform> rightShoulderBone;
    engine::Ref<VelocityTracker> velocityTracker;
    // World position at the end of the last Update, which IsMoving measures the frame's move from.
    engine::Vector3 previousPosition{0.0f};
    engine::Quaternion previousRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Torvik
