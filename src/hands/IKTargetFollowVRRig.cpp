/*
 * Places an avatar's root and its head and hand targets from tracked devices. The root moves
 * first, using the head target's position from before this frame's mapping, and the targets are
 * then set in world space, so moving the root cannot leave them displaced.
 */
#include "hands/IKTargetFollowVRRig.h"

#include "engine/Transform.h"
#include "engine/World.h"

namespace Torvik {

void VRMap::Map() {
    engine::Transform* from = vrTarget.get();
    engine::Transform* to = ikTarget.get();
    if (!from || !to) return;
    // The position offset turns with the device, and the rotation offset is applied in the
    // device's own frame.
    to->SetPositionAndRotation(from->TransformPoint(trackingPositionOffset),
                               from->rotation() * engine::Euler(trackingRotationOffset));
}

void VRMap::Remap(const engine::CopyMap& map) {
    map.Remap(vrTarget);
    map.Remap(ikTarget);
}

void IKTargetFollowVRRig::LateUpdate() {
    FollowHead();
    head.Map();
    leftHand.Map();
    rightHand.Map();
}

void IKTargetFollowVRRig::FollowHead() {
    engine::Transform& t = transform();
    if (const engine::Transform* target = head.ikTarget.get())
        t.SetPosition(target->position() + headBodyPositionOffset);
    const engine::Transform* device = head.vrTarget.get();
    if (!device) return;
    const engine::Vector3 own = t.eulerAngles();
    // Only the yaw comes from the device, so nodding or tilting the head does not lean the body.
    const engine::Quaternion heading = engine::Euler(own.x, device->eulerAngles().y, own.z);
    t.SetRotation(engine::Lerp(t.rotation(), heading, turnSmoothness));
}

void IKTargetFollowVRRig::OnCopied(engine::CopyMap& map) {
    head.Remap(map);
    leftHand.Remap(map);
    rightHand.Remap(map);
}

}  // namespace Torvik
