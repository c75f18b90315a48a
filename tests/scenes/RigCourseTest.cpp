/*
 * Plays the rig course from its device script and checks walking, turning, teleporting, grabbing,
 * throwing and the joint grab at given seconds. CourseRun loads the scene and steps it frame by
 * frame, and the first test is one run in which each section relies on the state left by the one
 * before. The second test runs the scene as a program and reads the JSON it reports, once with the
 * course's own script and once with a script that leaves the player idle.
 */
#include "scenes/RigCourseScene.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "player/PlayerRotation.h"
#include "player/PlayerTeleport.h"
#include "scenes/DeviceScript.h"
#include "support/DeviceScriptWorld.h"
#include "support/SceneProgram.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using engine::Vector3;

constexpr double kRate = 72.0;
// The 20 seconds of the course come to 1440 frames, used as the upper limit for every RunUntil.
constexpr int kCourseFrames = static_cast<int>(20 * kRate);

// The course as the program plays it: its own device script on the simulated devices, frame by frame.
struct CourseRun : testsupport::DeviceScriptWorld {
    engine::GameObject* root = nullptr;
    Torvik::Grabber* left = nullptr;
    Torvik::Grabber* right = nullptr;

    // The scene is registered before it is loaded by name, and the objects are looked up after
    // that. The pointers belong to this loaded scene.
    CourseRun() : DeviceScriptWorld(RigCourseScriptPath()) {
        RegisterRigCourseScene();
        EXPECT_TRUE(world.scenes().LoadNow(kRigCourseSceneName));
        root = world.FindWithTag("Player");
        left = world.Find("LeftPhysicalGrabber")->GetComponent<Torvik::Grabber>();
        right = world.Find("RightPhysicalGrabber")->GetComponent<Torvik::Grabber>();
    }
    // Hides the base method of the same name so that no caller has to pass the frame limit.
    void RunUntil(double seconds) { DeviceScriptWorld::RunUntil(seconds, kCourseFrames); }
    engine::GameObject& Object(const char* name) { return *world.Find(name); }
    Torvik::Grabbable& Grabbable(const char* name) { return *Object(name).GetComponent<Torvik::Grabbable>(); }
    Vector3 RootPosition() const { return root->transform().position(); }
    const char* Held(const Torvik::Grabber* hand) const {
        return hand->HeldGrabbable ? hand->HeldGrabbable->gameObject().name().c_str() : "nothing";
    }
};

