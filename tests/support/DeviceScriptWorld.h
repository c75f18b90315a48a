#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "scenes/DeviceScript.h"

namespace testsupport {

// A world whose simulated devices play a device script file, as the program plays a scene that has
// one: the display and the physics step at the frame rate, a standalone headset's origin modes.
struct DeviceScriptWorld {
    static constexpr double kRate = 72.0;
    static constexpr float kFrame = static_cast<float>(1.0 / kRate);

    engine::World world;
    game::DeviceScript script;
    int frames = 0;

    explicit DeviceScriptWorld(const std::filesystem::path& file) {
        std::string error;
        auto loaded = game::DeviceScript::Load(file, error);
        EXPECT_TRUE(loaded) << error;
        if (loaded) script = std::move(*loaded);
        auto& xr = world.Service<engine::XRDevices>();
        xr.SetDisplayRefreshRate(static_cast<float>(kRate));
        xr.AddInputSubsystem();
        world.SetFixedDeltaTime(kFrame);
        script.Connect(xr);
    }
    double Now() const { return world.unscaledTimeAsDouble(); }
    // One frame: the script's changes due by now, then the world's step.
    void Frame() {
        script.ApplyDue(Now());
        world.Step(kFrame);
        ++frames;
    }
    // Frames until `seconds` of the run have passed (at most `maxFrames` in all).
    void RunUntil(double seconds, int maxFrames = 1 << 30) {
        while (Now() < seconds - 1e-6 && frames < maxFrames)
            Frame();
    }
};

}  // namespace testsupport
