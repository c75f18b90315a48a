#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/xr/FeatureUsage.h"
#include "engine/xr/HapticCapabilities.h"
#include "engine/xr/InputDeviceCharacteristics.h"

namespace engine {

class XRDevices;

struct XRDeviceDescription {
    std::string name{};
    std::string manufacturer{};
    std::string serialNumber{};
    InputDeviceCharacteristics characteristics = InputDeviceCharacteristics::None;
    // Absent: the device does not report haptic capabilities at all.
    std::optional<HapticCapabilities> haptics{};
};

// A simulated device, as tests and scripts drive it. Components see it through InputDevice handles.
class XRDevice {
public:
    using FeatureValue = std::variant<bool, float, glm::vec2, glm::vec3, glm::quat>;

    explicit XRDevice(XRDeviceDescription description);
    XRDevice(const XRDevice&) = delete;
    XRDevice& operator=(const XRDevice&) = delete;

    std::uint64_t id() const { return deviceId; }
    const std::string& name() const { return description.name; }
    const std::string& manufacturer() const { return description.manufacturer; }
    const std::string& serialNumber() const { return description.serialNumber; }
    InputDeviceCharacteristics characteristics() const { return description.characteristics; }
    const std::optional<HapticCapabilities>& hapticCapabilities() const { return description.haptics; }
    bool connected() const { return isConnected; }

    // Identity changes of a connected device raise the device-configuration notice.
    void SetName(std::string name);
    void SetManufacturer(std::string manufacturer);
    void SetCharacteristics(InputDeviceCharacteristics characteristics);
    void SetHapticCapabilities(std::optional<HapticCapabilities> haptics);

    template <class T>
    void SetFeatureValue(FeatureUsage<T> usage, T value) {
        features.insert_or_assign(std::string(usage.name), FeatureValue(value));
    }
    void RemoveFeature(std::string_view usageName);
    bool HasFeature(std::string_view usageName) const;

    // False (and `out` the type's zero) when the device lacks the feature or has it with another type.
    template <class T>
    bool TryGetFeatureValue(FeatureUsage<T> usage, T& out) const {
        const FeatureValue* value = FindFeature(usage.name);
        if (value && std::holds_alternative<T>(*value)) {
            out = std::get<T>(*value);
            return true;
        }
        out = T{};
        return false;
    }

    bool SendHapticImpulse(std::uint32_t channel, float amplitude, float duration);

private:
    friend class XRDevices;
    const FeatureValue* FindFeature(std::string_view usageName) const;
    void NotifyConfigChanged();

    XRDeviceDescription description;
    std::map<std::string, FeatureValue, std::less<>> features;
    std::weak_ptr<XRDevices> owner;
    std::uint64_t deviceId = 0;
    bool isConnected = false;
};

}  // namespace engine
