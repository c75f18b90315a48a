/*
 * Checks how a world turns the frame length passed to Step into scaled, unscaled and fixed-step
 * time. A probe behaviour notes the clock inside FixedUpdate, while the other tests read the world
 * after stepping it or after changing its settings. A parameterised suite pins the unscaled fixed
 * step for several time scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

// Samples the static Time readings inside FixedUpdate, since they go back to the frame's values
// once the fixed steps are over.
class FixedProbe : public Behaviour {
public:
    std::vector<float> times;
    std::vector<float> deltas;
    void FixedUpdate() override {
        times.push_back(Time::time());
        deltas.push_back(Time::deltaTime());
    }
};

TEST(Time, FixedStepsCatchUpWithScaledTimeAndReportTheFixedClock) {
    World world;
    auto& probe = world.CreateGameObject("p").AddComponent<FixedProbe>();
    EXPECT_FLOAT_EQ(world.fixedDeltaTime(), 0.02f);
    ASSERT_TRUE(world.SetFixedDeltaTime(0.125f));
    // 0.25 holds two steps of 0.125. The first reports 0.125, so the fixed clock advances before
    // FixedUpdate runs.
    world.Step(0.25f);
    ASSERT_EQ(probe.times.size(), 2u);
    EXPECT_FLOAT_EQ(probe.times[0], 0.125f);
    EXPECT_FLOAT_EQ(probe.times[1], 0.25f);
    EXPECT_FLOAT_EQ(probe.deltas[0], 0.125f);
    EXPECT_FLOAT_EQ(world.time(), 0.25f);  // the frame clock again after the fixed steps
    world.Step(0.0625f);
    EXPECT_EQ(probe.times.size(), 2u);  // half a step owed
    world.Step(0.0625f);
    EXPECT_EQ(probe.times.size(), 3u);
}

TEST(Time, ALongFrameIsCappedAtTheMaximumFrameTime) {
    World world;
    // Only the scaled delta is cut to a third of a second; the unscaled one keeps the full 1.0.
    world.Step(1.0f);
    EXPECT_FLOAT_EQ(world.deltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(world.unscaledDeltaTime(), 1.0f);
}

TEST(Time, FrameTimeUsesTheScaleInForceWhenTheFrameBegins) {
    World world;
    world.SetTimeScale(0.5f);
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(world.deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(world.unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(world.time(), 0.125f);
    EXPECT_FLOAT_EQ(world.unscaledTime(), 0.25f);
    EXPECT_EQ(world.frameCount(), 1);
}

TEST(Time, BadFixedStepsAndScalesAreRefused) {
    World world;
    // NaN fails ordered comparisons, so a plain test for values at or below zero would let it
    // through.
    for (float bad : {0.0f, -0.01f, NAN, INFINITY}) {
        EXPECT_FALSE(world.SetFixedDeltaTime(bad));
        EXPECT_FLOAT_EQ(world.fixedDeltaTime(), 0.02f);
    }
    world.SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "refused"));
}

struct UnscaledStepCase {
    const char* name;
    float timeScale;
    float fixedStep;
    float expected;
};

class FixedUnscaledDeltaTime : public ::testing::TestWithParam<UnscaledStepCase> {};

TEST_P(FixedUnscaledDeltaTime, IsTheFixedStepDividedByTheTimeScale) {
    const UnscaledStepCase& c = GetParam();
    World world;
    ASSERT_TRUE(world.SetFixedDeltaTime(c.fixedStep));
    world.SetTimeScale(c.timeScale);
    EXPECT_FLOAT_EQ(Time::fixedUnscaledDeltaTime(), c.expected);
}

// Half speed with a full step gives 0.02 / 0.5 = 0.04. A scale of zero cannot be divided by, so
// the fixed step itself is expected.
INSTANTIATE_TEST_SUITE_P(
    Time, FixedUnscaledDeltaTime,
    ::testing::Values(UnscaledStepCase{"NormalSpeed", 1.0f, 0.02f, 0.02f},
                      // Slow motion shrinks the fixed step with the scale: the unscaled step is unchanged.
                      UnscaledStepCase{"SlowMotionWithScaledStep", 0.5f, 0.01f, 0.02f},
                      UnscaledStepCase{"HalfSpeedWithFullStep", 0.5f, 0.02f, 0.04f},
                      UnscaledStepCase{"StoppedKeepsTheFixedStep", 0.0f, 0.02f, 0.02f}),
    testsupport::CaseName());

}  // namespace
