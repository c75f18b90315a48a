/*
 * Runs coroutines and delayed calls on a World that is stepped by hand, then compares the steps
 * they noted and the frame in which they ended. StartCoroutine runs a body up to its first wait,
 * and later Steps resume it once that wait is over. Time comes from the argument of Step, so even
 * realtime waits need no real delay; they differ from scaled ones in ignoring the time scale.
 * Sequencer covers single waits and one nested routine, Chain covers deeper nesting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RoutineScheduler.h"
#include "engine/World.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

class Sequencer : public Behaviour {
public:
    std::vector<std::string> steps;
    // Holds the frame count at which a routine ended; -1 means that none has ended yet.
    int frameDone = -1;

    Routine WaitScaled(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds(seconds);
        steps.push_back("end");
        frameDone = World::Current().frameCount();
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        frameDone = World::Current().frameCount();
    }
    // Frames(3) started in frame 0 notes frame0 at once, frame1 and frame2 in the next two steps,
    // and leaves the loop in the third, so frameDone is 3.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame" + std::to_string(World::Current().frameCount()));
            co_await NextFrame();
        }
        frameDone = World::Current().frameCount();
    }
    Routine Inner() {
        steps.push_back("inner-begin");
        co_await NextFrame();
        steps.push_back("inner-end");
    }
    Routine Outer() {
        steps.push_back("outer-begin");
        // Inner runs up to its own first wait as part of this await, so "inner-begin" is noted
        // before any Step. "outer-end" follows in the step in which Inner finishes.
        co_await Inner();
        steps.push_back("outer-end");
    }
    bool flag = false;
    Routine Until() {
        // The predicate captures this rather than a copy of flag, so a test can set the flag
        // between steps and the next check sees it.
        co_await WaitUntil([this] { return flag; });
        steps.push_back("flag");
    }
    Routine FixedThenEnd() {
        co_await WaitForFixedUpdate();
        steps.push_back(World::Current().isInFixedStep() ? "fixed" : "not-fixed");
        co_await WaitForEndOfFrame();
        steps.push_back("end-of-frame");
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    // The initializer uses world, so this member must stay declared after it: members are
    // initialized in declaration order.
    Sequencer* seq = &world.CreateGameObject("seq").AddComponent<Sequencer>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
    seq->StartCoroutine(seq->WaitScaled(1.0f));
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin"}));
}

struct ScaleCase {
    float timeScale;
    int expectedFrame;  // -1: never within the run
};

class RoutineTimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScaleTest, ScaledWaitsStretchWithTheTimeScaleAndRealWaitsDoNot) {
    const auto [timeScale, expectedFrame] = GetParam();
    world.SetTimeScale(timeScale);
    seq->StartCoroutine(seq->WaitScaled(1.0f));
    auto& real = world.CreateGameObject("real").AddComponent<Sequencer>();
    real.StartCoroutine(real.WaitReal(1.0f));
    // Eight steps of 0.125 s make exactly 1 s. At scale 0.5 a step adds 0.0625 s, so the scaled
    // wait takes 16 steps; at 0 it never ends and frameDone stays -1. The realtime wait ends in
    // frame 8 in each case, and 40 steps leave room for the slowest.
    for (int i = 0; i < 40; ++i)
        world.Step(0.125f);  // exact binary frame time: 8 frames a second
    EXPECT_EQ(seq->frameDone, expectedFrame);
    EXPECT_EQ(real.frameDone, 8);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 8}, ScaleCase{0.5f, 16}, ScaleCase{0.0f, -1}),
                         [](const auto& info) {
                             // Test names may not contain a decimal point, so the scale is written
                             // as a whole percentage: 0.5 becomes Scale50Percent.
                             return "Scale" + std::to_string(static_cast<int>(info.param.timeScale * 100)) +
                                    "Percent";
                         });

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    seq->StartCoroutine(seq->Frames(3));
    world.Step(0.1f);
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
    EXPECT_EQ(seq->frameDone, 3);
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenItFinishes) {
    seq->StartCoroutine(seq->Outer());
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

// A chain of routines, each awaiting the next; the innermost ends after one wait of the case's kind.
enum class InnerWait { NextFrame, Seconds, FixedStep, EndOfFrame };

class Chain : public Behaviour {
public:
    // Records where a level ended: the frame, and whether that was inside a fixed step, since a
    // fixed step and the frame step of one frame share a frame count.
    struct End {
        int frame;
        bool inFixedStep;
    };
    std::vector<End> ends;  // innermost first
    InnerWait wait = InnerWait::NextFrame;

    // Level(3) awaits Level(2) and so on down to Level(0), which awaits Wait. A level adds its
    // entry after the one it awaits has finished, so a depth of d leaves d + 1 entries.
    Routine Level(int depth) {
        if (depth == 0)
            co_await Wait();
        else
            co_await Level(depth - 1);
        ends.push_back({World::Current().frameCount(), World::Current().isInFixedStep()});
    }

private:
    // Wait is a routine as well, so even Level(0) is resumed by the end of another routine and not
    // directly by the scheduler's wait.
    Routine Wait() {
        switch (wait) {
            case InnerWait::NextFrame:
                co_await NextFrame();
                break;
            case InnerWait::Seconds:
                // Two of the test's 0.125 s steps, so the wait spans more than one frame.
                co_await WaitForSeconds(0.25f);
                break;
            case InnerWait::FixedStep:
                co_await WaitForFixedUpdate();
                break;
            case InnerWait::EndOfFrame:
                co_await WaitForEndOfFrame();
                break;
        }
    }
};

struct ChainCase {
    const char* name;
    InnerWait wait;
    int depth;
};

class AwaitedRoutineTest : public ::testing::TestWithParam<ChainCase> {};

TEST_P(AwaitedRoutineTest, EveryWaiterResumesInTheStepTheAwaitedRoutineEnds) {
    const ChainCase& c = GetParam();
    World world;
    Chain& chain = world.CreateGameObject("chain").AddComponent<Chain>();
    chain.wait = c.wait;
    chain.StartCoroutine(chain.Level(c.depth));
    for (int i = 0; i < 20; ++i)
        world.Step(0.125f);
    // Must hold before the loop: with no entries the loop would check nothing and a chain that
    // never finished would pass.
    ASSERT_EQ(chain.ends.size(), static_cast<size_t>(c.depth + 1));
    for (const Chain::End& end : chain.ends) {
        // Comparing with the innermost entry catches a waiter that is resumed a frame late, or in
        // the right frame but outside the fixed step.
        EXPECT_EQ(end.frame, chain.ends.front().frame);
        EXPECT_EQ(end.inFixedStep, chain.ends.front().inFixedStep);
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, AwaitedRoutineTest,
                         ::testing::Values(ChainCase{"NextFrameOneLevel", InnerWait::NextFrame, 1},
                                           ChainCase{"NextFrameThreeLevels", InnerWait::NextFrame, 3},
                                           ChainCase{"SecondsThreeLevels", InnerWait::Seconds, 3},
                                           ChainCase{"FixedStepThreeLevels", InnerWait::FixedStep, 3},
                                           ChainCase{"EndOfFrameThreeLevels", InnerWait::EndOfFrame, 3}),
                         testsupport::CaseName());

TEST_F(RoutineTest, AtTimeScaleZeroFramesAndConditionsGoOnAndScaledWaitsHold) {
    world.SetTimeScale(0.0f);
    auto& chain = world.CreateGameObject("chain").AddComponent<Chain>();
    chain.StartCoroutine(chain.Level(2));
    seq->StartCoroutine(seq->Until());
    auto& scaled = world.CreateGameObject("scaled").AddComponent<Sequencer>();
    scaled.StartCoroutine(scaled.WaitScaled(0.1f));
    world.Step(0.1f);
    seq->flag = true;
    world.Step(0.1f);
    // Level(2) leaves three entries, for depths 0, 1 and 2.
    EXPECT_EQ(chain.ends.size(), 3u);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"flag"}));
    // With the two steps above, this makes 1.2 s unscaled, far beyond the 0.1 s wait, which still
    // holds because no scaled time has passed.
    for (int i = 0; i < 10; ++i)
        world.Step(0.1f);
    EXPECT_EQ(scaled.frameDone, -1);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    seq->StartCoroutine(seq->Until());
    world.Step(0.1f);
    EXPECT_TRUE(seq->steps.empty());
    seq->flag = true;
    world.Step(0.1f);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, FixedStepAndEndOfFrameWaits) {
    seq->StartCoroutine(seq->FixedThenEnd());
    // One step of this length contains a fixed step and then the end of the frame, so both waits
    // are met in a single call.
    world.Step(0.02f);
    EXPECT_EQ(seq->steps, (std::vector<std::string>{"fixed", "end-of-frame"}));
}

TEST_F(RoutineTest, NoFixedStepsAtTimeScaleZero) {
    world.SetTimeScale(0.0f);
    seq->StartCoroutine(seq->FixedThenEnd());
    for (int i = 0; i < 10; ++i)
        world.Step(0.02f);
    EXPECT_TRUE(seq->steps.empty());
    // The count shows that no fixed step ran at all, so the routine was not merely passed over.
    EXPECT_EQ(world.fixedStepCount(), 0);
}

TEST_F(RoutineTest, StopByHandleStopAllAndStopWithTheObject) {
    Coroutine a = seq->StartCoroutine(seq->WaitScaled(1.0f));
    Coroutine b = seq->StartCoroutine(seq->Frames(100));
    EXPECT_TRUE(a.IsRunning());
    seq->StopCoroutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    // Only b is left to stop here; a was ended by its handle without touching b.
    seq->StopAllCoroutines();
    EXPECT_FALSE(b.IsRunning());

    Coroutine c = seq->StartCoroutine(seq->Frames(100));
    seq->SetEnabled(false);  // switching off keeps routines
    world.Step(0.1f);
    EXPECT_TRUE(c.IsRunning());
    seq->gameObject().SetActive(false);  // deactivating stops them
    EXPECT_FALSE(c.IsRunning());
    // Counted over the whole world, so a stopped routine that was still held by the scheduler
    // would show up here.
    EXPECT_EQ(world.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, RoutinesStopWhenTheirObjectIsDestroyed) {
    Coroutine c = seq->StartCoroutine(seq->Frames(100));
    world.Destroy(&seq->gameObject());
    world.Step(0.1f);
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    seq->gameObject().SetActive(false);
    Coroutine c = seq->StartCoroutine(seq->WaitScaled(1.0f));
    // The handle can still be queried; it just reports not running. The body did not reach even
    // "begin", which normally runs inside StartCoroutine.
    EXPECT_FALSE(c.IsRunning());
    EXPECT_TRUE(seq->steps.empty());
    EXPECT_TRUE(world.log().Contains(LogType::Warning, "inactive"));
}

TEST_F(RoutineTest, DelayedCallsRunOnScaledTimeAndDieWithTheirObject) {
    int calls = 0;
    seq->Invoke("Ping", 0.25f, [&] { ++calls; });
    EXPECT_TRUE(seq->IsInvoking("Ping"));
    world.Step(0.125f);
    EXPECT_EQ(calls, 0);
    // Brings the total to 0.125 + 0.125 = 0.25 s, and a call is due as soon as its delay is
    // reached. Once it has run, its name is no longer pending.
    world.Step(0.125f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(seq->IsInvoking("Ping"));

    seq->Invoke("Ping", 0.25f, [&] { ++calls; });
    seq->CancelInvoke("Ping");
    // Four steps make 0.5 s, twice the delay, so a call that had survived the cancel would have
    // run by now.
    for (int i = 0; i < 4; ++i)
        world.Step(0.125f);
    EXPECT_EQ(calls, 1);

    seq->Invoke("Ping", 0.25f, [&] { ++calls; });
    // Destroyed with the call still pending; the count must stay at 1 although the steps below go
    // past its due time.
    world.Destroy(&seq->gameObject());
    for (int i = 0; i < 4; ++i)
        world.Step(0.125f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
