/*
 * Drives punches and sword hits into enemies and checks the damage, score, combo, haptic pulse,
 * sound and effect that follow. Punches go through physics: a hand is launched at the enemy and
 * the world is stepped until its trigger has met the box. Sword hits skip physics: a collision is
 * filled in by hand and passed to the weapon's handler. Both kinds share a scene that supplies the
 * enemy, the score and the recorded feedback, and an enemy that should take damage must be active
 * before it is struck.
 */
#include <gtest/gtest.h>

#include <optional>

#include "EnemyFixtures.h"
#include "SpellFixtures.h"
#include "combat/VRComboManager.h"
#include "combat/VRHandInteraction.h"
#include "combat/VRMeleeWeapon.h"
#include "engine/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "session/VRGameManager.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using namespace spelltest;

// An enemy whose 0.6 m box is centred at (0, 1, 1), so its near face is at z = 0.7.
struct StrikeScene : SpellScene {
    GameObject& dust = MakeTemplate("Dust");
    VRGameManager* manager = nullptr;

    VREnemyAI& Enemy(bool active = true, const Vector3& at = Vector3(0.0f, 1.0f, 1.0f)) {
        VREnemyAI* ai = nullptr;
        world.Build([&] {
            GameObject& go = world.CreateGameObject("Enemy");
            go.transform().SetPosition(at);
            // The values are set while the object is being built, before the behaviour wakes. With
            // active false nothing takes the enemy out of its spawning state, in which it ignores
            // damage.
            ai = &enemytest::CombatWorld::AddEnemyParts(go, enemytest::EnemyParts{.agent = false},
                                                        [&](VREnemyAI& e) {
                                                            e.attacksAlways = active;
                                                            e.isBoss = true;  // never retreats
                                                        });
        });
        return *ai;
    }

    // An "Enemy"-tagged box without an enemy's behaviour.
    GameObject& Dummy(const Vector3& at = Vector3(0.0f, 1.0f, 1.0f)) {
        GameObject& go = world.CreateGameObject("Dummy");
        go.SetTag("Enemy");
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.6f, 1.8f, 0.6f));
        return go;
    }

    VRGameManager& Manager() {
        manager = &world.CreateGameObject("GameManager").AddComponent<VRGameManager>();
        return *manager;
    }
    // Reads 0 when there is no manager, so a test that expects no points has to call Manager()
    // first for the check to mean anything.
    int Score() const { return manager ? manager->currentScore() : 0; }
};

// A hand half a metre before the enemy: a body without gravity, a small trigger under it, the
// hand's grabber, and the interaction on the body's object.
struct PunchHand {
    GameObject* body = nullptr;
    VRHandInteraction* interaction = nullptr;
    Torvik::Grabber* grabber = nullptr;
};

// The defaults give an ordinary right hand; a case names only what differs.
struct PunchOptions {
    ControllerHand side = ControllerHand::Right;
    bool grabber = true;
    bool interactionOnBody = true;  // else on the trigger's own object, which has no body
};

// The trigger's front starts at z = 0.45, 0.25 m short of the enemy's face at 0.7. At 7.5 m/s it
// arrives after about 0.03 s, and at 1 m/s, the slowest case, after 0.25 s, so the 0.3 s the tests
// step is enough for contact. The hand then flies on through the enemy, as a trigger does not stop
// it.
PunchHand MakeHand(StrikeScene& scene, float speed, PunchOptions options = {}) {
    PunchHand hand;
    scene.world.Build([&] {
        hand.body = &scene.world.CreateGameObject("Hand");
        hand.body->transform().SetPosition(Vector3(0.0f, 1.0f, 0.4f));
        auto& body = hand.body->AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(Vector3(0.0f, 0.0f, speed));
        GameObject& knuckles = scene.world.CreateGameObject("Knuckles", &hand.body->transform());
        auto& trigger = knuckles.AddComponent<engine::SphereCollider>();
        trigger.SetRadius(0.05f);
        trigger.SetIsTrigger(true);
        if (options.grabber) {
            hand.grabber = &scene.world.CreateGameObject("Grabber", &hand.body->transform())
                                .AddComponent<Torvik::Grabber>();
            hand.grabber->HandSide = options.side;
        }
        // On the knuckles the interaction sits below the body instead of beside it, so it finds no
        // Rigidbody on its own object and has no speed to read.
        hand.interaction =
            &(options.interactionOnBody ? *hand.body : knuckles).AddComponent<VRHandInteraction>();
        // Stays null when the case has no grabber, which leaves the interaction unable to tell
        // which hand it is.
        hand.interaction->handGrabber = hand.grabber;
        hand.interaction->punchImpactSound = Clip("Punch");
        hand.interaction->punchImpactEffect = &scene.dust;
    });
    return hand;
}

