/*
 * Drives a ScriptedPlayer frame by frame in a bare world and checks its height, its turning, its
 * kicks and its fists. The fixture supplies a tagged player with a tracking space, a tagged camera
 * and a headset device, and tests add enemies in the state they need. The player acts before the
 * world steps, and the results are read from the player itself or from the devices and body
 * tracking it feeds. Several tests record or count over many frames, since a kick is a sequence of
 * phases.
 */
#include "scenes/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "combat/VREnemyAI.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/xr/BodyTracking.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"

namespace game {
namespace {
using engine::Vector3;
constexpr float kFrame = 1.0f / 72.0f;

class ScriptedPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            auto& root = world.CreateGameObject("Player");
            root.SetTag("Player");
            auto& space = world.CreateGameObject("TrackingSpace", &root.transform());
            world.CreateGameObject("Head", &space.transform()).SetTag("MainCamera");
        });
        headset = world.Service<engine::XRDevices>().AddDevice(
            {.name = "Headset", .characteristics = engine::InputDeviceCharacteristics::HeadMounted});
    }

    // Each enemy gets a build of its own and a step of zero length, which starts it without
    // letting time pass. The returned reference holds until the enemy's object is destroyed.
    VREnemyAI& AddEnemy(const Vector3& position, EnemyState state) {
        VREnemyAI* ai = nullptr;
        world.Build([&] {
            auto& enemy = world.CreateGameObject("Enemy");
            enemy.transform().SetPosition(position);
            auto& capsule = enemy.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(0.35f);
            capsule.SetHeight(1.8f);
            capsule.SetCenter(Vector3(0.0f, 0.95f, 0.0f));
            ai = &enemy.AddComponent<VREnemyAI>();
        });
        world.Step(0.0f);  // starts it: without a spawner it stays Spawning
        // Has to come after the step above, because an enemy is still Spawning once it has
        // started.
        if (state != EnemyState::Spawning) ai->SetState(state);
        return *ai;
    }

    void Frame(ScriptedPlayer& player) {
        player.BeforeFrame(world, kFrame);
        world.Step(kFrame);
    }

    Vector3 HeadsetPosition() const {
        // Starts at -1, so that a failed read cannot pass for a headset at the origin.
        Vector3 p(-1.0f);
        headset->TryGetFeatureValue(engine::CommonUsages::devicePosition, p);
        return p;
    }
    // Degrees about the up axis, measured from +z; facing -x gives -90.
    float HeadsetYaw() const {
        engine::Quaternion q;
        headset->TryGetFeatureValue(engine::CommonUsages::deviceRotation, q);
        return engine::SignedAngle(Vector3(0, 0, 1), q * Vector3(0, 0, 1), Vector3(0, 1, 0));
    }

    engine::World world;
    std::shared_ptr<engine::XRDevice> headset;
};

TEST_F(ScriptedPlayerTest, StandsAtTheStoredHeightWithBodyTrackingAtTheAvatarsFeet) {
    engine::PlayerPrefs::SetInt("PlayerHeight", 180);
    ScriptedPlayer player;
    player.SetHeadset(headset);
    Frame(player);
    EXPECT_EQ(HeadsetPosition(), Vector3(0.0f, 1.8f, 0.0f));
    const auto& tracking = world.Service<engine::BodyTracking>();
    EXPECT_TRUE(tracking.IsTracking());
    // The avatar's feet: 0.055 of the height to each side, 0.04 up, under a root 0.1 m behind the head.
    EXPECT_NEAR(tracking.LeftFoot().position.x, -0.099f, 1e-5f);
    // For 1.8 m: 0.055 * 1.8 = 0.099 to the side and 0.04 * 1.8 = 0.072 up.
    EXPECT_NEAR(tracking.RightFoot().position.x, 0.099f, 1e-5f);
    EXPECT_NEAR(tracking.RightFoot().position.y, 0.072f, 1e-5f);
    EXPECT_NEAR(tracking.RightFoot().position.z, -0.1f, 1e-5f);
}

