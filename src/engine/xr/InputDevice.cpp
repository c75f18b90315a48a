/*
 * Implements a handle that watches a device without keeping it alive. Most calls go through Live,
 * which turns an empty, expired or disconnected handle into null, and each reader maps null to an
 * empty value.
 */
#include "engine/xr/InputDevice.h"

namespace engine {

const XRDevice* InputDevice::Live() const {
    auto d = device.lock();
    // The owning device list keeps the device alive while the handle is used on the main thread.
    return d && d->connected() ? d.get() : nullptr;
}

bool InputDevice::isValid() const {
    return Live() != nullptr;
}

std::string InputDevice::name() const {
    const XRDevice* d = Live();
    return d ? d->name() : std::string();
}

std::string InputDevice::manufacturer() const {
    const XRDevice* d = Live();
    return d ? d->manufacturer() : std::string();
}

std::string InputDevice::serialNumber() const {
    const XRDevice* d = Live();
    return d ? d->serialNumber() : std::string();
}

InputDeviceCharacteristics InputDevice::characteristics() const {
    const XRDevice* d = Live();
    return d ? d->characteristics() : InputDeviceCharacteristics::None;
}

std::uint64_t InputDevice::id() const {
    // Skips the connected check in Live on purpose of identity: a disconnected device still gives
    // its id until it is destroyed.
    auto d = device.lock();
    return d ? d->id() : 0;
}

bool InputDevice::TryGetHapticCapabilities(HapticCapabilities& out) const {
    const XRDevice* d = Live();
    if (d && d->hapticCapabilities()) {
        out = *d->hapticCapabilities();
        return true;
    }
    // Overwrites the caller's value, so a failed call leaves no earlier capabilities behind.
    out = HapticCapabilities{};
    return false;
}

bool InputDevice::SendHapticImpulse(std::uint32_t channel, float amplitude, float duration) const {
    // Holds its own shared pointer, so the device lives through the call. The && chain asks the
    // device only when it is connected.
    auto d = device.lock();
    return d && d->connected() && d->SendHapticImpulse(channel, amplitude, duration);
}

bool InputDevice::operator==(const InputDevice& other) const {
    // Compares addresses of live devices. Two different devices that are both disconnected compare
    // equal, as null to null; id() still separates them.
    return Live() == other.Live();
}

}  // namespace engine
