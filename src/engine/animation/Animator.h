#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/animation/AvatarIKGoal.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/animation/HumanoidSkeleton.h"

namespace engine {

// Drives an avatar: parameters, layers and states for the components that talk to it, the rest pose
// of its skeleton (there are no clips), and the IK pass. The Animation service updates every
// animator once per frame, after the frame step and the resumed routines, in creation order:
//   enabled:  consume the pending triggers, write the rest pose, raise OnAnimatorIK(0) on every
//             enabled component of this object (with ikPass), solve the goals and the look-at,
//             then evaluate the rig builders on this object;
//   disabled: nothing at all (no pose, no IK pass, triggers stay pending).
class Animator : public Behaviour {
public:
    Animator();

    // ---- Designer values
    HumanoidSkeleton avatar;    // the humanoid skeleton; unset for a generic animator
    bool hasController = true;  // a controller is assigned (read by components that need one)
    float speed = 1.0f;
    bool applyRootMotion = false;
    bool ikPass = true;  // layer 0 raises OnAnimatorIK

    bool isHuman() const { return avatar.valid(); }
    // The mapped bone, or null for a generic animator or an unmapped bone.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    // ---- Parameters (an unknown name reads as 0 / false)
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // A trigger stays set until the next update of this animator consumes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    // Every SetTrigger call in order, and the triggers the last update consumed.
    const std::vector<std::string>& triggerHistory() const { return firedTriggers; }
    const std::vector<std::string>& consumedTriggers() const { return lastConsumed; }

    // ---- Layers (layer 0 starts at weight 1, the others at 0)
    int layerCount() const { return static_cast<int>(layerWeights.size()); }
    void SetLayerCount(int count);
    // A layer index out of range is logged and ignored (reads as 0).
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // ---- States
    void Play(const std::string& stateName);
    const std::string& currentStateName() const { return stateName; }

    // ---- IK, inside OnAnimatorIK. Each pass starts with every goal at the animated pose of its end
    // bone (world space) with weights 0, and the look-at weight at 0. Weights are clamped to 0..1;
    // a non-finite position or rotation is logged and ignored.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetLookAtPosition(const Vector3& position);
    // clampWeight 0 lets the head turn freely, 1 keeps it still, 0.5 allows up to 90 degrees.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                         float eyesWeight = 0.0f, float clampWeight = 0.5f);
    Vector3 lookAtPosition() const { return lookAt.position; }
    float lookAtWeight() const { return lookAt.weight; }

    // One update as described above; the Animation service calls it. Counts only updates that ran.
    void Evaluate();
    int updateCount() const { return updates; }
    uint64_t creationOrder() const { return order.value; }

    void Awake() override;
    void OnDestroy() override;
    void OnCopied(CopyMap& map) override;

private:
    struct Goal {
        Vector3 position{0.0f, 0.0f, 0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Quaternion animatedRotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct LookAt {
        Vector3 position{0.0f, 0.0f, 0.0f};
        float weight = 0.0f, body = 0.0f, head = 1.0f, eyes = 0.0f, clamp = 0.5f;
    };
    // Stamped at construction; a copy keeps its own stamp.
    struct CreationStamp {
        CreationStamp();
        CreationStamp(const CreationStamp&) : CreationStamp() {}
        CreationStamp& operator=(const CreationStamp&) { return *this; }
        uint64_t value;
    };

    Goal* GoalOf(AvatarIKGoal goal);
    const Goal* GoalOf(AvatarIKGoal goal) const;
    void ConsumeTriggers();
    void BeginIKPass();
    void RaiseIKPass();
    void SolveIK();
    void SolveLookAt();
    void SolveLimb(AvatarIKGoal goal);

    std::map<std::string, float> floats;
    std::map<std::string, int> integers;
    std::map<std::string, bool> bools;
    std::vector<std::string> pendingTriggers;
    std::vector<std::string> firedTriggers;
    std::vector<std::string> lastConsumed;
    std::vector<float> layerWeights{1.0f};
    std::string stateName;
    std::array<Goal, AvatarIKGoalCount> goals{};
    LookAt lookAt;
    int updates = 0;
    CreationStamp order;
};

}  // namespace engine