struct PunchCase {
    const char* name;
    // Lets GoogleTest print the case by its name in messages instead of dumping its bytes.
    friend void PrintTo(const PunchCase& c, std::ostream* os) { *os << c.name; }
    float speed;
    float grip, trigger;
    PunchOptions options;
    std::optional<float> damage;  // none: no punch at all
    // Points from the hand alone. The test adds the enemy's own 10 when damage is expected, so a
    // plain fist totals 20.
    int points;
    std::optional<float> amplitude;  // none: no pulse
    const char* type;
};

struct PunchTest : ::testing::TestWithParam<PunchCase> {};

TEST_P(PunchTest, TheHandsShapeAndSpeedMakeThePunch) {
    const PunchCase& c = GetParam();
    StrikeScene scene;
    scene.Manager();
    VREnemyAI& enemy = scene.Enemy();
    // The grip and trigger values are in place before the hand exists, so its shape is settled by
    // the time of contact.
    scene.SetHand(c.options.side, c.grip, c.trigger);
    MakeHand(scene, c.speed, c.options);
    scene.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(enemy.health, 100.0f - c.damage.value_or(0.0f));
    EXPECT_EQ(scene.Score(), c.points + (c.damage ? 10 : 0));  // the enemy adds 10 for a hit
    const std::vector<float> pulses = scene.Pulses(c.options.side);
    if (c.amplitude) {
        // The trigger can stay inside the box for several steps, so a single pulse also shows that
        // one pass makes one punch.
        ASSERT_EQ(pulses.size(), 1u);
        EXPECT_NEAR(pulses[0], *c.amplitude, 1e-5f);
        EXPECT_EQ(scene.Impulses(c.options.side)[0].duration, 1.0f);
    } else {
        EXPECT_TRUE(pulses.empty());
    }
    if (c.damage) {
        EXPECT_TRUE(scene.world.log().Contains(std::string("<color=orange>[HAND]</color> Hit Type: ") +
                                               c.type + " | Damage: " + engine::FormatFloat(*c.damage)));
        EXPECT_EQ(scene.SoundsOf("Punch"), 1);
    } else {
        EXPECT_FALSE(scene.world.log().Contains("[HAND]"));
        EXPECT_EQ(scene.SoundsOf("Punch"), 0);
    }
}

constexpr ControllerHand kLeft = ControllerHand::Left;

INSTANTIATE_TEST_SUITE_P(
    Punches, PunchTest,
    ::testing::Values(
        PunchCase{"a fist at 1.9 m per s is no punch", 1.9f, 1, 1, {}, std::nullopt, 0, std::nullopt, ""},
        PunchCase{"a fist at 2 m per s punches", 2.0f, 1, 1, {}, 15.0f, 10, 2.0f / 15.0f, "FIST"},
        PunchCase{"a fist at 7.5 m per s", 7.5f, 1, 1, {}, 15.0f, 10, 0.5f, "FIST"},
        PunchCase{"a left fist at 7.5 m per s", 7.5f, 1, 1, {.side = kLeft}, 15.0f, 10, 0.5f, "FIST"},
        PunchCase{"a pointing finger", 7.5f, 1, 0, {}, 7.5f, 5, 0.25f, "FINGER"},
        PunchCase{"a slap", 7.5f, 0, 0, {}, 10.5f, 5, 0.25f, "SLAP"},
        PunchCase{"a trigger alone is a slap", 7.5f, 0.5f, 1, {}, 10.5f, 5, 0.25f, "SLAP"},
        PunchCase{"faster than full force", 20.0f, 1, 1, {}, 15.0f, 10, 1.0f, "FIST"},
        PunchCase{"no grabber is an unknown hand",
                  7.5f,
                  1,
                  1,
                  {.grabber = false},
                  15.0f,
                  5,
                  std::nullopt,
                  "UNKNOWN"},
        PunchCase{"no body of its own counts as 5 m per s",
                  1.0f,
                  1,
                  1,
                  {.interactionOnBody = false},
                  15.0f,
                  10,
                  1.0f / 3.0f,
                  "FIST"}),
    testsupport::CaseName{});

