#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "grab/GrabEnums.h"
#include "hands/HandPoseId.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Torvik {

struct HandPose;

// A place on a grabbable where a hand may hold it: its transform is the hand's pose relative to the
// item. It names the hand pose to show, which hands may use it, how far the hand's orientation may
// differ, finger blend ranges, and how a right-hand point is mirrored for the left hand.
class GrabPoint : public engine::Behaviour {
public:
    HandPoseType handPoseType = HandPoseType::HandPose;
    std::shared_ptr<Torvik::HandPose> SelectedHandPose;
    HandPoseId HandPose = HandPoseId::Default;
    bool LeftHandIsValid = true;
    bool RightHandIsValid = true;
    bool InvertLeftHand = false;
    bool InvertLeftPositionX = true;
    bool InvertLeftPositionY = false;
    bool InvertLeftPositionZ = false;
    bool InvertLeftEulerX = false;
    bool InvertLeftEulerY = true;
    bool InvertLeftEulerZ = true;
    engine::Ref<engine::Transform> HandPosition;
    float MaxDegreeDifferenceAllowed = 360.0f;
    float IndexBlendMin = 0.0f;
    float IndexBlendMax = 0.0f;
    float ThumbBlendMin = 0.0f;
    float ThumbBlendMax = 0.0f;
    bool ShowAngleGizmo = true;
    // Templates of the hand models shown as authoring previews.
    engine::Ref<engine::GameObject> LeftHandPreviewPrefab;
    engine::Ref<engine::GameObject> RightHandPreviewPrefab;

    static constexpr const char* kRightHandPreviewName = "RightHandModelsEditorPreview";
    static constexpr const char* kLeftHandPreviewName = "LeftHandModelsEditorPreview";

    virtual std::string GetRightHandPreviewName();
    virtual std::string GetLeftHandPreviewName();

    // Makes this right-hand point right-hand only and returns a mirrored left-hand copy beside it,
    // or null unless InvertLeftHand and both hand flags are set.
    GrabPoint* SetupMirroredGrabPoint();
};

}  // namespace Torvik
