#include "scenes/CombatArenaScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/VREnemyAI.h"
#include "combat/VREnemyIdentity.h"
#include "combat/VRFootManager.h"
#include "combat/VRKickHitBox.h"
#include "combat/VRKickManager.h"
#include "combat/VRPredatorSpawner.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "hands/HandPhysics.h"
#include "hands/HandPoser.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/PhysicalHandBuilder.h"
#include "scenes/TrackedPoseFollower.h"
#include "session/VRBodyPart.h"

namespace game {
namespace {
using engine::Vector3;

class CombatArenaSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCombatArenaScenes();
        ASSERT_TRUE(world.scenes().LoadNow(kCombatArenaSceneName));
    }
    engine::World world;
};

TEST_F(CombatArenaSceneTest, TheFrameworkObjectsComeFirstAndTheRigStandsOnTheFloor) {
    ASSERT_GE(world.Roots().size(), 2u);
    EXPECT_NE(world.Roots()[0]->gameObject().GetComponent<Torvik::VRUtils>(), nullptr);
    EXPECT_NE(world.Roots()[1]->gameObject().GetComponent<Torvik::InputBridge>(), nullptr);
    engine::GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* controller = player->GetComponent<engine::CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->center().y, 0.5f * controller->height());
    engine::GameObject* head = world.FindWithTag("MainCamera");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetComponent<TrackedPoseFollower>()->source, TrackedPoseSource::Headset);
    // Head, tracking space, camera rig, player.
    EXPECT_EQ(head->transform().parent()->name(), "TrackingSpace");
    EXPECT_EQ(head->transform().parent()->parent()->name(), "CameraRig");
    EXPECT_EQ(head->transform().parent()->parent()->parent(), &player->transform());
    for (const char* name : {"LeftControllerAnchor", "RightControllerAnchor"})
        EXPECT_NE(world.Find(name)->GetComponent<TrackedPoseFollower>(), nullptr) << name;
}

TEST_F(CombatArenaSceneTest, FloorIsBakedAndTheSpawnRingIsWalkable) {
    auto& nav = world.Service<engine::NavMesh>();
    ASSERT_TRUE(nav.hasMesh());
    const Vector3 spawner = world.Find("PredatorSpawner")->transform().position();
    for (float radius : {5.0f, 10.0f, 15.0f, 17.0f}) {
        for (int step = 0; step < 16; ++step) {
            const float angle = static_cast<float>(step) * 22.5f;
            const Vector3 p =
                spawner + radius * Vector3(std::sin(glm::radians(angle)), 0, std::cos(glm::radians(angle)));
            engine::NavMeshHit hit;
            const bool onMesh = nav.SamplePosition(p, hit, 0.3f, engine::NavMesh::AllAreas);
            if (radius <= 15.0f || step % 4 == 0) {
                EXPECT_TRUE(onMesh) << radius << " m at " << angle;
            }
        }
    }
}