// Inheriting the scene gives each test a fresh world and lets it call the helpers directly.
struct PunchRulesTest : ::testing::Test, StrikeScene {};

TEST_F(PunchRulesTest, EachPunchCountsForTheComboByItsHandBeforeItsDamage) {
    auto& combo = world.CreateGameObject("Combo").AddComponent<VRComboManager>();
    VREnemyAI& enemy = Enemy();
    SetFist(kLeft, true);
    MakeHand(*this, 7.5f, {.side = kLeft});
    StepSeconds(0.3f);
    ASSERT_EQ(combo.moveHistory(), std::vector<ComboMove>{ComboMove::LeftPunch});
    // The punch joins the combo before its damage is worked out, so the first one already gets the
    // 1.1 factor: 16.5 instead of 15.
    EXPECT_FLOAT_EQ(enemy.health, 100.0f - 15.0f * 1.1f);
    // SetFist was called for the left hand only. The move is still recorded as a right punch,
    // because the history goes by the hand's side and not by its shape.
    MakeHand(*this, 7.5f, {.side = ControllerHand::Right});
    StepSeconds(0.3f);
    EXPECT_EQ(combo.moveHistory(), (std::vector<ComboMove>{ComboMove::LeftPunch, ComboMove::RightPunch}));
}

TEST_F(PunchRulesTest, AHandHoldingSomethingOrAnythingButAnEnemyIsNoPunch) {
    Manager();
    GameObject& crate = world.CreateGameObject("Crate");
    crate.transform().SetPosition(Vector3(0.0f, 1.0f, 1.0f));
    // The crate's near face is at z = 0.7 like the enemy's, so the hand does reach it and only the
    // missing tag makes the difference.
    crate.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.6f));
    SetFist(ControllerHand::Right, true);
    MakeHand(*this, 7.5f);
    StepSeconds(0.3f);
    EXPECT_EQ(Score(), 0);
    engine::Destroy(crate);
    // Lets the crate's destruction finish before an enemy is put in the same place.
    Step();

    VREnemyAI& enemy = Enemy();
    // Made at rest, so the cup is in the grabber before the hand moves. A hand launched at once
    // could reach the enemy while still empty.
    PunchHand holding = MakeHand(*this, 0.0f);
    Torvik::Grabbable* cup = &MakeCup(world);
    Step();
    holding.grabber->GrabGrabbable(cup);
    holding.body->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0.0f, 0.0f, 7.5f));
    StepSeconds(0.3f);
    EXPECT_EQ(enemy.health, 100.0f);
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(xr.HapticImpulses().empty());
}

TEST_F(PunchRulesTest, AnEnemyWithoutItsBehaviourStillTakesTheComboPulseAndSound) {
    Manager();
    auto& combo = world.CreateGameObject("Combo").AddComponent<VRComboManager>();
    // Tagged as an enemy but without the behaviour: the combo, pulse, sound and dust go by the
    // tag, while points and the hit message need the behaviour.
    Dummy();
    SetFist(ControllerHand::Right, true);
    MakeHand(*this, 7.5f);
    StepSeconds(0.3f);
    EXPECT_EQ(combo.currentComboCount, 1);
    EXPECT_EQ(Pulses(ControllerHand::Right), std::vector<float>{0.5f});
    EXPECT_EQ(SoundsOf("Punch"), 1);
    EXPECT_EQ(Score(), 0);
    EXPECT_FALSE(world.log().Contains("[HAND]"));
    const auto effects = Copies("Dust");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // The tolerance covers one step of travel: at 7.5 m/s the hand moves 0.15 m in 0.02 s, so
    // contact is noticed a little beyond the face.
    EXPECT_NEAR(effects[0]->transform().position().z, 0.7f, 0.15f);  // where the hand was
    Ref<GameObject> effect = effects[0];                             // made about 0.3 s ago
    // The dust is about 1.8 s old after this wait and about 2.1 s after the next, so its life must
    // end between the two. The Ref turns false when the object is destroyed, where a plain pointer
    // would dangle.
    StepSeconds(1.5f);
    EXPECT_TRUE(effect);
    StepSeconds(0.3f);
    EXPECT_FALSE(effect);
}

