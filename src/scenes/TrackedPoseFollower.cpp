/*
 * Copies a headset, controller or body-tracked foot pose from the world's XR services into an
 * object's local transform. OnEnable registers the follower with TrackedPoseUpdates, which calls
 * UpdatePose at frame begin and before rendering until OnDisable removes it. UpdatePose picks the
 * foot or the device reader by source, and a failed read or an unusable pose ends the call before
 * the transform is touched.
 */
#include "scenes/TrackedPoseFollower.h"

#include "engine/Pose.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/xr/BodyTracking.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "scenes/TrackedPoseUpdates.h"

namespace game {
namespace {
using C = engine::InputDeviceCharacteristics;

C DeviceCharacteristics(TrackedPoseSource source) {
    switch (source) {
        case TrackedPoseSource::LeftController:
            return C::Left | C::Controller | C::HeldInHand;
        case TrackedPoseSource::RightController:
            return C::Right | C::Controller | C::HeldInHand;
        // Headset lands here. The foot sources don't, because UpdatePose sends them to
        // ReadFootPose.
        default:
            return C::HeadMounted;
    }
}

bool ReadDevicePose(engine::World& world, TrackedPoseSource source, engine::Pose& pose) {
    const auto* xr = world.FindService<engine::XRDevices>();
    if (!xr) return false;
    const auto device = xr->FirstDeviceWithCharacteristics(DeviceCharacteristics(source));
    if (!device.isValid()) return false;
    const bool hasPosition = device.TryGetFeatureValue(engine::CommonUsages::devicePosition, pose.position);
    const bool hasRotation = device.TryGetFeatureValue(engine::CommonUsages::deviceRotation, pose.rotation);
    // A device that gives only a position turns the object to the identity rotation instead of
    // keeping its last one.
    if (!hasRotation) pose.rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    return hasPosition || hasRotation;
}

// Call it with a foot source: anything but LeftFoot reads the right foot.
bool ReadFootPose(engine::World& world, TrackedPoseSource source, engine::Pose& pose) {
    const auto* tracking = world.FindService<engine::BodyTracking>();
    if (!tracking || !tracking->IsTracking()) return false;
    pose = source == TrackedPoseSource::LeftFoot ? tracking->LeftFoot() : tracking->RightFoot();
    return true;
}

// The length floor rejects a near-zero quaternion, which holds no usable direction for the
// normalize in UpdatePose.
bool IsFinitePose(const engine::Pose& pose) {
    return engine::IsFinite(pose.position) && engine::IsFinite(pose.rotation) &&
           glm::length(pose.rotation) > 1e-6f;
}
}  // namespace

void TrackedPoseFollower::UpdatePose() {
    engine::World& world = engine::World::Current();
    engine::Pose pose;
    const bool isFoot = source == TrackedPoseSource::LeftFoot || source == TrackedPoseSource::RightFoot;
    const bool read = isFoot ? ReadFootPose(world, source, pose) : ReadDevicePose(world, source, pose);
    if (!read || !IsFinitePose(pose)) return;
    transform().SetLocalPositionAndRotation(pose.position, glm::normalize(pose.rotation));
}

void TrackedPoseFollower::OnEnable() {
    engine::World::Current().Service<TrackedPoseUpdates>().Add(*this);
    // Places the object at once, without waiting for the next pass.
    UpdatePose();
}

void TrackedPoseFollower::OnDisable() {
    if (auto* updates = engine::World::Current().FindService<TrackedPoseUpdates>()) updates->Remove(*this);
}

}  // namespace game