TEST(RigCourse, WalksTurnsTeleportsGrabsSwapsAndThrowsOnTheSimulatedDevices) {
    CourseRun run;
    ASSERT_NE(run.root, nullptr);
    Torvik::Grabbable& carried = run.Grabbable("Velocity Box");
    // Read before the first frame, while the box still lies on the table, so the lift can be
    // measured against it.
    const float tableHeight = carried.transform().position().y;

    // The right hand lifts the box from the table.
    run.RunUntil(1.7);
    ASSERT_EQ(run.right->HeldGrabbable.get(), &carried) << run.Held(run.right);
    EXPECT_TRUE(Torvik::InputBridge::Existing()->HMDActive) << "the headset is worn";
    // The place of the box in the hand's own axes. It should stay the same through walking, turns
    // and the teleport, whatever the hand does in the world.
    const Vector3 offset = run.right->transform().InverseTransformPoint(carried.transform().position());
    run.RunUntil(2.3);
    EXPECT_GT(carried.transform().position().y, tableHeight + 0.15f);

    // Walking into the wall, two snap turns and the teleport: the box stays with its hand every frame.
    float furthest = 0.0f, largestGap = 0.0f;
    int snaps = 0, teleports = 0;
    // The counters start here, at second 2.3, so they cover the turns and teleports from this
    // point on.
    Torvik::PlayerRotation::OnAfterRotate.AddListener([&] { ++snaps; });
    Torvik::PlayerTeleport::OnAfterTeleport.AddListener([&] { ++teleports; });
    std::optional<float> zAtWall;
    while (run.Now() < 9.0) {
        run.Frame();
        const Vector3 pose = run.right->transform().TransformPoint(offset);
        largestGap = std::max(largestGap, engine::Distance(carried.transform().position(), pose));
        furthest = std::max(furthest, run.RootPosition().z);
        // Takes the first frame at or after 5.85 s, and the empty optional keeps later frames from
        // replacing it. The teleport afterwards moves the player away, so the position at the end
        // of the loop would say nothing about the wall.
        if (!zAtWall && run.Now() >= 5.85) zAtWall = run.RootPosition().z;
    }
    ASSERT_EQ(run.right->HeldGrabbable.get(), &carried) << "carried all the way";
    EXPECT_LT(largestGap, 0.05f);
    ASSERT_TRUE(zAtWall);
    EXPECT_NEAR(*zAtWall, 4.0f - 0.3f, 0.05f) << "stopped by the wall with the stick still pushed";
    // The furthest point of all frames also catches a player who entered the wall for a moment and
    // was pushed back out.
    EXPECT_LE(furthest, 3.75f);
    EXPECT_EQ(snaps, 2);
    EXPECT_EQ(teleports, 1);
    const Vector3 landed = run.RootPosition();
    // The tolerance of 1 mm is tight because a teleport sets the player on a point instead of
    // walking there.
    EXPECT_NEAR(landed.x, 3.5f, 1e-3f) << "on the ledge's pad";
    EXPECT_NEAR(landed.z, 3.2f, 1e-3f);
    EXPECT_NEAR(run.root->transform().eulerAngles().y, 90.0f, 0.5f);
    const auto* controller = run.root->GetComponent<engine::CharacterController>();
    // Half the capsule's height below its centre are the feet, which must stand at the height of
    // the pad.
    EXPECT_NEAR(landed.y + controller->center().y - controller->height() * 0.5f, 0.52f, 0.03f)
        << "feet on the pad";

    // The swing and release throw it with the hand's averaged velocity times the throw multiplier.
    Vector3 handVelocity(0.0f);
    // The value is overwritten every frame, so after the loop it is the one read right after the
    // frame of the release. The limit of 10 s ends the loop if the hand never opens.
    while (run.right->HoldingItem() && run.Now() < 10.0) {
        run.Frame();
        handVelocity = run.right->GetGrabberAveragedVelocity();
    }
    ASSERT_FALSE(carried.BeingHeld);
    const Vector3 thrown = carried.GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GT(engine::Magnitude(handVelocity), 1.0f);
    // For example, a hand velocity of 2 m/s with a multiplier of 1.5 has to give the box 3 m/s.
    // The distance between the vectors checks direction and speed together.
    EXPECT_NEAR(engine::Distance(thrown, handVelocity * carried.ThrowForceMultiplier), 0.0f, 0.05f);
    // After the turn to 90 degrees forward points along x, no longer along z.
    EXPECT_GT(thrown.x, 0.0f) << "forward, the way the player faces";

    // The left hand takes the swap box from the right.
    Torvik::Grabbable& swap = run.Grabbable("Swap Box");
    run.RunUntil(11.6);
    EXPECT_EQ(run.right->HeldGrabbable.get(), &swap) << run.Held(run.right);
    run.RunUntil(12.45);
    EXPECT_EQ(run.left->HeldGrabbable.get(), &swap) << run.Held(run.left);
    // The left hand holding the box is not enough: the right one must have let go, or both would
    // claim it.
    EXPECT_FALSE(run.right->HoldingItem()) << "swapped, not shared";
    run.RunUntil(13.4);
    EXPECT_FALSE(swap.BeingHeld);

    // The remote box, 2 m away, is offered to the right hand and flies in.
    Torvik::Grabbable& remote = run.Grabbable("Remote Box");
    // Measured before the pull, to show that the box starts well out of the hand's reach.
    EXPECT_NEAR(engine::Distance(remote.transform().position(), run.RootPosition()), 2.0f, 0.1f);
    run.RunUntil(14.4);
    EXPECT_EQ(run.right->HeldGrabbable.get(), &remote) << run.Held(run.right);

    // The joint box pressed against the wall goes soft; pulled back, it stiffens again.
    Torvik::Grabbable& joint = run.Grabbable("Joint Box");
    run.RunUntil(17.0);
    EXPECT_EQ(run.left->HeldGrabbable.get(), &joint) << run.Held(run.left);
    EXPECT_TRUE(joint.RecentlyCollided());
    // The spring is 99999 when free, so any value below 10000 shows that the contact has clearly
    // softened the joint.
    EXPECT_LT(joint.CurrentJointSpring(), 10000.0f);
    // The centre of the box has to stay at least 0.07 in front of the wall at 4.0, although the
    // hand goes on pressing.
    EXPECT_LT(joint.transform().position().z, 4.0f - 0.07f) << "the wall holds it";
    // The wait gives the recent collision time to expire, and after that the full spring must be
    // back.
    run.RunUntil(18.8);
    EXPECT_FALSE(joint.RecentlyCollided());
    EXPECT_FLOAT_EQ(joint.CurrentJointSpring(), 99999.0f);

    // Plays to the end, so the error check below covers the whole course and not just the sections
    // above.
    run.RunUntil(20.0);
    EXPECT_FALSE(run.left->HoldingItem());
    EXPECT_FALSE(run.right->HoldingItem());
    for (const auto& entry : run.world.log().Entries())
        EXPECT_NE(entry.type, engine::LogType::Error) << entry.message;
}

// The program plays the course with its own script unless --devices names another.
TEST(RigCourse, TheProgramPlaysItsOwnScriptUnlessDevicesReplaceIt) {
    testsupport::SceneProgram program(kRigCourseSceneName);
    const auto played = program.Run();
    // Stops here when there is no report, since the lookups that follow need one.
    ASSERT_FALSE(played.is_null());
    EXPECT_NEAR(played["simulatedSeconds"].get<double>(), 20.0, 1e-4);
    const auto& course = played["course"];
    EXPECT_EQ(course["snapTurns"], 2);
    EXPECT_EQ(course["teleports"], 1);
    // Comparing whole arrays checks the order of the grabs as well, and that nothing else was
    // picked up in between.
    EXPECT_EQ(course["rightHandTook"], nlohmann::json({"Velocity Box", "Swap Box", "Remote Box"}));
    // Two plain strings in braces become a JSON array. They would form an object only if each
    // element were itself a pair starting with a string.
    EXPECT_EQ(course["leftHandTook"], nlohmann::json({"Swap Box", "Joint Box"}));
    EXPECT_GT(course["throwSpeed"].get<double>(), 1.0);
    EXPECT_EQ(played["log"]["error"], 0);

    const fs::path still = program.dir.path() / "still.json";
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the second run opens it.
    std::ofstream(still)
        << R"({"frames": [{"t": 0, "device": "Headset", "feature": "userPresence", "value": true}]})";
    // The same program object is used again with just its device file changed, so a different
    // result is due to the script.
    program.options.devicesFile = still;
    const auto stoodStill = program.Run();
    ASSERT_FALSE(stoodStill.is_null());
    const auto& stood = stoodStill["course"];
    EXPECT_EQ(stood["teleports"], 0);
    EXPECT_TRUE(stood["rightHandTook"].empty());
    // A small distance is allowed, as the rig may still shift a little under the headset without
    // any walking.
    EXPECT_LT(stood["walked"].get<double>(), 0.1);
}

}  // namespace
}  // namespace game
