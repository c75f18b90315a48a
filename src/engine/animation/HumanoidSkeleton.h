#pragma once
#include <array>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/animation/HumanBodyBones.h"

namespace engine {

class CopyMap;
class GameObject;

// The bone transforms of a humanoid avatar and their rest pose (the local poses at the time the
// rest pose was captured). An animator without clips writes this rest pose every update.
class HumanoidSkeleton {
public:
    // Creates a skeleton of the given height (metres, in the root's local units) as children of
    // root, standing on the root's origin and facing its +Z, arms hanging at the sides; the rest
    // pose is the pose at build time. A height that is not a positive finite number is logged and
    // replaced by DefaultHeight.
    static HumanoidSkeleton Build(GameObject& root, float height);
    static constexpr float DefaultHeight = 1.65f;

    // Mapping a scene-made rig by hand: set the root and the bones, then CaptureRestPose.
    void SetRoot(Transform* root);
    void SetBone(HumanBodyBones bone, Transform* transform);
    void CaptureRestPose();

    Transform* root() const { return rootTransform.get(); }
    // The bone's transform, or null when it is not mapped (or was destroyed).
    Transform* GetBone(HumanBodyBones bone) const;
    // Mapped with at least hips, i.e. usable as a humanoid.
    bool valid() const;
    float height() const { return builtHeight; }

    // Puts every mapped bone back to its rest local position and rotation. Scale is left alone, so
    // a bone hidden by a zero scale stays hidden.
    void WriteRestPose() const;
    // The character's forward axis (the root's +Z at rest) in the bone's own frame.
    Vector3 ForwardAxisInBone(HumanBodyBones bone) const;

    // After a copy: bones inside the copied tree become the copy's bones.
    void Remap(CopyMap& map);

private:
    struct Slot {
        Ref<Transform> transform;
        Vector3 restPosition{0.0f, 0.0f, 0.0f};
        Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 forwardInBone{0.0f, 0.0f, 1.0f};
        bool hasRest = false;
    };
    const Slot* SlotOf(HumanBodyBones bone) const;

    Ref<Transform> rootTransform;
    std::array<Slot, HumanBoneCount> slots{};
    float builtHeight = 0.0f;
};

}  // namespace engine
