// The controls sandbox played by its scripted operator on the simulated devices, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "controls/DoorHelper.h"
#include "controls/Lever.h"
#include "controls/Slider.h"
#include "controls/SteeringWheel.h"
#include "controls/VehicleController.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "scenes/ControlsSandboxOperator.h"
#include "scenes/ControlsSandboxScene.h"
#include "scenes/ControlsSandboxTally.h"
#include "support/ScriptedSceneTest.h"

namespace game {
namespace {

class ControlsSandboxTest : public testsupport::ScriptedSceneTest<ControlsSandboxOperator> {
protected:
    void SetUp() override {
        // The load must come first, because the pointers below are looked up in the loaded scene.
        Load(RegisterControlsSandboxScene, kControlsSandboxSceneName);
        left = world.Find("LeftGrabber")->GetComponent<Torvik::Grabber>();
        right = world.Find("RightGrabber")->GetComponent<Torvik::Grabber>();
        vehicle = Part<Torvik::VehicleController>(kSandboxVehicleName);
    }
    template <class T>
    T* Part(const char* name) {
        // The name must belong to an object in the scene, as the lookup is dereferenced directly;
        // a missing component comes back as null.
        return world.Find(name)->GetComponent<T>();
    }
    bool Holds(const Torvik::Grabber* hand, const char* name) const {
        // The null test comes first, so an empty hand simply holds nothing.
        return hand->HeldGrabbable && hand->HeldGrabbable->gameObject().name() == name;
    }
    // Reads the tally afresh on each call, so a condition inside RunUntil sees the counts of the
    // current frame and not an old copy.
    ControlsSandboxSummary Summary() { return *ControlsSandboxTally::Read(world); }
    // A one-shot of the given clip is sounding now.
    bool Sounding(const std::string& clip) {
        // The source must have the temporary object's name as well as the clip, so a source
        // elsewhere in the scene that uses the same clip does not count.
        for (auto* source : world.FindObjectsOfType<engine::AudioSource>())
            if (source->gameObject().name() == "SpatialAudio - Temp" && source->clip &&
                source->clip->name() == clip)
                return true;
        return false;
    }
    float VehicleHeading() const {
        // With x as the first argument the heading is 0 along +z and 90 along +x, so it grows as
        // the vehicle turns right. Tilt does not enter into it.
        const engine::Vector3 f = vehicle->transform().forward();
        return std::atan2(f.x, f.z) * engine::Rad2Deg;
    }
    bool AllWheelsGrounded() const {
        // A wheel without a collider counts as off the ground, so a broken reference cannot pass
        // as a grounded one.
        for (const Torvik::WheelObject& w : vehicle->Wheels)
            if (!w.Wheel || !w.Wheel->isGrounded()) return false;
        return true;
    }

    Torvik::Grabber* left = nullptr;
    Torvik::Grabber* right = nullptr;
    Torvik::VehicleController* vehicle = nullptr;
};

// One continuous run: each RunUntil goes on from the frame where the last one stopped, so the
// stages must be listed in the order the operator plays them. Each wait is asserted, because the
// checks after it mean nothing if its moment never came.
TEST_F(ControlsSandboxTest, TheOperatorWorksTheControlsAndDrivesTheVehicle) {
    auto& lever = *Part<Torvik::Lever>(kSandboxLeverName);
    engine::GameObject& slidingDoor = *world.Find(kSandboxSlidingDoorName);
    auto& door = *Part<Torvik::DoorHelper>(kSandboxHingedDoorName);

    // The right hand takes the lever and pulls it up: one up, and the sliding door opens.
    ASSERT_TRUE(RunUntil([&] { return Holds(right, kSandboxLeverName); }));
    // The lever rests halfway when it is taken, so the later "up" has to come from the hand's
    // pull.
    EXPECT_NEAR(lever.LeverPercentage, 50.0f, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return Summary().leverUps == 1; }));
    EXPECT_TRUE(lever.GetComponent<Torvik::Grabbable>()->BeingHeld) << "it switches in the hand";
    ASSERT_TRUE(RunUntil([&] { return !right->HoldingItem(); }));
    // Read once the hand has let go, so the lever must have been left at the top of its travel.
    EXPECT_GT(lever.LeverPercentage, 97.75f);
    // The door slides towards negative x in its parent's space, and 0.95 m of travel counts as
    // open.
    ASSERT_TRUE(RunUntil([&] { return slidingDoor.transform().localPosition().x < -0.95f; }));

    // The empty left hand pushes the button: one click down unlocks the door, one up as it leaves.
    ASSERT_TRUE(door.DoorIsLocked);
    ASSERT_TRUE(RunUntil([&] { return Summary().buttonDowns == 1; }));
    EXPECT_FALSE(left->HoldingItem());
    EXPECT_FALSE(door.DoorIsLocked);
    ASSERT_TRUE(RunUntil([&] { return Summary().buttonUps == 1; }));
    // Still one after the release, so the button did not click again on its way back up.
    EXPECT_EQ(Summary().buttonDowns, 1);

    // Its palm pushes the unlocked door open, with the open sound.
    ASSERT_TRUE(RunUntil([&] { return door.angle > 10.0f; }));
    // Checked as soon as the door passes 10 degrees, since a one-shot is found only while its
    // temporary source exists.
    EXPECT_TRUE(Sounding(ControlsSandboxTally::kDoorOpenClip));
    EXPECT_FALSE(door.GetComponent<engine::Rigidbody>()->isKinematic());

