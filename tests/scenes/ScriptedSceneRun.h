#pragma once
// A scene as the program plays it: loaded with a device script on the simulated devices at the
// headset's rate, stepped frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "scenes/DeviceScript.h"

namespace game::testing_support {

struct ScriptedSceneRun {
    static constexpr double kRate = 72.0;
    static constexpr float kFrame = static_cast<float>(1.0 / kRate);

    engine::World world;
    DeviceScript script;
    int frame = 0;
    int maxFrames;

    ScriptedSceneRun(const std::filesystem::path& scriptFile, void (*registerScene)(), const char* sceneName,
                     double seconds)
        : maxFrames(static_cast<int>(seconds * kRate)) {
        std::string error;
        auto loaded = DeviceScript::Load(scriptFile, error);
        EXPECT_TRUE(loaded) << error;
        if (loaded) script = std::move(*loaded);
        auto& xr = world.Service<engine::XRDevices>();
        xr.SetDisplayRefreshRate(static_cast<float>(kRate));
        xr.AddInputSubsystem();
        world.SetFixedDeltaTime(kFrame);
        script.Connect(xr);
        registerScene();
        EXPECT_TRUE(world.scenes().LoadNow(sceneName));
    }
    virtual ~ScriptedSceneRun() = default;

    void Frame() {
        script.ApplyDue(world.unscaledTimeAsDouble());
        world.Step(kFrame);
        ++frame;
        AfterFrame();
    }
    // What a test watches after every frame.
    virtual void AfterFrame() {}
    double Now() const { return world.unscaledTimeAsDouble(); }
    // Plays on until the given second of the run (never past its length).
    void RunUntil(double seconds) {
        while (Now() < seconds - 1e-6 && frame < maxFrames)
            Frame();
    }
    engine::GameObject& Object(const char* name) { return *world.Find(name); }
};

}  // namespace game::testing_support
