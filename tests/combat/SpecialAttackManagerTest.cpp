/*
 * Drives the special attack manager through whole charges and checks what comes out: the growing
 * projectile, mana, haptics, sounds and the throw or fizzle. CasterScene builds a head, two hands
 * and four slots, and its helpers pose a hand, close its fist or hold a key and then step the
 * world. A charge starts from a gesture or a key, grows for the charge duration, and on release is
 * thrown if full or fizzles if not. Tests that need other settings before the manager starts build
 * the scene in their body and pass a configure function.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SpellFixtures.h"
#include "combat/VRMagicProjectile.h"
#include "combat/VRSpecialAttackManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "hands/HandController.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using namespace spelltest;
using engine::KeyCode;

// Indices into attackSlots, so they have to follow the order in which CasterScene fills that list.
constexpr int kFireball = 0, kIceShard = 1, kLightBlast = 2, kVoid = 3;
const Vector3 kHead(0.0f, 1.6f, 0.0f);
const Vector3 kLeftRest(-0.25f, 1.0f, 0.3f), kRightRest(0.25f, 1.0f, 0.3f);
const Vector3 kRightUp(0.2f, 2.15f, 0.3f), kLeftUp(-0.2f, 2.15f, 0.3f);
const Vector3 kLeftSide(-0.7f, 1.5f, 0.2f);

// A player's head and two hand anchors with a hand controller and grabber under each, and a
// manager with four slots: Fireball (20 mana, 20 m/s, a fizzle effect), IceShard (10, 30 m/s, no
// body on its template, shrinks when it fizzles), LightBlast (30, 15 m/s) and a locked Void.
struct CasterScene : SpellScene {
    GameObject* head = nullptr;
    GameObject* leftAnchor = nullptr;
    GameObject* rightAnchor = nullptr;
    Torvik::Grabber* leftGrabber = nullptr;
    Torvik::Grabber* rightGrabber = nullptr;
    // The templates are built by member initialisers, before the constructor body puts their
    // addresses in the slots. MakeProjectile may be called this early because it relies on the
    // base scene and not on the members declared later.
    GameObject& fireball = MakeProjectile("Fireball", true);
    GameObject& iceShard = MakeProjectile("IceShard", false);
    GameObject& puff = MakeTemplate("Puff");
    VRSpecialAttackManager* spells = nullptr;

    // The scene is filled inside one Build call, with configure run last, so its changes are in
    // place when the manager checks its settings and logs warnings.
    explicit CasterScene(const std::function<void(VRSpecialAttackManager&)>& configure = {}) {
        world.Build([&] {
            head = &world.CreateGameObject("Head");
            head->transform().SetPosition(kHead);
            // MakeAnchor returns the anchor and hands the grabber back through its last argument.
            leftAnchor = &MakeAnchor("LeftControllerAnchor", kLeftRest, ControllerHand::Left, leftGrabber);
            rightAnchor =
                &MakeAnchor("RightControllerAnchor", kRightRest, ControllerHand::Right, rightGrabber);
            spells = &world.CreateGameObject("Spells").AddComponent<VRSpecialAttackManager>();
            spells->headset = &head->transform();
            spells->leftControllerAnchor = &leftAnchor->transform();
            spells->rightControllerAnchor = &rightAnchor->transform();
            // The values after the name are the projectile template, the fizzle effect, the mana
            // cost, the launch speed, whether the slot is unlocked and the sound for a locked one.
            spells->attackSlots = {
                AttackSettings{"Fireball", &fireball, &puff, 20.0f, 20.0f, true, nullptr},
                AttackSettings{"IceShard", &iceShard, nullptr, 10.0f, 30.0f, true, nullptr},
                AttackSettings{"LightBlast", &MakeProjectile("LightBlast", true), nullptr, 30.0f, 15.0f, true,
                               nullptr},
                AttackSettings{"Void", &MakeProjectile("Void", true), nullptr, 5.0f, 10.0f, false,
                               Clip("Locked Buzz")},
            };
            if (configure) configure(*spells);
        });
        // One frame has passed before a test body begins, which matters to tests that compare
        // times with the world clock.
        Step();
    }

    // The Glow child carries a second collider, so a test can see whether colliders below the root
    // are switched off and on as well. The 0.3 scale is the size a full charge must reach.
    GameObject& MakeProjectile(const std::string& name, bool body) {
        GameObject& go = MakeTemplate(name);
        go.transform().SetLocalScale(Vector3(0.3f));
        go.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        if (body) go.AddComponent<engine::Rigidbody>();
        world.CreateGameObject("Glow", &go.transform()).AddComponent<engine::SphereCollider>();
        return go;
    }

    GameObject& MakeAnchor(const std::string& name, const Vector3& at, ControllerHand side,
                           Torvik::Grabber*& grabber) {
        GameObject& anchor = world.CreateGameObject(name);
        anchor.transform().SetPosition(at);
        // The controller sits on a child of the anchor, and the manager is given just the anchor,
        // so it has to search downwards for it.
        GameObject& hand = world.CreateGameObject(name + " Hand", &anchor.transform());
        auto& controller = hand.AddComponent<Torvik::HandController>();
        grabber =
            &world.CreateGameObject(name + " Grabber", &hand.transform()).AddComponent<Torvik::Grabber>();
        grabber->HandSide = side;
        controller.grabber = grabber;
        return anchor;
    }

    GameObject& anchor(ControllerHand hand) {
        return hand == ControllerHand::Left ? *leftAnchor : *rightAnchor;
    }
    const HandChargeState& state(ControllerHand hand) const {
        return hand == ControllerHand::Left ? spells->leftHand() : spells->rightHand();
    }
    // Null when the hand has no charge or its projectile has been destroyed.
    GameObject* projectile(ControllerHand hand) const { return state(hand).chargingProjectile.get(); }

    // Raises the hand above the head, closes the fist and holds it for the given frames.
    void Charge(ControllerHand hand, int frames) {
        // With zero frames this poses the hand and closes the fist without stepping, so the caller
        // can choose its own frame length.
        anchor(hand).transform().SetPosition(hand == ControllerHand::Left ? kLeftUp : kRightUp);
        SetFist(hand, true);
        Step(frames);
    }
    // Frames of a full charge at the default two seconds (one more than 2 s covers float sums).
    static constexpr int kFullCharge = 145;
};

struct SpecialAttackTest : ::testing::Test, CasterScene {};

// The grabbers tell the two hands apart: each controller found must hold the grabber made for its
// own side. A fully wired scene also has to start without a warning.
TEST_F(SpecialAttackTest, FindsEachHandsControllerAmongTheAnchorsChildren) {
    ASSERT_NE(spells->leftHandController(), nullptr);
    EXPECT_EQ(spells->leftHandController()->grabber.get(), leftGrabber);
    EXPECT_EQ(spells->rightHandController()->grabber.get(), rightGrabber);
    EXPECT_FALSE(world.log().Contains(engine::LogType::Warning, "[SPECIAL ATTACK]"));
}

// The cases below are filled in by position, so the order of the fields matters. PrintTo makes the
// test framework print the case name for the parameter.
struct GestureCase {
    const char* name;
    friend void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }
    ControllerHand hand;
    Vector3 offset;  // from the head, in world space
    float headYaw;
    bool headset;
    int slot;
};

// Holds no scene, because the headset has to be set or cleared from the parameter while the scene
// is being built.
struct GestureTest : ::testing::TestWithParam<GestureCase> {};

TEST_P(GestureTest, TheHandsPlaceInTheHeadsAxesPicksTheSlot) {
    const GestureCase& c = GetParam();
    CasterScene scene([&](VRSpecialAttackManager& spells) {
        if (!c.headset) spells.headset = nullptr;
    });
    // The head turns while the hand's offset stays in world space, so the same offset can mean
    // another direction to the player.
    scene.head->transform().SetRotation(engine::AngleAxis(c.headYaw, engine::Vec3::up));
    scene.anchor(c.hand).transform().SetPosition(kHead + c.offset);
    scene.SetFist(c.hand, true);
    scene.Step();
    EXPECT_EQ(scene.state(c.hand).slotIndex, c.slot);
    // A slot index of -1 means that no charge is running, and then no projectile may exist either.
    EXPECT_EQ(scene.projectile(c.hand) != nullptr, c.slot != -1);
}

// The pairs 0.44 and 0.46 enclose the limit for both directions. Up is tested before the side, and
// each hand counts a reach to its own side alone. With the head yawed 90 degrees its right axis
// points along -z, so an offset of -0.6 in z is 0.6 m to the right.
INSTANTIATE_TEST_SUITE_P(
    Slots, GestureTest,
    ::testing::Values(
        GestureCase{"right hand up", ControllerHand::Right, {0.1f, 0.5f, 0.3f}, 0, true, kFireball},
        GestureCase{"right hand just below up", ControllerHand::Right, {0.1f, 0.44f, 0.3f}, 0, true, -1},
        GestureCase{
            "right hand just above up", ControllerHand::Right, {0.1f, 0.46f, 0.3f}, 0, true, kFireball},
        GestureCase{"right hand out right", ControllerHand::Right, {0.46f, 0.0f, 0.2f}, 0, true, kIceShard},
        GestureCase{"right hand short of the side", ControllerHand::Right, {0.44f, 0.0f, 0.2f}, 0, true, -1},
        GestureCase{"right hand out left", ControllerHand::Right, {-0.6f, 0.0f, 0.2f}, 0, true, -1},
        GestureCase{"up wins over side", ControllerHand::Right, {0.6f, 0.6f, 0.0f}, 0, true, kFireball},
        GestureCase{"left hand up", ControllerHand::Left, {-0.1f, 0.5f, 0.3f}, 0, true, kLightBlast},
        GestureCase{
            "left hand out left is the locked slot", ControllerHand::Left, {-0.6f, 0.0f, 0.2f}, 0, true, -1},
        GestureCase{"left hand out right", ControllerHand::Left, {0.6f, 0.0f, 0.2f}, 0, true, -1},
        GestureCase{"turned head right hand behind is its side",
                    ControllerHand::Right,
                    {0.0f, 0.0f, -0.6f},
                    90,
                    true,
                    kIceShard},
        GestureCase{"hands at rest", ControllerHand::Right, {0.25f, -0.6f, 0.3f}, 0, true, -1},
        GestureCase{"no headset", ControllerHand::Right, {0.1f, 0.5f, 0.3f}, 0, false, -1}),
    testsupport::CaseName{});

// An expected slot of -1 means that the hand stays idle.
struct KeyCase {
    const char* name;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
    std::vector<KeyCode> keys;
    bool handUp;  // the right hand raised above the head (a gesture for slot 0)
    int leftSlot, rightSlot;
};

struct KeySlotTest : ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySlotTest, HeldKeysChooseTheSlotWithoutAFist) {
    const KeyCase& c = GetParam();
    // The fourth slot is locked by default and would refuse to charge, so it is opened to let key
    // 4 be tested like the others.
    CasterScene scene([](VRSpecialAttackManager& spells) { spells.attackSlots[kVoid].isUnlocked = true; });
    if (c.handUp) scene.rightAnchor->transform().SetPosition(kRightUp);
    for (KeyCode key : c.keys)
        scene.SetKey(key, true);
    scene.Step();
    EXPECT_EQ(scene.state(ControllerHand::Left).slotIndex, c.leftSlot);
    EXPECT_EQ(scene.state(ControllerHand::Right).slotIndex, c.rightSlot);
    // A charge started by a key is marked as such even when the hand is also raised; the gesture
    // must not claim it.
    EXPECT_TRUE(scene.state(ControllerHand::Right).startedFromKeyboard || c.rightSlot == -1);
}

// Keys 1 and 2 belong to the right hand, 3 and 4 to the left. If both keys of a hand are down the
// lower one wins, and the higher is listed first to show that the order of pressing does not
// count.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySlotTest,
    ::testing::Values(KeyCase{"key 1", {KeyCode::Alpha1}, false, -1, kFireball},
                      KeyCase{"key 2", {KeyCode::Alpha2}, false, -1, kIceShard},
                      KeyCase{"key 3", {KeyCode::Alpha3}, false, kLightBlast, -1},
                      KeyCase{"key 4", {KeyCode::Alpha4}, false, kVoid, -1},
                      KeyCase{"keys 1 and 2", {KeyCode::Alpha2, KeyCode::Alpha1}, false, -1, kFireball},
                      KeyCase{"keys 3 and 4", {KeyCode::Alpha4, KeyCode::Alpha3}, false, kLightBlast, -1},
                      KeyCase{"the key decides over the gesture", {KeyCode::Alpha2}, true, -1, kIceShard},
                      KeyCase{
                          "keys for both hands", {KeyCode::Alpha1, KeyCode::Alpha4}, false, kVoid, kFireball},
                      KeyCase{"a gesture alone needs a fist", {}, true, -1, -1}),
    testsupport::CaseName{});

TEST_F(SpecialAttackTest, AKeyForAMissingSlotDoesNothing) {
    // Two slots remain, so key 3 asks for index 2, one past the end. Key 2 is held as well to show
    // that the other hand goes on working.
    spells->attackSlots.resize(2);
    SetKey(KeyCode::Alpha3, true);
    SetKey(KeyCode::Alpha2, true);
    Step(3);
    EXPECT_EQ(state(ControllerHand::Left).slotIndex, -1);
    EXPECT_EQ(state(ControllerHand::Right).slotIndex, kIceShard);
}

TEST_F(SpecialAttackTest, TheChargeGrowsOnTheAnchorTaggedKinematicAndWithoutColliders) {
    // The anchor faces +x instead of +z, so the 0.4 m offset expected below proves that the
    // projectile is placed along the anchor's forward and not along a world axis.
    rightAnchor->transform().SetPositionAndRotation(kRightUp, engine::AngleAxis(90.0f, engine::Vec3::up));
    SetFist(ControllerHand::Right, true);
    Step();
    GameObject* charge = projectile(ControllerHand::Right);
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->tag(), "Fireball");
    EXPECT_EQ(charge->transform().parent(), &rightAnchor->transform());
    ExpectNear(charge->transform().position(), kRightUp + Vector3(0.4f, 0.0f, 0.0f));
    EXPECT_LE(engine::Angle(charge->transform().rotation(), rightAnchor->transform().rotation()), 0.01f);
    EXPECT_TRUE(charge->GetComponent<engine::Rigidbody>()->isKinematic());
    // Covers the root's collider and the one on the Glow child; while charging neither may touch
    // anything.
    for (auto* collider : charge->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(collider->enabled()) << collider->name();
    EXPECT_EQ(state(ControllerHand::Right).targetScale, Vector3(0.3f));
    // The size follows the charge time: after one frame of 1/72 s out of 2 s it is 1/144 of the
    // full 0.3.
    ExpectNear(charge->transform().localScale(), Vector3(0.3f * kFrame / 2.0f), 1e-6f);

    // With the first step above this makes 72 frames, half the charge, so half the scale.
    Step(71);  // one second
    ExpectNear(charge->transform().localScale(), Vector3(0.15f), 1e-4f);
    EXPECT_EQ(spells->currentMana, 100.0f);  // nothing taken yet
    EXPECT_FALSE(state(ControllerHand::Right).isFullyCharged);
    // Brings the total to 145 frames, just past the two seconds.
    Step(kFullCharge - 72);
    EXPECT_TRUE(state(ControllerHand::Right).isFullyCharged);
    ExpectNear(charge->transform().localScale(), Vector3(0.3f), 1e-6f);
}

TEST_F(SpecialAttackTest, AnEmptyAttackNameLeavesTheTemplatesTag) {
    // The template gets a tag of its own first, so the copy shows whether the slot's name has
    // replaced it.
    fireball.SetTag("Spell");
    spells->attackSlots[kFireball].attackName = "";
    Charge(ControllerHand::Right, 1);
    ASSERT_NE(projectile(ControllerHand::Right), nullptr);
    EXPECT_EQ(projectile(ControllerHand::Right)->tag(), "Spell");
}

TEST_F(SpecialAttackTest, TheHapticRampRisesThenFallsSilentForAFrameThenStaysStrong) {
    spells->chargeDuration = 1.0f;
    // Poses the hand without stepping, because the six frames that follow are a quarter second
    // long.
    Charge(ControllerHand::Right, 0);
    Step(6, 0.25f);
    // The ramp is 0.1 + 0.6 times the progress, so 0.25, 0.5 and 0.75 give 0.25, 0.4 and 0.55. The
    // frame that completes the charge sends 0, a gap that marks the moment, and later frames send
    // full strength.
    const std::vector<float> expected{0.25f, 0.4f, 0.55f, 0.0f, 1.0f, 1.0f};
    const std::vector<engine::HapticImpulse> impulses = Impulses(ControllerHand::Right);
    ASSERT_EQ(impulses.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(impulses[i].amplitude, expected[i], 1e-6f) << "frame " << i;
        EXPECT_FLOAT_EQ(impulses[i].duration, 0.1f);
    }
    EXPECT_TRUE(Pulses(ControllerHand::Left).empty());
}

TEST_F(SpecialAttackTest, AKeyboardChargeAndItsThrowAreNeverFelt) {
    SetKey(KeyCode::Alpha1, true);
    Step(kFullCharge);
    ASSERT_TRUE(state(ControllerHand::Right).isFullyCharged);
    // Kept from before the release, since the hand's state lets go of the projectile once it is
    // thrown.
    Ref<GameObject> thrown = projectile(ControllerHand::Right);
    SetKey(KeyCode::Alpha1, false);
    Step();
    ASSERT_TRUE(thrown);
    EXPECT_FALSE(thrown->GetComponent<engine::Rigidbody>()->isKinematic());
    // Exactly 100 - 20: the frame of the throw adds no regeneration after the cost is taken.
    EXPECT_EQ(spells->currentMana, 80.0f);
    EXPECT_TRUE(xr.HapticImpulses().empty());
}

TEST_F(SpecialAttackTest, OpeningAFullChargeThrowsItAlongTheAnchor) {
    spells->currentMana = 50.0f;
    // Regeneration is off so that the mana left is exactly the start minus the cost, 50 - 20.
    spells->manaRegenRate = 0.0f;
    Charge(ControllerHand::Right, kFullCharge);
    // The anchor turns after the charge is full, so the throw must use its direction at release
    // and not the one it had at the start.
    rightAnchor->transform().SetRotation(engine::AngleAxis(-90.0f, engine::Vec3::up));  // facing -x
    Ref<GameObject> thrown = projectile(ControllerHand::Right);
    // Drops the pulses of the charge, so what is counted below comes from the throw alone.
    xr.ClearHapticImpulses();
    SetFist(ControllerHand::Right, false);
    Step();

    ASSERT_TRUE(thrown);
    EXPECT_EQ(spells->currentMana, 30.0f);
    EXPECT_EQ(thrown->transform().parent(), nullptr);
    EXPECT_EQ(thrown->transform().localScale(), Vector3(0.3f));
    auto* body = thrown->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    // Continuous detection keeps a fast projectile from passing through thin colliders between two
    // physics steps.
    EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
    ExpectNear(body->velocity(), Vector3(-20.0f, 0.0f, 0.0f));
    for (auto* collider : thrown->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_TRUE(collider->enabled()) << collider->name();
    // The throw gives one strong pulse of 0.2 s, twice as long as a charging pulse, in place of
    // that frame's charging pulse.
    const auto impulses = Impulses(ControllerHand::Right);
    ASSERT_EQ(impulses.size(), 1u);
    EXPECT_EQ(impulses[0].amplitude, 1.0f);
    EXPECT_FLOAT_EQ(impulses[0].duration, 0.2f);
    EXPECT_EQ(state(ControllerHand::Right).slotIndex, -1);
    EXPECT_EQ(projectile(ControllerHand::Right), nullptr);

    Step(1);
    EXPECT_LT(thrown->transform().position().x, kRightUp.x - 0.2f);  // it flies
    // A thrown projectile lives for the time it needs to cover 100 m, here 5 s. With the step
    // above this stops about one and a half frames short of that, and the two steps below go past
    // it.
    world.Run(5.0f - 2.5f * kFrame, kFrame);                         // 100 m / 20 m/s
    EXPECT_TRUE(thrown);
    Step(2);
    EXPECT_FALSE(thrown);
}

TEST_F(SpecialAttackTest, AThrowGivesABodyToAProjectileWithoutOne) {
    rightAnchor->transform().SetPosition(kHead + Vector3(0.6f, 0.0f, 0.2f));
    SetFist(ControllerHand::Right, true);
    Step(kFullCharge);
    Ref<GameObject> thrown = projectile(ControllerHand::Right);
    ASSERT_TRUE(thrown);
    // Nothing adds a body while it charges, so the one found after the release came from the
    // throw.
    EXPECT_EQ(thrown->GetComponent<engine::Rigidbody>(), nullptr);
    SetFist(ControllerHand::Right, false);
    Step();
    auto* body = thrown->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->useGravity());
    ExpectNear(body->velocity(), Vector3(0.0f, 0.0f, 30.0f));
}

TEST_F(SpecialAttackTest, AnEarlyReleaseFizzlesIntoItsEffectAtNoCost) {
    spells->currentMana = 50.0f;
    spells->manaRegenRate = 0.0f;
    // At 137 frames the charge is about seven frames short of full, so the release counts as
    // early.
    Charge(ControllerHand::Right, 137);  // 1.9 s
    Ref<GameObject> charge = projectile(ControllerHand::Right);
    // Read now because the projectile is gone after the release, and the effect must appear where
    // it was.
    const Vector3 at = charge->transform().position();
    SetFist(ControllerHand::Right, false);
    Step();
    EXPECT_FALSE(charge);
    EXPECT_EQ(spells->currentMana, 50.0f);
    const auto effects = Copies("Puff");
    ASSERT_EQ(effects.size(), 1u);
    ExpectNear(effects[0]->transform().position(), at);
    EXPECT_EQ(xr.HapticImpulses().size(), 137u);  // the ramp only: a fizzle gives no pulse
}

// The second slot has no fizzle effect, so the projectile itself is let go from the hand and
// shrinks away before it is destroyed.
TEST_F(SpecialAttackTest, WithoutAnEffectAFizzleShrinksForAThirdOfASecond) {
    SetKey(KeyCode::Alpha2, true);
    Step(72);
    Ref<GameObject> charge = projectile(ControllerHand::Right);
    const Vector3 scale = charge->transform().localScale();
    SetKey(KeyCode::Alpha2, false);
    Step();
    ASSERT_TRUE(charge);
    EXPECT_EQ(charge->transform().parent(), nullptr);
    // The frame of the release does not shrink it yet; that begins with the next one.
    ExpectNear(charge->transform().localScale(), scale, 1e-6f);
    Step(11);  // 11 frames of 0.3 s
    // Eleven frames are about 0.153 s of the 0.3 s, which leaves about 49 percent of the size.
    ExpectNear(charge->transform().localScale(), scale * (1.0f - 11.0f * kFrame / 0.3f), 1e-5f);
    // Twenty-two frames in all, just over the 21.6 that 0.3 s takes.
    Step(11);
    EXPECT_FALSE(charge);
    EXPECT_EQ(spells->currentMana, 100.0f);
}

TEST_F(SpecialAttackTest, BothHandsChargeAtOnceAndBothThrowsPayBelowZero) {
    // 30 covers either cost alone (30 or 20) but not both. Each hand is checked by itself when it
    // starts and nothing is reserved, so both charges run and the two throws leave -20.
    spells->currentMana = 30.0f;
    spells->manaRegenRate = 0.0f;
    anchor(ControllerHand::Left).transform().SetPosition(kLeftUp);
    anchor(ControllerHand::Right).transform().SetPosition(kRightUp);
    SetFist(ControllerHand::Left, true);
    SetFist(ControllerHand::Right, true);
    Step(kFullCharge);
    EXPECT_TRUE(state(ControllerHand::Left).isFullyCharged);
    EXPECT_TRUE(state(ControllerHand::Right).isFullyCharged);
    SetFist(ControllerHand::Left, false);
    SetFist(ControllerHand::Right, false);
    Step();
    EXPECT_EQ(spells->currentMana, 30.0f - 30.0f - 20.0f);
    EXPECT_EQ(Copies("LightBlast").size(), 1u);
    EXPECT_EQ(Copies("Fireball").size(), 1u);

    // Short of every cost now: a fist starts nothing.
    SetFist(ControllerHand::Right, true);
    Step();
    EXPECT_EQ(projectile(ControllerHand::Right), nullptr);
}

TEST_F(SpecialAttackTest, ALockedSlotSoundsAtMostOnceASecondPerHand) {
    // Gives the right hand a locked slot with a clip of its own, so the two hands' sounds can be
    // told apart in one list.
    spells->attackSlots[kIceShard].isUnlocked = false;
    spells->attackSlots[kIceShard].lockedSound = Clip("Right Buzz");
    anchor(ControllerHand::Left).transform().SetPosition(kLeftSide);
    anchor(ControllerHand::Right).transform().SetPosition(kHead + Vector3(0.6f, 0.0f, 0.2f));
    SetFist(ControllerHand::Left, true);
    StepSeconds(1.5f);
    // The right hand joins later so that a clock shared by both hands would show up as wrong
    // times.
    SetFist(ControllerHand::Right, true);
    StepSeconds(2.0f);
    // The clock starts at 0, so the first second is silent; then each hand sounds once its own
    // second has passed.
    const auto times = [&](const std::string& clip) {
        std::vector<float> out;
        for (const HeardSound& sound : sounds)
            if (sound.clip == clip) out.push_back(sound.time);
        return out;
    };
    const std::vector<float> left = times("Locked Buzz"), right = times("Right Buzz");
    // The left fist is closed for 3.5 s, which gives sounds just after 1, 2 and 3 s.
    ASSERT_EQ(left.size(), 3u);
    EXPECT_GT(left[0], 1.0f);
    for (size_t i = 1; i < left.size(); ++i) {
        EXPECT_GT(left[i] - left[i - 1], 1.0f);
        // The next sound comes on the first frame after a full second, so the gap may exceed it by
        // about one frame.
        EXPECT_LE(left[i] - left[i - 1], 1.0f + 1.5f * kFrame);
    }
    ASSERT_EQ(right.size(), 2u);
    EXPECT_NEAR(right[0], 1.5f + kFrame, 1.5f * kFrame);  // at its first fist: 1.5 s is past 0 + 1 s
    EXPECT_GT(right[1] - right[0], 1.0f);
    // The first sound is the left hand's, played at the hand and not at the head.
    ExpectNear(sounds.front().at, kLeftSide);
    EXPECT_EQ(projectile(ControllerHand::Left), nullptr);
    EXPECT_EQ(projectile(ControllerHand::Right), nullptr);
}

TEST_F(SpecialAttackTest, GrabbingSomethingFizzlesTheChargeAndAFistWhileHoldingStartsNone) {
    Torvik::Grabbable& cup = MakeCup(world);
    Charge(ControllerHand::Right, 20);
    Ref<GameObject> charge = projectile(ControllerHand::Right);
    ASSERT_TRUE(charge);
    // The fist stays closed throughout, so what ends the charge is the grabber now holding
    // something.
    rightGrabber->GrabGrabbable(&cup);
    Step();
    EXPECT_FALSE(charge);
    EXPECT_EQ(Copies("Puff").size(), 1u);
    EXPECT_EQ(state(ControllerHand::Right).slotIndex, -1);
    // Ten more frames with the fist closed and the cup held must not start a new charge.
    Step(10);
    EXPECT_EQ(projectile(ControllerHand::Right), nullptr);
    EXPECT_EQ(spells->currentMana, 100.0f);
}

struct GoneCase {
    const char* name;
    friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }
    bool ownTimer;  // the projectile's own auto-destroy, else something in the scene
};

// One test body serves both causes, since the charge must end in the same way whoever destroys the
// projectile.
struct ChargeGoneTest : ::testing::TestWithParam<GoneCase> {};

TEST_P(ChargeGoneTest, AProjectileDestroyedWhileChargingEndsTheChargeForFree) {
    CasterScene scene;
    // Added to the template before a charge exists, so each projectile spawned from it carries its
    // own one second timer.
    if (GetParam().ownTimer) scene.fireball.AddComponent<VRMagicProjectile>().autoDestroyTime = 1.0f;
    scene.spells->manaRegenRate = 0.0f;
    // 36 frames are half a second, so the timer case has about half a second left to run.
    scene.Charge(ControllerHand::Right, 36);
    Ref<GameObject> first = scene.projectile(ControllerHand::Right);
    ASSERT_TRUE(first);
    if (!GetParam().ownTimer) engine::Destroy(*first);
    // In the timer case the first projectile goes after about 0.5 s and the new charge then runs
    // for about 0.2 s, within the 0.25 allowed below.
    scene.StepSeconds(GetParam().ownTimer ? 0.7f : 0.05f);  // its timer ran out 0.5 s after it began
    EXPECT_FALSE(first);
    // The fist is still closed: a new charge from time 0, not the old one's.
    GameObject* second = scene.projectile(ControllerHand::Right);
    ASSERT_NE(second, nullptr);
    EXPECT_LT(scene.state(ControllerHand::Right).chargeTime, 0.25f);
    EXPECT_FALSE(scene.state(ControllerHand::Right).isFullyCharged);
    // Destroyed by hand and followed by a release: with no full charge there is nothing to throw
    // and nothing to pay.
    engine::Destroy(*second);
    scene.Step();
    scene.SetFist(ControllerHand::Right, false);
    scene.Step();
    EXPECT_EQ(scene.spells->currentMana, 100.0f);
    EXPECT_TRUE(scene.Copies("Fireball").empty());
    EXPECT_EQ(scene.state(ControllerHand::Right).slotIndex, -1);
}

INSTANTIATE_TEST_SUITE_P(Causes, ChargeGoneTest,
                         ::testing::Values(GoneCase{"destroyed by the scene", false},
                                           GoneCase{"its own auto destroy time", true}),
                         testsupport::CaseName{});

TEST_F(SpecialAttackTest, AHandWithoutAnAnchorIsSkipped) {
    // The left hand loses its anchor while a key asks for it. It must be passed over without
    // stopping the right hand.
    spells->leftControllerAnchor = nullptr;
    SetKey(KeyCode::Alpha3, true);
    SetKey(KeyCode::Alpha1, true);
    Step(3);
    EXPECT_EQ(state(ControllerHand::Left).slotIndex, -1);
    EXPECT_EQ(state(ControllerHand::Right).slotIndex, kFireball);
}

// Uses no fixture, because each duration needs a scene built with that value in place for the
// warning to be logged.
TEST(SpecialAttackSettingsTest, AChargeDurationOfZeroOrLessIsWarnedAboutAndFullAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        CasterScene scene([&](VRSpecialAttackManager& spells) { spells.chargeDuration = duration; });
        EXPECT_TRUE(scene.world.log().Contains(engine::LogType::Warning, "chargeDuration"));
        // With time stopped the charge cannot fill through elapsed time, so being full after one
        // frame comes from the duration alone.
        scene.world.SetTimeScale(0.0f);
        scene.Charge(ControllerHand::Right, 1);
        const GameObject* charge = scene.projectile(ControllerHand::Right);
        ASSERT_NE(charge, nullptr);
        EXPECT_TRUE(scene.state(ControllerHand::Right).isFullyCharged);
        EXPECT_EQ(charge->transform().localScale(), Vector3(0.3f));
        // The first frame is also the one that completes the charge, so it sends the silent pulse
        // that the ramp has at that point.
        EXPECT_EQ(scene.Pulses(ControllerHand::Right), std::vector<float>{0.0f});
    }
}

struct SpeedCase {
    const char* name;
    friend void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }
    float speed;
};

// The scene is built in the test body, since the speed has to be set before the manager checks its
// slots.
struct LaunchSpeedTest : ::testing::TestWithParam<SpeedCase> {};

TEST_P(LaunchSpeedTest, ASlotThatCannotFlyIsWarnedAboutAndNeverCharges) {
    CasterScene scene(
        [](VRSpecialAttackManager& spells) { spells.attackSlots[kFireball].launchSpeed = GetParam().speed; });
    EXPECT_TRUE(scene.world.log().Contains(engine::LogType::Warning, "Slot 0 (Fireball) has launchSpeed"));
    // The hand is raised with a closed fist, which would otherwise start this slot; ten frames
    // show that it does not start late either.
    scene.Charge(ControllerHand::Right, 10);
    EXPECT_EQ(scene.projectile(ControllerHand::Right), nullptr);
    EXPECT_TRUE(scene.Copies("Fireball").empty());
    scene.SetKey(KeyCode::Alpha2, true);  // the other slots still charge
    scene.Step();
    EXPECT_NE(scene.projectile(ControllerHand::Right), nullptr);
}

// Not a number compares false with everything, so a check for zero or less would let it through,
// and infinity is positive. Both therefore have cases of their own.
INSTANTIATE_TEST_SUITE_P(Speeds, LaunchSpeedTest,
                         ::testing::Values(SpeedCase{"zero", 0.0f}, SpeedCase{"negative", -5.0f},
                                           SpeedCase{"not a number", std::numeric_limits<float>::quiet_NaN()},
                                           SpeedCase{"infinite", std::numeric_limits<float>::infinity()}),
                         testsupport::CaseName{});

TEST_F(SpecialAttackTest, MissingTemplatesBridgeAndControllersSkipTheirSteps) {
    // A slot without a template starts nothing, even though the gesture, the mana and the fist all
    // fit.
    spells->attackSlots[kFireball].projectilePrefab = nullptr;
    spells->attackSlots[kFireball].fizzleEffectPrefab = nullptr;
    Charge(ControllerHand::Right, 5);
    EXPECT_EQ(projectile(ControllerHand::Right), nullptr);

    // Without a bridge no fist is read and no pulse is sent; keys still charge.
    engine::Destroy(bridge->gameObject());
    Step();
    ASSERT_EQ(Torvik::InputBridge::Existing(), nullptr);
    xr.ClearHapticImpulses();
    // The third slot belongs to the left hand and is started by key, so the charge and its throw
    // need nothing from the bridge.
    SetKey(KeyCode::Alpha3, true);
    Step(kFullCharge);
    ASSERT_TRUE(state(ControllerHand::Left).isFullyCharged);
    SetKey(KeyCode::Alpha3, false);
    Step();
    EXPECT_EQ(Copies("LightBlast").size(), 1u);
    EXPECT_TRUE(xr.HapticImpulses().empty());
}

}  // namespace
}  // namespace game
