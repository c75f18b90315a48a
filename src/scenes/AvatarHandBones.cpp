/*
 * Grows a second set of finger joints under the avatar's hand bones and pairs them with the rig's
 * hand-model joints in one bone mapping, the left hand's fingers first.
 */
#include "scenes/AvatarHandBones.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "hands/BoneMapping.h"

namespace game {

namespace {
// Fingers and joints are paired by position in the lists, so both models must list them in the
// same order, and `to` needs at least as many fingers as `from`.
void MapFingers(Torvik::BoneMapping& mapping, const HandModelParts& from, const HandModelParts& to) {
    for (size_t f = 0; f < from.fingers.size(); ++f) {
        Torvik::BoneObject finger;
        for (engine::Transform* t : from.fingers[f])
            finger.targetBones.emplace_back(t);
        for (engine::Transform* t : to.fingers[f])
            finger.destinationBones.emplace_back(t);
        mapping.Fingers.push_back(std::move(finger));
    }
}
}  // namespace

Torvik::BoneMapping* AddAvatarFingers(engine::World& world, engine::Animator& avatar,
                                      const HandModelParts& leftHand, const HandModelParts& rightHand) {
    engine::Transform* leftBone = avatar.GetBoneTransform(engine::HumanBodyBones::LeftHand);
    engine::Transform* rightBone = avatar.GetBoneTransform(engine::HumanBodyBones::RightHand);
    // Both bones are checked before anything is built, so a null return leaves the avatar as it
    // was.
    if (!leftBone || !rightBone) return nullptr;
    const HandModelParts left = BuildHandModel(world, leftBone, true, "LeftFingers", false);
    const HandModelParts right = BuildHandModel(world, rightBone, false, "RightFingers", false);
    auto& mapping = avatar.gameObject().AddComponent<Torvik::BoneMapping>();
    MapFingers(mapping, leftHand, left);
    MapFingers(mapping, rightHand, right);
    return &mapping;
}

}  // namespace game
