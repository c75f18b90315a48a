/*
 * Fires one spell at walls and enemies in a small physics world and checks what an impact does to
 * health, score, log, effects and sound. MagicScene builds the pieces: a test places its targets,
 * adds a combo or game manager if it wants one, calls Launch, then steps time and reads the
 * result. Expected healths start from 100 and a spell damage of 40, which a combo manager's
 * multiplier can raise twice, once in the spell and once in the enemy.
 */
#include <gtest/gtest.h>

#include <optional>

#include "EnemyFixtures.h"
#include "SpellFixtures.h"
#include "combat/EnemyHealthHandler.h"
#include "combat/VRComboManager.h"
#include "combat/VRMagicProjectile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "session/VRGameManager.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using namespace spelltest;

// A spell flying along +z at 10 m/s from the origin, 1 m up, towards what a test puts at z = 2.
struct MagicScene : SpellScene {
    GameObject& sparks = MakeTemplate("Sparks");

    // The trigger flag picks how a hit is found: a solid sphere gets a contact point, a trigger
    // sphere only an overlap. The spell's object is destroyed when it hits or times out, so a test
    // that looks at it after stepping must hold it in a Ref, not through the returned reference.
    VRMagicProjectile& Launch(const std::string& tag = "Fireball", bool trigger = false,
                              const std::function<void(VRMagicProjectile&)>& configure = {}) {
        VRMagicProjectile* magic = nullptr;
        world.Build([&] {
            GameObject& go = world.CreateGameObject("Spell");
            go.SetTag(tag);
            go.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
            auto& sphere = go.AddComponent<engine::SphereCollider>();
            sphere.SetRadius(0.1f);
            sphere.SetIsTrigger(trigger);
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.SetUseGravity(false);
            body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
            body.SetVelocity(Vector3(0.0f, 0.0f, 10.0f));
            magic = &go.AddComponent<VRMagicProjectile>();
            magic->impactPrefab = &sparks;
            magic->impactSound = Clip("Spell Impact");
            if (configure) configure(*magic);
        });
        return *magic;
    }

    // A wall of any tag across the spell's path at z.
    GameObject& Wall(const std::string& name, const std::string& tag, float z = 2.0f, bool trigger = false) {
        GameObject& go = world.CreateGameObject(name);
        go.SetTag(tag);
        go.transform().SetPosition(Vector3(0.0f, 1.0f, z));
        auto& box = go.AddComponent<engine::BoxCollider>();
        // The near face lies 0.1 m before z, so a sphere of radius 0.1 m touches a wall at z = 1
        // after 0.8 m of flight, at 0.08 s.
        box.SetSize(Vector3(2.0f, 2.0f, 0.2f));
        box.SetIsTrigger(trigger);
        return go;
    }

    // An active enemy (it chases without a spawner; no agent, so it stands), its 0.6 m box centred on
    // the path at z.
    VREnemyAI& Enemy(float z = 2.0f, bool handler = false) {
        VREnemyAI* ai = nullptr;
        world.Build([&] {
            GameObject& go = world.CreateGameObject("Enemy");
            go.transform().SetPosition(Vector3(0.0f, 1.0f, z));
            ai = &enemytest::CombatWorld::AddEnemyParts(
                go, enemytest::EnemyParts{.agent = false}, [](VREnemyAI& e) {
                    e.attacksAlways = true;
                    e.isBoss = true;  // never retreats: the tests read health alone
                });
            if (handler) go.AddComponent<EnemyHealthHandler>();
        });
        return *ai;
    }

    VRComboManager& Combo(float multiplier) {
        auto& combo = world.CreateGameObject("Combo").AddComponent<VRComboManager>();
        combo.damageMultiplier = multiplier;
        return combo;
    }

    VRGameManager& Manager() { return world.CreateGameObject("GameManager").AddComponent<VRGameManager>(); }

    void Fly(float seconds = 0.5f) { StepSeconds(seconds); }
};

