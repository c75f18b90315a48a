/*
 * Checks what a kick does to an enemy: damage, combo, knockback, sound and impact effect. A scene
 * supplies a fixed foot with a small trigger, and most tests pass an enemy's collider straight to
 * the hit box's trigger handler. One test instead switches the foot's collider on inside an enemy
 * and lets physics report the overlap. Enemies are stepped once after they are built, because a
 * kick hurts them only once they are active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/VRComboManager.h"
#include "combat/VREnemyAI.h"
#include "combat/VRKickHitBox.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game {
namespace {

using engine::Vector3;

// Also set as the fixed time step, so each Step(kFrame) runs one physics step and the tests can
// count them.
constexpr float kFrame = 1.0f / 64.0f;

struct HitScene {
    engine::World world{engine::WorldOptions{7, false}};
    // Initialized from world, so it has to stay declared after it: members are built in the order
    // of declaration.
    engine::GameObject& foot = world.CreateGameObject("RightFoot");
    VRKickHitBox* hitBox = nullptr;
    engine::SphereCollider* footTrigger = nullptr;

    HitScene() {
        world.SetFixedDeltaTime(kFrame);
        foot.transform().SetPosition(Vector3(0.0f, 0.3f, 0.0f));
        world.Build([&] {
            footTrigger = &foot.AddComponent<engine::SphereCollider>();
            footTrigger->SetRadius(0.1f);
            footTrigger->SetIsTrigger(true);
            auto& body = foot.AddComponent<engine::Rigidbody>();
            // Kinematic, so the foot hangs at y = 0.3 and is not pushed or pulled away between
            // steps.
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            hitBox = &foot.AddComponent<VRKickHitBox>();
        });
    }

    // Without a call to this there is no combo manager in the scene, and kicks deal their plain
    // 25.
    VRComboManager& AddCombo() {
        VRComboManager* combo = nullptr;
        world.Build([&] { combo = &world.CreateGameObject("Combo").AddComponent<VRComboManager>(); });
        return *combo;
    }

    // An active enemy (chasing from its start) with its collider on a child when asked.
    VREnemyAI& AddEnemy(const Vector3& at, bool colliderOnChild = false, bool agent = false) {
        VREnemyAI* ai = nullptr;
        world.Build([&] {
            auto& go = world.CreateGameObject("Predator");
            go.SetTag("Enemy");
            go.transform().SetPosition(at);
            // Either a child limb or the enemy itself carries the box. It gets the tag in both
            // layouts, because the hit box checks the tag on the object of the collider it is
            // given.
            auto& holder = colliderOnChild ? world.CreateGameObject("Limb", &go.transform()) : go;
            holder.SetTag("Enemy");
            holder.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.6f, 1.8f, 0.6f));
            if (agent) go.AddComponent<engine::NavMeshAgent>();
            ai = &go.AddComponent<VREnemyAI>();
            ai->attacksAlways = true;
        });
        // Starts the enemy. Physics runs in this step too, but a box at z = 0.5 begins at 0.2
        // while the foot's trigger ends at 0.1, so such an enemy takes no hit before the test
        // calls the handler.
        world.Step(kFrame);
        return *ai;
    }

    engine::Collider& ColliderOf(VREnemyAI& enemy) {
        return *enemy.GetComponentInChildren<engine::Collider>();
    }

    void BakeFloor() {
        auto& floor = world.CreateGameObject("Floor");
        floor.isStatic = true;
        floor.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<engine::BoxCollider>().SetSize(Vector3(20.0f, 1.0f, 20.0f));
        floor.AddComponent<engine::NavMeshSourceTag>();
        // An ASSERT in a helper ends only the helper, not the test that called it, so the
        // knockback test checks for itself that its agent stands on the mesh.
        ASSERT_TRUE(world.Service<engine::NavMesh>().Bake());
    }
};

TEST(KickHitBoxDamage, KicksDealTheirDamageRaisedByTheCombo) {
    struct Case {
        const char* name;
        bool combo;
        std::vector<float> damages;
    };
    // Each kick in a combo adds a tenth of the plain 25, and the kick is counted before its damage
    // is worked out: 25 * 1.1 = 27.5, then 25 * 1.2 = 30.
    const Case cases[] = {
        {"no combo manager", false, {25.0f, 25.0f}},
        {"combo manager", true, {27.5f, 30.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HitScene scene;
        VRComboManager* combo = c.combo ? &scene.AddCombo() : nullptr;
        VREnemyAI& enemy = scene.AddEnemy(Vector3(0.0f, 0.9f, 0.5f));
        float health = enemy.health;
        for (float expected : c.damages) {
            // Both kicks come at the same moment and without an exit between them, so the hit box
            // must not apply a cooldown of its own.
            scene.hitBox->OnTriggerEnter(scene.ColliderOf(enemy));
            EXPECT_FLOAT_EQ(health - enemy.health, expected);
            health = enemy.health;
        }
        if (combo) {
            EXPECT_EQ(combo->currentComboCount, 2);
            EXPECT_EQ(combo->moveHistory(), (std::vector<ComboMove>{ComboMove::Kick, ComboMove::Kick}));
        }
        EXPECT_EQ(
            scene.world.log().Count("<color=yellow>[KICK]</color> Hit Predator! Knockback + Combo applied."),
            2);
    }
}

TEST(KickHitBoxDamage, ArmingTheFootInsideAnEnemyHitsEveryTime) {
    HitScene scene;
    // Off before the enemy exists, so the steps that start the enemy cannot already count as a
    // kick.
    scene.footTrigger->SetEnabled(false);
    // The box spans z -0.1 to 0.5 and y 0 to 1.8, so the foot's centre at (0, 0.3, 0) is well
    // inside it.
    VREnemyAI& enemy = scene.AddEnemy(Vector3(0.0f, 0.9f, 0.2f));
    scene.world.Step(kFrame);
    ASSERT_FLOAT_EQ(enemy.health, 100.0f);
    for (float expected : {75.0f, 50.0f}) {
        scene.footTrigger->SetEnabled(true);
        scene.world.Step(kFrame);
        // A second step with the foot still inside must not hit again, or health would drop by 50
        // instead of 25.
        scene.world.Step(kFrame);
        EXPECT_FLOAT_EQ(enemy.health, expected);
        scene.footTrigger->SetEnabled(false);
        // Physics needs a step with the collider off to drop the overlap; only then does switching
        // it on count as a new enter.
        scene.world.Step(kFrame);
    }
}

TEST(KickHitBoxTargets, OnlyTaggedEnemiesWithABehaviourAreHit) {
    struct Case {
        const char* name;
        const char* tag;
        bool withBehaviour;
        bool hit;
    };
    const Case cases[] = {
        {"tagged enemy", "Enemy", true, true},
        {"enemy behaviour, other tag", "Untagged", true, false},
        {"tagged, no behaviour", "Enemy", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HitScene scene;
        VRComboManager& combo = scene.AddCombo();
        engine::Collider* target = nullptr;
        VREnemyAI* enemy = nullptr;
        if (c.withBehaviour) {
            enemy = &scene.AddEnemy(Vector3(0.0f, 0.9f, 0.5f));
            target = &scene.ColliderOf(*enemy);
        } else {
            auto& prop = scene.world.CreateGameObject("Crate");
            target = &prop.AddComponent<engine::BoxCollider>();
        }
        // Replaces the tag on the object that holds the collider, after the enemy has been set up,
        // so a case can pair the behaviour with another tag.
        target->gameObject().SetTag(c.tag);
        scene.hitBox->OnTriggerEnter(*target);
        EXPECT_EQ(combo.currentComboCount, c.hit ? 1 : 0);
        if (enemy) {
            // One combo kick takes 27.5, which leaves 72.5.
            EXPECT_FLOAT_EQ(enemy->health, c.hit ? 72.5f : 100.0f);
        }
        EXPECT_EQ(scene.world.log().Contains("[KICK]"), c.hit);
    }
}

TEST(KickHitBoxTargets, FindsTheBehaviourAboveTheLimbThatWasHit) {
    HitScene scene;
    // The box sits on the child "Limb", so the behaviour has to be looked up among its parents.
    // The message then names "Predator", the enemy's own object.
    VREnemyAI& enemy = scene.AddEnemy(Vector3(0.0f, 0.9f, 0.5f), /*colliderOnChild=*/true);
    scene.hitBox->OnTriggerEnter(scene.ColliderOf(enemy));
    EXPECT_FLOAT_EQ(enemy.health, 75.0f);
    EXPECT_TRUE(scene.world.log().Contains("Hit Predator!"));
}

