/*
 * Drives a VehicleController inside a small scene and checks how inputs, engine crank, sounds,
 * speed label, collisions and wheels respond. The scene fixture builds the cart and wires its
 * parts. A test then sets triggers, grabs or lets go of the steering box, calls setters, advances
 * frames with Step, and reads the results from public fields and the attached components.
 * MotorInput and EngineOn link the parts: an input above a small threshold starts the crank, and a
 * running engine turns the input into wheel torque. Tests of pitch, label and torque therefore
 * call StartEngine before they set the value they measure.
 */
#include <string>
#include <vector>

#include "controls/ControlsTestScene.h"
#include "controls/VehicleController.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"

namespace Torvik::controls_test {
namespace {

// A vehicle body without gravity (so nothing but the test moves it), its engine audio and speed
// label, and a steering grabbable beside it that the right hand can hold.
struct VehicleScene : ControlScene {
    GameObject* body = nullptr;
    VehicleController* vehicle = nullptr;
    engine::AudioSource* engineAudio = nullptr;
    engine::Text* label = nullptr;
    // The box and the hand share one position, so the hand is already at the box when a test calls
    // Hold. The point lies one metre beyond the front face of the cart's collider, which ends at z
    // = 1.
    Grabbable& steering = MakeBox("Steering", Vector3(0, 1, 2));
    Grabber& hand = MakeHand(ControllerHand::Right, Vector3(0, 1, 2));
    std::shared_ptr<engine::AudioClip> crank = Clip("Crank"), idle = Clip("Idle"), bump = Clip("Bump");

