#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace engine {
class World;
class XRDevice;
}  // namespace engine

namespace game {

// The headless shooter of "SceneFiringRange": it wears the headset at the table and works both
// controllers through a fixed plan that uses every gun and accessory: it loads, racks and empties
// the pistol, ejects and reloads it from the dispenser, shoots in slow motion, runs the revolver's
// whole cycle, loads the shotgun, holds the rifle in two hands, takes the dummy's arm, fires the
// launcher and tries the flashlight; then it shoots an explosive barrel, looses an arrow from the bow
// at each of its targets, stabs a dummy with the knife and pulls it out, draws a line with the marker
// and switches the laser sword on against a wall. Each step waits for what it does to happen; one that takes
// longer than its time logs a warning and the plan goes on. Call BeforeFrame before every world step.
class FiringRangeShooter {
public:
    // What the shooter does with one controller (positions and rotations in tracking space).
    struct Hand {
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float grip = 0.0f;
        float trigger = 0.0f;
        bool primaryButton = false;
        bool secondaryButton = false;
        engine::Vector3 spin{0.0f};  // angular velocity
        // While set, the hand points at this object (its path) from where it is.
        std::string aimAt;
    };
    enum class Side { Left, Right };

    // One step: `act` runs before each frame from the step's start (`seconds` into it) and says when
    // the step is done.
    using Act = std::function<bool(FiringRangeShooter& shooter, engine::World& world, double seconds)>;
    struct Step {
        std::string name;
        double timeout = 1.0;
        Act act;
    };

    static std::vector<Step> DefaultPlan();

    explicit FiringRangeShooter(std::vector<Step> plan = DefaultPlan());

    void SetDevices(std::shared_ptr<engine::XRDevice> head, std::shared_ptr<engine::XRDevice> left,
                    std::shared_ptr<engine::XRDevice> right);
    void BeforeFrame(engine::World& world, double now);

    // Adds a step at the end of the plan; a shooter that had finished takes it up in the next frame.
    void Append(Step step) { plan.push_back(std::move(step)); }
    bool finished() const { return current >= plan.size(); }
    // The longest the plan can take: every step's time.
    double length() const;
    const std::vector<std::string>& timedOutSteps() const { return timedOut; }
    size_t stepsDone() const { return current; }

    Hand& hand(Side side) { return side == Side::Left ? leftHand : rightHand; }
    // The hand moves towards a point of the world at its reaching speed; true once it is there.
    bool MoveTowards(engine::World& world, Side side, const engine::Vector3& worldPoint, float frameTime);

private:
    void Pose(engine::World& world);

    std::vector<Step> plan;
    size_t current = 0;
    double stepStart = -1.0;
    double lastFrame = 0.0;
    std::vector<std::string> timedOut;
    std::shared_ptr<engine::XRDevice> head, left, right;
    Hand leftHand, rightHand;
};

}  // namespace game
