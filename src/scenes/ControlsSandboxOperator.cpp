#include "scenes/ControlsSandboxOperator.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevice.h"
#include "scenes/ControllerAiming.h"
#include "scenes/ControlsSandboxScene.h"

namespace game {
namespace {
using engine::Vector3;
using Move = ControlsSandboxOperator::Move;
using Layout = ControlsSandboxLayout;

const Vector3 kHeadAt(0.0f, 1.6f, 0.0f);
constexpr double kReach = 0.6, kGrip = 0.25, kSettle = 0.4;
constexpr int kArcSteps = 9;

// Builds the script move by move, each starting where the last one left the hands.
class Script {
public:
    std::vector<Move> moves;

    Move& Last() {
        if (moves.empty()) moves.push_back(Move{});
        return moves.back();
    }
    // Both hands glide to their new places; grips and trigger carry on unless changed.
    Move& Glide(double seconds) {
        Move next = Last();
        next.seconds = seconds;
        moves.push_back(next);
        return moves.back();
    }
    void Wait(double seconds) { Glide(seconds); }
    void RightTo(double seconds, const Vector3& at) { Glide(seconds).right = at; }
    void LeftTo(double seconds, const Vector3& at) { Glide(seconds).left = at; }
    void RightGrip(bool on) { Glide(kGrip).rightGrip = on; }
    void LeftGrip(bool on) { Glide(kGrip).leftGrip = on; }
};

// A point on the lever's handle, its grip distance from the pivot, tipped towards the player.
Vector3 LeverGripAt(float degrees) {
    const float a = degrees * engine::Deg2Rad;
    return Layout::leverPivot + Layout::leverGrip * Vector3(0.0f, std::cos(a), -std::sin(a));
}

// The hands on the steering wheel's rim after a clockwise turn (as the driver sees it) of `degrees`.
Vector3 RimRight(float degrees) {
    const float a = degrees * engine::Deg2Rad;
    return Layout::wheelCentre + Layout::wheelRim * Vector3(std::cos(a), -std::sin(a), 0.0f);
}
Vector3 RimLeft(float degrees) {
    const float a = degrees * engine::Deg2Rad;
    return Layout::wheelCentre + Layout::wheelRim * Vector3(-std::cos(a), std::sin(a), 0.0f);
}

void PullLever(Script& s) {
    s.RightTo(kReach, LeverGripAt(0.0f));
    s.RightGrip(true);
    // Past the hinge's 45 degree limit, so the lever reaches the top of its range.
    for (int i = 1; i <= kArcSteps; ++i)
        s.RightTo(0.1, LeverGripAt(55.0f * static_cast<float>(i) / kArcSteps));
    s.Wait(kSettle);
    s.RightGrip(false);
    s.RightTo(kReach, Vector3(0.3f, 1.25f, 0.1f));
}

void PushButtonAndDoor(Script& s) {
    const Vector3 cap = Layout::buttonBase + Vector3(0.0f, 0.055f, 0.0f);
    s.LeftTo(kReach, cap + Vector3(0.0f, 0.15f, 0.0f));
    s.LeftTo(0.4, cap);
    s.Wait(0.5);
    s.LeftTo(0.4, cap + Vector3(0.0f, 0.25f, -0.1f));
    s.Wait(kSettle);
    // In front of the panel, then through where it stands: the palm swings it away.
    const Vector3 panel = Layout::doorHinge + Vector3(0.4f, 0.1f, 0.0f);
    s.LeftTo(kReach, panel + Vector3(0.0f, 0.0f, -0.12f));
    s.LeftTo(1.2, panel + Vector3(0.0f, 0.0f, 0.3f));
    s.Wait(kSettle);
    s.LeftTo(kReach, Vector3(-0.3f, 1.15f, 0.25f));
}

void PullDrawer(Script& s) {
    const Vector3 front = Layout::cabinet + Vector3(0.0f, 0.0f, -0.03f);
    s.RightTo(kReach, front);
    s.RightGrip(true);
    s.RightTo(1.2, front - Vector3(0.0f, 0.0f, 2.0f * Layout::drawerTravel));
    s.Wait(kSettle);
    s.RightGrip(false);
    s.RightTo(kReach, Vector3(0.25f, 1.1f, 0.2f));
}

void Drive(Script& s) {
    Move& reach = s.Glide(0.8);
    reach.left = RimLeft(0.0f);
    reach.right = RimRight(0.0f);
    Move& grip = s.Glide(kGrip);
    grip.leftGrip = grip.rightGrip = true;
    // The right trigger cranks the engine and drives straight on.
    s.Glide(2.5).rightTrigger = 1.0f;
    // A quarter turn clockwise on a light throttle, then held.
    for (int i = 1; i <= kArcSteps; ++i) {
        Move& turn = s.Glide(0.15);
        turn.rightTrigger = 0.2f;
        turn.left = RimLeft(90.0f * static_cast<float>(i) / kArcSteps);
        turn.right = RimRight(90.0f * static_cast<float>(i) / kArcSteps);
    }
    s.Wait(1.0);
    s.Glide(kGrip).rightTrigger = 0.0f;
    Move& letGo = s.Glide(kGrip);
    letGo.leftGrip = letGo.rightGrip = false;
    Move& rest = s.Glide(kReach);
    rest.left = Move{}.left;
    rest.right = Move{}.right;
    // The released vehicle rolls to a stop.
    s.Wait(6.0);
}

}  // namespace

std::vector<Move> ControlsSandboxOperator::DefaultScript() {
    Script s;
    s.Glide(0.5);
    PullLever(s);
    PushButtonAndDoor(s);
    PullDrawer(s);
    Drive(s);
    return s.moves;
}

ControlsSandboxOperator::ControlsSandboxOperator(std::vector<Move> moves) : script(std::move(moves)) {
    for (const Move& move : script)
        total += move.seconds;
}

void ControlsSandboxOperator::SetDevices(std::shared_ptr<engine::XRDevice> headset,
                                         std::shared_ptr<engine::XRDevice> l,
                                         std::shared_ptr<engine::XRDevice> r) {
    head = std::move(headset);
    left = std::move(l);
    right = std::move(r);
}

void ControlsSandboxOperator::BeforeFrame(engine::World& world, double now) {
    const engine::Quaternion level(1.0f, 0.0f, 0.0f, 0.0f);
    if (head) PoseDevice(*head, kHeadAt, level);
    engine::GameObject* space = world.Find("TrackingSpace");
    if (!space || script.empty()) return;
    // The move under way and where the hands started it.
    Move from = script.front(), current = script.back();
    double start = 0.0, t = 1.0;
    for (size_t i = 0; i < script.size(); ++i) {
        if (now < start + script[i].seconds) {
            current = script[i];
            from = i > 0 ? script[i - 1] : script[i];
            t = script[i].seconds > 0.0 ? (now - start) / script[i].seconds : 1.0;
            break;
        }
        start += script[i].seconds;
    }
    const float share = static_cast<float>(std::clamp(t, 0.0, 1.0));
    const engine::Transform& tracking = space->transform();
    auto pose = [&](engine::XRDevice& device, const Vector3& a, const Vector3& b, bool grip, float trigger) {
        PoseDevice(device, tracking.InverseTransformPoint(engine::Lerp(a, b, share)), level);
        device.SetFeatureValue(engine::CommonUsages::grip, grip ? 1.0f : 0.0f);
        device.SetFeatureValue(engine::CommonUsages::trigger, trigger);
    };
    if (left) pose(*left, from.left, current.left, current.leftGrip, 0.0f);
    if (right) pose(*right, from.right, current.right, current.rightGrip, current.rightTrigger);
}

}  // namespace game
