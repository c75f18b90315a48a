/*
 * Keeps a humanoid's bone transforms in slots indexed by bone id, together with a captured rest
 * pose. Build creates a default body from a table of proportions, while a hand-mapped rig goes
 * through SetRoot and SetBone; both must finish with CaptureRestPose, whose data WriteRestPose and
 * ForwardAxisInBone read. The slots hold references that can turn null, so the pose functions skip
 * empty ones.
 */
#include "engine/animation/HumanoidSkeleton.h"

#include <string>

#include "engine/Debug.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace engine {

namespace {

using B = HumanBodyBones;

// A parent must be listed before its children, because Build looks up the parent's transform while
// it walks the table in order.
struct BoneLayout {
    B bone;
    B parent;          // LastBone: the skeleton's root
    Vector3 position;  // in the root's frame, as fractions of the height
};

// Proportions of an average adult: hips at 0.53, eyes at 0.93 of the height. Knees are bent a
// little forwards and elbows a little backwards so that each limb has a defined bend plane.
constexpr BoneLayout kBones[] = {
    {B::Hips, B::LastBone, {0.0f, 0.53f, 0.0f}},
    {B::LeftUpperLeg, B::Hips, {-0.055f, 0.50f, 0.0f}},
    {B::LeftLowerLeg, B::LeftUpperLeg, {-0.055f, 0.28f, 0.01f}},
    {B::LeftFoot, B::LeftLowerLeg, {-0.055f, 0.04f, 0.0f}},
    {B::LeftToes, B::LeftFoot, {-0.055f, 0.01f, 0.08f}},
    {B::RightUpperLeg, B::Hips, {0.055f, 0.50f, 0.0f}},
    {B::RightLowerLeg, B::RightUpperLeg, {0.055f, 0.28f, 0.01f}},
    {B::RightFoot, B::RightLowerLeg, {0.055f, 0.04f, 0.0f}},
    {B::RightToes, B::RightFoot, {0.055f, 0.01f, 0.08f}},
    {B::Spine, B::Hips, {0.0f, 0.58f, 0.0f}},
    {B::Chest, B::Spine, {0.0f, 0.66f, 0.0f}},
    {B::UpperChest, B::Chest, {0.0f, 0.73f, 0.0f}},
    {B::Neck, B::UpperChest, {0.0f, 0.83f, 0.0f}},
    {B::Head, B::Neck, {0.0f, 0.87f, 0.0f}},
    {B::LeftEye, B::Head, {-0.018f, 0.93f, 0.05f}},
    {B::RightEye, B::Head, {0.018f, 0.93f, 0.05f}},
    {B::LeftShoulder, B::UpperChest, {-0.02f, 0.80f, 0.0f}},
    {B::LeftUpperArm, B::LeftShoulder, {-0.10f, 0.80f, 0.0f}},
    {B::LeftLowerArm, B::LeftUpperArm, {-0.10f, 0.62f, -0.01f}},
    {B::LeftHand, B::LeftLowerArm, {-0.10f, 0.47f, 0.0f}},
    {B::RightShoulder, B::UpperChest, {0.02f, 0.80f, 0.0f}},
    {B::RightUpperArm, B::RightShoulder, {0.10f, 0.80f, 0.0f}},
    {B::RightLowerArm, B::RightUpperArm, {0.10f, 0.62f, -0.01f}},
    {B::RightHand, B::RightLowerArm, {0.10f, 0.47f, 0.0f}},
};

// A bone without an entry, such as a finger, gives the root's origin.
Vector3 LayoutPosition(B bone) {
    for (const BoneLayout& entry : kBones)
        if (entry.bone == bone) return entry.position;
    return Vec3::zero;
}

size_t Index(B bone) {
    return static_cast<size_t>(bone);
}

// Guards Index, whose cast would turn a negative value into a huge index.
bool InRange(B bone) {
    int i = static_cast<int>(bone);
    return i >= 0 && i < HumanBoneCount;
}

}  // namespace

