/*
 * Holds a simulated device's description and feature values, and forwards change notices and
 * haptic impulses to the owning XRDevices through a weak reference. Each identity setter stores
 * first and notifies second, so listeners read the new value. Feature edits raise no notice.
 */
#include "engine/xr/XRDevice.h"

#include "engine/xr/XRDevices.h"

namespace engine {

XRDevice::XRDevice(XRDeviceDescription description) : description(std::move(description)) {}

void XRDevice::SetName(std::string name) {
    description.name = std::move(name);
    NotifyConfigChanged();
}

void XRDevice::SetManufacturer(std::string manufacturer) {
    description.manufacturer = std::move(manufacturer);
    NotifyConfigChanged();
}

void XRDevice::SetCharacteristics(InputDeviceCharacteristics characteristics) {
    description.characteristics = characteristics;
    NotifyConfigChanged();
}

void XRDevice::SetHapticCapabilities(std::optional<HapticCapabilities> haptics) {
    description.haptics = haptics;
    NotifyConfigChanged();
}

void XRDevice::RemoveFeature(std::string_view usageName) {
    if (auto it = features.find(usageName); it != features.end()) features.erase(it);
}

bool XRDevice::HasFeature(std::string_view usageName) const {
    return FindFeature(usageName) != nullptr;
}

const XRDevice::FeatureValue* XRDevice::FindFeature(std::string_view usageName) const {
    auto it = features.find(usageName);
    return it == features.end() ? nullptr : &it->second;
}

// False without an owner; otherwise the layer decides and records.
bool XRDevice::SendHapticImpulse(std::uint32_t channel, float amplitude, float duration) {
    auto devices = owner.lock();
    return devices && devices->AcceptHapticImpulse(*this, channel, amplitude, duration);
}

// Does nothing while the device is disconnected or has no owner: before AddDevice, after
// RemoveDevice, or once the layer is gone.
void XRDevice::NotifyConfigChanged() {
    if (auto devices = owner.lock(); devices && isConnected) devices->RaiseConfigChanged(*this);
}

}  // namespace engine