TEST_F(ScriptedPlayerTest, StoredHeightOutsideOneTo300FallsBackTo165) {
    // The nearest values outside the range on either side, and the largest int.
    for (int cm : {0, 301, INT_MAX}) {
        SCOPED_TRACE(cm);
        engine::PlayerPrefs::SetInt("PlayerHeight", cm);
        ScriptedPlayer player;
        Frame(player);
        EXPECT_FLOAT_EQ(player.headHeight(), 1.65f);
    }
}

TEST_F(ScriptedPlayerTest, TurnsTowardsTheNearestLivingEnemyThatHasSpawned) {
    AddEnemy(Vector3(1.0f, 0.0f, 1.0f), EnemyState::Spawning);  // nearest, but still spawning
    // The one to face. The spawning enemy is about 1.41 m away and the dead one 2 m, both nearer
    // but passed over; this one at 3 m then beats the chasing one at 6 m.
    AddEnemy(Vector3(-3.0f, 0.0f, 0.0f), EnemyState::Idle);
    AddEnemy(Vector3(0.0f, 0.0f, 6.0f), EnemyState::Chasing);
    VREnemyAI& dead = AddEnemy(Vector3(0.0f, 0.0f, -2.0f), EnemyState::Chasing);
    dead.Die();
    ScriptedPlayer player(ScriptedPlayerSettings{.kicks = false, .turnRate = 360.0f});
    player.SetHeadset(headset);
    Frame(player);
    EXPECT_NEAR(player.headYaw(), -5.0f, 1e-3f);  // 360 degrees per second, one frame
    // At 5 degrees a frame the turn needs 18 frames. The 41 played here could cover 205 degrees,
    // so the yaw has to stop at the enemy and not run past it.
    for (int i = 0; i < 40; ++i)
        Frame(player);
    EXPECT_NEAR(player.headYaw(), -90.0f, 1e-3f);
    EXPECT_NEAR(HeadsetYaw(), -90.0f, 1e-2f);
}

TEST_F(ScriptedPlayerTest, KickSweepsThroughTheCapsuleArmedThenReturnsBelowTheArmingSpeed) {
    AddEnemy(Vector3(0.3f, 0.0f, 1.5f), EnemyState::Attacking);
    ScriptedPlayer player;
    std::vector<Vector3> rightFoot;
    std::vector<ScriptedPlayer::Phase> phases;
    std::vector<int> kicks;
    // Three seconds are recorded first and judged afterwards, because sorting the frames needs
    // each one's phase beside that of the frame before.
    for (int i = 0; i < 3 * 72; ++i) {
        Frame(player);
        rightFoot.push_back(world.Service<engine::BodyTracking>().RightFoot().position);
        phases.push_back(player.phase());
        kicks.push_back(player.kicksStarted());
    }
    // Nothing before the calibration would be taken (1 s); the enemy is right of ahead: right foot.
    for (int i = 0; i < 70; ++i)
        ASSERT_EQ(phases[i], ScriptedPlayer::Phase::Standing) << i;
    // The left foot is still at its standing place, so the right one did the kicking.
    EXPECT_EQ(world.Service<engine::BodyTracking>().LeftFoot().position, player.standingFootPosition(true));
    int sweepFrames = 0, overlapFrames = 0, returnFrames = 0;
    for (size_t i = 1; i < rightFoot.size(); ++i) {
        const float speed = glm::length(rightFoot[i] - rightFoot[i - 1]) / kFrame;
        // Phases are read after the frame. On the frame that ends a sweep the phase already says
        // Returning although the foot still moved at sweep speed, so that frame counts as a sweep.
        // For the same reason the branch below also takes the frame just after a Returning one.
        if (phases[i] == ScriptedPlayer::Phase::Sweeping ||
            (phases[i] == ScriptedPlayer::Phase::Returning &&
             phases[i - 1] == ScriptedPlayer::Phase::Sweeping)) {
            ++sweepFrames;
            EXPECT_NEAR(speed, 3.5f, 1e-3f) << i;
            // Horizontal distance from the foot to the enemy's axis, with height left out. The
            // limit is the capsule's radius of 0.35 and 0.1 more. At 3.5 m/s the foot moves about
            // 4.9 cm a frame, and three frames of the sweep have to fall inside.
            if (glm::length(glm::vec2(rightFoot[i].x - 0.3f, rightFoot[i].z - 1.5f)) <= 0.45f)
                ++overlapFrames;
        } else if (phases[i] == ScriptedPlayer::Phase::Returning ||
                   phases[i - 1] == ScriptedPlayer::Phase::Returning) {
            ++returnFrames;
            EXPECT_LE(speed, 1.5f + 1e-3f) << i;
        }
        // Stops once a second kick begins, so that the overlap count belongs to a single sweep.
        if (kicks[i] > 1) break;
    }
    EXPECT_GT(sweepFrames, 3);
    EXPECT_EQ(overlapFrames, 3);
    EXPECT_GT(returnFrames, 0);
    EXPECT_GE(player.kicksStarted(), 1);
}

