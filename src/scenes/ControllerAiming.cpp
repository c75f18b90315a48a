/*
 * Sets simulated devices' tracking-space poses and finds world points on UI rectangles to aim them
 * at. AimControllerAt works out a rotation and passes it to PoseDevice, which writes both pose
 * features.
 */
#include "scenes/ControllerAiming.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevice.h"

namespace game {

void PoseDevice(engine::XRDevice& device, const engine::Vector3& localPosition,
                const engine::Quaternion& localRotation) {
    device.SetFeatureValue(engine::CommonUsages::devicePosition, localPosition);
    device.SetFeatureValue(engine::CommonUsages::deviceRotation, localRotation);
}

void AimControllerAt(engine::XRDevice& controller, const engine::Transform& trackingSpace,
                     const engine::Vector3& localPosition, const engine::Vector3& worldTarget) {
    // localPosition is already in tracking space, so the target must join it there before the
    // subtraction; mixing spaces would skew the aim once the rig moves.
    const engine::Vector3 localTarget = trackingSpace.InverseTransformPoint(worldTarget);
    PoseDevice(controller, localPosition, engine::LookRotation(localTarget - localPosition));
}

engine::Vector3 PointOnRect(const engine::GameObject& target, engine::Vector2 across) {
    const auto* rect = target.GetComponent<engine::RectTransform>();
    if (!rect) return target.transform().position();
    const engine::Rect r = rect->rect();
    return target.transform().TransformPoint(
        engine::Vector3(r.x + across.x * r.width, r.y + across.y * r.height, 0.0f));
}

}  // namespace game
