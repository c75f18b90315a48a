/*
 * Loads the combat arena into a fresh world for each test and checks how it is put together:
 * object order, rig hierarchy, layers, triggers, the walkable floor and the references between
 * components. Most tests look at the scene as loaded; those about hands step a few frames first,
 * because hands detach and fingers follow only while the world runs. Objects are found by name,
 * tag or type, so renaming one in the scene breaks its test. The last test loads the two end
 * scenes instead and feeds them through PlayerPrefs, the state they share with a session.
 */
#include "scenes/CombatArenaScene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/EnemyHealthHandler.h"
#include "combat/VREnemyAI.h"
#include "combat/VREnemyIdentity.h"
#include "combat/VRFootManager.h"
#include "combat/VRHandInteraction.h"
#include "combat/VRKickHitBox.h"
#include "combat/VRKickManager.h"
#include "combat/VRMagicProjectile.h"
#include "combat/VRPredatorSpawner.h"
#include "combat/VRSpecialAttackManager.h"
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
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "grab/Grabber.h"
#include "hands/HandController.h"
#include "hands/HandPhysics.h"
#include "hands/HandPoser.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/PhysicalHandBuilder.h"
#include "scenes/TrackedPoseFollower.h"
#include "session/VRBodyPart.h"
#include "session/VRCrystal.h"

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
    // Guards the two indexed reads below; with fewer roots they would run past the end.
    ASSERT_GE(world.Roots().size(), 2u);
    // The positions are checked, not just the presence, so an object created ahead of these two
    // fails the test.
    EXPECT_NE(world.Roots()[0]->gameObject().GetComponent<Torvik::VRUtils>(), nullptr);
    EXPECT_NE(world.Roots()[1]->gameObject().GetComponent<Torvik::InputBridge>(), nullptr);
    engine::GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* controller = player->GetComponent<engine::CharacterController>();
    ASSERT_NE(controller, nullptr);
    // A centre at half the height puts the capsule's bottom at the object's origin: a height of
    // 1.8 with a centre at 0.9 spans 0 to 1.8. Any other centre would float the player or sink it
    // into the floor.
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
    // Samples rings around the spawner. Sixteen steps of 22.5 degrees close each circle, with 0
    // degrees along +z and 90 along +x.
    for (float radius : {5.0f, 10.0f, 15.0f, 17.0f}) {
        for (int step = 0; step < 16; ++step) {
            const float angle = static_cast<float>(step) * 22.5f;
            const Vector3 p =
                spawner + radius * Vector3(std::sin(glm::radians(angle)), 0, std::cos(glm::radians(angle)));
            engine::NavMeshHit hit;
            // A point passes when the mesh lies within 0.3 m of it, which allows for small gaps
            // between the spawner's height and the baked surface.
            const bool onMesh = nav.SamplePosition(p, hit, 0.3f, engine::NavMesh::AllAreas);
            // Up to 15 m all sixteen directions must be walkable. At 17 m just steps 0, 4, 8 and
            // 12 count, the directions along the x and z axes; the points between them are sampled
            // but not judged.
            if (radius <= 15.0f || step % 4 == 0) {
                EXPECT_TRUE(onMesh) << radius << " m at " << angle;
            }
        }
    }
}

