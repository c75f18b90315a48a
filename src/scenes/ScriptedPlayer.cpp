/*
 * Plays a person in the headset without one: it turns the head to the nearest enemy, kicks it when
 * close, and passes the hands' actions on. Each frame finds a target, turns, steps the hands,
 * steps the kick and last publishes feet, headset and controllers. A kick runs from Standing
 * through Sweeping to Returning, while ScriptedHands keeps its own state; the two take turns
 * through striking() and mayPunch. Poses are kept in tracking space, and enemies are converted
 * into it as they are found.
 */
#include "scenes/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "combat/VREnemyAI.h"
#include "combat/VRKickManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Pose.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/xr/BodyTracking.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevice.h"
#include "scenes/DeviceScript.h"
#include "session/VRGameManager.h"

namespace game {
namespace {
using engine::Vector3;

constexpr int kDefaultHeightCm = 165;
// The avatar's feet relative to its height and to the head (its follower stands the root 0.1 m
// behind the head; the skeleton's feet sit 0.055 of the height to each side, 0.04 up).
constexpr float kFootSide = 0.055f, kFootUp = 0.04f, kFootBack = 0.1f;
// The hands hang at the sides: this far out from the head's axis, at this fraction of the height.
constexpr float kHandSide = 0.25f, kHandHeight = 0.55f, kHandForward = 0.05f;
// An enemy without a capsule is taken as this thin column.
constexpr float kBareRadius = 0.3f;

// Lets the player turn the short way round: a bearing of -175 seen at yaw 175 gives -350, which
// becomes a turn of 10 degrees.
float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

// Ignores height, so a raised foot and an enemy's middle are compared as seen from above.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

bool IsLivingAndSpawned(const VREnemyAI& enemy) {
    return enemy.currentState != EnemyState::Spawning && enemy.currentState != EnemyState::Dead &&
           enemy.isActiveAndEnabled();
}
}  // namespace

ScriptedPlayer::ScriptedPlayer(ScriptedPlayerSettings s) : settings(s), hands(s.hands) {}

Vector3 ScriptedPlayer::headPosition() const {
    // A punch's step shows up here, so both the published headset and the gap to each enemy
    // include it.
    return Vector3(0.0f, height, 0.0f) + hands.step();
}

Vector3 ScriptedPlayer::standingFootPosition(bool left) const {
    // For a height of 1.65 m each foot stands about 0.09 m to its side. The place does not turn
    // with yaw, unlike that of the hands.
    const float side = (left ? -kFootSide : kFootSide) * height;
    return Vector3(side, kFootUp * height, -kFootBack);
}

void ScriptedPlayer::UseDevices(const DeviceScript& script) {
    using C = engine::InputDeviceCharacteristics;
    SetHeadset(script.ConnectedDevice(C::HeadMounted));
    SetControllers(script.ConnectedDevice(C::Left | C::Controller),
                   script.ConnectedDevice(C::Right | C::Controller));
}

Vector3 ScriptedPlayer::restingHandPosition(bool left) const {
    const Vector3 local(left ? -kHandSide : kHandSide, kHandHeight * height, kHandForward);
    // The offset turns with the body, so the hands stay at its sides whichever way it faces.
    return engine::AngleAxis(yaw, Vector3(0.0f, 1.0f, 0.0f)) * local;
}

void ScriptedPlayer::BeforeFrame(engine::World& world, float frameTime) {
    if (!begun) Begin(world);
    // Tried again each frame until the camera has a parent; until then tracking and world
    // positions are taken as the same.
    if (!trackingSpace) FindTrackingSpace(world);
    Target nearest;
    const bool found = NearestEnemy(world, nearest);
    // Turning comes before the hands and the kick, so both judge "in front" by this frame's yaw.
    if (found) TurnTowards(nearest.bearing, frameTime);
    // Must come before the kick's test: a punch chosen in this frame already makes striking() true
    // and holds the kick back.
    if (settings.handCombat) StepHands(world, found ? &nearest : nullptr, frameTime);
    switch (current) {
        case Phase::Standing:
            if (settings.kicks && !hands.striking() && found && InFront(nearest) &&
                Calibrated(world, world.unscaledTimeAsDouble()))
                StartKick(nearest);
            // StartKick has just changed the phase inside this case, so the foot makes its first
            // move in the same frame.
            if (current == Phase::Sweeping) StepSweep(frameTime);
            break;
        case Phase::Sweeping:
            StepSweep(frameTime);
            break;
        case Phase::Returning:
            StepReturn(frameTime);
            break;
    }
    // Last, so that the devices carry the poses worked out in this frame.
    Publish(world);
}

void ScriptedPlayer::StepHands(engine::World& world, const Target* nearest, float frameTime) {
    ScriptedHands::View view;
    view.trackingSpace = trackingSpace.get();
    // Given without the punch's step; otherwise the resting and drawn-back positions would shift
    // with the step they belong to.
    view.head = Vector3(0.0f, height, 0.0f);
    view.yaw = yaw;
    view.leftRest = restingHandPosition(true);
    view.rightRest = restingHandPosition(false);
    view.calibrated = Calibrated(world, world.unscaledTimeAsDouble());
    // A punch comes between kicks: when no kick runs and the feet have had their turn.
    view.mayPunch =
        current == Phase::Standing && (!settings.kicks || kicksSincePunch >= settings.kicksPerPunch);
    view.nearest = nearest;
    // The counter tells whether this call began a punch. If so, the feet must earn the next one
    // with a new series of kicks.
    const int punchesBefore = hands.punchesStarted();
    hands.BeforeFrame(world, view, frameTime);
    if (hands.punchesStarted() != punchesBefore) kicksSincePunch = 0;
}

void ScriptedPlayer::Begin(engine::World& world) {
    begun = true;
    int cm = engine::PlayerPrefs::GetInt("PlayerHeight", kDefaultHeightCm);
    // A stored height outside the range is replaced by the default, not moved to the nearest
    // limit.
    if (cm < VRGameManager::minPlayerHeightCm || cm > VRGameManager::maxPlayerHeightCm) cm = kDefaultHeightCm;
    height = static_cast<float>(cm) / 100.0f;
    // Feet are placed only after the height is known, since their positions scale with it.
    leftFoot = standingFootPosition(true);
    rightFoot = standingFootPosition(false);
    FindTrackingSpace(world);
}

bool ScriptedPlayer::FindTrackingSpace(engine::World& world) {
    // The head camera's parent is the tracking space the device poses are given in.
    if (const engine::GameObject* camera = world.FindWithTag("MainCamera"))
        if (engine::Transform* parent = camera->transform().parent()) trackingSpace = parent;
    return static_cast<bool>(trackingSpace);
}

bool ScriptedPlayer::Calibrated(engine::World& world, double now) const {
    if (!kickManager) kickManager = world.FindObjectOfType<VRKickManager>();  // a scene search: once
    // A kick manager, when there is one, decides alone; the delay counts only in scenes without
    // it.
    if (kickManager) return kickManager->IsCalibrated();
    return now >= settings.calibrationDelay;
}

bool ScriptedPlayer::NearestEnemy(engine::World& world, Target& nearest) {
    // The scene search runs at intervals, but positions and states are read anew each frame. An
    // enemy that spawns between searches is noticed at the next one.
    if (world.unscaledTimeAsDouble() >= nextEnemySearch) {
        enemies.clear();
        for (VREnemyAI* enemy : world.FindObjectsOfType<VREnemyAI>())
            enemies.emplace_back(enemy);
        nextEnemySearch = world.unscaledTimeAsDouble() + settings.enemySearchInterval;
    }
    bool found = false;
    for (const auto& ref : enemies) {
        const VREnemyAI* enemy = ref.get();
        if (!enemy) continue;
        Target candidate;
        if (!IsLivingAndSpawned(*enemy) || !DescribeEnemy(*enemy, ToWorld(headPosition()), candidate))
            continue;
        // The gap was measured in world space just before; from here on the axis is used together
        // with the head and feet, which are in tracking space.
        candidate.axis = ToTracking(candidate.axis);
        // Only a strictly smaller gap replaces the choice, so of two equally near enemies the
        // first one found stays.
        if (!found || candidate.horizontalGap < nearest.horizontalGap) nearest = candidate;
        found = true;
    }
    if (found) {
        const Vector3 head = headPosition();
        // With x before z, yaw 0 looks along +z and 90 along +x: an enemy as far to the right as
        // ahead is at 45 degrees.
        nearest.bearing = glm::degrees(std::atan2(nearest.axis.x - head.x, nearest.axis.z - head.z));
    }
    return found;
}

// Fills the target's axis, radius and gap, and returns false when the enemy cannot be a target.
// The output may be partly written by then, so it must not be used after false.
bool ScriptedPlayer::DescribeEnemy(const VREnemyAI& enemy, const Vector3& head, Target& out) {
    const engine::Transform& t = enemy.transform();
    out.axis = t.position();
    out.radius = kBareRadius;
    if (const auto* capsule = enemy.gameObject().GetComponent<engine::CapsuleCollider>()) {
        const Vector3 scale = t.lossyScale();
        out.axis = t.TransformPoint(capsule->center());
        // The larger horizontal scale counts: a radius of 0.5 scaled by 1.0 and 1.2 becomes 0.6.
        out.radius = capsule->radius() * std::max(std::fabs(scale.x), std::fabs(scale.z));
        // A capsule still growing out of its portal is too short to be kicked.
        const float halfHeight = 0.5f * capsule->height() * std::fabs(scale.y);
        // A capsule 2 m high gives 0.4 at a scale of 0.4 and is skipped; at 0.5 it just passes.
        if (halfHeight < 0.5f) return false;
    }
    // Negative when the head is inside the capsule's radius, which still sorts as nearest.
    out.horizontalGap = HorizontalDistance(out.axis, head) - out.radius;
    return engine::IsFinite(out.axis);
}

void ScriptedPlayer::TurnTowards(float bearing, float frameTime) {
    const float delta = WrapDegrees(bearing - yaw);
    const float step = settings.turnRate * std::max(frameTime, 0.0f);
    // The turn is limited by the frame's length: at 180 degrees a second and 0.02 s it is at most
    // 3.6 degrees, and a smaller difference is closed exactly without overshooting.
    yaw = WrapDegrees(yaw + std::clamp(delta, -step, step));
}

bool ScriptedPlayer::InFront(const Target& target) const {
    return target.horizontalGap <= settings.reach &&
           std::fabs(WrapDegrees(target.bearing - yaw)) <= settings.frontHalfAngle;
}

void ScriptedPlayer::StartKick(const Target& target) {
    // The foot on the enemy's side kicks; straight ahead means the right.
    kickLeft = WrapDegrees(target.bearing - yaw) < 0.0f;
    const Vector3 start = kickingFoot();
    // The target is fixed at the start, at the kick's height, so an enemy that moves away can be
    // missed.
    targetAxis = Vector3(target.axis.x, settings.kickHeight, target.axis.z);
    Vector3 direction = targetAxis - start;
    direction.y = 0.0f;
    direction = engine::Normalized(direction);
    // The sweep ends beyond the far side, so the foot passes through the capsule: with a radius of
    // 0.3 and 0.2 past it, 0.5 behind the axis.
    sweepEnd = targetAxis + direction * (target.radius + settings.pastCapsule);
    // Foot and capsule overlap, seen from above, once their axes are no further apart than both
    // radii together.
    targetReach = target.radius + settings.footRadius;
    overlappedFrames = 0;
    current = Phase::Sweeping;
    ++kicks;
    ++kicksSincePunch;
}

void ScriptedPlayer::StepSweep(float frameTime) {
    Vector3& foot = kickingFoot();
    foot = engine::MoveTowards(foot, sweepEnd, settings.kickSpeed * std::max(frameTime, 0.0f));
    // Counted per frame over the whole sweep; the frames need not follow one another.
    if (HorizontalDistance(foot, targetAxis) <= targetReach) ++overlappedFrames;
    // Reaching the end also finishes the sweep, so a kick that meets nothing still returns.
    if (overlappedFrames >= settings.overlapFrames || glm::length(foot - sweepEnd) < 1e-4f)
        current = Phase::Returning;
}

void ScriptedPlayer::StepReturn(float frameTime) {
    Vector3& foot = kickingFoot();
    const Vector3 home = standingFootPosition(kickLeft);
    foot = engine::MoveTowards(foot, home, settings.returnSpeed * std::max(frameTime, 0.0f));
    // Only a foot that is home allows the next kick or punch.
    if (glm::length(foot - home) < 1e-4f) current = Phase::Standing;
}

Vector3 ScriptedPlayer::ToTracking(const Vector3& world) const {
    return trackingSpace ? trackingSpace->InverseTransformPoint(world) : world;
}

Vector3 ScriptedPlayer::ToWorld(const Vector3& tracking) const {
    return trackingSpace ? trackingSpace->TransformPoint(tracking) : tracking;
}

void ScriptedPlayer::Publish(engine::World& world) const {
    auto& tracking = world.Service<engine::BodyTracking>();
    tracking.SetTracking(true);
    tracking.SetLeftFoot(engine::Pose{leftFoot, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)});
    tracking.SetRightFoot(engine::Pose{rightFoot, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)});
    if (headset) {
        // Worn: the headset reports its user, so the rig takes the tracked head height as it is.
        headset->SetFeatureValue(engine::CommonUsages::userPresence, true);
        headset->SetFeatureValue(engine::CommonUsages::devicePosition, headPosition());
        headset->SetFeatureValue(engine::CommonUsages::deviceRotation,
                                 engine::AngleAxis(yaw, Vector3(0.0f, 1.0f, 0.0f)));
    }
    const engine::Quaternion facing = engine::AngleAxis(yaw, Vector3(0.0f, 1.0f, 0.0f));
    // Both fists close while a foot sweeps: grip, trigger and the thumb on the controller.
    const bool fists = current == Phase::Sweeping;
    // A controller that is not connected is skipped, and the other one is still updated.
    for (const bool left : {true, false}) {
        engine::XRDevice* controller = left ? leftController.get() : rightController.get();
        if (!controller) continue;
        // A pose from the hands' own action takes the place of the resting pose and of the kick's
        // fists.
        if (const auto& pose = hands.pose(left)) {
            controller->SetFeatureValue(engine::CommonUsages::devicePosition, pose->position);
            controller->SetFeatureValue(engine::CommonUsages::deviceRotation, pose->rotation);
            controller->SetFeatureValue(engine::CommonUsages::grip, pose->grip);
            controller->SetFeatureValue(engine::CommonUsages::trigger, pose->trigger);
            // The thumb follows the grip, so the whole fist closes and opens together.
            controller->SetFeatureValue(engine::CommonUsages::thumbTouch, pose->grip);
            continue;
        }
        controller->SetFeatureValue(engine::CommonUsages::devicePosition, restingHandPosition(left));
        controller->SetFeatureValue(engine::CommonUsages::deviceRotation, facing);
        controller->SetFeatureValue(engine::CommonUsages::grip, fists ? 1.0f : 0.0f);
        controller->SetFeatureValue(engine::CommonUsages::trigger, fists ? 1.0f : 0.0f);
        controller->SetFeatureValue(engine::CommonUsages::thumbTouch, fists ? 1.0f : 0.0f);
    }
}

}  // namespace game
