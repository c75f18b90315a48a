/*
 * Holds the references, markers and cached poses behind an avatar whose hands follow the player's.
 * The private references are filled in by Start, and the cached local poses carry data from
 * LateUpdate to OnAnimatorIK.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace Torvik {

// A second avatar that copies the player's hand poses, taken relative to the player, onto itself
// and looks at the camera.
class IKDummy : public engine::Behaviour {
public:
    // Start does not look this one up; while it is empty, OnAnimatorIK sets no goals.
    engine::Ref<engine::Transform> ThisEyeBone;
    engine::Ref<engine::Transform> PlayerTransform;
    engine::Ref<engine::Transform> HeadFollow;
    engine::Ref<engine::Transform> RightHandFollow;
    engine::Ref<engine::Transform> LeftHandFollow;
    // Added in the eye bone's local frame, so the offset turns with that bone.
    engine::Vector3 LeftHandsOffset{0.0f};
    engine::Vector3 RightHandsOffset{0.0f};

    void Start() override;
    void LateUpdate() override;
    void OnAnimatorIK(int layer) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    static engine::Ref<engine::Transform> CreateMarker(const char* name, engine::Transform* parent);
    void FaceCamera(const engine::Vector3& cameraPosition);
    bool HasHandMarkers() const;

    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> leftDummy;
    engine::Ref<engine::Transform> rightHandDummy;
    // Children of the player, used to convert controller poses into the player's space; they stay
    // empty when Start finds no player.
    engine::Ref<engine::Transform> leftHandOnPlayer;
    engine::Ref<engine::Transform> rightHandOnPlayer;
    engine::Ref<engine::Transform> lookatDummy;
    engine::Vector3 leftLocalPosition{0.0f};
    engine::Vector3 rightLocalPosition{0.0f};
    engine::Quaternion leftLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion rightLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Torvik
