/*
 * Each posing pass first writes Pose1 without easing, then the finger methods move the joints part
 * of the way to Pose2 through the HandPoser. The order matters: a finger's amount is applied from
 * where its joints stand, so without the fresh Pose1 repeated passes would creep towards Pose2.
 * Update runs a pass while UpdatePose is set, UpdatePoseFromInputs on request.
 */
#include "hands/HandPoseBlender.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "hands/HandPoser.h"

namespace Torvik {

void HandPoseBlender::Start() {
    FindPoser();
}

HandPoser* HandPoseBlender::FindPoser() {
    if (!poser) poser = GetComponent<HandPoser>();
    return poser.get();
}

void HandPoseBlender::Update() {
    if (UpdatePose) DoIdleBlendPose();
}

void HandPoseBlender::UpdatePoseFromInputs() {
    DoIdleBlendPose();
}

void HandPoseBlender::DoIdleBlendPose() {
    if (!Pose1) return;
    HandPoser* hand = FindPoser();
    if (!hand) return;
    const int frame = engine::Time::frameCount();
    // Blending takes over from a transition the poser was still running.
    if (lastPosedFrame == frame - 1 && hand->doSingleAnimation() && GripValue == 0.0f && IndexValue == 0.0f)
        hand->ResetAnimationState();
    // Lets the next call see whether it follows directly: after posing in frame 41, a call in
    // frame 42 may stop a transition, but one in frame 44 leaves it running.
    lastPosedFrame = frame;

    hand->UpdateHandPose(*Pose1, false);
    // With a blend range of 0.2 to 0.6, a value of 0.5 gives 0.4, and a value of 3 is clamped to 1
    // and gives 0.6.
    UpdateThumb(thumbMin + engine::Clamp01(ThumbValue) * (thumbMax - thumbMin));
    UpdateIndex(indexMin + engine::Clamp01(IndexValue) * (indexMax - indexMin));
    // The grip drives three fingers only in the pass where it changes. Afterwards their own values
    // count, so a MiddleValue set later holds until the grip moves again.
    if (GripValue != lastGripValue) {
        UpdateGrip(GripValue);
    } else {
        UpdateMiddle(MiddleValue);
        UpdateRing(RingValue);
        UpdatePinky(PinkyValue);
    }
}

void HandPoseBlender::UpdateThumb(float amount) {
    if (HandPoser* hand = FindPoser(); hand && Pose2)
        hand->UpdateJoints(Pose2->Joints.ThumbJoints, hand->ThumbJoints, amount);
}

void HandPoseBlender::UpdateIndex(float amount) {
    if (HandPoser* hand = FindPoser(); hand && Pose2)
        hand->UpdateJoints(Pose2->Joints.IndexJoints, hand->IndexJoints, amount);
}

void HandPoseBlender::UpdateMiddle(float amount) {
    if (HandPoser* hand = FindPoser(); hand && Pose2)
        hand->UpdateJoints(Pose2->Joints.MiddleJoints, hand->MiddleJoints, amount);
}

void HandPoseBlender::UpdateRing(float amount) {
    if (HandPoser* hand = FindPoser(); hand && Pose2)
        hand->UpdateJoints(Pose2->Joints.RingJoints, hand->RingJoints, amount);
}

void HandPoseBlender::UpdatePinky(float amount) {
    if (HandPoser* hand = FindPoser(); hand && Pose2)
        hand->UpdateJoints(Pose2->Joints.PinkyJoints, hand->PinkyJoints, amount);
}

void HandPoseBlender::UpdateGrip(float amount) {
    MiddleValue = RingValue = PinkyValue = amount;
    UpdateMiddle(amount);
    UpdateRing(amount);
    UpdatePinky(amount);
    lastGripValue = amount;
}

void HandPoseBlender::ResetBlendRatios() {
    SetIndexBlend(0.0f, 1.0f);
    SetThumbBlend(0.0f, 1.0f);
}

void HandPoseBlender::SetIndexBlend(float min, float max) {
    indexMin = min;
    indexMax = max;
}

void HandPoseBlender::SetThumbBlend(float min, float max) {
    thumbMin = min;
    thumbMax = max;
}

void HandPoseBlender::OnCopied(engine::CopyMap& map) {
    map.Remap(poser);
    // No frame number follows -2, so the copy's first pass never counts as a continuation.
    lastPosedFrame = -2;
}

}  // namespace Torvik
