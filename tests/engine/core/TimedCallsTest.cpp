/*
 * Checks delayed calls and delayed destruction: the order within a frame, cancellation and
 * ownership. The tests queue work on behaviours of one world, then step it past the due times and
 * compare what ran. Callbacks write to local variables captured by reference, so those must
 * outlive the steps that run them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/World.h"

using namespace engine;

namespace {

class Caller : public Behaviour {};

struct TimedCallsTest : ::testing::Test {
    World world;
    Caller& MakeCaller(const std::string& name) {
        return world.CreateGameObject(name).AddComponent<Caller>();
    }
};

// Calls and destructions that come due in the same frame happen in the order they were asked for,
// not in the order of their due times.
TEST_F(TimedCallsTest, WhatComesDueInOneFrameRunsInTheOrderItWasAskedFor) {
    Caller& a = MakeCaller("A");
    std::vector<std::string> order;
    a.Invoke("late", 0.2f, [&] { order.push_back("late"); });
    a.Invoke("early", 0.1f, [&] { order.push_back("early"); });
    // First due at 0.15 and then every 0.5, so the 0.25 step runs it once and the next run falls
    // at 0.65.
    a.InvokeRepeating("tick", 0.15f, 0.5f, [&] { order.push_back("tick"); });
    world.Step(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "early", "tick"}));
    order.clear();
    world.Step(0.25f);
    world.Step(0.25f);  // 0.75 s: the tick was due at 0.65
    EXPECT_EQ(order, (std::vector<std::string>{"tick"}));

    GameObject& first = world.CreateGameObject("First");
    GameObject& second = world.CreateGameObject("Second");
    std::vector<std::string> gone;
    // Writes its object's name through a pointer that must be set before the object is destroyed.
    class Note : public Behaviour {
    public:
        std::vector<std::string>* out = nullptr;
        void OnDestroy() override { out->push_back(gameObject().name()); }
    };
    first.AddComponent<Note>().out = &gone;
    second.AddComponent<Note>().out = &gone;
    world.Destroy(&first, 0.3f);
    world.Destroy(&second, 0.1f);
    world.Step(0.05f);
    EXPECT_TRUE(gone.empty());
    world.Step(0.3f);  // both due now
    EXPECT_EQ(gone, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(TimedCallsTest, ACallCancelledOrDestroyedByAnEarlierOneOfTheSameFrameDoesNotRun) {
    Caller& a = MakeCaller("A");
    Caller& b = MakeCaller("B");
    std::vector<std::string> order;
    // Runs while the other due calls are still waiting their turn, so the world has to check each
    // one again just before running it.
    a.Invoke("first", 0.1f, [&] {
        order.push_back("first");
        a.CancelInvoke("second");
        world.DestroyImmediate(&b);
    });
    a.Invoke("second", 0.1f, [&] { order.push_back("second"); });
    b.Invoke("other", 0.1f, [&] { order.push_back("other"); });
    a.Invoke("third", 0.1f, [&] {
        order.push_back("third");
        // Even a zero delay does not join the batch now running, which keeps a call that queues
        // itself again from looping within one frame.
        a.Invoke("next", 0.0f, [&] { order.push_back("next"); });
    });
    world.Step(0.2f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "third"})) << "one added now waits a frame";
    world.Step(0.02f);
    EXPECT_EQ(order.back(), "next");
    EXPECT_FALSE(a.IsInvoking("second"));
}

// Thousands of pending calls on thousands of objects: each object's destruction cancels its own,
// and the rest come due on time.
TEST_F(TimedCallsTest, ManyPendingCallsKeepTheirOwnersAndTimes) {
    constexpr int kCount = 3000;
    std::vector<Ref<Caller>> callers;
    int calls = 0;
    for (int i = 0; i < kCount; ++i) {
        Caller& c = MakeCaller("C");
        // Due times spread from 0.1 to 0.199 s, so none is due after the 0.05 step and all are
        // after 0.25 in total.
        c.Invoke("go", 0.1f + 0.001f * static_cast<float>(i % 100), [&] { ++calls; });
        callers.emplace_back(c);
    }
    // Destroys the even indices, 1500 of 3000, which leaves kCount / 2 calls to run.
    for (int i = 0; i < kCount; i += 2)
        world.Destroy(&callers[static_cast<size_t>(i)]->gameObject());
    world.Step(0.05f);
    // A Ref tests false once its object is gone, so the vector can keep entries for destroyed
    // callers.
    EXPECT_FALSE(callers[0]);
    EXPECT_TRUE(callers[1]->IsInvoking("go"));
    EXPECT_EQ(calls, 0);
    world.Step(0.2f);
    EXPECT_EQ(calls, kCount / 2);
    EXPECT_FALSE(callers[1]->IsInvoking("go"));
}

}  // namespace
