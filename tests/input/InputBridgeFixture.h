/*
 * Builds small worlds in which an InputBridge runs against simulated XR devices, and lets tests
 * see the bridge's private actions. A test adds devices, makes the bridge, then steps frames or
 * writes device features and checks what the bridge reports. BridgeScene works as a plain local,
 * so a table test can make a new one for each row, while BridgeWorld mixes the same helpers into a
 * gtest fixture. Devices, keys and the bridge belong to the scene's one world, so references taken
 * from it must not outlive the scene.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/LegacyInput.h"
#include "engine/xr/XRDevices.h"
#include "input/InputBridge.h"

namespace Torvik {

// Reads the bridge's private state that has no public accessor.
class InputBridgeTestPeer {
public:
    // The created actions, in the bridge's field order.
    static std::vector<std::shared_ptr<engine::InputAction>> CreatedActions(const InputBridge& b) {
        // Tests compare this list by index with a table of names and paths, so an entry added or
        // moved here has to change there too.
        return {b.leftGrip,
                b.leftTrigger,
                b.leftTriggerNear,
                b.rightGrip,
                b.rightTrigger,
                b.rightTriggerNear,
                b.leftThumbstick,
                b.leftThumbstickDown,
                b.leftThumbNear,
                b.leftTouchpad,
                b.leftTouchpadDown,
                b.rightThumbstick,
                b.rightThumbstickDown,
                b.rightThumbNear,
                b.rightTouchpad,
                b.rightTouchpadDown,
                b.aButton,
                b.bButton,
                b.xButton,
                b.yButton,
                b.startButton,
                b.backButton};
    }
    static bool TrackingOriginSet(const InputBridge& b) { return b.trackingOriginSet; }
};

namespace testing_support {

using C = engine::InputDeviceCharacteristics;
inline constexpr C kLeftHand = C::Left | C::Controller | C::HeldInHand;
inline constexpr C kRightHand = C::Right | C::Controller | C::HeldInHand;
inline constexpr float kFrame = 1.0f / 60.0f;

// A world with its device layer and helpers to fill it; one per test or per table case.
struct BridgeScene {
    engine::World world;
    // Must stay below world: members are initialised in declaration order, and this initialiser
    // already calls into it.
    engine::XRDevices& xr = world.Service<engine::XRDevices>();

    std::shared_ptr<engine::XRDevice> AddHmd(std::string name = "Headset", std::string manufacturer = "") {
        return xr.AddDevice({.name = std::move(name),
                             .manufacturer = std::move(manufacturer),
                             .characteristics = C::HeadMounted | C::TrackedDevice});
    }

    std::shared_ptr<engine::XRDevice> AddController(C hand, std::string name = "Controller",
                                                    bool impulses = true) {
        return xr.AddDevice({.name = std::move(name),
                             .characteristics = hand,
                             .haptics = engine::HapticCapabilities{1, impulses}});
    }

    // Built like a scene, so the settings are in place when the bridge wakes.
    InputBridge& MakeBridge(XRInputSource source = XRInputSource::XRInput,
                            const std::function<void(InputBridge&)>& configure = {}) {
        InputBridge* bridge = nullptr;
        world.Build([&] {
            bridge = &world.CreateGameObject("Bridge").AddComponent<InputBridge>();
            bridge->InputSource = source;
            if (configure) configure(*bridge);
        });
        // The pointer is filled inside the build callback, so Build has to run that callback
        // before it returns.
        return *bridge;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }

    void PressKey(engine::KeyCode key) {
        auto& keys = world.Service<engine::LegacyInput>();
        keys.SetKey(key, true);
        // The frame runs while the key is held. The release below is not stepped, so it first
        // shows in the caller's next Step.
        Step();
        keys.SetKey(key, false);
    }
};

class BridgeWorld : public ::testing::Test, public BridgeScene {};

}  // namespace testing_support
}  // namespace Torvik
