#include "scenes/ControllerAiming.h"

#include "engine/Transform.h"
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
    const engine::Vector3 localTarget = trackingSpace.InverseTransformPoint(worldTarget);
    PoseDevice(controller, localPosition, engine::LookRotation(localTarget - localPosition));
}

}  // namespace game
