/*
 * Derives velocities from the change of the transform between physics steps and stores them in two
 * short sample lists. FixedUpdate measures first and saves the pose afterwards as the base for the
 * next step. Linear samples go through GetVelocity, so in Device mode they hold the controller's
 * reading when there is one; angular samples come from the transform in both modes.
 */
#include "grab/VelocityTracker.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "input/InputBridge.h"

namespace Torvik {

using engine::Vector3;

namespace {
constexpr float kMinDeviceSpeedSqr = 1e-10f;
}

void VelocityTracker::Start() {
    if (engine::GameObject* space = engine::World::Current().Find("TrackingSpace"))
        trackingSpace = &space->transform();
}

void VelocityTracker::FixedUpdate() {
    // Must run before the pose is saved, or each difference would be zero.
    UpdateVelocities();
    previousPosition = transform().position();
    previousRotation = transform().rotation();
}

void VelocityTracker::UpdateVelocities() {
    UpdateVelocity();
    UpdateAngularVelocity();
}

void VelocityTracker::UpdateVelocity() {
    const float dt = engine::World::Current().deltaTime();
    // A step without duration keeps the last velocity instead of dividing by zero.
    if (dt > 0.0f) velocity = (transform().position() - previousPosition) / dt;
    velocitySamples.push_back(GetVelocity());
    TrimToCount(velocitySamples);
}

void VelocityTracker::UpdateAngularVelocity() {
    const float dt = engine::World::Current().deltaTime();
    // Current times inverse previous gives the turn in world space.
    const engine::Quaternion step = transform().rotation() * engine::Inverse(previousRotation);
    engine::ToAngleAxis(step, deltaAngle, deltaAxis);
    // The same turn can come as q or -q; fold to the short way so a sign flip is no full spin.
    if (deltaAngle > 180.0f) deltaAngle -= 360.0f;
    // A 10 degree turn in 0.02 s is 0.1745 rad / 0.02 s, about 8.7 rad/s.
    if (dt > 0.0f) angularVelocity = deltaAxis * (deltaAngle * engine::Deg2Rad) / dt;
    angularVelocitySamples.push_back(GetAngularVelocity());
    TrimToCount(angularVelocitySamples);
}

void VelocityTracker::TrimToCount(std::vector<Vector3>& samples) const {
    // With a count of 3, the fourth sample pushes out the oldest.
    if (static_cast<float>(samples.size()) > AverageVelocityCount) samples.erase(samples.begin());
}

Vector3 VelocityTracker::GetVelocity() {
    if (trackingType == VelocityTrackingType::Device) {
        Vector3 device = InputBridge::Instance().GetControllerVelocity(controllerHand);
        // Squared, so this is a speed of 0.00001; anything slower falls through to the measured
        // velocity.
        if (engine::SqrMagnitude(device) >= kMinDeviceSpeedSqr) {
            // The reading is turned into world space; without a "TrackingSpace" object it is
            // returned unturned.
            if (engine::Transform* space = trackingSpace.get()) device = space->rotation() * device;
            return device;
        }
    }
    return velocity;
}

Vector3 VelocityTracker::GetAngularVelocity() {
    return angularVelocity;
}

Vector3 VelocityTracker::GetAveragedVector(const std::vector<Vector3>* vectors) {
    if (!vectors || vectors->empty()) return Vector3(0.0f);
    Vector3 sum(0.0f);
    for (const Vector3& v : *vectors)
        sum += v;
    return sum / static_cast<float>(vectors->size());
}

Vector3 VelocityTracker::GetAveragedVelocity() {
    return GetAveragedVector(&velocitySamples);
}

Vector3 VelocityTracker::GetAveragedAngularVelocity() {
    return GetAveragedVector(&angularVelocitySamples);
}

}  // namespace Torvik