    // configure runs last in the Build callback, after the references are wired, so it can
    // override what the constructor has set and still comes before the test's first Step.
    explicit VehicleScene(const std::function<void(VehicleController&)>& configure = {}) {
        steering.GrabPhysics = GrabPhysics::None;
        world.Build([&] {
            body = &world.CreateGameObject("Cart");
            body->transform().SetPosition(Vector3(0, 1, 0));
            body->AddComponent<engine::BoxCollider>().SetSize(Vector3(1, 0.5f, 2));
            body->AddComponent<engine::Rigidbody>().SetUseGravity(false);
            engineAudio = &body->AddComponent<engine::AudioSource>();
            // A source that started by itself would make the isPlaying check at the end of the
            // crank test meaningless.
            engineAudio->playOnAwake = false;
            label = &world.CreateGameObject("Speed").AddComponent<engine::Text>();
            vehicle = &body->AddComponent<VehicleController>();
            vehicle->SteeringGrabbable = &steering;
            vehicle->EngineAudio = engineAudio;
            vehicle->SpeedLabel = label;
            vehicle->CrankSound = crank;
            vehicle->IdleSound = idle;
            vehicle->CollisionSound = bump;
            // The default argument is an empty std::function, and calling one throws
            // std::bad_function_call.
            if (configure) configure(*vehicle);
        });
    }
    // The constructor adds the Rigidbody, so the lookup has a component to dereference as long as
    // no test removes it.
    engine::Rigidbody& rigidbody() { return *body->GetComponent<engine::Rigidbody>(); }
    // Only stores the values on the input bridge. The controller's MotorInput follows in a later
    // Step. The right trigger comes first, in the same order as in TriggerCase.
    void Triggers(float right, float left) {
        bridge.RightTrigger = right;
        bridge.LeftTrigger = left;
    }
    // Starts the engine and waits until it runs.
    void StartEngine() {
        vehicle->CrankEngine();
        // The limit of 50 frames turns a crank that does not end into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < 50 && !vehicle->EngineOn; ++i)
            Step();
        // A fatal assertion returns from StartEngine alone; the calling test still runs its
        // remaining lines, so further failures may follow this one.
        ASSERT_TRUE(vehicle->EngineOn);
    }
};

// motor is the expected right minus left: both fully pulled give 1 - 1 = 0, and the left alone at
// 0.6 gives 0 - 0.6 = -0.6.
struct TriggerCase {
    const char* name;
    float right, left;
    float motor;
    // GoogleTest finds PrintTo by argument-dependent lookup and prints the case name instead of
    // the bytes of the struct.
    friend void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }
};

class VehicleTriggers : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(VehicleTriggers, HoldingTheSteeringTheTriggersGiveTheMotorInput) {
    VehicleScene scene;
    // Without the hold the triggers would leave MotorInput at 0, as the next test shows.
    scene.Hold(scene.hand, scene.steering);
    scene.Triggers(GetParam().right, GetParam().left);
    scene.Step();
    EXPECT_FLOAT_EQ(scene.vehicle->MotorInput, GetParam().motor);
}

INSTANTIATE_TEST_SUITE_P(Triggers, VehicleTriggers,
                         ::testing::Values(TriggerCase{"right fully", 1.0f, 0.0f, 1.0f},
                                           TriggerCase{"both fully", 1.0f, 1.0f, 0.0f},
                                           TriggerCase{"left alone drives backwards", 0.0f, 0.6f, -0.6f},
                                           TriggerCase{"right half", 0.5f, 0.0f, 0.5f}),
                         testsupport::CaseName());

TEST(VehicleController, TriggersCountOnlyWhileTheSteeringIsHeldOrTheCheckIsOn) {
    VehicleScene scene;
    scene.Triggers(1.0f, 0.0f);
    scene.Step();
    EXPECT_EQ(scene.vehicle->MotorInput, 0.0f) << "not holding the steering";

    // The check is switched off before the steering is grabbed, so no frame sees both conditions
    // met. Each half of the test thus takes away one condition while the right trigger stays fully
    // pulled.
    scene.vehicle->CheckTriggerInput = false;
    scene.Hold(scene.hand, scene.steering);
    scene.Step();
    EXPECT_EQ(scene.vehicle->MotorInput, 0.0f) << "trigger input switched off";
}

TEST(VehicleController, LettingGoZeroesTheInputOnceAndAnotherControlsValueStays) {
    VehicleScene scene;
    scene.Hold(scene.hand, scene.steering);
    scene.Triggers(1.0f, 0.0f);
    scene.StartEngine();
    // The right trigger is not reset by the test, so the 0 expected next has to come from letting
    // go.
    scene.Open(ControllerHand::Right);
    EXPECT_EQ(scene.vehicle->MotorInput, 0.0f);
    // Stands for another control writing the input while the steering is free. The value must
    // survive five frames, which it would not if the controller wrote 0 on every frame without a
    // hold.
    scene.vehicle->SetMotorTorqueInput(0.7f);
    scene.Step(5);
    EXPECT_FLOAT_EQ(scene.vehicle->MotorInput, 0.7f);
}

TEST(VehicleController, AnInputOfExactlyOneHundredthDoesNotCrank) {
    VehicleScene scene;
    // The threshold is strict, so exactly 0.01 leaves the engine off. Nobody holds the steering,
    // so the triggers do not overwrite the value.
    scene.vehicle->SetMotorTorqueInput(0.01f);
    scene.Step(3);
    EXPECT_FALSE(scene.vehicle->CrankingEngine());
    // The inverted setter stores -0.0101, so the crank test has to compare the magnitude: 0.0101
    // is just above 0.01, although the input itself is negative.
    scene.vehicle->SetMotorTorqueInputInverted(0.0101f);
    scene.Step();
    EXPECT_TRUE(scene.vehicle->CrankingEngine());
}

// The crank, frame by frame with a 0.1 s crank: the crank sound from the first frame, the idle loop
// once 0.1 s have passed, the engine on at the end of that frame, and torque from the next physics
// step.
TEST(VehicleController, CranksFrameByFrame) {
    VehicleScene scene;
    engine::WheelCollider* wheel = nullptr;
    scene.world.Build([&] {
        wheel = &scene.world.CreateGameObject("Wheel", &scene.body->transform())
                     .AddComponent<engine::WheelCollider>();
    });
    // The third field lets the wheel take torque and the fourth lets it steer. This wheel has no
    // visual, so the controller must accept a null transform here.
    scene.vehicle->Wheels.push_back(WheelObject{wheel, nullptr, true, false});
    // There is no CrankEngine call: an input of 1 is above the 0.01 threshold and starts the crank
    // by itself.
    scene.vehicle->SetMotorTorqueInput(1.0f);

    struct FrameState {
        bool cranking, on;
        std::string clip;
        bool loop;
        float torque;
        bool operator==(const FrameState&) const = default;
    };
    std::vector<FrameState> frames;
    for (int i = 0; i < 12; ++i) {
        scene.Step();
        // Taken after a whole Step, so an entry holds the state at the end of its frame. An empty
        // clip name stands for a source without a clip.
        frames.push_back({scene.vehicle->CrankingEngine(), scene.vehicle->EngineOn,
                          scene.engineAudio->clip ? scene.engineAudio->clip->name() : "",
                          scene.engineAudio->loop, wheel->motorTorque});
    }
    // The first frame whose routines see 0.1 s passed since the crank's first frame.
    size_t idleFrame = 0;
    // The switch to the idle clip is looked up in the recording instead of computed, and its time
    // is bounded afterwards.
    while (idleFrame < frames.size() && frames[idleFrame].clip != "Idle")
        ++idleFrame;
    // The torque is expected one frame after the switch, so the recording must reach at least that
    // far or the loop below would not check it.
    ASSERT_LT(idleFrame + 1, frames.size());
    // Index 0 is the crank's first frame, so idleFrame frame lengths have passed at the switch.
    // One frame of deviation plus a small rounding margin is allowed.
    EXPECT_NEAR(static_cast<float>(idleFrame) * kFrame, 0.1f, kFrame + 1e-4f);
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        bool crankDone = i >= idleFrame;
        // Engine and idle loop come on in the same frame, but the torque is still 0 there because
        // the physics step of that frame ran before the engine was on. From the next frame an
        // input of 1 gives 500.
        FrameState expected{!crankDone, crankDone, crankDone ? "Idle" : "Crank", crankDone,
                            i > idleFrame ? 500.0f : 0.0f};
        // Comparing the fields one by one makes a failure name the field that differs.
        EXPECT_EQ(frames[i].cranking, expected.cranking);
        EXPECT_EQ(frames[i].on, expected.on);
        EXPECT_EQ(frames[i].clip, expected.clip);
        EXPECT_EQ(frames[i].loop, expected.loop);
        EXPECT_EQ(frames[i].torque, expected.torque);
    }
    EXPECT_TRUE(scene.engineAudio->isPlaying());
}

