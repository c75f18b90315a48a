/*
 * Copies a pose from the input bridge to the object's local transform. Update first makes sure a
 * valid device is held and then applies the pose; the physics and render steps only apply it,
 * relying on the device Update found.
 */
#include "input/TrackedDevice.h"

#include "engine/Transform.h"
#include "input/InputBridge.h"

namespace Torvik {

void TrackedDevice::Update() {
    RefreshDeviceStatus();
    UpdateDevice();
}

void TrackedDevice::FixedUpdate() {
    UpdateDevice();
}

void TrackedDevice::OnBeforeRender() {
    UpdateDevice();
}

void TrackedDevice::RefreshDeviceStatus() {
    // A valid device is kept; the bridge is asked again only once it is lost or was never found.
    if (device.isValid()) return;
    const InputBridge& bridge = InputBridge::Instance();
    switch (Device) {
        case TrackableDevice::HMD:
            device = bridge.GetHMD();
            break;
        case TrackableDevice::LeftController:
            device = bridge.GetLeftController();
            break;
        case TrackableDevice::RightController:
            device = bridge.GetRightController();
            break;
    }
}

void TrackedDevice::UpdateDevice() {
    if (!device.isValid()) return;
    const InputBridge& bridge = InputBridge::Instance();
    engine::Vector3 position;
    engine::Quaternion rotation;
    if (Device == TrackableDevice::HMD) {
        position = bridge.GetHMDLocalPosition();
        rotation = bridge.GetHMDLocalRotation();
    } else {
        // The headset is handled above, so whatever is not the left controller is the right one.
        const ControllerHand hand =
            Device == TrackableDevice::LeftController ? ControllerHand::Left : ControllerHand::Right;
        position = bridge.GetControllerLocalPosition(hand);
        rotation = bridge.GetControllerLocalRotation(hand);
    }
    // Checked separately, so a bad position does not hold back a good rotation.
    if (engine::IsFinite(position)) transform().SetLocalPosition(position);
    if (engine::IsFinite(rotation)) transform().SetLocalRotation(rotation);
}

}  // namespace Torvik
