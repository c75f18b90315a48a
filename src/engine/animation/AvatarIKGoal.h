#pragma once

namespace engine {

// The four limb ends a humanoid IK pass can place.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

inline constexpr int AvatarIKGoalCount = 4;

}  // namespace engine