// A hand that pulls the trigger and lets go during the crank leaves no input behind.
TEST(VehicleController, LettingGoDuringTheCrankStillZeroesTheInput) {
    VehicleScene scene;
    scene.Hold(scene.hand, scene.steering);
    scene.Triggers(1.0f, 0.0f);
    scene.Step();
    ASSERT_TRUE(scene.vehicle->CrankingEngine());
    scene.Triggers(0.0f, 0.0f);
    scene.Open(ControllerHand::Right);
    // Twelve frames were enough for the crank in the test above, so 20 reach past its end. This
    // catches a crank that puts the earlier input of 1 back when it finishes.
    scene.Step(20);
    EXPECT_TRUE(scene.vehicle->EngineOn);
    EXPECT_EQ(scene.vehicle->MotorInput, 0.0f);
}

// MaxSpeed is in km/h while the body's speed is in m/s. The expected pitches fit 0.5 + km/h /
// maxSpeed, capped at 3: 30 / 3.6 m/s is 30 km/h and gives 0.5 + 1 = 1.5, while 100 m/s is 360
// km/h and would give 12.5, so 3 is expected.
struct PitchCase {
    const char* name;
    float speedMetresPerSecond;
    float maxSpeed;
    float pitch;
    friend void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }
};

class VehiclePitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(VehiclePitch, FollowsTheSpeedUpToThree) {
    const PitchCase& c = GetParam();
    VehicleScene scene([&](VehicleController& v) { v.MaxSpeed = c.maxSpeed; });
    scene.StartEngine();
    // 0.8 is none of the computed results, so it reveals whether the controller wrote the pitch.
    // With a top speed of 0 the ratio would divide by zero, and the value has to stay.
    scene.engineAudio->pitch = 0.8f;
    scene.rigidbody().SetVelocity(Vector3(0, 0, c.speedMetresPerSecond));
    scene.Step();
    EXPECT_NEAR(scene.engineAudio->pitch, c.pitch, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, VehiclePitch,
                         ::testing::Values(PitchCase{"standing", 0.0f, 30.0f, 0.5f},
                                           PitchCase{"at the top speed", 30.0f / 3.6f, 30.0f, 1.5f},
                                           PitchCase{"far beyond it", 100.0f, 30.0f, 3.0f},
                                           PitchCase{"a top speed of 0 leaves it alone", 5.0f, 0.0f, 0.8f}),
                         testsupport::CaseName());

TEST(VehicleController, ATopSpeedOfZeroWarnsOnce) {
    VehicleScene scene([](VehicleController& v) { v.MaxSpeed = 0.0f; });
    scene.StartEngine();
    // The engine runs on for five more frames with the same bad setting, yet the warning count
    // must stay at one.
    scene.Step(5);
    EXPECT_EQ(scene.Warnings("\"Cart\""), 1);
}

TEST(VehicleController, StoresTheSpeedToThreeDecimalsAndShowsItWithGroupSeparators) {
    VehicleScene scene;
    scene.StartEngine();
    // 3.45678 m/s times 3.6 is 12.444408 km/h, stored as 12.444 and shown without decimals as 12.
    scene.rigidbody().SetVelocity(Vector3(0, 0, 3.45678f));
    scene.Step();
    EXPECT_FLOAT_EQ(scene.vehicle->CurrentSpeed, 12.444f);
    EXPECT_EQ(scene.label->text, "12");
    // Dividing by 3.6 makes this 1500 km/h, large enough to need a thousands separator.
    scene.rigidbody().SetVelocity(Vector3(0, 0, 1500.0f / 3.6f));
    scene.Step();
    EXPECT_EQ(scene.label->text, "1,500");
}

TEST(VehicleController, NoLabelIsWrittenWhileCranking) {
    VehicleScene scene;
    scene.label->text = "before";
    scene.vehicle->CrankEngine();
    // Both frames have to lie within the crank; once the engine runs, the label is overwritten
    // with the speed.
    scene.Step(2);
    EXPECT_EQ(scene.label->text, "before");
}

struct BumpCase {
    const char* name;
    float speed;
    bool sounds;
    friend void PrintTo(const BumpCase& c, std::ostream* os) { *os << c.name; }
};

class VehicleCollision : public ::testing::TestWithParam<BumpCase> {};

TEST_P(VehicleCollision, SoundsOnlyAboveATenthOfAMetrePerSecond) {
    VehicleScene scene;
    GameObject& wall = scene.world.CreateGameObject("Wall");
    wall.transform().SetPosition(Vector3(0, 1, 1.5f));
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(4, 4, 1));
    // The cart's front face is at -0.0005 + 1 = 0.9995 and the wall's near face at 1.5 - 0.5 =
    // 1.0. Even at 0.05 m/s the gap of half a millimetre closes in 0.01 s, so the slow cases are
    // meant to touch the wall too and their silence tells something.
    scene.body->transform().SetPosition(Vector3(0, 1, -0.0005f));
    scene.rigidbody().SetVelocity(Vector3(0, 0, GetParam().speed));
    scene.Step(10);
    // The knock must sound once over the ten frames, not again for lasting contact.
    EXPECT_EQ(scene.SpatialClipCount("Bump"), GetParam().sounds ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Bumps, VehicleCollision,
                         ::testing::Values(BumpCase{"soft touch", 0.05f, false},
                                           BumpCase{"a tenth exactly is silent", 0.1f, false},
                                           BumpCase{"a knock", 2.0f, true}),
                         testsupport::CaseName());

TEST(VehicleController, OutOfTheWorldItComesBackToItsStartAtRest) {
    VehicleScene scene;
    // One frame at (0, 1, 0) runs before the cart is moved, so that is the start it has to return
    // to.
    scene.Step();
    // The offsets of 3 and 4 show that the whole position is restored and not just the height.
    scene.body->transform().SetPosition(Vector3(3, -600, 4));
    scene.rigidbody().SetVelocity(Vector3(0, -80, 0));
    scene.rigidbody().SetAngularVelocity(Vector3(1, 0, 0));
    scene.Step();
    ExpectNear(scene.body->transform().position(), Vector3(0, 1, 0), 0.05f);
    // The velocities are read one frame after the return, so a leftover fall speed or spin would
    // still show up here.
    scene.Step();
    EXPECT_LT(engine::Magnitude(scene.rigidbody().velocity()), 1e-3f);
    EXPECT_LT(engine::Magnitude(scene.rigidbody().angularVelocity()), 1e-3f);
}

// Each wheel gets steering and torque only by its flags, and its visual takes the wheel's pose.
TEST(VehicleController, WheelsFollowTheirFlagsAndTheirVisualsTheirPose) {
    VehicleScene scene([](VehicleController& v) { v.MaxSteeringAngle = 30.0f; });
    std::vector<engine::WheelCollider*> wheels;
    std::vector<GameObject*> visuals;
    scene.world.Build([&] {
        for (int i = 0; i < 4; ++i) {
            GameObject& w = scene.world.CreateGameObject("Wheel", &scene.body->transform());
            // Indices 0 and 1 are the front wheels and 2 and 3 the rear ones; odd indices sit on
            // the positive x side.
            w.transform().SetLocalPosition(Vector3(i % 2 ? 0.5f : -0.5f, -0.3f, i < 2 ? 0.8f : -0.8f));
            wheels.push_back(&w.AddComponent<engine::WheelCollider>());
            // The visuals are not children of the cart, so they reach the wheels' poses only if
            // the controller writes them.
            visuals.push_back(&scene.world.CreateGameObject("Tyre"));
        }
    });
    // Rear wheels get torque and front wheels steer. No wheel has both flags, so a mix-up of the
    // two shows on all four.
    for (int i = 0; i < 4; ++i)
        scene.vehicle->Wheels.push_back(WheelObject{wheels[i], &visuals[i]->transform(), i >= 2, i < 2});
    scene.StartEngine();
    scene.vehicle->SetSteeringAngle(0.5f);
    scene.vehicle->SetMotorTorqueInput(-0.5f);
    scene.Step();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Half of the 30 degree limit is 15.
        EXPECT_EQ(wheels[i]->steerAngle, i < 2 ? 15.0f : 0.0f);
        // The input of -0.5 times the full torque of 500 gives -250, so reversing keeps its sign.
        EXPECT_EQ(wheels[i]->motorTorque, i >= 2 ? -250.0f : 0.0f);
        Vector3 position;
        Quaternion rotation;
        wheels[i]->GetWorldPose(position, rotation);
        ExpectNear(visuals[i]->transform().position(), position, 1e-5f);
        EXPECT_NEAR(engine::Angle(visuals[i]->transform().rotation(), rotation), 0.0f, 0.01f);
    }
}