TEST_F(CombatArenaSceneTest, FeetStrikeThroughTheKickManagersCollidersAndSenseHazardsOnTheirOwn) {
    auto* kicks = world.FindObjectOfType<VRKickManager>();
    ASSERT_NE(kicks, nullptr);
    // The feet are taken from the manager's own fields and not by name, so a scene that leaves a
    // field unset fails here.
    for (engine::Collider* strike : {kicks->leftFootCollider.get(), kicks->rightFootCollider.get()}) {
        ASSERT_NE(strike, nullptr);
        engine::GameObject& tracker = strike->gameObject();
        EXPECT_TRUE(strike->isTrigger());
        EXPECT_EQ(tracker.layer(), kIgnoreRaycastLayer);
        // The hit box must share an object with the strike collider and a kinematic body, so that
        // the tracker moves the foot and the trigger reports to the hit box.
        EXPECT_NE(tracker.GetComponent<VRKickHitBox>(), nullptr);
        ASSERT_NE(tracker.GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(tracker.GetComponent<engine::Rigidbody>()->isKinematic());
        // This search includes the tracker itself, so the check below that the found object is a
        // different one is what proves the hazard sensor is a separate child with its own trigger.
        auto* hazards = tracker.GetComponentInChildren<VRFootManager>();
        ASSERT_NE(hazards, nullptr);
        EXPECT_NE(&hazards->gameObject(), &tracker);
        EXPECT_TRUE(hazards->gameObject().GetComponent<engine::BoxCollider>()->isTrigger());
    }
    for (VRBodyPart* part : world.FindObjectsOfType<VRBodyPart>())
        EXPECT_EQ(part->gameObject().layer(), kIgnoreRaycastLayer) << part->gameObject().name();
    // The loop above would pass on an empty list; the count makes sure it looked at two body
    // parts.
    EXPECT_EQ(world.FindObjectsOfType<VRBodyPart>().size(), 2u);
}

TEST_F(CombatArenaSceneTest, TheHandsArePhysicalAndTheAvatarsFingersFollowThem) {
    engine::GameObject* hand = world.Find("RightPhysicalHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->CompareTag("Hand"));
    EXPECT_NE(hand->GetComponent<Torvik::HandPhysics>(), nullptr);
    // The hands meet the floor, never the enemies or the rig's own helpers.
    auto& physics = world.Service<engine::PhysicsWorld>();
    // True from this call means the pair is ignored, so false here says that hands and ground do
    // collide.
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(kPhysicalHandLayer, kGroundLayer));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(kPhysicalHandLayer, kEnemyLayer));
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(kPhysicalHandLayer, kIgnoreRaycastLayer));

    // The avatar's own finger joints take the hand model's world rotations.
    auto* poser = world.Find("RightHandModel")->GetComponent<Torvik::HandPoser>();
    // The fingers are copied while the world runs, so a few frames must pass before the two joints
    // can be compared.
    for (int i = 0; i < 3; ++i)
        world.Step(1.0f / 72.0f);
    const engine::Transform* avatarHand = world.Find("PlayerAvatar")
                                              ->GetComponent<engine::Animator>()
                                              ->GetBoneTransform(engine::HumanBodyBones::RightHand);
    ASSERT_NE(avatarHand, nullptr);
    // The path starts at the avatar's right hand bone, so this is the avatar's joint and not the
    // one in the hand model.
    const engine::Transform* copy = avatarHand->Find("RightFingers/Wrist/IndexBase/Index1");
    ASSERT_NE(copy, nullptr);
    // World rotations are compared because the two joints hang under different parents, where
    // equal local rotations would prove nothing. Half a degree is allowed.
    EXPECT_LT(engine::Angle(copy->rotation(), poser->IndexJoints[0]->rotation()), 0.5f);
}

TEST_F(CombatArenaSceneTest, EnemyTemplatesCarryWhatTheirBehaviourNeeds) {
    auto* spawner = world.FindObjectOfType<VRPredatorSpawner>();
    ASSERT_NE(spawner, nullptr);
    // The spawner needs at least two templates; the check also keeps the loop below from passing
    // on an empty list.
    ASSERT_GE(spawner->enemyPrefabs.size(), 2u);
    for (const auto& prefab : spawner->enemyPrefabs) {
        ASSERT_TRUE(prefab);
        SCOPED_TRACE(prefab->name());
        EXPECT_EQ(prefab->tag(), "Enemy");
        // Asks for the first collider of any kind and then requires it to be a capsule, so another
        // collider placed ahead of the capsule on the same object fails.
        EXPECT_NE(dynamic_cast<engine::CapsuleCollider*>(prefab->GetComponent<engine::Collider>()), nullptr);
        ASSERT_NE(prefab->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(prefab->GetComponent<engine::Rigidbody>()->isKinematic());
        for (bool present : {prefab->GetComponent<engine::NavMeshAgent>() != nullptr,
                             prefab->GetComponent<engine::Animator>() != nullptr,
                             prefab->GetComponent<engine::AudioSource>() != nullptr,
                             prefab->GetComponent<VREnemyAI>() != nullptr,
                             prefab->GetComponent<VREnemyIdentity>() != nullptr,
                             prefab->GetComponent<EnemyHealthHandler>() != nullptr})
            EXPECT_TRUE(present);
        // The attack volume must be a direct child with exactly this name, as Find goes by the
        // path from the template's root.
        engine::Transform* volume = prefab->transform().Find("Attack Volume");
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->gameObject().tag(), "EnemyAttack");
        EXPECT_EQ(volume->gameObject().layer(), kEnemyAttackLayer);
        auto* box = volume->gameObject().GetComponent<engine::BoxCollider>();
        EXPECT_TRUE(box->isTrigger());
        // The centre plus half the depth is the box's far face along its own z, which is the
        // enemy's reach. A centre at 1.0 with a depth of 1.6 would give 1.0 + 0.8 = 1.8.
        EXPECT_NEAR(box->center().z + 0.5f * box->size().z, 1.8f, 1e-4f);
    }
}

