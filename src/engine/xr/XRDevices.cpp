/*
 * Keeps the devices of a simulated XR runtime in one vector whose order stands for connection
 * order. Connecting, disconnecting and configuration changes alter the device first and then raise
 * the event in the same call, so listeners run while the method is still in progress. Connect,
 * disconnect and remove therefore copy the shared pointer out of the vector beforehand. Queries
 * scan the same vector and skip disconnected devices, which stay listed until removed.
 */
#include "engine/xr/XRDevices.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"

namespace engine {
namespace {

using C = InputDeviceCharacteristics;

// Several nodes can resolve to one device: both eyes, the centre eye and the head all ask for
// HeadMounted. A hand needs two flags together, so a held device without a side matches neither
// hand.
C CharacteristicsAtNode(XRNode node) {
    switch (node) {
        case XRNode::LeftEye:
        case XRNode::RightEye:
        case XRNode::CenterEye:
        case XRNode::Head:
            return C::HeadMounted;
        case XRNode::LeftHand:
            return C::HeldInHand | C::Left;
        case XRNode::RightHand:
            return C::HeldInHand | C::Right;
        case XRNode::GameController:
            return C::Controller;
        case XRNode::TrackingReference:
            return C::TrackingReference;
        case XRNode::HardwareTracker:
            return C::TrackedDevice;
    }
    return C::None;
}

}  // namespace

// The deleter does nothing: the token only tells weak holders whether this layer still exists.
XRDevices::XRDevices() : self(this, [](XRDevices*) {}), loader(*this) {}

XRDevices::~XRDevices() {
    // Scripts may still hold their devices; handles to them must read as invalid from now on.
    for (auto& device : devices)
        device->isConnected = false;
}

// Ids start at 1 and are not reused after a removal. The device joins the list before connecting,
// because ConnectDevice refuses one it cannot find there.
std::shared_ptr<XRDevice> XRDevices::AddDevice(XRDeviceDescription description, bool connect) {
    auto device = std::make_shared<XRDevice>(std::move(description));
    device->deviceId = nextDeviceId++;
    device->owner = self;
    devices.push_back(device);
    if (connect) ConnectDevice(*device);
    return device;
}

void XRDevices::ConnectDevice(XRDevice& device) {
    auto it = Find(device);
    if (it == devices.end()) {
        Debug::LogWarning("XR device \"" + device.name() +
                          "\" is not part of this device layer; not connected");
        return;
    }
    if (device.isConnected) return;
    // Connection order: a device that connects again moves behind the others.
    auto shared = *it;
    // With A, B, C listed, connecting A again gives B, C, A. The erase invalidates `it`, hence the
    // copy taken before.
    devices.erase(it);
    devices.push_back(shared);
    shared->isConnected = true;
    deviceConnected.Invoke(InputDevice(shared));
}

void XRDevices::DisconnectDevice(XRDevice& device) {
    auto it = Find(device);
    if (it == devices.end() || !device.isConnected) return;
    auto shared = *it;
    // Raised after the change, so the handle already reads as invalid, as with a real unplug.
    shared->isConnected = false;
    deviceDisconnected.Invoke(InputDevice(shared));
}

void XRDevices::RemoveDevice(XRDevice& device) {
    auto it = Find(device);
    if (it == devices.end()) return;
    // May be the last owner once the vector lets go; it keeps `device` valid down to the owner
    // reset.
    auto keepAlive = *it;
    DisconnectDevice(device);
    devices.erase(std::find(devices.begin(), devices.end(), keepAlive));
    // Without an owner, later setters on a device that a script still holds raise nothing, and its
    // impulses return false.
    keepAlive->owner.reset();
}

void XRDevices::GetDevices(std::vector<InputDevice>& out) const {
    GetDevicesWithCharacteristics(C::None, out);
}

void XRDevices::GetDevicesWithCharacteristics(InputDeviceCharacteristics characteristics,
                                              std::vector<InputDevice>& out) const {
    out.clear();
    for (const auto& device : devices)
        if (device->isConnected && HasAllCharacteristics(device->characteristics(), characteristics))
            out.emplace_back(device);
}

InputDevice XRDevices::FirstDeviceWithCharacteristics(InputDeviceCharacteristics characteristics) const {
    for (const auto& device : devices)
        if (device->isConnected && HasAllCharacteristics(device->characteristics(), characteristics))
            return InputDevice(device);
    return InputDevice();
}

InputDevice XRDevices::GetDeviceAtXRNode(XRNode node) const {
    return FirstDeviceWithCharacteristics(CharacteristicsAtNode(node));
}

void XRDevices::SetDisplayRefreshRate(float hertz) {
    // The finite test is needed besides the sign test: NaN < 0 is false, so NaN would otherwise
    // get through.
    if (!std::isfinite(hertz) || hertz < 0.0f) {
        Debug::LogWarning("Display refresh rate " + std::to_string(hertz) + " refused; it stays at " +
                          std::to_string(refreshRate));
        return;
    }
    refreshRate = hertz;
}

std::shared_ptr<XRInputSubsystem> XRDevices::AddInputSubsystem(TrackingOriginModeFlags supportedModes,
                                                               bool running) {
    auto subsystem = std::make_shared<XRInputSubsystem>(supportedModes, running);
    subsystems.push_back(subsystem);
    return subsystem;
}

void XRDevices::GetInputSubsystems(std::vector<std::shared_ptr<XRInputSubsystem>>& out) const {
    out = subsystems;
}

bool XRDevices::AcceptHapticImpulse(const XRDevice& device, std::uint32_t channel, float amplitude,
                                    float duration) {
    const auto& haptics = device.hapticCapabilities();
    // Channels run from 0 to numChannels - 1: with 2 channels, 1 is accepted and 2 refused.
    // Amplitude and duration are recorded as given.
    if (!device.isConnected || !IsMine(device) || !haptics || !haptics->supportsImpulse ||
        channel >= haptics->numChannels)
        return false;
    impulses.push_back(HapticImpulse{device.id(), channel, amplitude, duration, frame});
    return true;
}

void XRDevices::RaiseConfigChanged(const XRDevice& device) {
    for (const auto& d : devices) {
        if (d.get() != &device) continue;
        deviceConfigChanged.Invoke(InputDevice(d));
        // Leaves the loop at once, because a listener may have changed `devices` and invalidated
        // the iterator.
        return;
    }
}

bool XRDevices::IsMine(const XRDevice& device) const {
    return std::any_of(devices.begin(), devices.end(), [&](const auto& d) { return d.get() == &device; });
}

std::vector<std::shared_ptr<XRDevice>>::iterator XRDevices::Find(const XRDevice& device) {
    return std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d.get() == &device; });
}

}  // namespace engine