TEST_F(CombatArenaSceneTest, FeetStrikeThroughTheKickManagersCollidersAndSenseHazardsOnTheirOwn) {
    auto* kicks = world.FindObjectOfType<VRKickManager>();
    ASSERT_NE(kicks, nullptr);
    for (engine::Collider* strike : {kicks->leftFootCollider.get(), kicks->rightFootCollider.get()}) {
        ASSERT_NE(strike, nullptr);
        engine::GameObject& tracker = strike->gameObject();
        EXPECT_TRUE(strike->isTrigger());
        EXPECT_EQ(tracker.layer(), kIgnoreRaycastLayer);
        EXPECT_NE(tracker.GetComponent<VRKickHitBox>(), nullptr);
        ASSERT_NE(tracker.GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(tracker.GetComponent<engine::Rigidbody>()->isKinematic());
        auto* hazards = tracker.GetComponentInChildren<VRFootManager>();
        ASSERT_NE(hazards, nullptr);
        EXPECT_NE(&hazards->gameObject(), &tracker);
        EXPECT_TRUE(hazards->gameObject().GetComponent<engine::BoxCollider>()->isTrigger());
    }
    for (VRBodyPart* part : world.FindObjectsOfType<VRBodyPart>())
        EXPECT_EQ(part->gameObject().layer(), kIgnoreRaycastLayer) << part->gameObject().name();
    EXPECT_EQ(world.FindObjectsOfType<VRBodyPart>().size(), 2u);
}

TEST_F(CombatArenaSceneTest, TheHandsArePhysicalAndTheAvatarsFingersFollowThem) {
    engine::GameObject* hand = world.Find("RightPhysicalHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->CompareTag("Hand"));
    EXPECT_NE(hand->GetComponent<Torvik::HandPhysics>(), nullptr);
    // The hands meet the floor, never the enemies or the rig's own helpers.
    auto& physics = world.Service<engine::PhysicsWorld>();
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(kPhysicalHandLayer, kGroundLayer));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(kPhysicalHandLayer, kEnemyLayer));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(kPhysicalHandLayer, kIgnoreRaycastLayer));

    // The avatar's own finger joints take the hand model's world rotations.
    auto* poser = world.Find("RightHandModel")->GetComponent<Torvik::HandPoser>();
    for (int i = 0; i < 3; ++i)
        world.Step(1.0f / 72.0f);
    const engine::Transform* avatarHand = world.Find("PlayerAvatar")
                                              ->GetComponent<engine::Animator>()
                                              ->GetBoneTransform(engine::HumanBodyBones::RightHand);
    ASSERT_NE(avatarHand, nullptr);
    const engine::Transform* copy = avatarHand->Find("RightFingers/Wrist/IndexBase/Index1");
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(engine::Angle(copy->rotation(), poser->IndexJoints[0]->rotation()), 0.5f);
}

TEST_F(CombatArenaSceneTest, EnemyTemplatesCarryWhatTheirBehaviourNeeds) {
    auto* spawner = world.FindObjectOfType<VRPredatorSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_GE(spawner->enemyPrefabs.size(), 2u);
    for (const auto& prefab : spawner->enemyPrefabs) {
        ASSERT_TRUE(prefab);
        SCOPED_TRACE(prefab->name());
        EXPECT_EQ(prefab->tag(), "Enemy");
        EXPECT_NE(dynamic_cast<engine::CapsuleCollider*>(prefab->GetComponent<engine::Collider>()), nullptr);
        ASSERT_NE(prefab->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(prefab->GetComponent<engine::Rigidbody>()->isKinematic());
        for (bool present : {prefab->GetComponent<engine::NavMeshAgent>() != nullptr,
                             prefab->GetComponent<engine::Animator>() != nullptr,
                             prefab->GetComponent<engine::AudioSource>() != nullptr,
                             prefab->GetComponent<VREnemyAI>() != nullptr,
                             prefab->GetComponent<VREnemyIdentity>() != nullptr})
            EXPECT_TRUE(present);
        engine::Transform* volume = prefab->transform().Find("Attack Volume");
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->gameObject().tag(), "EnemyAttack");
        auto* box = volume->gameObject().GetComponent<engine::BoxCollider>();
        EXPECT_TRUE(box->isTrigger());
        EXPECT_NEAR(box->center().z + 0.5f * box->size().z, 1.8f, 1e-4f);
    }
}

TEST_F(CombatArenaSceneTest, EndScenesShowTheStoredResultOfTheLastSession) {
    engine::PlayerPrefs::SetInt("LastSessionScore", 1234);
    engine::PlayerPrefs::SetInt("HighScore", 2000);
    engine::PlayerPrefs::SetFloat("TimeLeft", 61.5f);
    engine::PlayerPrefs::SetFloat("LifeLeft", 42.0f);
    for (const char* scene : {kArenaVictorySceneName, kArenaGameOverSceneName}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.scenes().LoadNow(scene));
        world.Step(0.01f);
        EXPECT_EQ(world.Find("ResultsCanvas/Results")->GetComponent<engine::Text>()->text,
                  "Score: 001234\nHigh score: 002000\nTime left: 01:01\nLife left: 42");
    }
    EXPECT_EQ(world.Find("ResultsCanvas/Title")->GetComponent<engine::Text>()->text, "GAME OVER");
}

}  // namespace
}  // namespace game
