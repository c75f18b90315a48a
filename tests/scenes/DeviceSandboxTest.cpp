// "SceneDeviceSandbox" played by its own device script, frame by frame, and through the program.
#include "scenes/DeviceSandboxScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "input/LiquidWobble.h"
#include "scenes/DeviceSandboxOperator.h"
#include "scenes/DeviceScript.h"
#include "support/SceneProgram.h"

namespace game {
namespace {
constexpr double kRate = 72.0;
constexpr float kFrame = static_cast<float>(1.0 / kRate);

// Plays the device script against a world stepped by hand, with the operator watching the result
// after each frame.
struct SandboxRun {
    engine::World world;
    DeviceScript script;
    DeviceSandboxOperator watcher;

    SandboxRun() {
        std::string error;
        auto loaded = DeviceScript::Load(DeviceSandboxScriptPath(), error);
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor. After a failed load the run goes on with an empty script.
        EXPECT_TRUE(loaded) << error;
        if (loaded) script = std::move(*loaded);
        auto& xr = world.Service<engine::XRDevices>();
        xr.SetDisplayRefreshRate(static_cast<float>(kRate));
        xr.AddInputSubsystem();
        // Fixed step and frame are equal, so physics keeps pace with the frames one to one.
        world.SetFixedDeltaTime(kFrame);
        // The script's devices are connected before the scene loads, so its objects start with
        // them present.
        script.Connect(xr);
        RegisterDeviceSandboxScene();
        EXPECT_TRUE(world.scenes().LoadNow(kDeviceSandboxSceneName));
    }
    // Runs to the given second; the largest slosh seen on the way.
    float RunUntil(double seconds) {
        float most = 0.0f;
        // The time is absolute, not a duration: RunUntil(5.0) after RunUntil(3.9) plays 1.1 s. The
        // small margin keeps rounding in the summed steps from adding a frame when the target
        // falls on a frame boundary.
        while (world.unscaledTimeAsDouble() < seconds - 1e-6) {
            // Events due now go in before the step, so this frame already sees them and the
            // watcher reads their effect.
            script.ApplyDue(world.unscaledTimeAsDouble());
            world.Step(kFrame);
            watcher.AfterFrame(world);
            most = std::max(most, watcher.wobbleNow());
        }
        return most;
    }
    // The name must belong to an object in the world, as the result of Find is used directly.
    engine::Vector3 Position(const char* name) { return world.Find(name)->transform().position(); }
};

TEST(DeviceSandbox, TheRenamedControllerShowsItsModelThePinchGrabsAndTheShakeSloshes) {
    SandboxRun run;
    run.RunUntil(0.9);
    EXPECT_EQ(run.watcher.rightModel(), "Quest 2 Controller");
    run.RunUntil(1.2);
    EXPECT_EQ(run.watcher.rightModel(), "Rift Controller");

    // The markers follow the right controller, through the bridge and straight from the devices.
    const engine::Vector3 anchor = run.Position("RightControllerAnchor");
    EXPECT_LT(glm::length(run.Position("Right Device Marker") - anchor), 1e-4f);
    EXPECT_LT(glm::length(run.Position("Right Pose Driver Marker") - anchor), 1e-4f);

    run.RunUntil(2.9);
    EXPECT_EQ(run.watcher.pinchHeld(), "nothing") << "the hand is at the cube but has not pinched";
    // The slosh before the shake, kept as the baseline for the comparison below.
    const float settled = run.watcher.wobbleNow();
    run.RunUntil(3.9);
    EXPECT_EQ(run.watcher.pinchHeld(), "Pinch Cube");
    EXPECT_GT(run.Position("Pinch Cube").y, 1.15f) << "lifted with the hand";

    // The body after the left hand follows it by physics.
    EXPECT_LT(glm::length(run.Position("Hand Follower") - run.Position("LeftControllerAnchor")), 0.02f);

    // The peak over the whole stretch from 3.9 s to 5.0 s, not the value at its end.
    const float shaken = run.RunUntil(5.0);
    EXPECT_GT(shaken, 0.05f);
    // The ratio alone would prove little if the settled slosh were near zero, hence the absolute
    // limit as well.
    EXPECT_GT(shaken, 5.0f * settled);
    run.RunUntil(7.0);
    EXPECT_LT(run.watcher.wobbleNow(), 0.5f * shaken) << "it dies down once the hand holds still";
}

TEST(DeviceSandbox, TheProgramPlaysItAndReportsModelGrabAndSlosh) {
    testsupport::SceneProgram program(kDeviceSandboxSceneName);
    const auto doc = program.Run();
    ASSERT_FALSE(doc.is_null());
    EXPECT_EQ(doc["rightControllerModel"], "Rift Controller");
    EXPECT_EQ(doc["rightPinchHolds"], "Pinch Cube");
    EXPECT_GT(doc["wobbleMax"].get<double>(), 0.05);
    // 7 s at 72 frames a second: 7 * 72 = 504.
    EXPECT_EQ(doc["frames"], 504);
    EXPECT_EQ(program.errors, "");
}

}  // namespace
}  // namespace game
