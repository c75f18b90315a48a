#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/xr/XRDevice.h"

namespace engine {

// A handle to a device of the XR layer. It may be invalid (no device, or the device is disconnected
// or gone); every read from an invalid handle gives false and zero values.
class InputDevice {
public:
    InputDevice() = default;
    explicit InputDevice(const std::shared_ptr<XRDevice>& device) : device(device) {}

    bool isValid() const;
    std::string name() const;
    std::string manufacturer() const;
    std::string serialNumber() const;
    InputDeviceCharacteristics characteristics() const;
    // Identity, not a reading: kept while the device exists, even disconnected, so a disconnect
    // listener can tell which device left. 0 for an empty handle.
    std::uint64_t id() const;

    template <class T>
    bool TryGetFeatureValue(FeatureUsage<T> usage, T& out) const {
        if (const XRDevice* d = Live()) return d->TryGetFeatureValue(usage, out);
        out = T{};
        return false;
    }

    // The feature's value, or the type's zero when the device does not report it.
    template <class T>
    T GetFeatureValueOrZero(FeatureUsage<T> usage) const {
        T value{};
        TryGetFeatureValue(usage, value);
        return value;
    }

    bool TryGetHapticCapabilities(HapticCapabilities& out) const;
    // False when the handle is invalid or the device has no impulse on that channel.
    bool SendHapticImpulse(std::uint32_t channel, float amplitude, float duration = 1.0f) const;

    // Same device (two invalid handles are equal).
    bool operator==(const InputDevice& other) const;

private:
    const XRDevice* Live() const;

    std::weak_ptr<XRDevice> device;
};

}  // namespace engine
