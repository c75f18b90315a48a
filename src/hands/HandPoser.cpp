/*
 * Eases or snaps a hand's joints to a pose, and reads them back into one for saving. Update first
 * looks for a changed CurrentPose, then steps the hand through DoPoseUpdate, UpdateHandPose and
 * PoseHand down to UpdateJoint, which writes the transforms. UpdateJoint also stamps lastMoveTime
 * while a joint is short of its target, and Update reads that stamp to tell when a one-off
 * transition has settled. OnPoseChanged and ResetAnimationState switch the transition on and off.
 */
#include "hands/HandPoser.h"

#include <cmath>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hands/EditorHandle.h"
#include "hands/HandPoseFile.h"

namespace Torvik {

using engine::Transform;
using engine::Vector3;

namespace {
// A joint still moving by more than this keeps a one-off transition alive.
constexpr float kMovingDistance = 0.0001f;
constexpr float kMovingDegrees = 0.01f;
// A one-off transition ends this long after the last joint movement.
constexpr float kSettleSeconds = 0.1f;
// Shorter bones give no usable direction, and dividing by their length could blow up.
constexpr float kMinBoneLength = 0.00001f;
}  // namespace

void HandPoser::Start() {
    OnPoseChanged();
}

void HandPoser::Update() {
    // Runs before the branches so that a new pose takes its first step in the same frame.
    DetectPoseChange();
    if (ContinuousUpdate) {
        DoPoseUpdate();
    } else if (singleAnimation) {
        DoPoseUpdate();
        // Must follow the pose step. When a transition starts, lastMoveTime may be long past, and
        // only the step renews it; testing first would end the transition before anything moved. A
        // hand already in the pose gets no new stamp and can finish at once.
        if (engine::Time::time() - lastMoveTime >= kSettleSeconds) ResetAnimationState();
    }
}

void HandPoser::DetectPoseChange() {
    if (!CurrentPose) {
        // Forgetting the pose makes the next one a change, even the same one again.
        previousPose.reset();
        return;
    }
    // Poses are compared by name, so a different object with the same PoseName starts no
    // transition.
    if (!previousPose || previousPose->PoseName != CurrentPose->PoseName) {
        previousPose = CurrentPose;
        OnPoseChanged();
    }
}

void HandPoser::DoPoseUpdate() {
    if (CurrentPose) UpdateHandPose(*CurrentPose, true);
    if (!singleAnimation) return;
    animationTime += engine::Time::deltaTime();
    // The time limit ends a transition that never settles, for example when something else keeps
    // moving the joints. Under ContinuousUpdate it is the only end Update brings about, and posing
    // goes on afterwards.
    if (animationTime >= maxEditorAnimationTime) ResetAnimationState();
}

void HandPoser::OnPoseChanged() {
    animationTime = 0.0f;
    singleAnimation = true;
}

void HandPoser::ResetAnimationState() {
    animationTime = 0.0f;
    singleAnimation = false;
}

float HandPoser::LerpAmount() const {
    // At 0.02 s per frame and a speed of 15 the amount is 0.3, so 70% of the way remains after one
    // frame and 49% after two.
    return engine::Time::deltaTime() * AnimationSpeed;
}

void HandPoser::UpdateHandPose(const HandPose& pose, bool lerp) {
    UpdateHandPose(pose.Joints, lerp);
}

void HandPoser::UpdateHandPose(const HandPoseDefinition& pose, bool lerp) {
    // An amount of exactly 1 selects the direct write in UpdateJoint, so an instant pose does not
    // count as movement.
    PoseHand(pose, lerp ? LerpAmount() : 1.0f,
             Flags{UpdateJointPositions, UpdateJointRotations, UpdateWristPosition});
}

void HandPoser::SetJointsExactly(const HandPoseDefinition& pose) {
    PoseHand(pose, 1.0f, Flags{true, true, true});
}

void HandPoser::PoseHand(const HandPoseDefinition& pose, float amount, const Flags& flags) {
    // The wrist has its own position flag but shares the rotation flag with the fingers. With the
    // default settings the wrist is moved and turned, while the finger joints are only turned.
    UpdateJoint(pose.WristJoint, WristJoint.get(), amount, flags.wristPosition, flags.rotations);
    PoseJoints(pose.ThumbJoints, ThumbJoints, amount, flags.positions, flags.rotations);
    PoseJoints(pose.IndexJoints, IndexJoints, amount, flags.positions, flags.rotations);
    PoseJoints(pose.MiddleJoints, MiddleJoints, amount, flags.positions, flags.rotations);
    PoseJoints(pose.RingJoints, RingJoints, amount, flags.positions, flags.rotations);
    PoseJoints(pose.PinkyJoints, PinkyJoints, amount, flags.positions, flags.rotations);
    PoseJoints(pose.OtherJoints, OtherJoints, amount, flags.positions, flags.rotations);
}

void HandPoser::UpdateJoint(const FingerJoint& from, Transform* to, bool lerp, bool updatePosition,
                            bool updateRotation) {
    UpdateJoint(from, to, lerp ? LerpAmount() : 1.0f, updatePosition, updateRotation);
}

void HandPoser::UpdateJoint(const FingerJoint& from, Transform* to, float amount, bool updatePosition,
                            bool updateRotation) {
    // A finger value that is not a number poses nothing rather than spoil the joint.
    if (!to || !std::isfinite(amount)) return;
    // Returns without stamping lastMoveTime, so exact writes never prolong a transition.
    if (amount == 1.0f) {
        if (updatePosition) to->SetLocalPosition(from.LocalPosition);
        if (updateRotation) to->SetLocalRotation(from.LocalRotation);
        return;
    }
    bool positionMoving = false;
    if (updatePosition) {
        const Vector3 position =
            engine::Lerp(to->localPosition(), from.LocalPosition, engine::Clamp01(amount));
        to->SetLocalPosition(position);
        // Measures what is left after the step, not the step itself. From 0.00012 away, an amount
        // of 0.3 leaves 0.000084, which is under the limit and counts as arrived.
        positionMoving = engine::Distance(position, from.LocalPosition) > kMovingDistance;
        if (positionMoving) lastMoveTime = engine::Time::time();
    }
    if (updateRotation) {
        const engine::Quaternion rotation = engine::Slerp(to->localRotation(), from.LocalRotation, amount);
        to->SetLocalRotation(rotation);
        if (engine::Angle(rotation, from.LocalRotation) > kMovingDegrees) {
            lastMoveTime = engine::Time::time();
            // Leaves before the final snap, since the rotation still has some way to go.
            return;
        }
    }
    if (positionMoving) return;
    // Easing by a fraction never quite arrives, so once position and rotation are both within
    // their limits the joint is set to the exact target.
    if (updatePosition) to->SetLocalPosition(from.LocalPosition);
    if (updateRotation) to->SetLocalRotation(from.LocalRotation);
}

void HandPoser::UpdateJoints(const std::vector<FingerJoint>& joints, const JointList& transforms, bool lerp) {
    UpdateJoints(joints, transforms, lerp ? LerpAmount() : 1.0f);
}

void HandPoser::UpdateJoints(const std::vector<FingerJoint>& joints, const JointList& transforms,
                             float amount) {
    PoseJoints(joints, transforms, amount, UpdateJointPositions, UpdateJointRotations);
}

void HandPoser::PoseJoints(const std::vector<FingerJoint>& joints, const JointList& transforms, float amount,
                           bool updatePosition, bool updateRotation) {
    const bool sameLength = joints.size() == transforms.size();
    // Joints are paired by index, up to the end of the shorter list. With equal lengths the names
    // are ignored, so a pose also fits a model whose joints are named differently.
    for (size_t i = 0; i < joints.size() && i < transforms.size(); ++i) {
        Transform* target = transforms[i].get();
        if (!target) continue;
        // Lists of different lengths match joints by name only.
        if (!sameLength && joints[i].TransformName != target->name()) continue;
        UpdateJoint(joints[i], target, amount, updatePosition, updateRotation);
    }
}

HandPoseDefinition HandPoser::GetHandPoseDefinition() const {
    HandPoseDefinition pose;
    // A hand without a wrist transform still yields a definition, with a default joint in that
    // place.
    pose.WristJoint = GetJointFromTransform(WristJoint.get()).value_or(FingerJoint{});
    pose.ThumbJoints = GetJointsFromTransforms(ThumbJoints);
    pose.IndexJoints = GetJointsFromTransforms(IndexJoints);
    pose.MiddleJoints = GetJointsFromTransforms(MiddleJoints);
    pose.RingJoints = GetJointsFromTransforms(RingJoints);
    pose.PinkyJoints = GetJointsFromTransforms(PinkyJoints);
    pose.OtherJoints = GetJointsFromTransforms(OtherJoints);
    return pose;
}

std::optional<FingerJoint> HandPoser::GetJointFromTransform(const Transform* joint) const {
    if (!joint) return std::nullopt;
    return FingerJoint{joint->name(), joint->localPosition(), joint->localRotation()};
}

std::vector<FingerJoint> HandPoser::GetJointsFromTransforms(const JointList& joints) const {
    std::vector<FingerJoint> out;
    out.reserve(joints.size());
    // Null entries are dropped, so the result can be shorter than the transform list. Posing the
    // same hand from it then goes through the name check in PoseJoints.
    for (const auto& joint : joints)
        if (auto read = GetJointFromTransform(joint.get())) out.push_back(std::move(*read));
    return out;
}

Transform* HandPoser::TipOf(const JointList& joints) {
    // Relies on lists running from root to tip. The result is also null when the last entry is.
    return joints.empty() ? nullptr : joints.back().get();
}

Vector3 HandPoser::GetFingerTipPositionWithOffset(const JointList& joints, float tipRadius) const {
    const Transform* tip = TipOf(joints);
    if (!tip) return Vector3(0.0f);
    const Vector3 tipPosition = tip->position();
    if (joints.size() == 1) return tipPosition;
    const Transform* before = joints[joints.size() - 2].get();
    if (!before) return tipPosition;
    const Vector3 bone = tipPosition - before->position();
    const float length = engine::Magnitude(bone);
    if (length <= kMinBoneLength) return tipPosition;
    // With the tip at z = 5, the joint before it at z = 3 and a radius of 0.5, the bone has length
    // 2 and the result lies at z = 5.5.
    return tipPosition + bone / length * tipRadius;
}

bool HandPoser::SavePoseAsset(const std::string& poseName) {
    if (!engine::Application::isEditor()) {
        engine::Debug::Log("Hand poses can only be saved in the editor; \"" + poseName + "\" was not saved");
        return false;
    }
    HandPose pose{poseName, GetHandPoseDefinition()};
    // The parts are joined as plain text, so ResourcePath has to end with a separator.
    const std::string path = ResourcePath + poseName + HandPoseFile::Extension;
    std::string error;
    if (!HandPoseFile::Write(pose, path, &error)) {
        engine::Debug::LogWarning("Could not save hand pose \"" + poseName + "\": " + error);
        return false;
    }
    engine::Debug::Log("Saved hand pose \"" + poseName + "\" to " + path);
    return true;
}

bool HandPoser::CreateUniquePose(const std::string& prefix) {
    std::string name = prefix.empty() ? "Pose" : prefix;
    std::error_code ignored;
    // For the prefix "Fist" it tries "Fist", then "Fist 0", "Fist 1" and so on until no such file
    // exists.
    for (int counter = 0; std::filesystem::exists(ResourcePath + name + HandPoseFile::Extension, ignored);
         ++counter)
        name = prefix + " " + std::to_string(counter);
    return SavePoseAsset(name);
}

std::shared_ptr<HandPose> HandPoser::GetPoseAsset(const std::string& poseName) const {
    std::string error;
    // Reads the file itself, not the registered assets, so each successful call returns a new
    // object that shares nothing with earlier ones.
    auto pose = HandPoseFile::Read(ResourcePath + poseName + HandPoseFile::Extension, &error);
    if (!pose) {
        engine::Debug::LogWarning("Could not load hand pose \"" + poseName + "\": " + error);
        return nullptr;
    }
    return std::make_shared<HandPose>(std::move(*pose));
}

void HandPoser::ResetEditorHandles() {
    EditorHandle::DestroyAllUnder(gameObject());
}

void HandPoser::OnCopied(engine::CopyMap& map) {
    map.Remap(WristJoint);
    for (JointList* list :
         {&ThumbJoints, &IndexJoints, &MiddleJoints, &RingJoints, &PinkyJoints, &OtherJoints})
        map.Remap(*list);
    // The copy then treats its CurrentPose as new and starts a transition on its next Update.
    previousPose.reset();
}

}  // namespace Torvik
