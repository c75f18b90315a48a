/*
 * Checks how a Damageable loses health, dies, respawns and cleans up, how a DamageCollider turns
 * contacts into damage, and how ragdolls and limbs react. Each test builds its own GrabScene,
 * places objects in it, and steps the world once so that they are running before the test acts on
 * them. Damage goes through DealDamage, directly or by way of a collision, and the checks read
 * Health, listener counts and object state. Delayed effects need further steps, so the step
 * lengths are chosen to fall on either side of a configured delay. Objects that may be destroyed
 * are watched through engine::Ref, which tests false once its target is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "support/CaseNames.h"
#include "weapons/BulletHole.h"
#include "weapons/DamageCollider.h"
#include "weapons/DetachableLimb.h"
#include "weapons/RagdollHelper.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// ---------------------------------------------------------------- death and what follows it

struct DeathCase {
    std::string name;
    bool destroyOnDeath;
    bool respawn;
    bool objectGone;  // destroyed after the delay
    bool comesBack;   // alive again after RespawnTime
    friend void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }
};

// Carries only the case parameter. The scene is built inside the test body, because the crate's
// setup depends on the case.
class DamageableDeath : public ::testing::TestWithParam<DeathCase> {};

// Follows one crate through death and both delays. The first checks hold in every case, since
// death itself does not depend on the two flags; only what happens after the delays does. With
// DestroyDelay 0.5 and RespawnTime 1.0, the test looks at 0.4 s, when nothing may have happened
// yet, and at 1.1 s, when everything must have.
TEST_P(DamageableDeath, EndsAsDestroyOnDeathAndRespawnSay) {
    const DeathCase& c = GetParam();
    GrabScene scene;
    engine::GameObject* flag = nullptr;
    engine::GameObject* intact = nullptr;
    Damageable& crate =
        MakeCrate(scene.world, "Crate", Vector3(0, 1, 0), [&](engine::GameObject& go, Damageable& d) {
            // Broken starts inactive and Intact active, the reverse of what death should leave, so
            // each switch shows up as a change.
            flag = &scene.world.CreateGameObject("Broken", &go.transform());
            flag->SetActive(false);
            intact = &scene.world.CreateGameObject("Intact", &go.transform());
            // Differs from the default of 100, so that a respawn restoring the starting health can
            // be told apart from one that restores the default.
            d.Health = 50.0f;
            d.DestroyOnDeath = c.destroyOnDeath;
            d.Respawn = c.respawn;
            d.DestroyDelay = 0.5f;
            d.RespawnTime = 1.0f;
            d.ActivateObjectsOnDeath = {flag};
            d.DeactivateObjectsOnDeath = {intact};
            d.DeactivateCollidersOnDeath = {go.GetComponent<engine::BoxCollider>()};
        });
    // The plain reference crate dangles once the object is destroyed, so survival has to be asked
    // of this Ref.
    engine::Ref<Damageable> ref(crate);
    int destroyedCalls = 0, respawnCalls = 0;
    crate.onDestroyed.AddListener([&] { ++destroyedCalls; });
    crate.onRespawn.AddListener([&] { ++respawnCalls; });
    scene.Step();

    // 50 - 50 leaves 0, which shows that death comes at zero and does not need a negative health.
    crate.DealDamage(50.0f);  // exactly the health left
    EXPECT_TRUE(crate.IsDestroyed());
    EXPECT_EQ(crate.Health, 0.0f);
    EXPECT_EQ(destroyedCalls, 1);
    EXPECT_TRUE(flag->activeSelf());
    EXPECT_FALSE(intact->activeSelf());
    EXPECT_FALSE(crate.GetComponent<engine::BoxCollider>()->enabled());
    // Death freezes the body by making it kinematic; the matching check further down expects a
    // respawn to undo this.
    EXPECT_TRUE(crate.GetComponent<engine::Rigidbody>()->isKinematic());

    scene.StepSeconds(0.4f);
    EXPECT_TRUE(ref) << "the destruction waits for DestroyDelay";
    scene.StepSeconds(0.7f);  // past both delays
    // Equality of two booleans lets one line cover both outcomes: a gone object gives !ref true,
    // which must match objectGone.
    EXPECT_EQ(!ref, c.objectGone);
    // Must stay ahead of the checks below, because they go through crate, which no longer refers
    // to a live object in these cases.
    if (c.objectGone) return;
    EXPECT_EQ(!crate.IsDestroyed(), c.comesBack);
    EXPECT_EQ(respawnCalls, c.comesBack ? 1 : 0);
    // A respawn brings back the 50 set during the build, while a crate that stays dead keeps the 0
    // it died with.
    EXPECT_EQ(crate.Health, c.comesBack ? 50.0f : 0.0f);
    // From here on each expectation is the death state when the crate stays dead and its opposite
    // when it comes back, so a respawn has to undo every step of the death.
    EXPECT_EQ(flag->activeSelf(), !c.comesBack);
    EXPECT_EQ(intact->activeSelf(), c.comesBack);
    EXPECT_EQ(crate.GetComponent<engine::BoxCollider>()->enabled(), c.comesBack);
    EXPECT_EQ(crate.GetComponent<engine::Rigidbody>()->isKinematic(), !c.comesBack);
    if (c.comesBack) {
        crate.DealDamage(20.0f);
        EXPECT_EQ(crate.Health, 30.0f) << "takes damage again from its starting health";
    }
}

// Covers all four combinations of the two flags. With both set, the object is destroyed and no
// respawn follows.
INSTANTIATE_TEST_SUITE_P(Outcomes, DamageableDeath,
                         ::testing::Values(DeathCase{"destroyed", true, false, true, false},
                                           DeathCase{"destroy wins over respawn", true, true, true, false},
                                           DeathCase{"respawns", false, true, false, true},
                                           DeathCase{"stays dead", false, false, false, false}),
                         testsupport::CaseName());

// One crate goes through the whole sequence, so each call starts from the health the last one
// left: 100 becomes 130 by healing, a listener lifts it to 1 after the 500, the next 1 takes it to
// 0, and the final 10 is ignored.
TEST(DamageableHealth, DeadObjectsIgnoreDamageNegativeDamageHealsAndAListenerCanSaveIt) {
    GrabScene scene;
    // DestroyOnDeath is off so that the crate can still be read and hit after its death.
    Damageable& crate = MakeCrate(scene.world, "Crate", Vector3(0, 1, 0),
                                  [](engine::GameObject&, Damageable& d) { d.DestroyOnDeath = false; });
    std::vector<float> damaged;
    crate.onDamaged.AddListener([&](float amount) { damaged.push_back(amount); });
    scene.Step();

    crate.DealDamage(-30.0f);
    EXPECT_EQ(crate.Health, 130.0f) << "no upper clamp";
    bool save = true;
    // Added after the healing call, so it first runs for the 500. Health has already been reduced
    // by then, which is why setting it to 1 here sticks and the death test finds a living object.
    crate.onDamaged.AddListener([&](float) {
        if (save) crate.Health = 1.0f;
    });
    crate.DealDamage(500.0f);
    EXPECT_FALSE(crate.IsDestroyed()) << "the death test comes after the listeners";
    // With the rescue off, the same listener leaves the health alone and 1 - 1 = 0 kills.
    save = false;
    crate.DealDamage(1.0f);
    EXPECT_TRUE(crate.IsDestroyed());
    crate.DealDamage(10.0f);
    EXPECT_EQ(crate.Health, 0.0f);
    // Listeners get the amount as passed in, including the negative one and the full 500, which is
    // more than the health left. The 10 dealt after death is missing because a dead object does
    // not notify them.
    EXPECT_EQ(damaged, (std::vector<float>{-30.0f, 500.0f, 1.0f}));
}

// A NaN that reached Health would stay there through every later subtraction, and comparisons with
// it are false, so a death test could never succeed. The refusal therefore has to come before the
// health changes and before the listeners run.
TEST(DamageableHealth, AnAmountThatIsNotFiniteIsRefusedWithAWarning) {
    GrabScene scene;
    Damageable& crate = MakeCrate(scene.world, "Crate", Vector3(0, 1, 0));
    int damagedCalls = 0;
    crate.onDamaged.AddListener([&](float) { ++damagedCalls; });
    scene.Step();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        crate.DealDamage(bad);
    EXPECT_EQ(crate.Health, 100.0f);
    EXPECT_EQ(damagedCalls, 0);
    // One warning for each refused call, so the two bad values give two; the message is not
    // limited to once per object.
    EXPECT_EQ(scene.world.log().Count("Damageable on \"Crate\" refused a damage amount that is not finite"),
              2);
    // Shows that the refused amounts left the object in working order: the ordinary 100 still
    // takes it from 100 to 0.
    crate.DealDamage(100.0f);
    EXPECT_TRUE(crate.IsDestroyed());
}

// DestroyThis runs the death steps without asking whether the object is already dead; the guard
// against a second death lies in DealDamage. Two calls therefore notify twice and spawn two
// copies.
TEST(DamageableDeathSteps, DestroyThisTwiceRepeatsEveryStep) {
    GrabScene scene;
    engine::GameObject& debris = MakeTemplate(scene.world, "Debris");
    Damageable& crate =
        MakeCrate(scene.world, "Crate", Vector3(2, 1, 3), [&](engine::GameObject& go, Damageable& d) {
            // A turn that differs from the default makes it visible that the spawned copy takes
            // over the crate's rotation as well as its position.
            go.transform().SetRotation(engine::Euler(0, 90, 0));
            // The crate has to survive the first call for the second one to have an object to work
            // on.
            d.DestroyOnDeath = false;
            d.SpawnOnDeath = &debris;
        });
    int destroyedCalls = 0;
    crate.onDestroyed.AddListener([&] { ++destroyedCalls; });
    scene.Step();
    crate.DestroyThis();
    crate.DestroyThis();
    EXPECT_EQ(destroyedCalls, 2);
    std::vector<engine::GameObject*> copies;
    scene.world.ForEachObject([&](engine::GameObject& go) {
        // The engine adds \"(Clone)\" to a copy's name, so the template, named plain Debris, is
        // not counted.
        if (go.name() == "Debris(Clone)") copies.push_back(&go);
    });
    // An ASSERT, because the lines below index the vector and must not run when it is empty.
    ASSERT_EQ(copies.size(), 2u);
    ExpectNear(copies[0]->transform().position(), Vector3(2, 1, 3));
    EXPECT_LT(engine::Angle(copies[0]->transform().rotation(), engine::Euler(0, 90, 0)), 0.01f);
}

// Nothing deals damage here; time alone kills the crate. The checks fall at 0.4 s and 0.6 s, on
// either side of the 0.5 s delay.
TEST(DamageableDeathSteps, SelfDestructDiesAfterItsDelayOnceSwitchedOn) {
    GrabScene scene;
    Damageable& crate =
        MakeCrate(scene.world, "Crate", Vector3(0, 1, 0), [](engine::GameObject&, Damageable& d) {
            d.SelfDestruct = true;
            d.SelfDestructDelay = 0.5f;
            d.DestroyOnDeath = false;
        });
    scene.StepSeconds(0.4f);
    EXPECT_FALSE(crate.IsDestroyed());
    scene.StepSeconds(0.2f);
    EXPECT_TRUE(crate.IsDestroyed());
}

// Each pass builds a fresh scene, since the first one leaves a dead bottle and an open hand. The
// grab has two ends, the object's BeingHeld and the hand's HoldingItem, and both must agree after
// the death.
TEST(DamageableDeathSteps, AHeldObjectLeavesTheHandAtDeathUnlessDropOnDeathIsOff) {
    for (bool drop : {true, false}) {
        GrabScene scene;
        Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
        Grabbable& bottle =
            scene.MakeBox("Bottle", Vector3(0, 1, 0), [&](engine::GameObject& go, Grabbable&) {
                Damageable& d = go.AddComponent<Damageable>();
                // Keeps the bottle in existence, so that a lost grip can only come from
                // DropOnDeath and not from the object's removal.
                d.DestroyOnDeath = false;
                d.DropOnDeath = drop;
            });
        scene.Step();
        scene.Hold(hand, bottle);
        scene.Step();
        bottle.GetComponent<Damageable>()->DealDamage(100.0f);
        EXPECT_EQ(bottle.BeingHeld, !drop) << (drop ? "drops" : "stays");
        EXPECT_EQ(hand.HoldingItem(), !drop);
    }
}

// A hole's decal rides under the collider it struck, so the holes of a dying object are found by
// their decals, as well as any hole placed below the object and its child "Decal".
TEST(DamageableDeathSteps, RemovesTheBulletHolesStuckToItAndItsDecalChild) {
    GrabScene scene;
    Damageable& crate = MakeCrate(scene.world, "Crate", Vector3(0, 1, 0),
                                  [](engine::GameObject&, Damageable& d) { d.DestroyOnDeath = false; });
    Damageable& other = MakeCrate(scene.world, "Other", Vector3(3, 1, 0));
    engine::GameObject* decalChild = nullptr;
    // This child is matched by its name alone. The decals of the holes are called HoleADecal and
    // HoleBDecal, so the later search for Decal cannot find one of them by mistake.
    scene.world.Build([&] { decalChild = &scene.world.CreateGameObject("Decal", &crate.transform()); });
    // Builds a hole with its decal as a child and then attaches it to the target's box, which
    // moves the decal below the target while the hole object itself stays outside. It returns a
    // Ref because the hole may be destroyed during the test.
    auto makeHole = [&](Damageable& target, const std::string& name) {
        BulletHole* hole = nullptr;
        scene.world.Build([&] {
            engine::GameObject& go = scene.world.CreateGameObject(name);
            go.transform().SetPosition(target.transform().position());
            engine::GameObject& decal = scene.world.CreateGameObject(name + "Decal", &go.transform());
            hole = &go.AddComponent<BulletHole>();
            hole->BulletHoleDecal = &decal.transform();
        });
        hole->TryAttachTo(target.GetComponent<engine::BoxCollider>());
        return engine::Ref<BulletHole>(hole);
    };
    engine::Ref<BulletHole> onCrate = makeHole(crate, "HoleA");
    // Taken while the hole is alive: after the death onCrate is empty, and the decal could no
    // longer be reached through it.
    engine::Ref<engine::Transform> crateDecal = onCrate->BulletHoleDecal;
    engine::Ref<BulletHole> onOther = makeHole(other, "HoleB");
    scene.Step();
    ASSERT_TRUE(crateDecal);
    // Without this precondition the test could pass for the wrong reason, as a decal that never
    // moved would say nothing about the search below the crate.
    ASSERT_TRUE(crateDecal->IsChildOf(crate.transform()));

    crate.DealDamage(100.0f);
    // Destroyed objects go at the end of a frame, so one step is needed before the Refs read
    // empty.
    scene.Step();
    EXPECT_FALSE(crateDecal);
    EXPECT_FALSE(onCrate);
    EXPECT_EQ(crate.transform().Find("Decal"), nullptr);
    // The hole on the other crate is the control: the cleanup must be limited to what sticks to
    // the dying object.
    EXPECT_TRUE(onOther);
    EXPECT_TRUE(onOther->BulletHoleDecal);
}

// ---------------------------------------------------------------- damage colliders

struct StrikeCase {
    std::string name;
    bool useRelativeVelocity;
    float impulse;
    float speed;
    bool deals;
    friend void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.name; }
};

// Kept apart from the other collider fixtures because its parameter describes a single hand-made
// contact and not a simulated one.
class DamageColliderStrength : public ::testing::TestWithParam<StrikeCase> {};

// Compares the impulse or the speed with MinForce (0.1); a strength equal to it deals.
TEST_P(DamageColliderStrength, DealsFromMinForceUp) {
    const StrikeCase& c = GetParam();
    GrabScene scene;
    Damageable& target = MakeCrate(scene.world, "Target", Vector3(0, 1, 0));
    DamageCollider* ball = nullptr;
    scene.world.Build([&] {
        ball = &scene.world.CreateGameObject("Ball").AddComponent<DamageCollider>();
        ball->UseRelativeVelocity = c.useRelativeVelocity;
    });
    scene.Step();
    // The contact is filled in by hand so that the strength is exactly the case's number; a
    // simulated hit could not land precisely on the 0.1 limit. Each vector has one nonzero
    // component, so its length equals that number.
    engine::Collision hit;
    hit.gameObject = &target.gameObject();
    hit.impulse = Vector3(0, 0, c.impulse);
    hit.relativeVelocity = Vector3(0, c.speed, 0);
    ball->OnCollisionEvent(hit);
    // Both measurements are recorded whichever one decides, and also when the strike is too weak
    // to deal damage.
    EXPECT_EQ(ball->LastDamageForce, c.impulse);
    EXPECT_EQ(ball->LastRelativeVelocity, c.speed);
    // A strike that counts deals the default 25, so 100 becomes 75. The strength only decides
    // whether damage is dealt, not how much.
    EXPECT_EQ(target.Health, c.deals ? 75.0f : 100.0f);
}

// The below-minimum cases give the other measurement a value of 50, so they would fail if the
// collider looked at the wrong one.
INSTANTIATE_TEST_SUITE_P(Thresholds, DamageColliderStrength,
                         ::testing::Values(StrikeCase{"impulse at min force", false, 0.1f, 0.0f, true},
                                           StrikeCase{"impulse below min force", false, 0.09f, 50.0f, false},
                                           StrikeCase{"speed at min force", true, 0.0f, 0.1f, true},
                                           StrikeCase{"speed below min force", true, 50.0f, 0.09f, false}),
                         testsupport::CaseName());

// The two health values are what should be left after the contact. otherHealth is not compared
// when a wall is struck, so the 0 in those rows has no meaning.
struct TargetCase {
    std::string name;
    bool otherHasDamageable;
    bool takeCollisionDamage;
    float otherHealth;
    float ownHealth;
    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class DamageColliderTarget : public ::testing::TestWithParam<TargetCase> {};

// A real contact: a ball with its own Damageable thrown at a crate or a wall.
TEST_P(DamageColliderTarget, DamagesWhatItStrikesOrItselfAgainstAPlainWall) {
    const TargetCase& c = GetParam();
    GrabScene scene;
    // Stays null when a wall is struck, because a wall has no Damageable to read; the check at the
    // end depends on that.
    Damageable* other = nullptr;
    if (c.otherHasDamageable)
        other = &MakeCrate(scene.world, "Struck", Vector3(0, 1, 2));
    else
        MakeWall(scene.world, "Struck", Vector3(0, 1, 2), Vector3(0.5f));
    Damageable* own = nullptr;
    engine::Rigidbody* body = nullptr;
    scene.world.Build([&] {
        engine::GameObject& go = scene.world.CreateGameObject("Ball");
        go.transform().SetPosition(Vector3(0, 1, 0));
        go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        body = &go.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // The ball carries its own Damageable so that damage turned back on itself can be
        // measured.
        own = &go.AddComponent<Damageable>();
        go.AddComponent<DamageCollider>().TakeCollisionDamage = c.takeCollisionDamage;
    });
    scene.Step();
    // The wall's near face is at z = 1.75 and the ball's front starts at 0.1, so 1.65 m at 6 m/s
    // takes about 0.28 s, well inside the 0.5 s that follow.
    body->SetVelocity(Vector3(0, 0, 6));
    scene.StepSeconds(0.5f);
    if (other) {
        EXPECT_EQ(other->Health, c.otherHealth);
    }
    // Hitting a plain wall with TakeCollisionDamage on costs the ball 5, not the 25 it deals to
    // others. If the struck object has a Damageable, the ball stays at 100 even with the flag on.
    EXPECT_EQ(own->Health, c.ownHealth);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DamageColliderTarget,
    ::testing::Values(TargetCase{"a damageable", true, false, 75.0f, 100.0f},
                      TargetCase{"a damageable never hurts itself", true, true, 75.0f, 100.0f},
                      TargetCase{"a wall hurts itself", false, true, 0.0f, 95.0f},
                      TargetCase{"a wall without collision damage", false, false, 0.0f, 100.0f}),
    testsupport::CaseName());

// Repeats the throw that costs a crate 25 health in the test above, so an unchanged 100 is due to
// the switch and not to a miss.
TEST(DamageColliderSwitch, ASwitchedOffColliderDealsNothing) {
    GrabScene scene;
    Damageable& target = MakeCrate(scene.world, "Target", Vector3(0, 1, 2));
    engine::Rigidbody* body = nullptr;
    DamageCollider* damage = nullptr;
    scene.world.Build([&] {
        engine::GameObject& go = scene.world.CreateGameObject("Ball");
        go.transform().SetPosition(Vector3(0, 1, 0));
        go.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
        body = &go.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        damage = &go.AddComponent<DamageCollider>();
    });
    scene.Step();
    damage->SetEnabled(false);
    body->SetVelocity(Vector3(0, 0, 6));
    scene.StepSeconds(0.5f);
    EXPECT_EQ(target.Health, 100.0f);
}

// ---------------------------------------------------------------- ragdolls and limbs

TEST(RagdollHelperTest, TheRagdollsCollidersIgnoreThePlayersFirstCollider) {
    GrabScene scene;
    engine::SphereCollider* playerBody = nullptr;
    std::vector<engine::BoxCollider*> bones;
    scene.world.Build([&] {
        engine::GameObject& player = scene.world.CreateGameObject("Rig");
        // The tagged object has no collider itself; it sits on a child, so the search has to look
        // below the tagged object too.
        player.SetTag("Player");
        engine::GameObject& body = scene.world.CreateGameObject("Body", &player.transform());
        playerBody = &body.AddComponent<engine::SphereCollider>();
        engine::GameObject& dummy = scene.world.CreateGameObject("Dummy");
        bones.push_back(&dummy.AddComponent<engine::BoxCollider>());
        // A second collider further down the hierarchy shows that the helper covers the whole
        // ragdoll and not only its own object.
        engine::GameObject& arm = scene.world.CreateGameObject("Arm", &dummy.transform());
        bones.push_back(&arm.AddComponent<engine::BoxCollider>());
        dummy.AddComponent<RagdollHelper>();
    });
    // Ignoring is set per pair of colliders. This unrelated box must still collide with the
    // player.
    engine::BoxCollider* stranger =
        MakeWall(scene.world, "Stranger", Vector3(5, 0, 0), Vector3(1)).GetComponent<engine::BoxCollider>();
    scene.Step();
    for (engine::BoxCollider* bone : bones)
        EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*bone, *playerBody));
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*stranger, *playerBody));
}

// A dummy with a limb to take off, and a hand already holding a sword. The member order matters:
// hand and sword are created from scene in their initializers, so scene must be declared first.
struct LimbScene {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& sword = scene.MakeBox("Sword", Vector3(0, 1, 0));
    DetachableLimb* limb = nullptr;
    engine::GameObject* bone = nullptr;
    engine::GameObject* stump = nullptr;
    engine::GameObject* copy = nullptr;

    explicit LimbScene(bool copyIsGrabbable) {
        scene.world.Build([&] {
            engine::GameObject& dummy = scene.world.CreateGameObject("Dummy");
            dummy.transform().SetPosition(Vector3(0, 1, 0.3f));
            bone = &scene.world.CreateGameObject("Forearm", &dummy.transform());
            stump = &scene.world.CreateGameObject("Stump", &dummy.transform());
            stump->SetActive(false);
            copy = &scene.world.CreateGameObject("ArmCopy", &bone->transform());
            // A scale other than 1 makes it visible that detaching resets the copy's scale.
            copy->transform().SetLocalScale(Vector3(2.0f));
            copy->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
            copy->AddComponent<engine::Rigidbody>().SetUseGravity(false);
            if (copyIsGrabbable) copy->AddComponent<Grabbable>();
            // The copy waits inactive below the bone until the limb comes off, and the stump
            // likewise starts hidden.
            copy->SetActive(false);
            limb = &dummy.AddComponent<DetachableLimb>();
            limb->ShrinkBone = &bone->transform();
            limb->ReplaceGrabbableWith = copy;
            limb->EnableOnDetach = stump;
        });
        scene.Step();
        scene.Hold(hand, sword);
        scene.Step();
    }
};

// The copy has to leave the bone before it is any use: as a child it would be switched off and
// shrunk to nothing together with it. Hence the checks for a null parent and a scale of 1 beside
// those for the bone.
TEST(DetachableLimbTest, TheCopyGoesIntoTheHandInPlaceOfWhatItHeldAndComesBackOnReverse) {
    LimbScene s(true);
    s.limb->DoDismemberment(&s.hand);
    EXPECT_FALSE(s.sword.BeingHeld);
    EXPECT_TRUE(s.copy->activeSelf());
    EXPECT_EQ(s.copy->transform().parent(), nullptr);
    ExpectNear(s.copy->transform().localScale(), Vector3(1.0f));
    EXPECT_EQ(s.hand.HeldGrabbable.get(), s.copy->GetComponent<Grabbable>());
    EXPECT_FALSE(s.bone->activeSelf());
    ExpectNear(s.bone->transform().localScale(), Vector3(0.0f));
    EXPECT_TRUE(s.stump->activeSelf());

    // Reversal restores the bone and hides the stump again, but it does not take back the copy.
    s.limb->ReverseDismemberment();
    EXPECT_TRUE(s.bone->activeSelf());
    ExpectNear(s.bone->transform().localScale(), Vector3(1.0f));
    EXPECT_FALSE(s.stump->activeSelf());
    EXPECT_EQ(s.hand.HeldGrabbable.get(), s.copy->GetComponent<Grabbable>()) << "the copy stays in the hand";
}

// The missing Grabbable is noticed before anything changes, so the sword stays held and bone,
// stump and copy keep their state. The second call shows that the error is logged only once.
TEST(DetachableLimbTest, ACopyWithoutAGrabbableIsOneErrorAndTheLimbStays) {
    LimbScene s(false);
    s.limb->DoDismemberment(&s.hand);
    s.limb->DoDismemberment(&s.hand);
    EXPECT_EQ(
        s.scene.world.log().Count("DetachableLimb on \"Dummy\" has no Grabbable on ReplaceGrabbableWith"), 1);
    EXPECT_TRUE(s.sword.BeingHeld);
    EXPECT_FALSE(s.copy->activeSelf());
    EXPECT_TRUE(s.bone->activeSelf());
    EXPECT_FALSE(s.stump->activeSelf());
}

}  // namespace
}  // namespace Torvik