TEST(VehicleController, WithTheEngineOffTheWheelsGetNoTorque) {
    VehicleScene scene;
    engine::WheelCollider* wheel = nullptr;
    scene.world.Build([&] {
        wheel = &scene.world.CreateGameObject("Wheel", &scene.body->transform())
                     .AddComponent<engine::WheelCollider>();
    });
    // Both flags are on, so a torque of 0 can only be due to the engine being off.
    scene.vehicle->Wheels.push_back(WheelObject{wheel, nullptr, true, true});
    scene.vehicle->CheckTriggerInput = false;
    scene.vehicle->MotorInput = 0.005f;  // too little to crank
    scene.vehicle->SteeringAngle = -1.0f;
    scene.Step(3);
    EXPECT_EQ(wheel->motorTorque, 0.0f);
    // No limit is configured here, so -1 gives the default full lock of 45 degrees to the negative
    // side.
    EXPECT_EQ(wheel->steerAngle, -45.0f) << "steering works with the engine off";
}

// steering and motor are the values expected after the call. Both inputs start at 0.3, so a 0.3 in
// a case shows that the setter left the other input alone.
struct SetterCase {
    const char* name;
    // A plain function pointer accepts lambdas without captures; one that captures would not
    // compile here.
    void (*set)(VehicleController&);
    float steering, motor;
    friend void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }
};

