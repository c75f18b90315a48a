#pragma once
#include <memory>
#include <vector>

#include "combat/VRKickManager.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "scenes/ScriptedHands.h"

namespace engine {
class CapsuleCollider;
class Transform;
class World;
class XRDevice;
}  // namespace engine

namespace game {

class DeviceScript;
class VREnemyAI;

struct ScriptedPlayerSettings {
    bool kicks = true;
    // Steady speed of the kicking foot, above the kick manager's 2 m/s arming speed.
    float kickSpeed = 3.5f;
    // Speed of the way back, below the arming speed, so the return never strikes.
    float returnSpeed = 1.5f;
    // Largest horizontal gap from the head's vertical axis to a capsule's surface that a kick reaches.
    float reach = 1.5f;
    // Half the angle, about the head's yaw, in which an enemy counts as in front (degrees).
    float frontHalfAngle = 40.0f;
    float kickHeight = 0.4f;
    // How far beyond the capsule the sweep is aimed.
    float pastCapsule = 0.3f;
    // Half the size of the foot's trigger, for telling when it overlaps a capsule.
    float footRadius = 0.1f;
    // Frames the armed foot keeps moving once it overlaps the capsule (a 50 Hz physics step falls
    // inside any two frames at 72 Hz).
    int overlapFrames = 3;
    float turnRate = 360.0f;  // degrees per second
    // Without a kick manager in the scene: when its calibration would have been taken.
    float calibrationDelay = 1.0f;
    // How often the scene is searched for enemies (their positions are read every frame).
    float enemySearchInterval = 0.25f;
    // The hands cast spells, punch and touch crystals (ScriptedHands), a punch after this many kicks.
    bool handCombat = false;
    int kicksPerPunch = 3;
    ScriptedHandsSettings hands{};
};

// The headless player of the arena: it stands the headset near the tracking-space centre at the
// stored "PlayerHeight", turns it towards the nearest living enemy that has finished spawning,
// keeps body tracking on with the foot trackers at the avatar's feet, and, once the kick manager
// is calibrated, sweeps a foot through an enemy's capsule that is within reach in front of the
// head, then brings it back. Call BeforeFrame before every world step; every choice depends only
// on the scene, so a run is as reproducible as the world.
class ScriptedPlayer {
public:
    enum class Phase { Standing, Sweeping, Returning };

    explicit ScriptedPlayer(ScriptedPlayerSettings settings = {});

    // The headset to move (optional: without one only the feet are scripted and "in front" follows
    // the script's own head yaw).
    void SetHeadset(std::shared_ptr<engine::XRDevice> device) { headset = std::move(device); }
    // The hand controllers, held at the player's sides (optional).
    void SetControllers(std::shared_ptr<engine::XRDevice> left, std::shared_ptr<engine::XRDevice> right) {
        leftController = std::move(left);
        rightController = std::move(right);
    }
    // Wears the script's headset and holds its controllers.
    void UseDevices(const DeviceScript& script);

    void BeforeFrame(engine::World& world, float frameTime);

    Phase phase() const { return current; }
    int kicksStarted() const { return kicks; }
    float headHeight() const { return height; }
    float headYaw() const { return yaw; }
    // In tracking space.
    engine::Vector3 headPosition() const;
    engine::Vector3 footPosition(bool left) const { return left ? leftFoot : rightFoot; }
    engine::Vector3 standingFootPosition(bool left) const;
    // Where a hand hangs at the player's side, in tracking space.
    engine::Vector3 restingHandPosition(bool left) const;
    const ScriptedHands& handCombat() const { return hands; }

private:
    using Target = ScriptedHands::Enemy;

    void Begin(engine::World& world);
    bool FindTrackingSpace(engine::World& world);
    bool Calibrated(engine::World& world, double now) const;
    bool NearestEnemy(engine::World& world, Target& nearest);
    static bool DescribeEnemy(const VREnemyAI& enemy, const engine::Vector3& head, Target& out);
    void TurnTowards(float bearing, float frameTime);
    bool InFront(const Target& target) const;
    void StartKick(const Target& target);
    void StepSweep(float frameTime);
    void StepReturn(float frameTime);
    engine::Vector3 ToTracking(const engine::Vector3& world) const;
    engine::Vector3 ToWorld(const engine::Vector3& tracking) const;
    engine::Vector3& kickingFoot() { return kickLeft ? leftFoot : rightFoot; }
    void Publish(engine::World& world) const;
    void StepHands(engine::World& world, const Target* nearest, float frameTime);

    ScriptedPlayerSettings settings;
    std::shared_ptr<engine::XRDevice> headset;
    std::shared_ptr<engine::XRDevice> leftController, rightController;
    engine::Ref<engine::Transform> trackingSpace;
    std::vector<engine::Ref<VREnemyAI>> enemies;
    double nextEnemySearch = 0;
    bool begun = false;
    float height = 1.65f;
    float yaw = 0.0f;
    engine::Vector3 leftFoot{0.0f}, rightFoot{0.0f};
    Phase current = Phase::Standing;
    bool kickLeft = false;
    engine::Vector3 sweepEnd{0.0f};    // tracking space
    engine::Vector3 targetAxis{0.0f};  // tracking space, at kick height
    float targetReach = 0;             // capsule radius plus the foot's
    int overlappedFrames = 0;
    mutable engine::Ref<VRKickManager> kickManager;
    int kicks = 0;
    int kicksSincePunch = 0;
    ScriptedHands hands;
};

}  // namespace game
