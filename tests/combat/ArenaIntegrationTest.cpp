// The combat session end to end, frame by frame, without a headset: a bare rig whose foot trackers
// are scripted to kick, a calibrated avatar, a spawner and a game manager in a small baked arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "combat/VREnemyAI.h"
#include "combat/VRKickHitBox.h"
#include "combat/VRKickManager.h"
#include "combat/VRPredatorSpawner.h"
#include "engine/PlayerPrefs.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/RigBuilder.h"
#include "engine/animation/TwoBoneIKConstraint.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/ScriptedPlayer.h"
#include "scenes/TrackedPoseFollower.h"
#include "session/VRGameManager.h"
#include "session/VRPlayerHealth.h"
#include "session/VRWristDisplayManager.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using B = engine::HumanBodyBones;
// The fixed step is set to this same length, so physics and frames advance together.
constexpr float kFrame = 1.0f / 72.0f;

class ArenaIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterArenaTemplates();
        world.SetFixedDeltaTime(kFrame);
        // Only keys written once the game is over are recorded. The test compares the list at its
        // end, which pins down both the set of final writes and their order.
        world.Service<engine::Preferences>().SetWriteObserver([this](std::string_view key) {
            if (world.FindObjectOfType<VRGameManager>() && VRGameManager::Instance.get() &&
                VRGameManager::Instance.get()->IsGameOver())
                writesAtEnd.emplace_back(key);
        });
        // The order matters: the kick manager needs the trackers from BuildRig, and the session
        // needs its health component.
        world.Build([&] {
            BuildFloor();
            BuildRig();
            BuildAvatarAndKickManager();
            BuildSession();
        });
        // Baking comes after the build because the floor must exist by then. Without a mesh the
        // enemies could not walk, so a failed bake ends the test here.
        ASSERT_TRUE(world.Service<engine::NavMesh>().Bake());
    }

    void BuildFloor() {
        GameObject& floor = world.CreateGameObject("Floor");
        auto& box = floor.AddComponent<engine::BoxCollider>();
        // Half the box's height below zero puts its top face at y = 0. It reaches 17 m each way,
        // well beyond the 9 m spawn ring around the player.
        box.SetCenter(Vector3(0, -0.5f, 0));
        box.SetSize(Vector3(34, 1, 34));
        floor.isStatic = true;
        floor.AddComponent<engine::NavMeshSourceTag>();
    }

    GameObject& Tracker(GameObject& space, const char* name, TrackedPoseSource source) {
        GameObject& tracker = world.CreateGameObject(name, &space.transform());
        tracker.AddComponent<TrackedPoseFollower>().source = source;
        // The tracker is placed by its scripted pose, not by forces, so its body is kinematic.
        // Together with the trigger box it can report overlaps without pushing what it touches.
        tracker.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& strike = tracker.AddComponent<engine::BoxCollider>();
        strike.SetIsTrigger(true);
        strike.SetSize(Vector3(0.2f));
        tracker.AddComponent<VRKickHitBox>();
        return tracker;
    }

    void BuildRig() {
        GameObject& root = world.CreateGameObject("Player");
        root.SetTag("Player");
        auto& controller = root.AddComponent<engine::CharacterController>();
        controller.SetHeight(1.8f);
        controller.SetRadius(0.3f);
        // Half the height of 1.8 puts the bottom of the capsule at the root's origin, level with
        // the floor.
        controller.SetCenter(Vector3(0, 0.9f, 0));
        GameObject& space = world.CreateGameObject("TrackingSpace", &root.transform());
        // The head sits two levels below the root, and DistanceToPlayer relies on that depth. An
        // extra level between them would make it measure from the wrong object.
        head = &world.CreateGameObject("Head", &space.transform());
        head->SetTag("MainCamera");
        head->transform().SetLocalPosition(Vector3(0, 1.65f, 0));
        health = &root.AddComponent<VRPlayerHealth>();
        leftTracker = &Tracker(space, "LeftFootTracker", TrackedPoseSource::LeftFoot);
        rightTracker = &Tracker(space, "RightFootTracker", TrackedPoseSource::RightFoot);
    }

    void BuildAvatarAndKickManager() {
        GameObject& avatar = world.CreateGameObject("Avatar");
        avatar.transform().SetPosition(Vector3(0, 0, -0.1f));
        auto& animator = avatar.AddComponent<engine::Animator>();
        animator.avatar = engine::HumanoidSkeleton::Build(avatar, 1.65f);
        // Builds one leg's IK: a target and a constraint over the three leg bones, both children
        // of the avatar. The pair returned is what the kick manager needs to switch and steer that
        // leg.
        auto leg = [&](const char* side, B upper, B lower, B foot) {
            GameObject& target = world.CreateGameObject(std::string(side) + "Target", &avatar.transform());
            auto& constraint = world.CreateGameObject(std::string(side) + "IK", &avatar.transform())
                                   .AddComponent<engine::TwoBoneIKConstraint>();
            constraint.root = animator.GetBoneTransform(upper);
            constraint.mid = animator.GetBoneTransform(lower);
            constraint.tip = animator.GetBoneTransform(foot);
            constraint.target = &target.transform();
            return std::pair{&constraint, &target.transform()};
        };
        const auto [leftIK, leftTarget] = leg("Left", B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot);
        const auto [rightIK, rightTarget] = leg("Right", B::RightUpperLeg, B::RightLowerLeg, B::RightFoot);
        avatar.AddComponent<engine::RigBuilder>();
        kicks = &world.CreateGameObject("KickManager").AddComponent<VRKickManager>();
        kicks->leftTrackerCube = &leftTracker->transform();
        kicks->rightTrackerCube = &rightTracker->transform();
        kicks->mainAvatarHips = animator.GetBoneTransform(B::Hips);
        kicks->leftFootIKTarget = leftTarget;
        kicks->rightFootIKTarget = rightTarget;
        kicks->leftLegConstraintMain = leftIK;
        kicks->rightLegConstraintMain = rightIK;
        kicks->mainAnimator = &animator;
        // The strike boxes that Tracker made serve as the foot colliders; asking for the base
        // class Collider finds them.
        kicks->leftFootCollider = leftTracker->GetComponent<engine::Collider>();
        kicks->rightFootCollider = rightTracker->GetComponent<engine::Collider>();
        kicks->leftUpperLeg_Main = animator.GetBoneTransform(B::LeftUpperLeg);
        kicks->leftLowerLeg_Main = animator.GetBoneTransform(B::LeftLowerLeg);
        kicks->rightUpperLeg_Main = animator.GetBoneTransform(B::RightUpperLeg);
        kicks->rightLowerLeg_Main = animator.GetBoneTransform(B::RightLowerLeg);
    }

    void BuildSession() {
        spawner = &world.CreateGameObject("Spawner").AddComponent<VRPredatorSpawner>();
        spawner->enemyPrefabs = {engine::Resources::Load(kStalkerTemplate)};
        // The screen limit equals the total, so all three can spawn without waiting for a kill to
        // make room.
        spawner->totalEnemiesThisLevel = 3;
        spawner->maxEnemiesOnScreen = 3;
        spawner->minDistance = 5;
        spawner->maxDistance = 9;
        // Health and the game manager share one wrist display, so both report to the same object.
        auto& wrist = world.CreateGameObject("Wrist").AddComponent<VRWristDisplayManager>();
        health->uiManager = &wrist;
        manager = &world.CreateGameObject("GameManager").AddComponent<VRGameManager>();
        manager->sessionDuration = 60;
        manager->uiManager = &wrist;
        manager->playerHealth = health;
        manager->lastLevel = "Small Arena";
    }

    float DistanceToPlayer(const VREnemyAI& enemy) const {
        // Two parents up from the head is the Player root. Height is dropped, so the result is the
        // distance on the floor: an enemy at x = 3, z = 4 from the root is 5 m away, whatever the
        // head does.
        const Vector3 d = enemy.transform().position() - head->transform().parent()->parent()->position();
        return glm::length(glm::vec2(d.x, d.z));
    }

    engine::World world;
    GameObject* head = nullptr;
    GameObject* leftTracker = nullptr;
    GameObject* rightTracker = nullptr;
    VRPlayerHealth* health = nullptr;
    VRKickManager* kicks = nullptr;
    VRPredatorSpawner* spawner = nullptr;
    VRGameManager* manager = nullptr;
    std::vector<std::string> writesAtEnd;
};

