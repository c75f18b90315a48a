/*
 * Checks what happens when a hand touches a crystal: the reward for its type is given, an effect
 * and a sound appear at its place, and the crystal disappears. The scene puts a player, a crystal
 * and one or more hands in the world apart from each other, steps once, moves a palm onto the
 * crystal and steps again so that the trigger contact is handled. The table covers the reward of
 * each type, and the tests after it cover who may collect, double contacts and scenes without
 * anything to reward.
 */
#include <gtest/gtest.h>

#include <functional>

#include "combat/SpellFixtures.h"
#include "combat/VRSpecialAttackManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "session/VRCrystal.h"
#include "session/VRPlayerHealth.h"
#include "session/VRWristDisplayManager.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using namespace spelltest;

// The hand rests 0.5 away from the crystal, while their collider radii add up to 0.1 + 0.05 =
// 0.15, so there is no contact until Touch moves the palm.
const Vector3 kCrystalAt(0.0f, 1.0f, 0.5f);
const Vector3 kHandAway(0.0f, 1.0f, 0.0f);

// A player at half health with a wrist display over a full mana pool and 100 s on the clock, and a
// crystal within reach of a hand: its grabber above a palm tagged "Hand" with a kinematic body.
struct CrystalScene : SpellScene {
    // These three stay null until MakePlayer runs. A test may leave that call out on purpose to
    // get a scene in which a crystal finds nothing to reward.
    VRPlayerHealth* health = nullptr;
    VRWristDisplayManager* wrist = nullptr;
    VRSpecialAttackManager* mana = nullptr;
    GameObject& glitter = MakeTemplate("Glitter");

    void MakePlayer() {
        world.Build([&] {
            health = &world.CreateGameObject("Player").AddComponent<VRPlayerHealth>();
            mana = &world.CreateGameObject("Spells").AddComponent<VRSpecialAttackManager>();
            // Without regeneration the mana changes only through a crystal, so the tests can
            // compare it exactly with 100 and 125.
            mana->manaRegenRate = 0.0f;
            wrist = &world.CreateGameObject("Wrist").AddComponent<VRWristDisplayManager>();
            wrist->attackManager = mana;
            wrist->gameTimer = 100.0f;
        });
        // The step has to come before the health is lowered, as starting up would overwrite the
        // 50. Half health leaves room for the reward to show.
        Step();
        health->currentHealth = 50.0f;  // it starts full
    }

    VRCrystal& MakeCrystal(CrystalType type) {
        VRCrystal* crystal = nullptr;
        world.Build([&] {
            GameObject& go = world.CreateGameObject("Crystal");
            go.transform().SetPosition(kCrystalAt);
            auto& volume = go.AddComponent<engine::SphereCollider>();
            volume.SetRadius(0.1f);
            volume.SetIsTrigger(true);
            crystal = &go.AddComponent<VRCrystal>();
            // The fields are set inside the build callback, before the crystal takes part in a
            // frame.
            crystal->type = type;
            crystal->collectEffectPrefab = &glitter;
            crystal->collectSound = Clip("Chime");
        });
        return *crystal;
    }

    struct Hand {
        Torvik::Grabber* grabber = nullptr;
        GameObject* palm = nullptr;
    };

    // The grabber sits on the root and the collider, tag and body on the palm below it, so a
    // crystal touched by the palm has to look further up for the grabber. Passing false leaves the
    // grabber pointer null.
    Hand MakeHand(const std::string& tag = "Hand", bool withGrabber = true) {
        Hand hand;
        world.Build([&] {
            GameObject& root = world.CreateGameObject("Hand Root");
            root.transform().SetPosition(kHandAway);
            if (withGrabber) hand.grabber = &root.AddComponent<Torvik::Grabber>();
            hand.palm = &world.CreateGameObject("Palm", &root.transform());
            hand.palm->SetTag(tag);
            hand.palm->AddComponent<engine::SphereCollider>().SetRadius(0.05f);
            // MakeCrystal adds no body to the crystal, so the palm brings the one for the contact.
            // Being kinematic, it stays where Touch puts it.
            hand.palm->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        });
        return hand;
    }

    // Moves the palm alone; the root with its grabber stays at kHandAway. Contact is noticed only
    // in a later step.
    static void Touch(const Hand& hand) { hand.palm->transform().SetPosition(kCrystalAt); }
};

struct CrystalCase {
    const char* name;
    CrystalType type;
    std::function<void(CrystalScene&)> check;
    friend void PrintTo(const CrystalCase& c, std::ostream* os) { *os << c.name; }
};

struct CrystalTypeTest : ::testing::TestWithParam<CrystalCase> {};