HumanoidSkeleton HumanoidSkeleton::Build(GameObject& root, float height) {
    // The negated comparison also catches NaN, which fails every ordered comparison; IsFinite
    // catches infinity.
    if (!(height > 0.0f) || !IsFinite(height)) {
        Debug::LogWarning("HumanoidSkeleton: height " + FormatFloat(height) +
                          " is not a positive number; using " + FormatFloat(DefaultHeight));
        height = DefaultHeight;
    }
    HumanoidSkeleton skeleton;
    skeleton.SetRoot(&root.transform());
    World& world = root.world();
    for (const BoneLayout& entry : kBones) {
        Transform* parent = entry.parent == B::LastBone ? &root.transform() : skeleton.GetBone(entry.parent);
        // The table holds positions in the root's frame, but a transform needs the offset from its
        // parent. For LeftLowerLeg at height 1.65, (-0.055, 0.28, 0.01) minus (-0.055, 0.50, 0) is
        // (0, -0.22, 0.01), which scales to (0, -0.363, 0.0165).
        Vector3 parentPosition = entry.parent == B::LastBone ? Vec3::zero : LayoutPosition(entry.parent);
        GameObject& bone = world.CreateGameObject(std::string(HumanBoneName(entry.bone)), parent);
        bone.transform().SetLocalPositionAndRotation((entry.position - parentPosition) * height, Quaternion());
        skeleton.SetBone(entry.bone, &bone.transform());
    }
    skeleton.CaptureRestPose();
    skeleton.builtHeight = height;
    return skeleton;
}

void HumanoidSkeleton::SetRoot(Transform* root) {
    rootTransform = Ref<Transform>(root);
}

void HumanoidSkeleton::SetBone(HumanBodyBones bone, Transform* transform) {
    if (!InRange(bone)) return;
    // Replacing the whole slot drops the previous transform's rest data, so WriteRestPose skips
    // this bone until CaptureRestPose runs again.
    slots[Index(bone)] = Slot{};
    slots[Index(bone)].transform = Ref<Transform>(transform);
}

void HumanoidSkeleton::CaptureRestPose() {
    Transform* rootT = root();
    for (Slot& slot : slots) {
        Transform* t = slot.transform.get();
        if (!t) continue;
        slot.restPosition = t->localPosition();
        slot.restRotation = t->localRotation();
        Vector3 forward = rootT ? rootT->forward() : Vec3::forward;
        // The inverse of the bone's world rotation brings the world-space forward direction into
        // the bone's frame. Without a root, the world's forward is used.
        slot.forwardInBone = Inverse(t->rotation()) * forward;
        slot.hasRest = true;
    }
}

const HumanoidSkeleton::Slot* HumanoidSkeleton::SlotOf(HumanBodyBones bone) const {
    return InRange(bone) ? &slots[Index(bone)] : nullptr;
}

Transform* HumanoidSkeleton::GetBone(HumanBodyBones bone) const {
    const Slot* slot = SlotOf(bone);
    return slot ? slot->transform.get() : nullptr;
}

// Looked up afresh on each call, so the answer turns false once the root or the hips are
// destroyed.
bool HumanoidSkeleton::valid() const {
    return root() && GetBone(B::Hips);
}

void HumanoidSkeleton::WriteRestPose() const {
    for (const Slot& slot : slots) {
        Transform* t = slot.transform.get();
        // Without the hasRest test, a bone mapped after the last capture would be moved to the
        // slot's default zero position.
        if (t && slot.hasRest) t->SetLocalPositionAndRotation(slot.restPosition, slot.restRotation);
    }
}

// Before a capture this is the slot's default +Z.
Vector3 HumanoidSkeleton::ForwardAxisInBone(HumanBodyBones bone) const {
    const Slot* slot = SlotOf(bone);
    return slot ? slot->forwardInBone : Vec3::forward;
}

// The rest data is relative to the parent or to the bone itself, so only the references need to
// change for a copy.
void HumanoidSkeleton::Remap(CopyMap& map) {
    map.Remap(rootTransform);
    for (Slot& slot : slots)
        map.Remap(slot.transform);
}

}  // namespace engine