TEST_F(CombatArenaSceneTest, TheHandsCastPunchAndTouchCrystals) {
    // The checks below look at the state after a frame, when the spell manager holds both hand
    // controllers and the physical hands stand as roots of their own.
    world.Step(1.0f / 72.0f);
    auto* spells = world.FindObjectOfType<VRSpecialAttackManager>();
    ASSERT_NE(spells, nullptr);
    // Found while the physical hands still hung under their anchors, which they have left since.
    ASSERT_NE(spells->leftHandController(), nullptr);
    ASSERT_NE(spells->rightHandController(), nullptr);
    EXPECT_EQ(spells->rightHandController()->gameObject().name(), "RightPhysicalHand");
    EXPECT_EQ(spells->rightHandController()->transform().parent(), nullptr);
    const char* names[] = {"Fireball", "IceShard", "LightBlast", "Thunder"};
    ASSERT_EQ(spells->attackSlots.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const AttackSettings& slot = spells->attackSlots[i];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(slot.attackName, names[i]);
        // The first three slots start unlocked. Thunder, at index 3, is locked and is the one slot
        // with a sound for a refused cast.
        EXPECT_EQ(slot.isUnlocked, i < 3);
        EXPECT_EQ(slot.lockedSound != nullptr, i == 3);
        ASSERT_TRUE(slot.projectilePrefab);
        EXPECT_EQ(slot.projectilePrefab->layer(), kSpellLayer);
        EXPECT_NE(slot.projectilePrefab->GetComponent<engine::SphereCollider>(), nullptr);
        EXPECT_NE(slot.projectilePrefab->GetComponent<VRMagicProjectile>(), nullptr);
        EXPECT_TRUE(slot.fizzleEffectPrefab);
    }
    for (const char* side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        engine::GameObject* hand = world.Find(std::string(side) + "PhysicalHand");
        auto* punch = hand->GetComponent<VRHandInteraction>();
        ASSERT_NE(punch, nullptr);
        engine::GameObject* grabber = world.Find(std::string(side) + "PhysicalGrabber");
        // Compares identity, not just presence, so a left hand wired to the right hand's grabber
        // fails.
        EXPECT_EQ(punch->handGrabber.get(), grabber->GetComponent<Torvik::Grabber>());
        engine::Transform* knuckles = hand->transform().Find("PunchVolume");
        ASSERT_NE(knuckles, nullptr);
        // The punch volume has a layer apart from the physical hand's, because that hand ignores
        // enemies while its punches must reach them.
        EXPECT_EQ(knuckles->gameObject().layer(), kHandStrikeLayer);
        EXPECT_TRUE(knuckles->gameObject().GetComponent<engine::Collider>()->isTrigger());
        // A crystal finds this hand's grabber above the "Hand" volume it meets.
        engine::Transform* touch = grabber->transform().Find("CrystalTouch");
        ASSERT_NE(touch, nullptr);
        EXPECT_TRUE(touch->gameObject().CompareTag("Hand"));
        EXPECT_EQ(touch->gameObject().layer(), kCrystalLayer);
    }
    const auto& physics = world.Service<engine::PhysicsWorld>();
    // Turns the engine's "ignore" answer round so the pairs below read as what touches what.
    const auto meets = [&](int a, int b) { return !physics.GetIgnoreLayerCollision(a, b); };
    EXPECT_TRUE(meets(kSpellLayer, kEnemyLayer) && meets(kSpellLayer, kGroundLayer));
    // One meeting pair is enough to make this true, so each listed pair has to be ignored. Spells
    // pass the caster's hands and rig helpers as well as the enemies' attack volumes.
    EXPECT_FALSE(meets(kSpellLayer, kIgnoreRaycastLayer) || meets(kSpellLayer, kPhysicalHandLayer) ||
                 meets(kSpellLayer, 0) || meets(kSpellLayer, kEnemyAttackLayer));
    EXPECT_TRUE(meets(kHandStrikeLayer, kEnemyLayer));
    EXPECT_FALSE(meets(kHandStrikeLayer, kIgnoreRaycastLayer) || meets(kHandStrikeLayer, kCrystalLayer));
    // Crystals ignore the hand's solid layer, so a touch comes through the CrystalTouch volume
    // checked above, which lies on the crystals' own layer.
    EXPECT_FALSE(meets(kCrystalLayer, kPhysicalHandLayer) || meets(kCrystalLayer, kEnemyLayer));
    // The body parts are on this layer, as the feet test checks, so without this pair an attack
    // volume would pass through the player.
    EXPECT_TRUE(meets(kEnemyAttackLayer, kIgnoreRaycastLayer));

    const Vector3 start = world.FindWithTag("Player")->transform().position();
    std::vector<CrystalType> types;
    for (const VRCrystal* crystal : world.FindObjectsOfType<VRCrystal>()) {
        types.push_back(crystal->type);
        // Height is left out of the distance: an offset of 0.3 in x and 0.4 in z is 0.5 m away,
        // whatever the crystal's y.
        const Vector3 at = crystal->transform().position() - start;
        EXPECT_LT(std::hypot(at.x, at.z), 0.6f);  // within arm's reach
        EXPECT_EQ(crystal->gameObject().layer(), kCrystalLayer);
    }
    // Vectors compare in order, so this fixes both the sequence in which the crystals are found
    // and that there is one of each of these five types.
    EXPECT_EQ(types, (std::vector<CrystalType>{CrystalType::BlueLife, CrystalType::PurpleMana,
                                               CrystalType::WhiteTime, CrystalType::YellowInvincibility,
                                               CrystalType::GreenNothing}));
}

