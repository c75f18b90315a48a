#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/xr/InputDeviceCharacteristics.h"
#include "engine/xr/XRDevice.h"

namespace engine {
class XRDevices;
}

namespace game {

// The simulated devices of a headless run and the values they report over time, read from JSON:
//   {"devices": [{"name": "Right Controller", "manufacturer": "Sim",
//                 "characteristics": ["HeldInHand", "TrackedDevice", "Controller", "Right"]}],
//    "frames":  [{"t": 0.5, "device": "Right Controller", "feature": "trigger", "value": 0.8},
//                {"t": 1.0, "device": "Right Controller", "rename": "Oculus Quest 2"}]}
// Both lists are optional; without "devices" the default rig (a headset and two controllers) is
// used. A value is true/false, a number, [x, y], [x, y, z] or, for a rotation, [w, x, y, z], as
// the feature's type asks. A "rename" entry changes the name the device reports (as a new controller
// model would); the script keeps calling it by its first name. Every device starts at rest: buttons
// up, axes and motion zero.
// Only a regular file of at most kMaxFileBytes, nested at most engine::kMaxJsonNesting deep, is read.
class DeviceScript {
public:
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    struct Device {
        std::string name;
        std::string manufacturer;
        engine::InputDeviceCharacteristics characteristics = engine::InputDeviceCharacteristics::None;
    };
    struct Change {
        double time = 0;  // simulated seconds from the start of the run
        std::string device;
        std::string feature;
        engine::XRDevice::FeatureValue value;
        std::optional<std::string> rename;  // set: the change renames the device instead
    };

    // The default rig, no changes.
    DeviceScript();

    // Empty with the reason (naming the offending entry, and a bad value by its kind, never by its
    // text) when the script is not valid.
    static std::optional<DeviceScript> Parse(const nlohmann::json& document, std::string& error);
    static std::optional<DeviceScript> Load(const std::filesystem::path& file, std::string& error);

    const std::vector<Device>& devices() const { return rig; }
    // In time order (entries with equal times keep the file's order).
    const std::vector<Change>& changes() const { return timeline; }

    // Connects the devices, at rest, to the device layer.
    void Connect(engine::XRDevices& xr);
    // Applies every change due at or before `now` that was not applied yet.
    void ApplyDue(double now);
    // The first connected device that has all the given characteristics, or null.
    std::shared_ptr<engine::XRDevice> ConnectedDevice(
        engine::InputDeviceCharacteristics characteristics) const;

private:
    std::vector<Device> rig;
    std::vector<Change> timeline;
    std::vector<std::shared_ptr<engine::XRDevice>> connected;  // in the order of `rig`
    size_t nextChange = 0;
};

}  // namespace game