struct ComboCase {
    const char* name;
    friend void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }
    // Empty means that no manager object is made at all, which is a different path from a manager
    // with multiplier 1.
    std::optional<float> multiplier;  // a combo manager's, or none
    bool useComboMultiplier;
    float health;
};

struct MagicDamageTest : ::testing::TestWithParam<ComboCase> {};

// The spell applies the multiplier only if useComboMultiplier is set; the enemy applies it to
// whatever damage arrives. At 1.5 the spell sends 40 x 1.5 = 60 and the enemy takes 60 x 1.5 = 90,
// keeping 10. With the flag off it takes 40 x 1.5 = 60 and keeps 40.
TEST_P(MagicDamageTest, TheComboRaisesTheSpellAndTheEnemyRaisesItAgain) {
    const ComboCase& c = GetParam();
    MagicScene scene;
    if (c.multiplier) scene.Combo(*c.multiplier);
    VREnemyAI& enemy = scene.Enemy();
    Ref<GameObject> spell =
        &scene
             .Launch("Untagged", false,
                     [&](VRMagicProjectile& magic) { magic.useComboMultiplier = c.useComboMultiplier; })
             .gameObject();
    scene.Fly();
    EXPECT_FLOAT_EQ(enemy.health, c.health);
    EXPECT_FALSE(spell);
}

INSTANTIATE_TEST_SUITE_P(Combos, MagicDamageTest,
                         ::testing::Values(ComboCase{"no combo manager", std::nullopt, true, 60.0f},
                                           ComboCase{"a combo of one", 1.0f, true, 60.0f},
                                           ComboCase{"a combo of one and a half", 1.5f, true, 10.0f},
                                           ComboCase{"a combo the spell does not use", 1.5f, false, 40.0f}),
                         testsupport::CaseName{});

struct MagicProjectileTest : ::testing::Test, MagicScene {};

TEST_F(MagicProjectileTest, AHitScoresLogsAndLeavesItsEffectAndSoundAtTheContact) {
    VRGameManager& manager = Manager();
    Combo(1.5f);
    VREnemyAI& enemy = Enemy();
    Launch();
    Fly();
    EXPECT_EQ(manager.currentScore(), 25 + 10);  // the spell's score and the enemy's for the hit
    // The log gives the damage the spell sends, 60, before the enemy raises it to 90.
    EXPECT_TRUE(world.log().Contains("<color=cyan>[MAGIC]</color> Hit Enemy for 60 damage"));
    EXPECT_FLOAT_EQ(enemy.health, 10.0f);
    const auto effects = Copies("Sparks");
    ASSERT_EQ(effects.size(), 1u);
    const Vector3 at = effects[0]->transform().position();
    // Half of the 0.6 m box lies before z = 2, which puts that face at 2 - 0.3 = 1.7.
    EXPECT_NEAR(at.z, 1.7f, 0.05f);  // on the enemy's near face
    EXPECT_NEAR(effects[0]->transform().forward().z, -1.0f, 1e-3f);
    ASSERT_EQ(SoundsOf("Spell Impact"), 1);
    ExpectNear(sounds.back().at, at);
    Ref<GameObject> effect = effects[0];  // made about 0.16 s into the flight
    // After the 0.5 s flight the effect is about 0.34 s old, so the two checks see it at about
    // 2.34 s and 2.64 s; its lifetime must end between them.
    StepSeconds(2.0f);
    EXPECT_TRUE(effect);
    StepSeconds(0.3f);
    EXPECT_FALSE(effect);
}

// The two damages are 75 and 90, so health ends at -65 and is not clamped at zero. Neither kills
// alone, so the sum holds whichever lands first.
TEST_F(MagicProjectileTest, ATaggedSpellDamagesThroughTheHandlerAndItself) {
    Combo(1.5f);
    VREnemyAI& enemy = Enemy(2.0f, true);
    Launch("Fireball");
    Fly();
    // The handler's 50 and the spell's 40 x 1.5, each raised by the enemy's 1.5 once more.
    EXPECT_FLOAT_EQ(enemy.health, 100.0f - 50.0f * 1.5f - 40.0f * 1.5f * 1.5f);
    EXPECT_EQ(enemy.currentState, EnemyState::Dead);
}

