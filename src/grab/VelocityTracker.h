#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "input/InputEnums.h"

namespace engine {
class Transform;
}

namespace Torvik {

enum class VelocityTrackingType { Device, PerFrame };

// Measures the linear and angular velocity of its object once per physics step and keeps the last
// few samples for smoothed reads (throwing, walking animation).
class VelocityTracker : public engine::Behaviour {
public:
    VelocityTrackingType trackingType = VelocityTrackingType::Device;
    ControllerHand controllerHand = ControllerHand::None;
    float AverageVelocityCount = 3.0f;

    void Start() override;
    void FixedUpdate() override;

    virtual void UpdateAngularVelocity();
    // The current linear velocity in world space: the controller's in Device mode while it reports
    // motion, else the position difference of the last step.
    virtual engine::Vector3 GetVelocity();
    // Component-wise mean; zero for a missing or empty list.
    virtual engine::Vector3 GetAveragedVector(const std::vector<engine::Vector3>* vectors);
    virtual void UpdateVelocity();
    virtual engine::Vector3 GetAngularVelocity();
    virtual engine::Vector3 GetAveragedVelocity();
    virtual void UpdateVelocities();
    virtual engine::Vector3 GetAveragedAngularVelocity();

private:
    void TrimToCount(std::vector<engine::Vector3>& samples) const;

    engine::Vector3 velocity{0.0f};
    engine::Vector3 angularVelocity{0.0f};
    engine::Vector3 previousPosition{0.0f};
    // Identity, not the zero quaternion, so the first step's rotation is a real rotation.
    engine::Quaternion previousRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<engine::Vector3> velocitySamples;
    std::vector<engine::Vector3> angularVelocitySamples;
    float deltaAngle = 0.0f;
    engine::Vector3 deltaAxis{0.0f};
    engine::Ref<engine::Transform> trackingSpace;
};

}  // namespace Torvik