TEST_P(CrystalTypeTest, AnEmptyHandTakesTheRewardAndTheCrystalIsGone) {
    const CrystalCase& c = GetParam();
    CrystalScene scene;
    scene.MakePlayer();
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards, where a
    // plain pointer would dangle.
    Ref<GameObject> crystal = &scene.MakeCrystal(c.type).gameObject();
    CrystalScene::Hand hand = scene.MakeHand();
    scene.Step();
    CrystalScene::Touch(hand);
    scene.Step(2);
    EXPECT_FALSE(crystal);
    const auto effects = scene.Copies("Glitter");
    // The two ASSERTs guard the accesses behind them: effects[0] and sounds.back() need at least
    // one entry.
    ASSERT_EQ(effects.size(), 1u);
    ExpectNear(effects[0]->transform().position(), kCrystalAt);
    EXPECT_EQ(effects[0]->transform().rotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    ASSERT_EQ(scene.SoundsOf("Chime"), 1);
    ExpectNear(scene.sounds.back().at, kCrystalAt);
    // Runs after the shared checks, when the reward has been given and the crystal is already
    // gone.
    c.check(scene);
}

INSTANTIATE_TEST_SUITE_P(
    Types, CrystalTypeTest,
    ::testing::Values(CrystalCase{"blue heals", CrystalType::BlueLife,
                                  [](CrystalScene& s) {
                                      // Half health plus the reward of 25 gives 75. Each case also
                                      // looks at values that must not have moved, so a reward
                                      // going to the wrong place is noticed.
                                      EXPECT_EQ(s.health->currentHealth, 75.0f);
                                      EXPECT_EQ(s.mana->currentMana, 100.0f);
                                  }},
                      CrystalCase{"purple adds mana past the maximum", CrystalType::PurpleMana,
                                  [](CrystalScene& s) {
                                      EXPECT_EQ(s.mana->currentMana, 125.0f);
                                      EXPECT_EQ(s.health->currentHealth, 50.0f);
                                  }},
                      CrystalCase{"white adds session time", CrystalType::WhiteTime,
                                  [](CrystalScene& s) { EXPECT_EQ(s.wrist->gameTimer, 125.0f); }},
                      CrystalCase{"yellow gives invulnerability for its reward in seconds",
                                  CrystalType::YellowInvincibility,
                                  [](CrystalScene& s) {
                                      EXPECT_TRUE(s.health->isInvulnerable);
                                      // The reward of 25 counts as seconds here. The checks sit on
                                      // both sides of it, at 24.8 and 25.1 s, with some slack for
                                      // the steps that passed since the touch.
                                      s.StepSeconds(24.8f);
                                      EXPECT_TRUE(s.health->isInvulnerable);
                                      s.StepSeconds(0.3f);
                                      EXPECT_FALSE(s.health->isInvulnerable);
                                  }},
                      CrystalCase{"green says so and does nothing", CrystalType::GreenNothing,
                                  [](CrystalScene& s) {
                                      EXPECT_TRUE(s.world.log().Contains(
                                          "Green crystal picked: No effect intended."));
                                      EXPECT_EQ(s.health->currentHealth, 50.0f);
                                      EXPECT_EQ(s.mana->currentMana, 100.0f);
                                      EXPECT_EQ(s.wrist->gameTimer, 100.0f);
                                      EXPECT_FALSE(s.health->isInvulnerable);
                                  }}),
    testsupport::CaseName{});

struct CrystalTest : ::testing::Test, CrystalScene {};

// Each visitor fails on one condition only. The first hand has the right tag but holds a cup; the
// second has a free grabber but the wrong tag.
TEST_F(CrystalTest, AHoldingHandOrAnythingButAHandPassesThrough) {
    MakePlayer();
    VRCrystal& crystal = MakeCrystal(CrystalType::PurpleMana);
    Hand holding = MakeHand();
    Hand stick = MakeHand("Untagged");
    Torvik::Grabbable* cup = &MakeCup(world);
    Step();
    SetHand(ControllerHand::Left, 1.0f, 0.0f);
    holding.grabber->GrabGrabbable(cup);
    // Without this check a failed grab would leave an empty hand, and the test would no longer
    // cover a holding one.
    ASSERT_TRUE(holding.grabber->HoldingItem());
    Touch(holding);
    Touch(stick);
    Step(3);
    EXPECT_FALSE(crystal.collected());
    EXPECT_EQ(mana->currentMana, 100.0f);
    EXPECT_TRUE(Copies("Glitter").empty());
}

TEST_F(CrystalTest, AHandWithoutAGrabberCountsAsEmpty) {
    MakePlayer();
    Ref<GameObject> crystal = &MakeCrystal(CrystalType::BlueLife).gameObject();
    Hand bare = MakeHand("Hand", false);
    Step();
    Touch(bare);
    Step(2);
    EXPECT_FALSE(crystal);
    EXPECT_EQ(health->currentHealth, 75.0f);
}

// Both contacts can arrive before the destroyed crystal is really gone, so the crystal itself has
// to remember that it was taken. Rewarding twice would give 100 + 25 + 25 = 150 instead of 125,
// along with a second effect and sound.
TEST_F(CrystalTest, TwoHandsInTheSameStepCollectItOnce) {
    MakePlayer();
    Ref<GameObject> crystal = &MakeCrystal(CrystalType::PurpleMana).gameObject();
    Hand first = MakeHand();
    Hand second = MakeHand();
    Step();
    Touch(first);
    Touch(second);
    Step(2);
    EXPECT_FALSE(crystal);
    EXPECT_EQ(mana->currentMana, 125.0f);
    EXPECT_EQ(Copies("Glitter").size(), 1u);
    EXPECT_EQ(SoundsOf("Chime"), 1);
}

// MakePlayer is never called, so there is no health, mana or wrist display to be found. The
// crystal must still vanish and leave its effect, one for each of the four types.
TEST_F(CrystalTest, ACrystalWithNothingToRewardIsStillTaken) {
    for (CrystalType type : {CrystalType::BlueLife, CrystalType::PurpleMana, CrystalType::WhiteTime,
                             CrystalType::YellowInvincibility}) {
        SCOPED_TRACE(static_cast<int>(type));
        Ref<GameObject> crystal = &MakeCrystal(type).gameObject();
        Hand hand = MakeHand();
        Step();
        Touch(hand);
        Step(2);
        EXPECT_FALSE(crystal);
        // The palm is still at the crystal's place and would collect the next round's crystal
        // before its own hand touches it. Destroying the root takes the palm along, and the step
        // lets that happen.
        engine::Destroy(hand.palm->transform().parent()->gameObject());
        Step();
    }
    EXPECT_EQ(Copies("Glitter").size(), 4u);
}

}  // namespace
}  // namespace game
