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
    EXPECT_EQ(calls, (std::vector<int>{2, 102}));
}

TEST(Event, AListenerMayRemoveItself) {
    Event<> event;
    int calls = 0;
    Event<>::Token self = 0;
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