TEST_F(MagicProjectileTest, WithoutAGameManagerAHitStillDamages) {
    VREnemyAI& enemy = Enemy();
    Launch();
    Fly();
    EXPECT_FLOAT_EQ(enemy.health, 60.0f);
    EXPECT_EQ(VRGameManager::Instance->get(), nullptr);
}

// The spell is a trigger here, so the solid hand wall cannot stop it physically and the
// projectile's own choice of targets is what counts. After 0.25 s it is at z = 2.5, past all three
// walls but just short of the enemy, whose near face at 2.7 it touches at 0.26 s.
TEST_F(MagicProjectileTest, ThePlayersOwnHandsAndBodyNeverConsumeIt) {
    Wall("Hand", "Hand", 1.0f);
    Wall("Body", "Player", 1.5f, true);
    Wall("Zone", "Untagged", 1.8f, true);  // a trigger that is not an enemy is not a hit either
    VREnemyAI& enemy = Enemy(3.0f);
    Ref<GameObject> spell = &Launch("Fireball", true).gameObject();
    StepSeconds(0.25f);
    EXPECT_TRUE(spell);
    EXPECT_TRUE(Copies("Sparks").empty());
    StepSeconds(0.25f);
    EXPECT_FALSE(spell);
    EXPECT_FLOAT_EQ(enemy.health, 60.0f);
}

TEST(MagicProjectileTriggerTest, ASolidObjectOrAnEnemysTriggerEndsATriggerSpell) {
    struct Case {
        const char* name;
        std::string tag;
        bool trigger;
    };
    for (const Case& c :
         {Case{"a plain wall", "Untagged", false}, Case{"an enemy's trigger", "Enemy", true}}) {
        SCOPED_TRACE(c.name);
        MagicScene scene;
        scene.Wall("Obstacle", c.tag, 1.0f, c.trigger);
        Ref<GameObject> spell = &scene.Launch("Fireball", true).gameObject();
        scene.StepSeconds(0.25f);
        EXPECT_FALSE(spell);
        ASSERT_EQ(scene.Copies("Sparks").size(), 1u);
        // A trigger meets no contact point: the effect sits on the spell, facing back along its path.
        EXPECT_NEAR(scene.Copies("Sparks")[0]->transform().forward().z, -1.0f, 1e-3f);
    }
}

TEST_F(MagicProjectileTest, OnlyTheFirstImpactCounts) {
    VREnemyAI& first = Enemy(2.0f);
    VREnemyAI& second = Enemy(2.0f);  // the same place: both touched in one step
    Launch();
    Fly();
    // Two enemies at full health make 200, and one hit of 40 leaves 160 whichever of them takes
    // it.
    EXPECT_FLOAT_EQ(first.health + second.health, 160.0f);
    EXPECT_EQ(world.log().Count("[MAGIC]"), 1);
    EXPECT_EQ(Copies("Sparks").size(), 1u);
}

TEST_F(MagicProjectileTest, ItEndsItselfAfterItsAutoDestroyTime) {
    Ref<GameObject> spell =
        &Launch("Fireball", false, [](VRMagicProjectile& m) { m.autoDestroyTime = 0.3f; }).gameObject();
    // Nothing stands in the path, so only the timer can end the spell between 0.25 s and 0.35 s.
    // Timing out is not an impact and leaves no effect.
    StepSeconds(0.25f);
    EXPECT_TRUE(spell);
    StepSeconds(0.1f);
    EXPECT_FALSE(spell);
    EXPECT_TRUE(Copies("Sparks").empty());
}

}  // namespace
}  // namespace game