TEST_F(PunchRulesTest, APunchTheEnemyIgnoresStillScores) {
    Manager();
    VREnemyAI& enemy = Enemy(false);  // no spawner and no attacksAlways: still spawning
    SetFist(ControllerHand::Right, true);
    MakeHand(*this, 7.5f);
    StepSeconds(0.3f);
    // Makes sure the enemy really was in the state that ignores damage; otherwise the unchanged
    // health would prove little.
    ASSERT_EQ(enemy.currentState, EnemyState::Spawning);
    EXPECT_EQ(enemy.health, 100.0f);
    // These are the hand's 10 points only; the enemy adds its own 10 just for a hit it accepts.
    EXPECT_EQ(Score(), 10);
    EXPECT_FALSE(VRComboManager::Instance->get());  // none: nothing to register with, no harm
}

// A sword held in the left hand and an enemy to strike; contacts are handed to the weapon as the
// physics step delivers them.
struct MeleeTest : ::testing::Test, StrikeScene {
    Torvik::Grabber* leftHand = nullptr;
    Torvik::Grabbable* sword = nullptr;
    VRMeleeWeapon* weapon = nullptr;
    GameObject& sparks = MakeTemplate("Sparks");

    MeleeTest() {
        world.Build([&] {
            GameObject& hand = world.CreateGameObject("LeftHand");
            leftHand = &hand.AddComponent<Torvik::Grabber>();
            leftHand->HandSide = kLeft;
            GameObject& go = world.CreateGameObject("Sword");
            go.transform().SetPosition(Vector3(0.0f, -5.0f, 0.0f));
            go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.05f, 0.05f, 0.8f));
            // Kinematic, so gravity does not move the sword before it is grabbed.
            go.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            sword = &go.AddComponent<Torvik::Grabbable>();
            weapon = &go.AddComponent<VRMeleeWeapon>();
            weapon->hitSound = Clip("Clang");
            weapon->hitEffectPrefab = &sparks;
        });
        // One frame lets the grabber, the sword and the weapon start before the grab.
        Step();
        SetHand(kLeft, 1.0f, 0.0f);
        leftHand->GrabGrabbable(sword);
        // The weapon's last hit time begins at 0, so a strike in the first half second would be
        // taken for a repeat and ignored.
        StepSeconds(0.6f);  // past the first cooldown from time 0
    }

    // Builds the same contact for every target: a point on the near face of an enemy at (0, 1, 1),
    // with a normal pointing back along -z. The target's own position therefore has no influence,
    // and speed is simply the length of the relative velocity.
    void Strike(GameObject& other, float speed) {
        engine::Collision contact;
        contact.gameObject = &other;
        contact.transform = &other.transform();
        contact.collider = other.GetComponent<engine::Collider>();
        contact.relativeVelocity = Vector3(0.0f, 0.0f, -speed);
        contact.contacts.push_back(
            engine::ContactPoint{Vector3(0.1f, 1.2f, 0.7f), Vector3(0.0f, 0.0f, -1.0f)});
        weapon->OnCollisionEnter(contact);
    }
};

