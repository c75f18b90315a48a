#pragma once
#include "engine/Component.h"
#include "engine/xr/InputDevice.h"
#include "input/TrackableDevice.h"

namespace Torvik {

// Moves its object with the headset or one controller as the input bridge reports them, as a
// local pose (the parent stands for the tracking space): in each physics step, each frame and
// again just before rendering. Without a device the object stays where it is; a pose that is not
// finite is not written.
class TrackedDevice : public engine::Behaviour {
public:
    TrackableDevice Device = TrackableDevice::HMD;

    void Update() override;
    void FixedUpdate() override;
    void OnBeforeRender() override;

    virtual void RefreshDeviceStatus();
    virtual void UpdateDevice();

private:
    engine::InputDevice device;
};

}  // namespace Torvik
