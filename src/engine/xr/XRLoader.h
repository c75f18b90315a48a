#pragma once

namespace engine {

class XRDevices;

// The XR management loader of the simulated runtime. Its shut-down calls are counted so tests can
// check the quit sequence.
class XRLoader {
public:
    explicit XRLoader(XRDevices& devices) : devices(devices) {}

    bool active() const { return isActive; }
    void SetActive(bool value) { isActive = value; }

    // Stops every input subsystem of the device layer.
    bool StopSubsystems();
    // Leaves the loader inactive.
    bool Deinitialize();

    int stopSubsystemsCalls() const { return stopCalls; }
    int deinitializeCalls() const { return deinitCalls; }

private:
    XRDevices& devices;
    int stopCalls = 0;
    int deinitCalls = 0;
    bool isActive = false;
};

}  // namespace engine
