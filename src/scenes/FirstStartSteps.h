#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class World;
}

namespace game {

// What the scripted player of a first start does with the devices in one frame.
struct PlayerMoves {
    // The right controller, held at its pointing place, points at this object (a path) at a spot of
    // its rectangle (0..1 across, 0..1 up; objects without one: their centre). Empty: not pointing.
    std::string aimAt;
    engine::Vector2 across{0.5f, 0.5f};
    bool trigger = false;
    // Else the right controller is held level at this point of the world; unset: at the side.
    std::optional<engine::Vector3> rightHandAt;
    float rightGrip = 0.0f;
    bool leftSecondary = false;
};

// One step of a first start: what the player does each frame until the step is done. A step that
// ends with its scene is done when the next scene loads.
class FirstStartStep {
public:
    using Condition = std::function<bool(engine::World&)>;

    FirstStartStep(std::string name, Condition done) : label(std::move(name)), isDone(std::move(done)) {}
    virtual ~FirstStartStep() = default;

    const std::string& name() const { return label; }
    virtual bool Done(engine::World& world) const { return isDone && isDone(world); }
    // Every frame, before the world steps.
    virtual void Act(engine::World& world, double now, float frameTime, PlayerMoves& moves) = 0;

private:
    std::string label;
    Condition isDone;
};

using FirstStartPlan = std::vector<std::unique_ptr<FirstStartStep>>;

// How the player of a first start plays each scene.
struct FirstStartChoices {
    std::string language = "en";
    int heightCm = 170;
    // The height it types first, which the height scene refuses.
    std::string refusedHeight = "301";
    // Leave the tutorial with the "exitdemo" orb (quitting) instead of the "demofight" one.
    bool leaveByExit = false;
};

// The steps of a scene, in order; none for a scene the player has nothing to do in.
FirstStartPlan PlanForScene(const std::string& scene, const FirstStartChoices& choices);

}  // namespace game
