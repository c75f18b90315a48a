// Frame cost of the core: one World::Step over a scene of objects that each carry three small
// behaviours. The per-object counter should stay flat from 1,000 to 10,000 objects.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
    float angle = 0;
};

class FixedCounter : public engine::Behaviour {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

class HeightProbe : public engine::Behaviour {
public:
    void Update() override { highest = std::max(highest, transform().position().y); }
    void FixedUpdate() override { highest *= 0.999f; }
    float highest = 0;
};

// Every fourth object is the child of the one before it, so the scene has some depth.
void BuildScene(engine::World& world, int count) {
    engine::Transform* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = world.CreateGameObject("Object", i % 4 == 0 ? nullptr : parent);
        object.transform().SetLocalPosition({static_cast<float>(i % 17), static_cast<float>(i % 5), 0.0f});
        object.AddComponent<Spinner>();
        object.AddComponent<FixedCounter>();
        object.AddComponent<HeightProbe>();
        parent = &object.transform();
    }
}

void BM_WorldStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    world.Build([&] { BuildScene(world, count); });
    // One fixed step per frame, and every component past its start.
    const float frameTime = world.fixedDeltaTime();
    world.Step(frameTime);
    for (auto _ : state)
        world.Step(frameTime);
    state.counters["objects"] = count;
    state.counters["per_object"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
