#pragma once
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace game {

class VRCrystal;
class VRPlayerHealth;
class VRSpecialAttackManager;

struct ScriptedHandsSettings {
    // An enemy this far (head axis to capsule surface) in front is a spell's target.
    float spellMinRange = 3.0f, spellMaxRange = 15.0f;
    // Half the angle, about the head's yaw, in which an enemy counts as in front (degrees).
    float frontHalfAngle = 40.0f;
    // How far a hand reaches from its shoulder, and the step the head may take towards an enemy.
    float armReach = 0.7f, maxStep = 0.5f;
    float punchSpeed = 4.0f;   // above the 2 m/s a punch needs, and above 3 m/s
    float returnSpeed = 1.5f;  // below it, so a hand coming back never strikes
    float moveSpeed = 2.5f;    // the other moves of a hand
    // Frames a full charge is held before the hand aims.
    int holdFrames = 6;
};

// The hands of the headless player: from the scene's spellcaster, crystals and the enemy the
// player faces, it casts spells (the slot's gesture, a fist held past the full charge, the hand
// brought forward along a line to the enemy, opened), punches enemies in arm's reach (a step
// towards it, a fist at punch speed, back slowly) and touches the mana crystal when mana is short of
// every unlocked cost and the life crystal below half health. One of these at a time; a hand it is
// not using is left to its player.
class ScriptedHands {
public:
    // What the player tells it each frame, in tracking space.
    struct Enemy {
        engine::Vector3 axis{0.0f};  // the capsule's middle
        float radius = 0.0f;
        float horizontalGap = 0.0f;  // head axis to capsule surface
        float bearing = 0.0f;        // yaw of the direction from the head, degrees
    };
    struct View {
        const engine::Transform* trackingSpace = nullptr;
        engine::Vector3 head{0.0f};  // without the step
        float yaw = 0.0f;            // degrees
        engine::Vector3 leftRest{0.0f}, rightRest{0.0f};
        bool calibrated = false;
        // No kick runs, and the feet have had their turn.
        bool mayPunch = false;
        const Enemy* nearest = nullptr;
    };
    // What a hand it uses does: pose in tracking space, grip and trigger.
    struct Pose {
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float grip = 0.0f, trigger = 0.0f;
    };

    explicit ScriptedHands(ScriptedHandsSettings settings = {});

    void BeforeFrame(engine::World& world, const View& view, float frameTime);

    // The pose of a hand it uses this frame, else empty.
    const std::optional<Pose>& pose(bool left) const { return left ? leftPose : rightPose; }
    // Where the head has stepped (tracking space), zero but during a punch.
    engine::Vector3 step() const { return stepOffset; }
    // A punch runs: the feet wait.
    bool striking() const { return action == Action::Punch; }

    int castsStarted() const { return casts; }
    int punchesStarted() const { return punches; }
    int crystalReaches() const { return reaches; }

private:
    enum class Action { None, Cast, Punch, Crystal };
    enum class Phase { Move, Charge, Hold, Aim, Release, Strike, Recover, Reach, Back };

    void Find(engine::World& world);
    void Choose(const View& view);
    bool TryCrystal(const View& view);
    bool TryPunch(const View& view);
    bool TryCast(const View& view);
    void StepCast(const View& view, float frameTime);
    void StepPunch(const View& view, float frameTime);
    void StepCrystal(const View& view, float frameTime);
    void Finish();
    bool MoveHand(const engine::Vector3& target, float speed, float frameTime);
    static engine::Vector3 Rest(const View& view, bool left) { return left ? view.leftRest : view.rightRest; }
    engine::Vector3 InYawFrame(const View& view, const engine::Vector3& local) const;
    engine::Quaternion Facing(const View& view) const;
    bool InFront(const View& view, const Enemy& enemy) const;
    std::optional<Pose>& held() { return usingLeft ? leftPose : rightPose; }
    float CheapestUnlockedCost() const;

    ScriptedHandsSettings settings;
    engine::Ref<VRSpecialAttackManager> spells;
    std::vector<engine::Ref<VRCrystal>> crystals;
    bool searched = false;

    Action action = Action::None;
    Phase phase = Phase::Move;
    bool usingLeft = false;
    std::optional<Pose> leftPose, rightPose;
    engine::Vector3 stepOffset{0.0f};
    engine::Vector3 stepTarget{0.0f};
    engine::Vector3 strikeAt{0.0f};  // tracking space
    int slot = -1;
    int nextSlot = 0;
    int frames = 0;
    engine::Ref<VRCrystal> crystal;
    int casts = 0, punches = 0, reaches = 0;
};

}  // namespace game
