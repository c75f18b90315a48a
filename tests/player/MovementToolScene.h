#pragma once
// The player rig of the rig tests with what the movement tools need around it: two tracked hands
// with grabbers under the camera rig, controllers in the device layer that take haptic pulses
// and report velocities, and helpers to read the pulses and hold a tool.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "player/PlayerRigFixture.h"

namespace Torvik::testing_support {

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

struct Pulse {
    ControllerHand hand;
    float amplitude;
    float duration;
};

struct ToolScene : RigScene {
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    std::shared_ptr<engine::XRDevice> leftDevice, rightDevice;
    Grabber* left = nullptr;
    Grabber* right = nullptr;

    explicit ToolScene(const RigOptions& options = {}) : RigScene(options) {
        using C = engine::InputDeviceCharacteristics;
        leftDevice = xr.AddDevice({.name = "Left Controller",
                                   .characteristics = C::Left | C::Controller | C::HeldInHand,
                                   .haptics = engine::HapticCapabilities{1, true}});
        rightDevice = xr.AddDevice({.name = "Right Controller",
                                    .characteristics = C::Right | C::Controller | C::HeldInHand,
                                    .haptics = engine::HapticCapabilities{1, true}});
        world.Build([&] {
            left = &MakeHand(ControllerHand::Left, engine::Vector3(-0.3f, 1.0f, 0.3f));
            right = &MakeHand(ControllerHand::Right, engine::Vector3(0.3f, 1.0f, 0.3f));
        });
    }

    // A hand under the camera rig at a local position: a kinematic body and a small trigger on the
    // "Ignore Raycast" layer, its collector and its grabber.
    Grabber& MakeHand(ControllerHand side, const engine::Vector3& local) {
        engine::GameObject& hand = world.CreateGameObject(
            side == ControllerHand::Left ? "LeftController" : "RightController", &cameraRig->transform());
        hand.SetLayer(2);
        hand.transform().SetLocalPosition(local);
        auto& body = hand.AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        auto& reach = hand.AddComponent<engine::SphereCollider>();
        reach.SetIsTrigger(true);
        reach.SetRadius(0.05f);
        hand.AddComponent<GrabbablesInTrigger>();
        auto& grabber = hand.AddComponent<Grabber>();
        grabber.HandSide = side;
        return grabber;
    }

    Grabber& hand(ControllerHand side) { return side == ControllerHand::Left ? *left : *right; }

    void SetControllerVelocity(ControllerHand side, const engine::Vector3& velocity) {
        auto& device = side == ControllerHand::Left ? *leftDevice : *rightDevice;
        device.SetFeatureValue(engine::CommonUsages::deviceVelocity, velocity);
    }

    // The pulses sent since the last call, with the hand each went to.
    std::vector<Pulse> TakePulses() {
        std::vector<Pulse> out;
        for (const engine::HapticImpulse& p : xr.HapticImpulses())
            out.push_back(Pulse{p.deviceId == leftDevice->id() ? ControllerHand::Left : ControllerHand::Right,
                                p.amplitude, p.duration});
        xr.ClearHapticImpulses();
        return out;
    }
};

}  // namespace Torvik::testing_support
