#include "scenes/HandsSandboxScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "hands/AutoPoser.h"
#include "hands/CharacterIK.h"
#include "hands/HandController.h"
#include "hands/HandModelSelector.h"
#include "hands/HandPoser.h"
#include "hands/IKFootSolver.h"
#include "hands/SampleHandController.h"

#include "scenes/DeviceScript.h"
#include "support/DeviceScriptWorld.h"
#include "support/SceneProgram.h"
#include "support/TempDirectory.h"

namespace game {
namespace {
using engine::Vector3;

// The sandbox as the program plays it: its own device script on the simulated devices, frame by
// frame, saving poses into a folder of the test's own.
struct SandboxRun : testsupport::DeviceScriptWorld {
    testsupport::TempDirectory poses{"sandbox-poses"};

    SandboxRun() : DeviceScriptWorld(HandsSandboxScriptPath()) { BuildHandsSandbox(world, poses.path()); }
    template <class T>
    T& On(const char* name) {
        return *world.Find(name)->GetComponent<T>();
    }
    std::string HeldByRight() {
        Torvik::Grabber& grabber = On<Torvik::Grabber>("RightGrabber");
        return grabber.HeldGrabbable ? grabber.HeldGrabbable->gameObject().name() : "nothing";
    }
};

TEST(HandsSandbox, EveryHandToolRunsOnTheSimulatedDevices) {
    SandboxRun run;
    auto& sample = run.On<Torvik::SampleHandController>("SampleHand");
    auto& samplePoser = run.On<Torvik::HandPoser>("SampleHand");
    auto& sampleAuto = run.On<Torvik::AutoPoser>("SampleHand");
    auto& selector = run.On<Torvik::HandModelSelector>("TrackingSpace");

    // The ball: the sample hand auto-poses around its handle for a moment.
    run.RunUntil(1.2);
    EXPECT_EQ(run.HeldByRight(), "Pose Ball");
    EXPECT_TRUE(sample.HoldingObject());
    EXPECT_TRUE(sampleAuto.UpdateContinuously);
    run.RunUntil(1.5);
    EXPECT_FALSE(sampleAuto.UpdateContinuously);
    EXPECT_TRUE(sampleAuto.CollisionDetected());

    // The handle: both the player's hand and the sample hand show the pistol grip.
    run.RunUntil(3.6);
    EXPECT_EQ(run.HeldByRight(), "Pose Handle");
    ASSERT_TRUE(samplePoser.CurrentPose);
    EXPECT_EQ(samplePoser.CurrentPose->PoseName, "PistolGrip");
    auto& rightHand = run.On<Torvik::HandController>("RightHand");
    ASSERT_TRUE(rightHand.handPoser);
    ASSERT_TRUE(rightHand.handPoser->CurrentPose);
    EXPECT_EQ(rightHand.handPoser->CurrentPose->PoseName, "PistolGrip");
    run.RunUntil(4.4);
    EXPECT_EQ(run.HeldByRight(), "nothing");
    EXPECT_FALSE(sample.HoldingObject());

    // The right stick cycles the models; the full-body one shows the avatar.
    EXPECT_EQ(selector.currentModelIndex(), 1);
    run.RunUntil(4.7);
    EXPECT_EQ(selector.currentModelIndex(), 2);
    EXPECT_FALSE(rightHand.HandAnimator);  // physical hands have no animator
    run.RunUntil(5.2);
    EXPECT_EQ(selector.currentModelIndex(), 3);
    EXPECT_TRUE(run.world.Find("HandsAvatar") != nullptr);
    run.RunUntil(6.2);
    EXPECT_EQ(selector.currentModelIndex(), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HandSelection", -1), 1);

    // The left hand in the volume picks the full-body model.
    run.RunUntil(7.2);
    EXPECT_EQ(selector.currentModelIndex(), 3);

    // Hands together hide the left one.
    engine::GameObject& leftModels = *run.world.Find("LeftHandModels");
    run.RunUntil(8.4);
    EXPECT_FALSE(leftModels.activeSelf());
    run.RunUntil(9.0);
    EXPECT_TRUE(leftModels.activeSelf());

    // The primary button saves the sample hand's pose (the sandbox runs with the editor flag on).
    run.RunUntil(9.4);
    EXPECT_TRUE(run.world.log().Contains("Created Hand Pose with prefix SandboxPose"));
    EXPECT_TRUE(std::filesystem::exists(run.poses.path() / "SandboxPose.asset"));

    // Walking forward, the avatar's feet step after it.
    auto& leftFoot = run.On<Torvik::IKFootSolver>("LeftFootTarget");
    const Vector3 before = leftFoot.transform().position();
    run.RunUntil(12.5);
    EXPECT_GT(leftFoot.transform().position().z - before.z, 0.3f);

    // The watcher faces the head; the mirror hand has taken the sample hand's finger rotations.
    const engine::Transform& watcher = run.world.Find("Watcher")->transform();
    const Vector3 toHead = run.world.FindWithTag("MainCamera")->transform().position() - watcher.position();
    EXPECT_LT(engine::Angle(watcher.forward(), toHead), 1.0f);
    for (const char* finger : {"Index", "Middle", "Pinky"}) {
        const std::string path = std::string("Wrist/") + finger + "Base/" + finger + "1";
        const engine::Transform* source = run.world.Find("SampleHand")->transform().Find(path);
        const engine::Transform* copy = run.world.Find("MirrorHand")->transform().Find(path);
        ASSERT_TRUE(source && copy) << path;
        EXPECT_LT(engine::Angle(source->rotation(), copy->rotation()), 0.5f) << finger;
    }
    for (const auto& entry : run.world.log().Entries())
        EXPECT_EQ(entry.type, engine::LogType::Log) << entry.message;
}

TEST(HandsSandbox, TheProgramPlaysItsOwnScriptAndReportsWhatTheHandsDid) {
    const auto doc = testsupport::SceneProgram(kHandsSandboxSceneName).Run();
    ASSERT_FALSE(doc.is_null());
    EXPECT_EQ(doc["grabbed"], nlohmann::json::array({"Pose Ball", "Pose Handle"}));
    EXPECT_EQ(doc["handModels"], nlohmann::json::array({1, 2, 3, 0, 1, 3}));
    EXPECT_EQ(doc["posesSaved"], 1);
    EXPECT_GT(doc["leftHandHiddenFrames"].get<int>(), 0);
    EXPECT_GT(doc["footTravel"].get<double>(), 0.5);
    EXPECT_EQ(doc["log"]["warning"], 0);
    EXPECT_EQ(doc["log"]["error"], 0);
}

}  // namespace
}  // namespace game
