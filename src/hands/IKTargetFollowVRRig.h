#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class CopyMap;
class Transform;
}  // namespace engine

namespace Torvik {

// Ties one solver target of an avatar to a tracked device, with a fixed offset.
struct VRMap {
    engine::Ref<engine::Transform> vrTarget;
    engine::Ref<engine::Transform> ikTarget;
    engine::Vector3 trackingPositionOffset{0.0f};  // in vrTarget's frame
    engine::Vector3 trackingRotationOffset{0.0f};  // Euler degrees

    // Puts ikTarget on vrTarget with the offsets; nothing while either is missing.
    void Map();
    void Remap(const engine::CopyMap& map);
};

// Keeps an avatar under the headset, turns it with the head's heading and puts its head and hand
// targets on the tracked devices.
class IKTargetFollowVRRig : public engine::Behaviour {
public:
    // Fraction of the way to the head's heading turned per frame.
    float turnSmoothness = 0.1f;
    VRMap head;
    VRMap leftHand;
    VRMap rightHand;
    // The avatar root relative to the head target.
    engine::Vector3 headBodyPositionOffset{0.0f};
    float headBodyYawOffset = 0.0f;  // kept for scenes that set it; nothing reads it

    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    void FollowHead();
};

}  // namespace Torvik
