// A user's program on the framework: a behaviour of its own moves an object, the framework's
// velocity tracker measures it. Exits non-zero when the measurement is wrong.
#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "grab/VelocityTracker.h"

namespace {

constexpr float kStep = 1.0f / 64.0f;
constexpr int kSteps = 32;

// Slides its object along +x at a constant speed, one physics step at a time.
class Conveyor : public engine::Behaviour {
public:
    float speed = 1.5f;

    void FixedUpdate() override {
        engine::Transform& t = transform();
        t.SetPosition(t.position() +
                      engine::Vector3(speed * engine::World::Current().deltaTime(), 0.0f, 0.0f));
    }
};

bool Near(float actual, float expected) {
    return std::abs(actual - expected) < 1e-3f;
}

}  // namespace

int main() {
    engine::World world;
    world.SetFixedDeltaTime(kStep);
    Conveyor* conveyor = nullptr;
    Torvik::VelocityTracker* tracker = nullptr;
    world.Build([&] {
        engine::GameObject& crate = world.CreateGameObject("Crate");
        conveyor = &crate.AddComponent<Conveyor>();
        tracker = &crate.AddComponent<Torvik::VelocityTracker>();
        tracker->trackingType = Torvik::VelocityTrackingType::PerFrame;
    });
    for (int i = 0; i < kSteps; ++i)
        world.Step(kStep);

    const float travelled = conveyor->transform().position().x;
    const engine::Vector3 velocity = tracker->GetAveragedVelocity();
    std::printf("travelled %.4f m, measured velocity (%.4f, %.4f, %.4f) m/s\n", travelled, velocity.x,
                velocity.y, velocity.z);
    if (!Near(travelled, conveyor->speed * kStep * kSteps) || !Near(velocity.x, conveyor->speed) ||
        !Near(velocity.y, 0.0f) || !Near(velocity.z, 0.0f)) {
        std::fprintf(stderr, "wrong result\n");
        return 1;
    }
    std::printf("ok\n");
    return 0;
}
