/*
 * Checks that a new body reads as untracked with neutral feet, and that scripted poses come back
 * unchanged.
 */
#include "engine/xr/BodyTracking.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BodyTracking, StartsUntrackedWithNeutralFeetAndKeepsScriptedPoses) {
    BodyTracking body;
    EXPECT_FALSE(body.IsTracking());
    EXPECT_EQ(body.LeftFoot().position, glm::vec3(0));
    // The glm constructor takes w first, so this is the identity rotation.
    EXPECT_EQ(body.RightFoot().rotation, glm::quat(1, 0, 0, 0));

    // A turned pose, so that a dropped rotation would show.
    const Pose left{{-0.1f, 0.05f, 0.2f}, glm::angleAxis(0.3f, glm::vec3(0, 1, 0))};
    body.SetTracking(true);
    body.SetLeftFoot(left);
    body.SetRightFoot(Pose{{0.1f, 0.0f, 0.0f}, {}});
    EXPECT_TRUE(body.IsTracking());
    EXPECT_EQ(body.LeftFoot().position, left.position);
    EXPECT_EQ(body.LeftFoot().rotation, left.rotation);
    EXPECT_EQ(body.RightFoot().position, glm::vec3(0.1f, 0, 0));
}

}  // namespace
}  // namespace engine
