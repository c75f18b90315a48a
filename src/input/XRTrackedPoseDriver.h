#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/xr/InputDevice.h"
#include "input/ControllerHandedness.h"
#include "input/TrackableXRDevice.h"

namespace engine {
class XRDevices;
}

namespace Torvik {

// Moves its object with the headset or one hand controller, read straight from the XR device layer
// (no input bridge needed). The pose is written as the local pose, so the parent stands for the
// tracking space. Written in each physics step, each frame and again just before rendering; a
// pose that is not finite is not written.
class XRTrackedPoseDriver : public engine::Behaviour {
public:
    TrackableXRDevice Device = TrackableXRDevice::HMD;

    engine::InputDevice deviceToTrack;
    engine::Vector3 initialLocalPosition{0.0f};
    engine::Quaternion initialLocalRotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 currentLocalPosition{0.0f};
    engine::Quaternion currentLocalRotation{0.0f, 0.0f, 0.0f, 0.0f};

    // Refilled with every connected device at each look-up; nothing reads it.
    static engine::StaticValue<std::vector<engine::InputDevice>> devices;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnBeforeRender() override;

    virtual void RefreshDeviceStatus();
    virtual void UpdateDevice();

    engine::InputDevice GetHMD() const;
    engine::InputDevice GetLeftController() const;
    engine::InputDevice GetRightController() const;
    engine::Vector3 GetHMDLocalPosition() const;
    engine::Quaternion GetHMDLocalRotation() const;
    engine::Vector3 GetControllerLocalPosition(ControllerHandedness handSide) const;
    engine::Quaternion GetControllerLocalRotation(ControllerHandedness handSide) const;

private:
    engine::InputDevice FirstWith(engine::InputDeviceCharacteristics characteristics) const;
    const engine::XRDevices& Devices() const;
    engine::InputDevice ControllerOf(ControllerHandedness handSide) const;
    void WritePose(const engine::Vector3& position, const engine::Quaternion& rotation);

    // Kept between look-ups so that each one does not allocate its result list anew.
    mutable std::vector<engine::InputDevice> found;
    mutable const engine::XRDevices* xr = nullptr;
};

}  // namespace Torvik
