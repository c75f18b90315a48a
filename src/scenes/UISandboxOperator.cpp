/*
 * Plays a timed list of moves as simulated headset and controller input. BeforeFrame finds the
 * move for the current time, then poses the headset, aims the right controller, places the left
 * hand and sets the trigger. Targets are looked up by path in the world on each call, and poses
 * are worked out relative to "TrackingSpace". The last aim point is kept between calls, so a move
 * without a target leaves the pointer where it was.
 */
#include "scenes/UISandboxOperator.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevice.h"
#include "scenes/ControllerAiming.h"
#include "scenes/UISandboxScene.h"

namespace game {
namespace {
using engine::Vector2;
using engine::Vector3;

const Vector3 kHeadAt(0.0f, 1.6f, 0.0f);
const Vector3 kRightHandAt(0.2f, 1.3f, 0.3f);
const Vector3 kLeftHandAt(-0.25f, 1.1f, 0.2f);
constexpr double kAim = 0.15, kPull = 0.08, kSettle = 0.3;

using Move = UISandboxOperator::Move;

Move Aiming(double seconds, const std::string& path, Vector2 across = Vector2(0.5f), bool trigger = false) {
    Move move;
    move.seconds = seconds;
    move.aimAt = path;
    move.across = across;
    move.trigger = trigger;
    return move;
}

Move Pulling(double seconds, const std::string& path, Vector2 across = Vector2(0.5f)) {
    return Aiming(seconds, path, across, true);
}

Move Resting(double seconds) {
    return Aiming(seconds, "");
}

// Builds on Resting, so the trigger is up and the right controller keeps its last aim while the
// left hand reaches out.
Move Touching(double seconds, const std::string& path) {
    Move move = Resting(seconds);
    move.touch = path;
    return move;
}

// Point at it, pull the trigger, let go.
void Click(std::vector<Move>& script, const std::string& path) {
    // The trigger is down only in the middle move, and the pointer stays on the target throughout,
    // so press and release both land there. One click takes 0.3 + 0.08 + 0.3 = 0.68 seconds.
    script.push_back(Aiming(kSettle, path));
    script.push_back(Pulling(kPull, path));
    script.push_back(Aiming(kSettle, path));
}

void TypeKey(std::vector<Move>& script, const std::string& key) {
    const std::string path = std::string(kSandboxKeyboardName) + "/Key " + key;
    script.push_back(Aiming(kAim, path));
    script.push_back(Pulling(kPull, path));
    // Let go while still on the key: a release elsewhere clicks nothing.
    script.push_back(Aiming(kPull, path));
}

engine::Transform* TrackingSpace(engine::World& world) {
    engine::GameObject* space = world.Find("TrackingSpace");
    return space ? &space->transform() : nullptr;
}

}  // namespace

std::vector<Move> UISandboxOperator::DefaultScript() {
    std::vector<Move> script;
    script.push_back(Resting(0.5));
    Click(script, kSandboxButtonPath);
    Click(script, kSandboxTogglePath);
    // Drag the slider from a fifth of the way to four fifths.
    script.push_back(Aiming(kSettle, kSandboxSliderPath, Vector2(0.2f, 0.5f)));
    // The trigger stays down across these three moves, which makes them one drag. The next move
    // lets go at 0.8, where the drag ended.
    for (float across : {0.2f, 0.5f, 0.8f})
        script.push_back(Pulling(0.1, kSandboxSliderPath, Vector2(across, 0.5f)));
    script.push_back(Aiming(kSettle, kSandboxSliderPath, Vector2(0.8f, 0.5f)));
    // The field is clicked before any key is typed, and its text input is the one attached to the
    // keyboard.
    Click(script, kSandboxFieldPath);
    // The first shift makes the "h" a capital and the second returns to small letters, so the keys
    // spell kPointerText, "Hello 1".
    for (const char* key : {"shift", "h", "shift", "e", "l", "l", "o", "space", "1"})
        TypeKey(script, key);
    script.push_back(Aiming(kSettle, kSandboxFieldPath));
    // One press with the fingertip, shorter than the hold delay.
    script.push_back(Touching(0.25, std::string(kSandboxKeyboardName) + "/Key x/Collider"));
    script.push_back(Resting(kSettle));
    Click(script, kSandboxCubeName);
    // Off the menu, below the slider.
    script.push_back(Aiming(0.5, kSandboxSliderPath, Vector2(0.5f, -3.0f)));
    return script;
}

UISandboxOperator::UISandboxOperator(std::vector<Move> moves) : script(std::move(moves)) {
    // Sums the member, since the parameter has already been moved from.
    for (const Move& move : script)
        total += move.seconds;
}

void UISandboxOperator::SetDevices(std::shared_ptr<engine::XRDevice> headset,
                                   std::shared_ptr<engine::XRDevice> l, std::shared_ptr<engine::XRDevice> r) {
    head = std::move(headset);
    left = std::move(l);
    right = std::move(r);
}

// Each move covers its start time but not its end. With the default script, 0.49 is still the
// opening rest and 0.5 is already the first aim. The durations are added in the same order as in
// the constructor, so the result turns null exactly when finished() turns true.
const Move* UISandboxOperator::MoveAt(double now) const {
    double end = 0.0;
    for (const Move& move : script) {
        end += move.seconds;
        if (now < end) return &move;
    }
    return nullptr;
}

void UISandboxOperator::BeforeFrame(engine::World& world, double now) {
    if (head) PoseDevice(*head, kHeadAt, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    const Move* move = MoveAt(now);
    // Stands in once the script is over: the aim is kept, and below the left hand rests and the
    // trigger reads 0.
    const Move rest;
    Aim(world, move ? *move : rest);
    Touch(world, move ? move->touch : std::string());
    if (right) right->SetFeatureValue(engine::CommonUsages::trigger, move && move->trigger ? 1.0f : 0.0f);
}

void UISandboxOperator::Aim(engine::World& world, const Move& move) {
    engine::Transform* space = TrackingSpace(world);
    if (!right || !space) return;
    // A path that finds nothing also keeps the last aim point. The controller is still posed
    // below, so the aim holds if the tracking space moves.
    if (!move.aimAt.empty())
        if (engine::GameObject* target = world.Find(move.aimAt)) aimPoint = PointOnRect(*target, move.across);
    AimControllerAt(*right, *space, kRightHandAt, aimPoint);
}

void UISandboxOperator::Touch(engine::World& world, const std::string& path) {
    engine::Transform* space = TrackingSpace(world);
    if (!left || !space) return;
    const engine::Quaternion level(1.0f, 0.0f, 0.0f, 0.0f);
    engine::GameObject* target = path.empty() ? nullptr : world.Find(path);
    engine::GameObject* tip = world.Find("LeftControllerAnchor/Fingertip");
    // With no target, or no fingertip to measure from, the hand goes back to its resting place.
    if (!target || !tip) {
        PoseDevice(*left, kLeftHandAt, level);
        return;
    }
    // The hand is held level, so the fingertip sits at its local offset from the hand.
    const Vector3 at = space->InverseTransformPoint(target->transform().position());
    // With a fingertip 0.08 ahead of the hand, a key at z 0.5 puts the hand at z 0.42.
    PoseDevice(*left, at - tip->transform().localPosition(), level);
}

}  // namespace game
