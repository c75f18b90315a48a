#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "support/SimulatedDevices.h"

namespace testsupport {

// A scene played frame by frame by its own scripted operator on the simulated devices, as the program
// runs it: the physics step at the frame rate, a standalone headset's origin modes. Player has
// SetDevices(head, left, right), BeforeFrame(world, now) and finished(now).
template <class Player>
class ScriptedSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 72.0f;

    // Loads the scene (registered by `registerScene`) and hands the devices to the player.
    void Load(void (*registerScene)(), const char* sceneName) {
        world.SetFixedDeltaTime(kFrame);
        devices.xr.AddInputSubsystem();
        registerScene();
        ASSERT_TRUE(world.scenes().LoadNow(sceneName));
        player.SetDevices(devices.head, devices.left, devices.right);
    }
    void Frame() {
        player.BeforeFrame(world, world.unscaledTimeAsDouble());
        world.Step(kFrame);
    }
    // Steps until the condition holds; false when the script ends first.
    bool RunUntil(const std::function<bool()>& condition) {
        while (!player.finished(world.unscaledTimeAsDouble())) {
            Frame();
            if (condition()) return true;
        }
        return false;
    }

    engine::World world;
    SimulatedDevices devices{world};
    Player player;
};

}  // namespace testsupport