class VehicleSetters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(VehicleSetters, SetTheirInput) {
    VehicleScene scene;
    scene.vehicle->SteeringAngle = 0.3f;
    scene.vehicle->MotorInput = 0.3f;
    // No Step follows, so the setter has to change the field at once.
    GetParam().set(*scene.vehicle);
    EXPECT_FLOAT_EQ(scene.vehicle->SteeringAngle, GetParam().steering);
    EXPECT_FLOAT_EQ(scene.vehicle->MotorInput, GetParam().motor);
}

// From a vector, steering takes x and the motor takes y: (0.25, 0.9) gives 0.25 or 0.9, and the
// inverted setters negate the same component.
INSTANTIATE_TEST_SUITE_P(
    Setters, VehicleSetters,
    ::testing::Values(
        SetterCase{"steering", [](VehicleController& v) { v.SetSteeringAngle(-0.5f); }, -0.5f, 0.3f},
        SetterCase{"steering from a vector",
                   [](VehicleController& v) { v.SetSteeringAngle(Vector2(0.25f, 0.9f)); }, 0.25f, 0.3f},
        SetterCase{"steering inverted", [](VehicleController& v) { v.SetSteeringAngleInverted(-0.5f); }, 0.5f,
                   0.3f},
        SetterCase{"steering inverted from a vector",
                   [](VehicleController& v) { v.SetSteeringAngleInverted(Vector2(0.25f, 0.9f)); }, -0.25f,
                   0.3f},
        SetterCase{"motor", [](VehicleController& v) { v.SetMotorTorqueInput(0.8f); }, 0.3f, 0.8f},
        SetterCase{"motor from a vector",
                   [](VehicleController& v) { v.SetMotorTorqueInput(Vector2(0.25f, 0.9f)); }, 0.3f, 0.9f},
        SetterCase{"motor inverted", [](VehicleController& v) { v.SetMotorTorqueInputInverted(0.8f); }, 0.3f,
                   -0.8f},
        SetterCase{"motor inverted from a vector",
                   [](VehicleController& v) { v.SetMotorTorqueInputInverted(Vector2(0.25f, 0.9f)); }, 0.3f,
                   -0.9f}),
    testsupport::CaseName());

}  // namespace
}  // namespace Torvik::controls_test
