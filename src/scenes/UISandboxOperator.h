#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class World;
class XRDevice;
}  // namespace engine

namespace game {

// The headless operator of "SceneUISandbox": it stands the headset at the origin and works the
// menu with the right controller's pointer (aim, pull and release the trigger), types on the
// keyboard with it, presses one key with the left hand's fingertip and clicks the cube. Call
// BeforeFrame before every world step; the script is a list of timed moves.
class UISandboxOperator {
public:
    struct Move {
        double seconds = 0.0;
        // Path of what the right controller points at; empty keeps the last aim.
        std::string aimAt;
        // Where on that object's rectangle (0..1 across, 0..1 up); objects without one: their centre.
        engine::Vector2 across{0.5f, 0.5f};
        bool trigger = false;
        // Path of what the left hand's fingertip is held at; empty: the left hand rests.
        std::string touch;
    };

    static std::vector<Move> DefaultScript();
    // What DefaultScript types with the pointer, then with the fingertip.
    static constexpr const char* kPointerText = "Hello 1";
    static constexpr const char* kFingertipText = "x";

    explicit UISandboxOperator(std::vector<Move> script = DefaultScript());

    void SetDevices(std::shared_ptr<engine::XRDevice> head, std::shared_ptr<engine::XRDevice> left,
                    std::shared_ptr<engine::XRDevice> right);
    void BeforeFrame(engine::World& world, double now);

    // The script's length in seconds.
    double length() const { return total; }
    bool finished(double now) const { return now >= total; }

private:
    const Move* MoveAt(double now) const;
    void Aim(engine::World& world, const Move& move);
    void Touch(engine::World& world, const std::string& path);

    std::vector<Move> script;
    double total = 0.0;
    std::shared_ptr<engine::XRDevice> head, left, right;
    engine::Vector3 aimPoint{0.0f, 1.3f, 10.0f};
};

}  // namespace game