TEST(KickHitBoxEffects, SoundAndImpactAtTheFoot) {
    HitScene scene;
    scene.hitBox->kickSound = engine::AudioClip::Create("Thud", 0.5f);
    auto& holder = scene.world.CreateGameObject("Templates");
    holder.SetActive(false);
    auto& spark = scene.world.CreateGameObject("Spark", &holder.transform());
    // Turned on purpose: the copy is expected to have no rotation, which a copy that kept the
    // template's 45 degrees would fail.
    spark.transform().SetRotation(engine::Euler(0.0f, 45.0f, 0.0f));
    scene.hitBox->kickImpactEffect = &spark;
    VREnemyAI& enemy = scene.AddEnemy(Vector3(0.0f, 0.9f, 1.0f));

    scene.hitBox->OnTriggerEnter(scene.ColliderOf(enemy));
    auto* oneShot = scene.world.Find("One shot audio");
    ASSERT_NE(oneShot, nullptr);
    EXPECT_EQ(oneShot->transform().position(), scene.foot.transform().position());
    std::vector<engine::GameObject*> sparks;
    scene.world.ForEachObject([&](engine::GameObject& go) {
        // Matches by prefix, so a suffix on the copy's name does no harm, and leaves out the
        // template by its address.
        if (go.name().rfind("Spark", 0) == 0 && &go != &spark) sparks.push_back(&go);
    });
    ASSERT_EQ(sparks.size(), 1u);
    // The enemy's box spans z 0.7..1.3: the closest point to the foot is on its near face.
    const Vector3 at = sparks[0]->transform().position();
    // The foot's x and y already lie within the box, so the closest point keeps them and only z
    // moves to the face.
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.3f, 1e-4f);
    EXPECT_NEAR(at.z, 0.7f, 1e-4f);
    EXPECT_EQ(engine::Angle(sparks[0]->transform().rotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)),
              0.0f);
}

