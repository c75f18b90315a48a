/*
 * Checks how TimeController slows time to half speed, holds it there and brings it back. Slow
 * motion comes from the bridge's Y button, a forced flag or a direct SlowTime call; the resume
 * waits for the slow-down sound and then takes 0.35 s of scaled time. The tests step the world in
 * frames of 0.05 s and count them until TimeSlowing turns false, so the expected ranges are
 * durations turned into frames. Two parameterized suites cover the input query and the fixed step
 * worked out from the display's refresh rate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/XRDevices.h"
#include "input/InputBridge.h"
#include "input/TimeController.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using C = engine::InputDeviceCharacteristics;
// At half speed one frame advances scaled time by 0.025 s, so the 0.35 s resume takes 14 frames,
// or 0.7 s of real time.
constexpr float kFrame = 0.05f;

// A controller with its own audio source beside a bridge that reads no back end, so the test sets
// the Y button itself.
class TimeControllerTest : public ::testing::Test {
protected:
    // Sets up both objects inside one Build call. configure runs last, so it can override the
    // fields set before it; an empty function is skipped. Tests pick slowClipLength to decide
    // whether the slow-down sound outlasts the slow motion.
    void Make(float slowClipLength = 1.0f, bool speedupClip = true,
              const std::function<void(TimeController&)>& configure = {}) {
        world.Build([&] {
            bridge = &world.CreateGameObject("Bridge").AddComponent<InputBridge>();
            bridge->InputSource = XRInputSource::None;
            bridge->CheckFixedDeltaTime = false;
            auto& object = world.CreateGameObject("Time");
            source = &object.AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
            controller = &object.AddComponent<TimeController>();
            controller->SlowTimeClip = engine::AudioClip::Create("slow", slowClipLength);
            if (speedupClip) controller->SpeedupTimeClip = engine::AudioClip::Create("fast", 0.5f);
            if (configure) configure(*controller);
        });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    // Frames until time runs normally again, or give up after `limit`.
    int FramesUntilNormal(int limit) {
        // Counts from 1, so a result above 0 means that time did resume, and -1 means that the
        // limit ran out first.
        for (int i = 1; i <= limit; ++i) {
            world.Step(kFrame);
            if (!controller->TimeSlowing()) return i;
        }
        return -1;
    }

    // Declared before xr, whose initializer asks this world for its device service; members are
    // initialized in declaration order.
    engine::World world;
    engine::XRDevices& xr = world.Service<engine::XRDevices>();
    InputBridge* bridge = nullptr;
    engine::AudioSource* source = nullptr;
    TimeController* controller = nullptr;
};

TEST_F(TimeControllerTest, HoldingYSlowsTimeAndReleasingResumesAfterTheSlowSound) {
    xr.AddDevice({.name = "Left",
                  .characteristics = C::Left | C::Controller | C::HeldInHand,
                  .haptics = engine::HapticCapabilities{1, true}});
    Make(1.0f);
    Frames(1);
    EXPECT_FALSE(controller->TimeSlowing());

    bridge->YButton = true;
    Frames(1);
    EXPECT_TRUE(controller->TimeSlowing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // The fixed step shrinks with the time scale, 0.02 x 0.5 = 0.01, which keeps the number of
    // fixed steps per real second the same.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
    EXPECT_EQ(source->clip, controller->SlowTimeClip);
    ASSERT_EQ(xr.HapticImpulses().size(), 1u);
    EXPECT_FLOAT_EQ(xr.HapticImpulses()[0].amplitude, 0.2f);
    EXPECT_FLOAT_EQ(xr.HapticImpulses()[0].duration, 0.5f);

    Frames(3);  // held: nothing more happens
    EXPECT_EQ(xr.HapticImpulses().size(), 1u);

    // Released while the 1 s slow sound still plays: the resume waits for it, then 0.35 s scaled.
    bridge->YButton = false;
    // 1 + 3 + 10 = 14 frames since the press are 0.7 s, still inside the 1 s sound, so the release
    // alone must not end the slow motion.
    Frames(10);
    EXPECT_TRUE(controller->TimeSlowing());
    const int frames = FramesUntilNormal(40);
    ASSERT_GT(frames, 0);
    // The sound ends 20 frames after it began (6 frames from here), then 0.7 s real of resume.
    EXPECT_GE(frames, 20);
    // 6 frames of sound and 14 of resume make 20; the upper bound leaves two frames of slack.
    EXPECT_LE(frames, 22);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(source->clip, controller->SpeedupTimeClip);
    // The resume adds a second pulse to the one from the press.
    EXPECT_EQ(xr.HapticImpulses().size(), 2u);
}

TEST_F(TimeControllerTest, ATimedSlowMotionLastsItsScaledSecondsWithoutInput) {
    Make(0.1f);
    Frames(1);
    controller->SlowTime(2.0f);
    // 2 s of scaled time at half speed: 4 s of real time, then 0.35 s scaled of resume.
    Frames(79);
    // 79 frames are 3.95 s, one frame short of the 4 s.
    EXPECT_TRUE(controller->TimeSlowing());
    const int frames = FramesUntilNormal(30);
    ASSERT_GT(frames, 0);
    // One frame of slow motion and 14 of resume are left, 15 in all, with a margin on both sides.
    EXPECT_GE(frames, 13);
    EXPECT_LE(frames, 16);
}

// With input checks off, nothing else asks for the resume: it must be retried until the
// slow-down sound has finished, never earlier.
TEST_F(TimeControllerTest, ATimedSlowMotionEndingDuringTheSlowSoundResumesOnceTheSoundEnds) {
    Make(3.0f, true, [](TimeController& c) { c.CheckInput = false; });
    Frames(1);
    controller->SlowTime(0.5f);  // ends after 1 s real, while the 3 s sound plays
    Frames(40);                  // 2 s real
    EXPECT_TRUE(controller->TimeSlowing());
    EXPECT_TRUE(source->isPlaying());
    const int frames = FramesUntilNormal(60);
    ASSERT_GT(frames, 0);
    // 20 of the sound's 60 frames remain, and 14 of resume follow, which makes 34.
    EXPECT_GE(frames, 34) << "1 s more of sound, then 0.7 s real of resume";
    EXPECT_LE(frames, 37);
}

TEST_F(TimeControllerTest, ResumingWithoutASpeedUpClipSkipsItsSoundAndPulse) {
    // With a haptic device present, an empty pulse list cannot be put down to a missing
    // controller.
    xr.AddDevice({.name = "Left",
                  .characteristics = C::Left | C::Controller | C::HeldInHand,
                  .haptics = engine::HapticCapabilities{1, true}});
    Make(0.05f, false);
    Frames(1);
    controller->SlowTime(0.1f);
    EXPECT_GT(FramesUntilNormal(40), 0);
    // The list covers the entire run, so the direct SlowTime call is expected to send no pulse
    // either.
    EXPECT_TRUE(xr.HapticImpulses().empty());
    EXPECT_EQ(source->clip, controller->SlowTimeClip);
}

TEST_F(TimeControllerTest, ForcedSlowMotionHoldsWithoutInput) {
    Make(0.05f, true, [](TimeController& c) { c.ForceTimeScale = true; });
    // These 2 s pass with neither a button press nor a SlowTime call, so the flag alone has to
    // keep time slow. Clearing it lets the resume run.
    Frames(40);
    EXPECT_TRUE(controller->TimeSlowing());
    controller->ForceTimeScale = false;
    EXPECT_GT(FramesUntilNormal(40), 0);
}

// One row for the input query: the settings, the state of button and trigger, and the answer
// wanted. Without withAction the test creates no action for the controller.
struct InputCase {
    const char* name;
    bool yKeySlowsTime;
    bool yHeld;
    bool withAction;
    float actionValue;
    bool expected;

    // GoogleTest finds this friend through argument-dependent lookup and prints the name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class SlowTimeInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(SlowTimeInput, ReadsTheYButtonAndTheAction) {
    const InputCase& c = GetParam();
    engine::World world;
    auto left = world.Service<engine::XRDevices>().AddDevice(
        {.name = "Left", .characteristics = C::Left | C::Controller | C::HeldInHand});
    InputBridge* bridge = nullptr;
    TimeController* controller = nullptr;
    world.Build([&] {
        bridge = &world.CreateGameObject("Bridge").AddComponent<InputBridge>();
        bridge->InputSource = XRInputSource::None;
        bridge->CheckFixedDeltaTime = false;
        controller = &world.CreateGameObject("Time").AddComponent<TimeController>();
        controller->YKeySlowsTime = c.yKeySlowsTime;
        // Keeps the controller from acting on input by itself; the test puts the question through
        // SlowTimeInputDown.
        controller->CheckInput = false;
        if (c.withAction) {
            controller->SlowTimeAction = world.Service<engine::InputSystem>().CreateAction(
                "slow", engine::InputActionType::Value, "<XRController>{LeftHand}/{trigger}");
            controller->SlowTimeAction->Enable();
        }
    });
    left->SetFeatureValue(engine::CommonUsages::trigger, c.actionValue);
    world.Step(kFrame);
    // The trigger is written before the step and the button after it; both are in place when the
    // query runs.
    bridge->YButton = c.yHeld;
    EXPECT_EQ(controller->SlowTimeInputDown(), c.expected) << c.name;
}

// The yNotWanted row holds the button with its setting off, so a true answer there would mean the
// setting is ignored. In actionAboveZero the key is off, so the trigger at 0.3 has to be enough by
// itself.
INSTANTIATE_TEST_SUITE_P(Cases, SlowTimeInput,
                         ::testing::Values(InputCase{"yHeld", true, true, false, 0.0f, true},
                                           InputCase{"yNotWanted", false, true, false, 0.0f, false},
                                           InputCase{"actionAboveZero", false, false, true, 0.3f, true},
                                           InputCase{"actionAtZero", true, false, true, 0.0f, false},
                                           InputCase{"nothing", true, false, false, 0.0f, false}),
                         testsupport::CaseName());

// One row for the fixed step; with a nonzero rate and scale, expected is timeScale / refreshRate.
struct FixedStepCase {
    const char* name;
    float refreshRate;
    float timeScale;
    float expected;

    friend void PrintTo(const FixedStepCase& c, std::ostream* os) { *os << c.name; }
};

class FixedStepFromRefreshRate : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepFromRefreshRate, NeverZeroNorDividedByZero) {
    const FixedStepCase& c = GetParam();
    engine::World world;
    // Rate and scale are in place before the controller is created, so it cannot see the defaults
    // first.
    world.Service<engine::XRDevices>().SetDisplayRefreshRate(c.refreshRate);
    world.SetTimeScale(c.timeScale);
    auto& controller = world.CreateGameObject("Time").AddComponent<TimeController>();
    controller.SetFixedDelta = true;
    controller.CheckInput = false;
    world.Step(kFrame);
    EXPECT_NEAR(engine::Time::fixedDeltaTime(), c.expected, 1e-7f) << c.name;
}

// The halfSpeed row gives 0.5 / 90, about 0.00556. A scale of 0 would give a step of 0, so paused
// expects the unscaled 1 / 90. A rate of 0 cannot be divided by, so noRate expects the constant
// 0.0138889.
INSTANTIATE_TEST_SUITE_P(Cases, FixedStepFromRefreshRate,
                         ::testing::Values(FixedStepCase{"rate90", 90.0f, 1.0f, 1.0f / 90.0f},
                                           FixedStepCase{"halfSpeed", 90.0f, 0.5f, 0.5f / 90.0f},
                                           FixedStepCase{"paused", 90.0f, 0.0f, 1.0f / 90.0f},
                                           FixedStepCase{"noRate", 0.0f, 1.0f, 0.0138889f}),
                         testsupport::CaseName());

}  // namespace
}  // namespace Torvik
