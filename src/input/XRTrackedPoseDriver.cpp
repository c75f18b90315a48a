#include "input/XRTrackedPoseDriver.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"

namespace Torvik {

using engine::InputDevice;
using C = engine::InputDeviceCharacteristics;

engine::StaticValue<std::vector<InputDevice>> XRTrackedPoseDriver::devices;

namespace {

const engine::Quaternion kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

}  // namespace

void XRTrackedPoseDriver::Awake() {
    initialLocalPosition = transform().localPosition();
    initialLocalRotation = transform().localRotation();
}

void XRTrackedPoseDriver::Update() {
    RefreshDeviceStatus();
    UpdateDevice();
}

void XRTrackedPoseDriver::FixedUpdate() {
    UpdateDevice();
}

void XRTrackedPoseDriver::OnBeforeRender() {
    UpdateDevice();
}

void XRTrackedPoseDriver::RefreshDeviceStatus() {
    if (deviceToTrack.isValid()) return;
    switch (Device) {
        case TrackableXRDevice::HMD:
            deviceToTrack = GetHMD();
            break;
        case TrackableXRDevice::LeftController:
            deviceToTrack = GetLeftController();
            break;
        case TrackableXRDevice::RightController:
            deviceToTrack = GetRightController();
            break;
    }
}

void XRTrackedPoseDriver::UpdateDevice() {
    if (!deviceToTrack.isValid()) return;
    switch (Device) {
        case TrackableXRDevice::HMD:
            WritePose(GetHMDLocalPosition(), GetHMDLocalRotation());
            break;
        case TrackableXRDevice::LeftController:
            WritePose(GetControllerLocalPosition(ControllerHandedness::Left),
                      GetControllerLocalRotation(ControllerHandedness::Left));
            break;
        case TrackableXRDevice::RightController:
            WritePose(GetControllerLocalPosition(ControllerHandedness::Right),
                      GetControllerLocalRotation(ControllerHandedness::Right));
            break;
    }
}

void XRTrackedPoseDriver::WritePose(const engine::Vector3& position, const engine::Quaternion& rotation) {
    // A broken reading leaves the object where it was.
    if (engine::IsFinite(position)) {
        currentLocalPosition = position;
        transform().SetLocalPosition(position);
    }
    if (engine::IsFinite(rotation)) {
        currentLocalRotation = rotation;
        transform().SetLocalRotation(rotation);
    }
}

const engine::XRDevices& XRTrackedPoseDriver::Devices() const {
    // The world's device layer lives as long as the world, and so as long as this component.
    if (!xr) xr = &gameObject().world().Service<engine::XRDevices>();
    return *xr;
}

InputDevice XRTrackedPoseDriver::FirstWith(C characteristics) const {
    Devices().GetDevices(*devices);
    Devices().GetDevicesWithCharacteristics(characteristics, found);
    return found.empty() ? InputDevice{} : found.front();
}

InputDevice XRTrackedPoseDriver::GetHMD() const {
    return FirstWith(C::HeadMounted);
}

InputDevice XRTrackedPoseDriver::GetLeftController() const {
    return FirstWith(C::Left | C::Controller | C::HeldInHand);
}

InputDevice XRTrackedPoseDriver::GetRightController() const {
    return FirstWith(C::Right | C::Controller | C::HeldInHand);
}

InputDevice XRTrackedPoseDriver::ControllerOf(ControllerHandedness handSide) const {
    return handSide == ControllerHandedness::Left ? GetLeftController() : GetRightController();
}

engine::Vector3 XRTrackedPoseDriver::GetHMDLocalPosition() const {
    engine::Vector3 position(0.0f);
    if (!GetHMD().TryGetFeatureValue(engine::CommonUsages::devicePosition, position))
        return engine::Vector3(0.0f);
    return position;
}

engine::Quaternion XRTrackedPoseDriver::GetHMDLocalRotation() const {
    engine::Quaternion rotation = kIdentity;
    if (!GetHMD().TryGetFeatureValue(engine::CommonUsages::deviceRotation, rotation)) return kIdentity;
    return rotation;
}

engine::Vector3 XRTrackedPoseDriver::GetControllerLocalPosition(ControllerHandedness handSide) const {
    if (handSide == ControllerHandedness::None) return engine::Vector3(0.0f);
    engine::Vector3 position(0.0f);
    if (!ControllerOf(handSide).TryGetFeatureValue(engine::CommonUsages::devicePosition, position))
        return engine::Vector3(0.0f);
    return position;
}

engine::Quaternion XRTrackedPoseDriver::GetControllerLocalRotation(ControllerHandedness handSide) const {
    if (handSide == ControllerHandedness::None) return kIdentity;
    engine::Quaternion rotation = kIdentity;
    if (!ControllerOf(handSide).TryGetFeatureValue(engine::CommonUsages::deviceRotation, rotation))
        return kIdentity;
    return rotation;
}

}  // namespace Torvik