TEST_F(CombatArenaSceneTest, EndScenesShowTheStoredResultOfTheLastSession) {
    // Stored before the scenes load, as a finished session would leave them, so the results text
    // has something to read.
    engine::PlayerPrefs::SetInt("LastSessionScore", 1234);
    engine::PlayerPrefs::SetInt("HighScore", 2000);
    engine::PlayerPrefs::SetFloat("TimeLeft", 61.5f);
    engine::PlayerPrefs::SetFloat("LifeLeft", 42.0f);
    for (const char* scene : {kArenaVictorySceneName, kArenaGameOverSceneName}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.scenes().LoadNow(scene));
        world.Step(0.01f);
        // Scores are padded to six digits, 1234 becoming 001234. A time of 61.5 s is one minute
        // and one second with the fraction dropped, 01:01, and a life of 42.0 is shown without
        // decimals.
        EXPECT_EQ(world.Find("ResultsCanvas/Results")->GetComponent<engine::Text>()->text,
                  "Score: 001234\nHigh score: 002000\nTime left: 01:01\nLife left: 42");
    }
    // The game over scene is the last one the loop loads, so this title belongs to it; swapping
    // the loop's order would break the check.
    EXPECT_EQ(world.Find("ResultsCanvas/Title")->GetComponent<engine::Text>()->text, "GAME OVER");
}

}  // namespace
}  // namespace game