TEST(KickHitBoxEffects, AnInactiveEnemyStillCountsForTheComboButTakesNoDamage) {
    HitScene scene;
    VRComboManager& combo = scene.AddCombo();
    scene.hitBox->kickSound = engine::AudioClip::Create("Thud", 0.5f);
    VREnemyAI& enemy = scene.AddEnemy(Vector3(0.0f, 0.9f, 0.5f));
    // Put in a state that ignores damage. The combo and the sound come before the enemy has its
    // say, so they must still happen.
    enemy.SetState(EnemyState::Celebrating);
    scene.hitBox->OnTriggerEnter(scene.ColliderOf(enemy));
    EXPECT_EQ(combo.currentComboCount, 1);
    EXPECT_FLOAT_EQ(enemy.health, 100.0f);
    EXPECT_NE(scene.world.Find("One shot audio"), nullptr);
}

TEST(KickHitBoxEffects, KnockbackPushesTheEnemyAwayFromTheFoot) {
    HitScene scene;
    scene.BakeFloor();
    // Stands at y = 0 on the baked floor, since the push is given to the agent's velocity and the
    // agent has to be on the mesh.
    VREnemyAI& enemy = scene.AddEnemy(Vector3(0.0f, 0.0f, 1.0f), false, /*agent=*/true);
    auto* agent = enemy.GetComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent->isOnNavMesh());
    scene.hitBox->OnTriggerEnter(scene.ColliderOf(enemy));
    const Vector3 v = agent->velocity();
    // The foot is 0.3 m above the enemy's origin, so the direct line slopes down. Dropping its
    // height leaves (0, 0, 1), a push along the floor.
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_GT(v.z, 10.0f);  // 15 m/s along the horizontal part of foot -> enemy
    EXPECT_NEAR(v.x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game