    // The right hand pulls the drawer out.
    auto& drawer = *Part<Torvik::Slider>(kSandboxDrawerName);
    ASSERT_TRUE(RunUntil([&] { return Holds(right, kSandboxDrawerName); }));
    // Nearly shut when taken and more than 95 percent out when released, so the hand's pull
    // accounts for the whole travel.
    EXPECT_LT(drawer.SlidePercentage(), 5.0f);
    ASSERT_TRUE(RunUntil([&] { return !right->HoldingItem(); }));
    EXPECT_GT(drawer.SlidePercentage(), 95.0f);

    // Both hands take the wheel; the right trigger cranks the engine and the vehicle drives off on
    // its wheels.
    ASSERT_TRUE(RunUntil(
        [&] { return Holds(left, kSandboxSteeringWheelName) && Holds(right, kSandboxSteeringWheelName); }));
    // Holding the wheel must not start the engine by itself. The two waits that follow then
    // require cranking to be seen before the engine counts as on.
    EXPECT_FALSE(vehicle->EngineOn);
    ASSERT_TRUE(RunUntil([&] { return vehicle->CrankingEngine(); }));
    ASSERT_TRUE(RunUntil([&] { return vehicle->EngineOn; }));
    const engine::Vector3 start = vehicle->transform().position();
    auto& wheel = *Part<Torvik::SteeringWheel>(kSandboxSteeringWheelName);
    // Gathered inside the wait conditions, which are evaluated as the run goes on. Once false it
    // stays false, so a wheel that lifts and lands again between two stages is still noticed.
    bool groundedAll = true;
    ASSERT_TRUE(RunUntil([&] {
        groundedAll = groundedAll && AllWheelsGrounded();
        return wheel.Angle() > 1.0f;
    }));
    // Taken when the steering wheel has turned just over a degree, so the comparison below
    // measures this turn and not how the vehicle stood earlier.
    const float headingBeforeTurn = VehicleHeading();
    ASSERT_TRUE(RunUntil([&] {
        groundedAll = groundedAll && AllWheelsGrounded();
        return !right->HoldingItem();
    }));
    EXPECT_TRUE(groundedAll) << "it drives on its wheel colliders";
    EXPECT_NEAR(wheel.Angle(), 90.0f, 1.0f);
    EXPECT_GT(vehicle->SteeringAngle, 0.2f) << "a clockwise turn steers right";
    // The difference is wrapped, so a turn from 175 to -175 degrees counts as 10 to the right and
    // not as 350 to the left.
    EXPECT_GT(engine::DeltaAngle(headingBeforeTurn, VehicleHeading()), 5.0f) << "and the vehicle turns right";
    const engine::Vector3 moved = vehicle->transform().position() - start;
    // Height is left out, so bouncing or settling on the suspension adds nothing to the distance.
    EXPECT_GT(std::hypot(moved.x, moved.z), 10.0f);

    // Letting go zeroes the motor input and the vehicle rolls to a stop.
    EXPECT_EQ(vehicle->MotorInput, 0.0f);
    // The condition never holds, so RunUntil goes on to its own end and gives the vehicle time to
    // roll out. Its result is not asserted, because here a false is expected.
    RunUntil([] { return false; });
    EXPECT_EQ(vehicle->MotorInput, 0.0f);
    EXPECT_LT(vehicle->CurrentSpeed, 0.5f);
    const ControlsSandboxSummary summary = Summary();
    // Read after the whole run, so these counts also show that no later stage moved the lever down
    // or pressed the button a second time.
    EXPECT_EQ(summary.leverUps, 1);
    EXPECT_EQ(summary.leverDowns, 0);
    EXPECT_EQ(summary.buttonDowns, 1);
    EXPECT_EQ(summary.buttonUps, 1);
    EXPECT_FALSE(summary.doorLocked);
    EXPECT_GE(summary.doorOpenSounds, 1);
    EXPECT_TRUE(summary.engineOn);
    EXPECT_GT(summary.vehicleDistance, 10.0f);
    EXPECT_GT(summary.vehicleTurn, 5.0f);
    // Walks the log once at the end, so a warning from any stage fails the test and is printed
    // with its frame.
    for (const auto& entry : world.log().Entries())
        EXPECT_NE(entry.type, engine::LogType::Warning) << "frame " << entry.frame << ": " << entry.message;
}

TEST_F(ControlsSandboxTest, TheSceneMakesItsBoxUniformAndLowersTheVehiclesCentreOfMass) {
    // The checks describe the scene after its first frame, not as it was built.
    Frame();
    engine::GameObject& box = *world.Find(kSandboxUniformBoxName);
    // The object's own scale is one and the 0.8 by 0.4 by 0.4 size sits on the "Renderer" child.
    // The box keeps its shape, while anything else parented to it is not stretched.
    EXPECT_EQ(box.transform().localScale(), engine::Vector3(1.0f));
    ASSERT_NE(box.transform().Find("Renderer"), nullptr);
    EXPECT_EQ(box.transform().Find("Renderer")->localScale(), engine::Vector3(0.8f, 0.4f, 0.4f));
    // The centre of mass lies 0.3 below the body's origin, which makes the vehicle harder to tip
    // over in a turn.
    EXPECT_EQ(vehicle->GetComponent<engine::Rigidbody>()->centerOfMass(), engine::Vector3(0.0f, -0.3f, 0.0f));
}

}  // namespace
}  // namespace game
