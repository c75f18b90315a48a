/*
 * Raises events while their lists, their targets or the events themselves change, and checks which
 * listeners get called. The listeners are lambdas that append to a local vector or bump a counter,
 * so the calls can be read back afterwards. Where a listener is bound to something in a World, the
 * test destroys the object and runs one Step before raising again, because the destruction takes
 * effect during that step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Event.h"
#include "engine/World.h"

using namespace engine;

TEST(Event, ListenersMayChangeTheListWhileItIsRaised) {
    Event<int> event;
    std::vector<int> calls;
    Event<int>::Token second = 0;
    event.AddListener([&](int v) {
        calls.push_back(v);
        event.RemoveListener(second);             // removed before it runs: it does not run
        event.AddListener([&](int w) { calls.push_back(100 + w); });  // runs from the next raise on
    });
    second = event.AddListener([&](int v) { calls.push_back(-v); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    event.Invoke(2);
    // The first listener gives 2 and the one it added during raise 1 gives 100 + 2. The one it
    // adds during raise 2 is not heard yet, and removing the second token again is harmless.
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST(Event, AListenerMayRemoveItself) {
    Event<> event;
    int calls = 0;
    Event<>::Token self = 0;
    // The lambda holds self by reference, so it reads the token at raise time, after this
    // assignment has filled it in.
    self = event.AddListener([&] {
        ++calls;
        event.RemoveListener(self);
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.GetListenerCount(), 0);
}

TEST(Event, ListenersBoundToADestroyedObjectAreDropped) {
    World world;
    Event<> event;
    int calls = 0;
    auto& go = world.CreateGameObject("owner");
    event.AddListener(go, [&] { ++calls; });
    event.Invoke();
    world.Destroy(&go);
    world.Step(0.02f);
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.GetListenerCount(), 0);
}

TEST(Event, ACopyOwnsItsEntries) {
    Event<int> original;
    std::vector<int> heard;
    const auto first = original.AddListener([&](int v) { heard.push_back(v); });
    original.AddListener([&](int v) { heard.push_back(10 * v); });

    Event<int> copy = original;
    copy.RemoveListener(first);
    copy.AddListener([&](int v) { heard.push_back(100 * v); });
    Event<int> assigned;
    assigned = original;
    assigned.RemoveAllListeners();

    original.Invoke(1);
    EXPECT_EQ(heard, (std::vector<int>{1, 10}));
    EXPECT_EQ(original.GetListenerCount(), 2);
    heard.clear();
    copy.Invoke(2);
    EXPECT_EQ(heard, (std::vector<int>{20, 200}));
}

namespace {
class Lamp : public Behaviour {
public:
    int lit = 0;
    void Light() { ++lit; }
    void Dim(int by) { lit -= by; }
};
}  // namespace

TEST(Event, TargetBoundListenersCallTheirTargetAndGoWithIt) {
    World world;
    auto& lamp = world.CreateGameObject("Lamp").AddComponent<Lamp>();
    Event<int> event;
    event.AddListener(lamp, &Lamp::Dim);
    event.AddListener(lamp, [](Lamp& l, int by) { l.lit += 10 * by; });
    event.Invoke(1);
    // Dim takes lit from 0 to -1, then the lambda adds 10 * 1, which gives 9.
    EXPECT_EQ(lamp.lit, 9);
    world.Destroy(&lamp.gameObject());
    world.Step(0.02f);
    event.Invoke(1);
    EXPECT_EQ(event.GetListenerCount(), 0);
}
