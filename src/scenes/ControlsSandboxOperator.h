#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"

namespace engine {
class World;
class XRDevice;
}  // namespace engine

namespace game {

// The headless operator of "SceneControlsSandbox": it stands the headset at the origin and moves the
// two controllers through the sandbox. The right hand pulls the lever up and lets go; the empty left
// hand pushes the button, then pushes the unlocked door open; the right hand pulls the drawer out;
// both hands take the steering wheel, the right trigger cranks the engine and drives, the wheel turns
// clockwise, and both let go. Call BeforeFrame before every world step.
class ControlsSandboxOperator {
public:
    // One stretch of the script: both hands glide in a straight line to where they end (world
    // points), holding the given grips and triggers the whole time.
    struct Move {
        double seconds = 0.0;
        engine::Vector3 left{-0.25f, 1.1f, 0.2f};
        engine::Vector3 right{0.25f, 1.1f, 0.2f};
        bool leftGrip = false;
        bool rightGrip = false;
        float rightTrigger = 0.0f;
    };

    static std::vector<Move> DefaultScript();

    explicit ControlsSandboxOperator(std::vector<Move> script = DefaultScript());

    void SetDevices(std::shared_ptr<engine::XRDevice> head, std::shared_ptr<engine::XRDevice> left,
                    std::shared_ptr<engine::XRDevice> right);
    void BeforeFrame(engine::World& world, double now);

    double length() const { return total; }
    bool finished(double now) const { return now >= total; }

private:
    std::vector<Move> script;
    double total = 0.0;
    std::shared_ptr<engine::XRDevice> head, left, right;
};

}  // namespace game
