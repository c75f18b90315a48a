#pragma once
#include <memory>

#include "engine/World.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"

namespace testsupport {

// A worn headset and two hand controllers in a world's simulated device layer, at rest. (A headset
// nobody wears hands the rig to the desk emulator, which drives the controllers' grips and triggers.)
struct SimulatedDevices {
    using C = engine::InputDeviceCharacteristics;

    explicit SimulatedDevices(engine::World& world) : xr(world.Service<engine::XRDevices>()) {
        head->SetFeatureValue(engine::CommonUsages::userPresence, true);
    }

    engine::XRDevices& xr;
    std::shared_ptr<engine::XRDevice> head =
        xr.AddDevice({.name = "Headset", .characteristics = C::HeadMounted | C::TrackedDevice});
    std::shared_ptr<engine::XRDevice> left =
        xr.AddDevice({.name = "Left", .characteristics = C::Left | C::Controller | C::HeldInHand});
    std::shared_ptr<engine::XRDevice> right =
        xr.AddDevice({.name = "Right", .characteristics = C::Right | C::Controller | C::HeldInHand});
};

}  // namespace testsupport
