#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "hands/FingerJoint.h"
#include "hands/HandPose.h"
#include "hands/HandPoseDefinition.h"

namespace engine {
class Transform;
}

namespace Torvik {

using JointList = std::vector<engine::Ref<engine::Transform>>;

// Moves the joints of a hand model towards a stored pose, at once or gradually. It writes only
// local joint poses. A change of CurrentPose (or OnPoseChanged) starts a one-off transition that
// ends 0.1 s after the last joint movement, or after maxEditorAnimationTime at the latest.
class HandPoser : public engine::Behaviour {
public:
    bool ShowGizmos = true;
    // The folder that poses are saved to and loaded from (authoring).
    std::string ResourcePath = "Assets/Torvik Framework/HandPoser/Poses/Resources/";
    std::string PoseName = "Default";
    std::shared_ptr<HandPose> CurrentPose;
    // Gradual posing moves a joint by AnimationSpeed x frame time of the remaining way per frame.
    float AnimationSpeed = 15.0f;
    bool UpdateJointRotations = true;
    bool UpdateJointPositions = false;
    bool UpdateWristPosition = true;
    engine::Ref<engine::Transform> WristJoint;
    JointList ThumbJoints;
    JointList IndexJoints;
    JointList MiddleJoints;
    JointList RingJoints;
    JointList PinkyJoints;
    JointList OtherJoints;
    bool ContinuousUpdate = false;
    float maxEditorAnimationTime = 2.0f;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void DoPoseUpdate();
    virtual std::vector<FingerJoint> GetJointsFromTransforms(const JointList& joints) const;
    virtual std::optional<FingerJoint> GetJointFromTransform(const engine::Transform* joint) const;
    virtual void UpdateHandPose(const HandPose& pose, bool lerp);
    virtual void UpdateHandPose(const HandPoseDefinition& pose, bool lerp);
    virtual void UpdateJoint(const FingerJoint& from, engine::Transform* to, bool lerp, bool updatePosition,
                             bool updateRotation);
    virtual void UpdateJoint(const FingerJoint& from, engine::Transform* to, float amount,
                             bool updatePosition, bool updateRotation);
    virtual void UpdateJoints(const std::vector<FingerJoint>& joints, const JointList& transforms, bool lerp);
    virtual void UpdateJoints(const std::vector<FingerJoint>& joints, const JointList& transforms,
                              float amount);
    virtual HandPoseDefinition GetHandPoseDefinition() const;
    // Authoring: saving works only with the application's editor flag; off the editor it says so
    // in the log and saves nothing. Each returns whether a file was written.
    virtual bool SavePoseAsset(const std::string& poseName);
    virtual bool CreateUniquePose(const std::string& prefix);
    virtual std::shared_ptr<HandPose> GetPoseAsset(const std::string& poseName) const;
    virtual void ResetEditorHandles();

    HandPoseDefinition HandPoseJoints() const { return GetHandPoseDefinition(); }
    std::optional<FingerJoint> GetWristJoint() const { return GetJointFromTransform(WristJoint.get()); }
    std::vector<FingerJoint> GetThumbJoints() const { return GetJointsFromTransforms(ThumbJoints); }
    std::vector<FingerJoint> GetIndexJoints() const { return GetJointsFromTransforms(IndexJoints); }
    std::vector<FingerJoint> GetMiddleJoints() const { return GetJointsFromTransforms(MiddleJoints); }
    std::vector<FingerJoint> GetRingJoints() const { return GetJointsFromTransforms(RingJoints); }
    std::vector<FingerJoint> GetPinkyJoints() const { return GetJointsFromTransforms(PinkyJoints); }
    std::vector<FingerJoint> GetOtherJoints() const { return GetJointsFromTransforms(OtherJoints); }
    engine::Transform* GetThumbTip() const { return TipOf(ThumbJoints); }
    engine::Transform* GetIndexTip() const { return TipOf(IndexJoints); }
    engine::Transform* GetMiddleTip() const { return TipOf(MiddleJoints); }
    engine::Transform* GetRingTip() const { return TipOf(RingJoints); }
    engine::Transform* GetPinkyTip() const { return TipOf(PinkyJoints); }
    // The world position of a finger's tip pushed out by tipRadius along its last bone.
    engine::Vector3 GetFingerTipPositionWithOffset(const JointList& joints, float tipRadius) const;

    // Restarts the one-off transition; ResetAnimationState stops it.
    void OnPoseChanged();
    void ResetAnimationState();
    // Writes every joint of the pose exactly, positions and rotations alike, whatever the flags.
    void SetJointsExactly(const HandPoseDefinition& pose);

    bool doSingleAnimation() const { return singleAnimation; }
    float editorAnimationTime() const { return animationTime; }
    float lastMovementTime() const { return lastMoveTime; }

private:
    struct Flags {
        bool positions;
        bool rotations;
        bool wristPosition;
    };
    static engine::Transform* TipOf(const JointList& joints);
    void PoseHand(const HandPoseDefinition& pose, float amount, const Flags& flags);
    void PoseJoints(const std::vector<FingerJoint>& joints, const JointList& transforms, float amount,
                    bool updatePosition, bool updateRotation);
    void DetectPoseChange();
    float LerpAmount() const;

    std::shared_ptr<HandPose> previousPose;
    bool singleAnimation = false;
    float lastMoveTime = 0.0f;
    float animationTime = 0.0f;
};

}  // namespace Torvik