// Runs the session until it ends by itself, comparing the world before and after each step to
// catch damage and deaths as they happen. The totals and stored results are checked after the
// loop.
TEST_F(ArenaIntegrationTest, EnemiesSpawnChaseAreKickedToDeathAndTheSessionStoresItsResults) {
    ScriptedPlayer player;
    std::map<int, float> closest;  // per enemy: the nearest it came to the player
    std::map<int, float> firstSeenAt;
    std::map<int, float> lastHealth;
    int kills = 0, damagedFrames = 0;
    float firstSpawn = -1;
    // The session lasts 60 s and the loop allows 62, so a session that fails to end stops here and
    // fails the game-over check below instead of running on.
    for (int frame = 0; frame < 62 * 72 && !manager->IsGameOver(); ++frame) {
        const int scoreBefore = engine::PlayerPrefs::GetInt("CurrentSessionScore");
        // The states are taken before the step, so that a death can be recognised as a change.
        // They are keyed by instance id, which does not depend on a pointer staying valid across
        // the step.
        std::map<int, EnemyState> before;
        for (const auto& enemy : spawner->activeEnemies())
            if (enemy) before[enemy->gameObject().GetInstanceID()] = enemy->currentState;
        // The player's poses must be scripted before the step, so that this frame's trackers and
        // hits use them.
        player.BeforeFrame(world, kFrame);
        world.Step(kFrame);
        const int score = engine::PlayerPrefs::GetInt("CurrentSessionScore");
        EXPECT_GE(score, scoreBefore);
        for (VREnemyAI* enemy : world.FindObjectsOfType<VREnemyAI>()) {
            const int id = enemy->gameObject().GetInstanceID();
            if (!firstSeenAt.contains(id)) firstSeenAt[id] = world.time();
            if (firstSpawn < 0) firstSpawn = world.time();
            // Distance counts only in these two states, so a spawn position or a body on the
            // ground does not affect the minimum. The first sample is compared with 1e9 and so is
            // always taken.
            if (enemy->currentState == EnemyState::Chasing || enemy->currentState == EnemyState::Attacking)
                closest[id] = std::min(closest.contains(id) ? closest[id] : 1e9f, DistanceToPlayer(*enemy));
            // This counts frames with a loss of health per enemy, not hits: two hits on one enemy
            // in a single frame count once, while two enemies hurt in the same frame count twice.
            if (lastHealth.contains(id) && enemy->health < lastHealth[id]) ++damagedFrames;
            lastHealth[id] = enemy->health;
            const auto was = before.find(id);
            // A dead enemy may stay in the world for many frames; requiring another state before
            // the step counts each death once.
            if (enemy->currentState == EnemyState::Dead && was != before.end() &&
                was->second != EnemyState::Dead) {
                ++kills;
                // The killing hit's 10 and the kill's 100 land in the frame of the death.
                EXPECT_GE(score - scoreBefore, 110) << "frame " << frame;
            }
        }
    }
    EXPECT_TRUE(kicks->IsCalibrated());
    // Spawns begin after the spawner's 2 s delay, every 3 s after that.
    EXPECT_NEAR(firstSpawn, 2.0f, 0.05f);
    EXPECT_EQ(firstSeenAt.size(), 3u);
    // Every enemy chased from the 5-9 m ring to within the 1.8 m attack distance.
    for (const auto& [id, nearest] : closest)
        EXPECT_LT(nearest, 1.8f) << id;
    // Three deaths by a single hit each would give just three such frames, so more than three
    // shows that damage also builds up over several hits.
    EXPECT_GT(damagedFrames, 3);
    EXPECT_EQ(kills, 3);
    EXPECT_TRUE(world.log().Contains(engine::LogType::Log, "[KICK]"));

    // The checks below read what the end of the session stores, so they mean nothing unless it was
    // reached.
    ASSERT_TRUE(manager->IsGameOver());
    EXPECT_TRUE(
        world.log().Contains(engine::LogType::Log, "[GAME MANAGER] Time Out (Story Mode) -> GAME OVER"));
    const int finalScore = engine::PlayerPrefs::GetInt("CurrentSessionScore");
    EXPECT_GE(finalScore, 3 * (100 + 10));  // each kill and its killing hit, at the least
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastSessionScore"), finalScore);
    // The final score can equal the high score only if no higher one was stored before the run.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HighScore"), finalScore);
    // The default of -1 tells a stored 0 from a key that was never written. Running out of time
    // stores 0 here even though the player is still alive, as the health check below confirms.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Survived", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("TimeLeft", -1), 0.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("LifeLeft", -1), health->currentHealth);
    EXPECT_GT(health->currentHealth, 0.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastLevel"), "Small Arena");
    // The whole list is compared, so a missing, repeated, reordered or additional write after the
    // game is over fails the test.
    EXPECT_EQ(writesAtEnd, (std::vector<std::string>{"LastLevel", "AuxData", "LifeLeft", "TimeLeft",
                                                     "Survived", "LastSessionScore", "HighScore"}));
}

}  // namespace
}  // namespace game
