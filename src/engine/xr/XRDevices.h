#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/WorldService.h"
#include "engine/xr/HapticCapabilities.h"
#include "engine/xr/InputDevice.h"
#include "engine/xr/XRDevice.h"
#include "engine/xr/XRInputSubsystem.h"
#include "engine/xr/XRLoader.h"
#include "engine/xr/XRNode.h"

namespace engine {

// The simulated XR runtime of one world: its devices (in connection order), the device notices, the
// haptic impulses the devices accepted, the display and runtime state, the input subsystems and the
// loader. Everything runs on the main thread; notices are raised inside the call that changed the
// devices.
class XRDevices : public WorldService {
public:
    static constexpr float kDefaultRefreshRate = 72.0f;

    XRDevices();
    ~XRDevices() override;
    XRDevices(const XRDevices&) = delete;
    XRDevices& operator=(const XRDevices&) = delete;

    // --- Devices (tests and scripts) ---
    std::shared_ptr<XRDevice> AddDevice(XRDeviceDescription description, bool connect = true);
    void ConnectDevice(XRDevice& device);
    void DisconnectDevice(XRDevice& device);
    // Disconnects the device (with its notice) and drops it; its handles turn invalid.
    void RemoveDevice(XRDevice& device);

    // --- Device queries ---
    // Connected devices, in connection order; `out` is cleared first.
    void GetDevices(std::vector<InputDevice>& out) const;
    // Connected devices that carry all the given flags, in connection order; `out` is cleared first.
    void GetDevicesWithCharacteristics(InputDeviceCharacteristics characteristics,
                                       std::vector<InputDevice>& out) const;
    // The first such device, or an invalid handle.
    InputDevice FirstDeviceWithCharacteristics(InputDeviceCharacteristics characteristics) const;
    InputDevice GetDeviceAtXRNode(XRNode node) const;

    Event<const InputDevice&> deviceConnected;
    Event<const InputDevice&> deviceDisconnected;
    Event<const InputDevice&> deviceConfigChanged;

    // --- Haptics ---
    const std::vector<HapticImpulse>& HapticImpulses() const { return impulses; }
    void ClearHapticImpulses() { impulses.clear(); }

    // --- Display and runtime ---
    // 0 means the display does not report a rate; negative or not finite values are refused.
    float DisplayRefreshRate() const { return refreshRate; }
    void SetDisplayRefreshRate(float hertz);
    // Empty when no XR device is loaded.
    const std::string& LoadedDeviceName() const { return loadedDeviceName; }
    void SetLoadedDeviceName(std::string name) { loadedDeviceName = std::move(name); }
    bool IsDeviceActive() const { return deviceActive; }
    void SetDeviceActive(bool active) { deviceActive = active; }

    // --- Subsystems and loader ---
    std::shared_ptr<XRInputSubsystem> AddInputSubsystem(
        TrackingOriginModeFlags supportedModes = TrackingOriginModeFlags::Device |
                                                 TrackingOriginModeFlags::Floor,
        bool running = true);
    // `out` is cleared first; in the order they were added.
    void GetInputSubsystems(std::vector<std::shared_ptr<XRInputSubsystem>>& out) const;
    // The active loader, or null when the runtime has none.
    XRLoader* ActiveLoader() { return loader.active() ? &loader : nullptr; }
    XRLoader& Loader() { return loader; }

    // Frames begun since the layer was created (the frame stamped on haptic impulses).
    int frameCount() const { return frame; }
    void OnFrameBegin() override { ++frame; }

    // Expires when this device layer is destroyed.
    std::weak_ptr<XRDevices> WeakRef() const { return self; }

private:
    friend class XRDevice;
    bool AcceptHapticImpulse(const XRDevice& device, std::uint32_t channel, float amplitude, float duration);
    void RaiseConfigChanged(const XRDevice& device);
    bool IsMine(const XRDevice& device) const;
    std::vector<std::shared_ptr<XRDevice>>::iterator Find(const XRDevice& device);

    std::shared_ptr<XRDevices> self;
    std::vector<std::shared_ptr<XRDevice>> devices;
    std::vector<HapticImpulse> impulses;
    std::vector<std::shared_ptr<XRInputSubsystem>> subsystems;
    XRLoader loader;
    std::string loadedDeviceName;
    std::uint64_t nextDeviceId = 1;
    float refreshRate = kDefaultRefreshRate;
    int frame = 0;
    bool deviceActive = false;
};

}  // namespace engine
