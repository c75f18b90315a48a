#pragma once
#include <memory>
#include <optional>

namespace engine {
class World;
class XRDevice;
}  // namespace engine

namespace game {

// Pauses a game session at a given simulated second by clicking the right stick, then, a second
// later, points the right controller at the pause menu's "ResumeButton" and pulls and releases the
// trigger. It watches the game manager to report when the pause began and ended. Call BeforeFrame
// before and AfterFrame after every world step.
class PauseMenuOperator {
public:
    static constexpr double kResumeDelay = 1.0;  // simulated seconds from the pause to the pull
    static constexpr double kPull = 0.1;         // how long the trigger is held

    explicit PauseMenuOperator(double pauseAt);

    void SetController(std::shared_ptr<engine::XRDevice> right) { controller = std::move(right); }
    void BeforeFrame(engine::World& world, double now);
    void AfterFrame(double now);

    double pauseAt() const { return at; }
    // Simulated seconds at the end of the first frame the session was paused, and of the first
    // frame it ran again.
    std::optional<double> pausedAt() const { return pauseStart; }
    std::optional<double> resumedAt() const { return pauseEnd; }

private:
    double at;
    std::shared_ptr<engine::XRDevice> controller;
    bool stickClicked = false;
    std::optional<double> pauseStart, pauseEnd;
};

}  // namespace game
