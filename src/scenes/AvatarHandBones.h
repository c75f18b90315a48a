#pragma once

#include "scenes/HandModelBuilder.h"

namespace engine {
class Animator;
class World;
}  // namespace engine

namespace Torvik {
class BoneMapping;
}

namespace game {

// Gives the avatar's hand bones finger joints of the hand model's frames (left out of its humanoid
// skeleton, so its animator leaves them alone) and a bone mapping that turns them with the rig's
// hand models each frame. Call inside the scene build; returns the mapping (null without hand bones).
Torvik::BoneMapping* AddAvatarFingers(engine::World& world, engine::Animator& avatar,
                                      const HandModelParts& leftHand, const HandModelParts& rightHand);

}  // namespace game
