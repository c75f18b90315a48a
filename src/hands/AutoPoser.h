#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Color.h"
#include "hands/HandPose.h"
#include "hands/HandPoser.h"

namespace engine {
class Collider;
class PhysicsWorld;
}  // namespace engine

namespace Torvik {

class FingerTipCollider;

enum class GizmoDisplayType { Wire, Solid };

// Curls the fingers of a hand from an open towards a closed pose until each fingertip touches a
// collider, so that the hand wraps around what it holds. Each finger joint turns by at most one
// degree a step, for at most 300 steps.
class AutoPoser : public engine::Behaviour {
public:
    static constexpr int MaxSteps = 300;

    std::shared_ptr<HandPose> OpenHandPose;
    std::shared_ptr<HandPose> ClosedHandPose;
    float FingerTipRadius = 0.00875f;
    engine::Ref<FingerTipCollider> ThumbCollider;
    engine::Ref<FingerTipCollider> IndexFingerCollider;
    engine::Ref<FingerTipCollider> MiddleFingerCollider;
    engine::Ref<FingerTipCollider> RingFingerCollider;
    engine::Ref<FingerTipCollider> PinkyFingerCollider;
    bool UpdateContinuously = false;
    std::shared_ptr<HandPose> IdleHandPose;
    int CollisionLayerMask = ~0;
    bool ShowGizmos = true;
    GizmoDisplayType GizmoType = GizmoDisplayType::Wire;
    engine::Color GizmoColor = engine::Colors::white;
    engine::Ref<HandPoser> InspectedPose;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    // Computes a new result, keeps it as CollisionPose and applies it to InspectedPose.
    virtual void UpdateAutoPose(bool lerp);
    // Poses continuously for 0.2 s.
    virtual void UpdateAutoPoseOnce();
    // Moves a finger's joints one step towards the closed pose; true when the test point, taken
    // before the step, touches a valid collider.
    virtual bool LoopThroughJoints(const JointList& fromJoints, const std::vector<FingerJoint>& toJoints,
                                   const engine::Vector3& tipPosition, float tipRadius);
    virtual bool IsValidCollision(const engine::Collider* collider) const;

    // The hand closed around whatever its fingertips touch, without moving the hand itself: the
    // joints are put back exactly as they were. Nothing without a poser or the two poses.
    std::optional<HandPoseDefinition> GetAutoPose();
    const std::optional<HandPoseDefinition>& CollisionPose() const { return collisionPose; }
    bool CollisionDetected() const;
    int stepCount() const { return steps; }
    // Hit flags in the order thumb, index, middle, ring, pinky.
    const std::array<bool, 5>& fingerHits() const { return hits; }

private:
    struct Finger {
        const JointList* joints;
        const std::vector<FingerJoint>* closed;
        const engine::Ref<FingerTipCollider>* tip;
    };
    std::array<Finger, 5> FingersOf(const HandPoser& hand) const;
    bool StepFinger(const HandPoser& hand, const Finger& finger);
    engine::Routine PoseForAWhile();

    std::optional<HandPoseDefinition> collisionPose;
    int steps = 0;
    std::array<bool, 5> hits{};
    engine::Coroutine onceRoutine;
    engine::PhysicsWorld* physics = nullptr;  // of this component's world, which outlives it
};

}  // namespace Torvik
