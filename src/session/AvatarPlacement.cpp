/*
 * Sets an avatar on the floor under the headset and sends haptic impulses to the hand controllers
 * that are present.
 */
#include "session/AvatarPlacement.h"

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"

namespace game {
namespace {
// Below this squared length the headset's forward has no usable heading.
constexpr float kMinHeadingSqr = 0.01f;
}  // namespace

void PlaceUnderHeadset(engine::Transform& object, const engine::Transform& headset) {
    const engine::Vector3 head = headset.position();
    // The floor is taken to be at world height 0.
    object.SetPosition(engine::Vector3(head.x, 0.0f, head.z));
    const engine::Vector3 forward = headset.forward();
    const engine::Vector3 heading(forward.x, 0.0f, forward.z);
    // The flat part of a unit forward is short when the look is steep: at 0.1, about 6 degrees off
    // vertical, its square is 0.01 and the object keeps its old rotation.
    if (engine::SqrMagnitude(heading) > kMinHeadingSqr) object.SetRotation(engine::LookRotation(heading));
}

void PulseBothHands(float amplitude, float duration) {
    auto& xr = engine::World::Current().Service<engine::XRDevices>();
    for (const engine::XRNode node : {engine::XRNode::LeftHand, engine::XRNode::RightHand}) {
        const engine::InputDevice device = xr.GetDeviceAtXRNode(node);
        if (device.isValid()) device.SendHapticImpulse(0, amplitude, duration);
    }
}

}  // namespace game
