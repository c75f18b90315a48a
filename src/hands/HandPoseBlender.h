#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "hands/HandPose.h"

namespace Torvik {

class HandPoser;

// Mixes two stored poses finger by finger: each frame the hand snaps to Pose1 and every finger
// then moves towards Pose2 by its own value. Thumb and index values are clamped and mapped into
// their blend ranges; middle, ring and pinky values are used as they are.
class HandPoseBlender : public engine::Behaviour {
public:
    bool UpdatePose = true;
    std::shared_ptr<HandPose> Pose1;
    std::shared_ptr<HandPose> Pose2;
    float ThumbValue = 0.0f;
    float IndexValue = 0.0f;
    float MiddleValue = 0.0f;
    float RingValue = 0.0f;
    float PinkyValue = 0.0f;
    float GripValue = 0.0f;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void ResetBlendRatios();
    virtual void SetIndexBlend(float min, float max);
    virtual void SetThumbBlend(float min, float max);
    virtual void UpdatePoseFromInputs();
    virtual void DoIdleBlendPose();

    void UpdateThumb(float amount);
    void UpdateIndex(float amount);
    void UpdateMiddle(float amount);
    void UpdateRing(float amount);
    void UpdatePinky(float amount);
    void UpdateGrip(float amount);

    HandPoser* handPoser() const { return poser.get(); }
    float indexBlendMin() const { return indexMin; }
    float indexBlendMax() const { return indexMax; }
    float thumbBlendMin() const { return thumbMin; }
    float thumbBlendMax() const { return thumbMax; }

private:
    HandPoser* FindPoser();

    float lastGripValue = 0.0f;
    engine::Ref<HandPoser> poser;
    int lastPosedFrame = -2;
    float indexMin = 0.0f;
    float indexMax = 1.0f;
    float thumbMin = 0.0f;
    float thumbMax = 1.0f;
};

}  // namespace Torvik