TEST_F(ScriptedPlayerTest, BothFistsCloseWhileAFootSweeps) {
    AddEnemy(Vector3(0.3f, 0.0f, 1.5f), EnemyState::Attacking);
    using C = engine::InputDeviceCharacteristics;
    auto& xr = world.Service<engine::XRDevices>();
    auto left = xr.AddDevice({.name = "Left", .characteristics = C::Left | C::Controller | C::HeldInHand});
    auto right = xr.AddDevice({.name = "Right", .characteristics = C::Right | C::Controller | C::HeldInHand});
    ScriptedPlayer player;
    player.SetControllers(left, right);
    // Grip, trigger and thumb have to agree before the grip is taken as the answer. Starting at -1
    // keeps an unread value from passing for open or closed.
    auto closed = [](const engine::XRDevice& hand) {
        float grip = -1, trigger = -1, thumb = -1;
        hand.TryGetFeatureValue(engine::CommonUsages::grip, grip);
        hand.TryGetFeatureValue(engine::CommonUsages::trigger, trigger);
        hand.TryGetFeatureValue(engine::CommonUsages::thumbTouch, thumb);
        EXPECT_EQ(grip, trigger);
        EXPECT_EQ(grip, thumb);
        return grip == 1.0f;
    };
    int sweeping = 0;
    for (int i = 0; i < 3 * 72; ++i) {
        Frame(player);
        const bool sweep = player.phase() == ScriptedPlayer::Phase::Sweeping;
        sweeping += sweep ? 1 : 0;
        EXPECT_EQ(closed(*left), sweep) << i;
        EXPECT_EQ(closed(*right), sweep) << i;
    }
    // Without this, a run with no sweep at all would pass, since the hands would be open and
    // expected to be open on each frame.
    EXPECT_GT(sweeping, 3);
}

TEST_F(ScriptedPlayerTest, KicksOnlyEnemiesInReachInFrontAndNeverWhenIdle) {
    struct Case {
        const char* what;
        Vector3 position;
        bool kicks;
        bool expectKick;
    };
    // The third enemy is about 1.61 m away, hardly farther than the first, but some 83 degrees to
    // the side, so only its direction rules it out. The last repeats the first with kicking
    // switched off.
    for (const Case& c : {Case{"in front, in reach", Vector3(0, 0, 1.6f), true, true},
                          Case{"too far", Vector3(0, 0, 2.2f), true, false},
                          Case{"beside the head's yaw", Vector3(1.6f, 0, 0.2f), true, false},
                          Case{"idle player", Vector3(0, 0, 1.6f), false, false}}) {
        SCOPED_TRACE(c.what);
        VREnemyAI& enemy = AddEnemy(c.position, EnemyState::Chasing);
        // A turn rate of zero keeps the player facing +z; otherwise it would turn to the enemy
        // beside it and have it in front.
        ScriptedPlayer player(ScriptedPlayerSettings{.kicks = c.kicks, .turnRate = 0.0f});
        // 90 frames are 1.25 s, long enough to pass the first second, in which no kick starts.
        for (int i = 0; i < 90; ++i)
            Frame(player);
        EXPECT_EQ(player.kicksStarted() > 0, c.expectKick);
        // The cases share one world, so an enemy left standing would be there to kick in the next
        // case.
        world.DestroyImmediate(&enemy.gameObject());
    }
}

}  // namespace
}  // namespace game