TEST_F(MeleeTest, AHardHitDamagesScoresAndPulsesTheHoldingHand) {
    Manager();
    auto& combo = world.CreateGameObject("Combo").AddComponent<VRComboManager>();
    VREnemyAI& enemy = Enemy();
    // The enemy wakes when built but starts in the next frame; struck before that, it would not
    // yet be active.
    Step();
    Strike(enemy.gameObject(), 3.0f);
    EXPECT_FLOAT_EQ(enemy.health, 80.0f);
    // The weapon gives 15 and the enemy adds its usual 10 for an accepted hit.
    EXPECT_EQ(Score(), 15 + 10);
    EXPECT_EQ(combo.currentComboCount, 0);  // melee hits are outside combos
    EXPECT_TRUE(world.log().Contains("<color=orange>[WEAPON]</color> Hit Enemy for 20 damage!"));
    const auto impulses = Impulses(kLeft);
    ASSERT_EQ(impulses.size(), 1u);
    EXPECT_FLOAT_EQ(impulses[0].amplitude, 0.8f);
    EXPECT_FLOAT_EQ(impulses[0].duration, 0.1f);
    ASSERT_EQ(SoundsOf("Clang"), 1);
    // Sound and sparks must use the contact itself: the sound plays at its point, and the sparks
    // face along its normal.
    ExpectNear(sounds.back().at, Vector3(0.1f, 1.2f, 0.7f));
    const auto effects = Copies("Sparks");
    ASSERT_EQ(effects.size(), 1u);
    ExpectNear(effects[0]->transform().forward(), Vector3(0.0f, 0.0f, -1.0f));
}

TEST_F(MeleeTest, HitsWithinTheCooldownCountOnce) {
    VREnemyAI& enemy = Enemy();
    Step();
    Strike(enemy.gameObject(), 3.0f);
    StepSeconds(0.4f);
    // Ignored at 0.4 s after the first hit. It must not restart the cooldown either: the next
    // strike comes 0.5 s after the first but only 0.1 s after this one, and it counts.
    Strike(enemy.gameObject(), 3.0f);
    EXPECT_FLOAT_EQ(enemy.health, 80.0f);
    StepSeconds(0.1f);
    Strike(enemy.gameObject(), 3.0f);
    EXPECT_FLOAT_EQ(enemy.health, 60.0f);
}

TEST_F(MeleeTest, OnlyAnEnemysBehaviourStartsTheCooldown) {
    VREnemyAI& enemy = Enemy();
    GameObject& dummy = Dummy(Vector3(2.0f, 1.0f, 1.0f));
    Step();
    // Had this touch started the cooldown, the enemy struck in the same instant below would lose
    // nothing.
    Strike(dummy, 3.0f);
    EXPECT_EQ(weapon->lastHitTime(), 0.0f);
    EXPECT_TRUE(Copies("Sparks").empty());
    Strike(enemy.gameObject(), 3.0f);
    EXPECT_FLOAT_EQ(enemy.health, 80.0f);
}

TEST_F(MeleeTest, SoftTouchesAndOtherTagsAreNoHits) {
    struct Case {
        const char* name;
        float speed;
        const char* tag;
        bool hits;
    };
    VREnemyAI& enemy = Enemy();
    Step();
    // No time passes between the cases, so the one that hits has to come last: it starts the
    // cooldown, which would hide the result of a case after it.
    for (const Case& c : {Case{"below the impact speed", 1.9f, "Enemy", false},
                          Case{"not an enemy's tag", 5.0f, "Untagged", false},
                          Case{"at the impact speed", 2.0f, "Enemy", true}}) {
        SCOPED_TRACE(c.name);
        const float before = enemy.health;
        enemy.gameObject().SetTag(c.tag);
        Strike(enemy.gameObject(), c.speed);
        EXPECT_EQ(enemy.health < before, c.hits);
    }
}

TEST_F(MeleeTest, AWeaponNobodyHoldsHitsWithoutAPulse) {
    VREnemyAI& enemy = Enemy();
    // The grip is opened before the release, undoing the hold made in the constructor.
    SetHand(kLeft, 0.0f, 0.0f);
    leftHand->TryRelease();
    Step();
    ASSERT_FALSE(sword->BeingHeld);
    Strike(enemy.gameObject(), 3.0f);
    EXPECT_FLOAT_EQ(enemy.health, 80.0f);
    // Damage does not depend on a holder, but with no hand on the weapon there is none to pulse.
    EXPECT_TRUE(xr.HapticImpulses().empty());
}

}  // namespace
}  // namespace game
