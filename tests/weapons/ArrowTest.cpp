/*
 * Follows an arrow from the shot through its flight, strike and sticking to its removal, and then
 * checks how a hand at the bow string nocks one. Most of it runs in a scene that sets the world's
 * gravity to zero and places box targets straight ahead on +z, so the time of a strike is distance
 * over speed. A test builds its target, calls ShootArrow, steps the world and reads the state of
 * the arrow, its body and the target. Gravity is set through a static call, so a test that needs
 * it must set it after constructing the scene. The string tests use a complete bow range instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "engine/Debug.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "support/CaseNames.h"
#include "weapons/BowTestScene.h"
#include "weapons/Projectile.h"

namespace Torvik {
namespace {

using namespace bow_test;

// Arrows fly without gravity here, so where and when they strike is plain to see.
struct ArrowScene {
    GrabScene scene;
    // Depends on the scene above being constructed first, and is in place before a test makes its
    // arrow, so the impact sound is counted.
    SoundLog& sounds = ListenToSounds(scene.world);

    // Zeroing the world's gravity leaves the body's own useGravity flag alone, so a test can still
    // check that a shot arrow has it on.
    ArrowScene() { engine::Physics::SetGravity(Vector3(0.0f)); }

    // An arrow at the origin pointing along +z, started.
    Arrow& MakeReadyArrow(const std::string& name = "Arrow") {
        Arrow& arrow = MakeArrow(scene.world, name, Vector3(0.0f));
        // Several tests read what the arrow has set up for itself, such as its projectile, before
        // shooting it; that needs this Step first.
        scene.Step();
        return arrow;
    }
    // A 1 x 1 x 0.2 m box whose face towards the arrow is at z - 0.1.
    engine::GameObject& MakeTarget(const std::string& name, float z,
                                   const std::function<void(engine::GameObject&)>& configure = {}) {
        engine::GameObject* made = nullptr;
        scene.world.Build([&] {
            made = &scene.world.CreateGameObject(name);
            made->transform().SetPosition(Vector3(0, 0, z));
            made->AddComponent<engine::BoxCollider>().SetSize(Vector3(1, 1, 0.2f));
            // Runs last, so a test can override the position and collider size set above, as the
            // graze and scaled-body cases do.
            if (configure) configure(*made);
        });
        return *made;
    }
    // Dereferences without a check, so the arrow must have a body; the bodiless test does not use
    // it.
    static engine::Rigidbody& BodyOf(Arrow& arrow) { return *arrow.GetComponent<engine::Rigidbody>(); }
};

// With its own gravity off, a dynamic target moves because of a hit or a set velocity and not by
// falling.
void AddBody(engine::GameObject& go, bool kinematic) {
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetIsKinematic(kinematic);
    body.SetMass(5.0f);
}

// ---------------------------------------------------------------- flight

TEST(ArrowFlight, KeepsItsNoseAlongItsVelocity) {
    ArrowScene s;
    // Has to come after the scene is constructed, because the constructor sets gravity to zero.
    engine::Physics::SetGravity(Vector3(0, -9.81f, 0));
    Arrow& arrow = s.MakeReadyArrow();
    arrow.ShootArrow(engine::Normalized(Vector3(0, 1, 1)) * 10.0f);
    EXPECT_TRUE(arrow.Flying);
    // The upward speed starts at 10 * 0.707 = 7.07 m/s, so the top is reached after 7.07 / 9.81 =
    // 0.72 s. At 0.8 s it is about -0.78 m/s, and the arrow must have tipped over to follow it.
    s.scene.StepSeconds(0.8f);  // past the top of the arc

    Vector3 velocity = ArrowScene::BodyOf(arrow).velocity();
    ASSERT_LT(velocity.y, 0.0f);
    // A dot product above 0.999 allows about 2.6 degrees between nose and velocity.
    EXPECT_GT(engine::Dot(arrow.transform().forward(), engine::Normalized(velocity)), 0.999f);
    EXPECT_NEAR(arrow.ZVel, engine::Magnitude(velocity), 0.2f);
}

TEST(ArrowFlight, TheShaftColliderComesBackThreePhysicsStepsAfterTheShot) {
    ArrowScene s;
    Arrow& arrow = s.MakeReadyArrow();
    arrow.ShaftCollider->SetEnabled(false);  // as the bow leaves it
    arrow.ShootArrow(Vector3(0, 0, 1));
    // Both sides of the limit are checked, off after two steps and on after the third, so a wait
    // that is one step shorter or longer fails.
    s.scene.Step(2);
    EXPECT_FALSE(arrow.ShaftCollider->enabled());
    s.scene.Step();
    EXPECT_TRUE(arrow.ShaftCollider->enabled());
    auto& body = ArrowScene::BodyOf(arrow);
    // A shot leaves the body simulated, with continuous detection: a fast arrow can cover more
    // than a thin target's depth in one step and would otherwise pass through it.
    EXPECT_EQ(body.collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(body.useGravity());
}

TEST(ArrowFlight, AnArrowWithoutABodyIsNeverShotAndSaysSo) {
    ArrowScene s;
    Arrow* arrow = nullptr;
    // Put together by hand because an arrow from MakeArrow comes with a body. The collider is
    // there, so the body is what the shot fails on.
    s.scene.world.Build([&] {
        engine::GameObject& go = s.scene.world.CreateGameObject("Bodiless");
        go.AddComponent<engine::BoxCollider>();
        arrow = &go.AddComponent<Arrow>();
    });
    s.scene.Step();
    // The call must return without starting the flight, since there is nothing to give the
    // velocity to.
    arrow->ShootArrow(Vector3(0, 0, 10));
    EXPECT_FALSE(arrow->Flying);
    EXPECT_EQ(s.scene.world.log().Count("Arrow on \"Bodiless\" has no Rigidbody: it cannot be shot"), 1);
}

// The distance decides when the arrow arrives: (6 - 0.7) / 20 = 0.265 s for the near rows, inside
// the first second, and (24 - 0.7) / 20 = 1.165 s for the far one, after it.
struct PassCase {
    std::string name;
    std::string target;
    float distance;  // of the target's face; the arrow flies 20 m/s and its point starts 0.7 m ahead
    bool passes;
    friend void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
};

class ArrowEarlyFlight : public ::testing::TestWithParam<PassCase> {};

TEST_P(ArrowEarlyFlight, PassesBowsArrowsAndThePlayerInItsFirstSecondForGood) {
    const PassCase& c = GetParam();
    ArrowScene s;
    Arrow& arrow = s.MakeReadyArrow();
    // MakeTarget takes the centre of the box, so half its 0.2 m depth is added to put the face at
    // the given distance.
    engine::GameObject& target = s.MakeTarget(c.target, c.distance + 0.1f, [](engine::GameObject& go) {
        go.isStatic = true;
        go.AddComponent<Damageable>();
    });
    arrow.ShootArrow(Vector3(0, 0, 20));
    // Travel time plus 0.1 s of margin, so the near rows are checked at 0.365 s and the far one at
    // 1.265 s.
    s.scene.StepSeconds((c.distance - 0.7f) / 20.0f + 0.1f);

    auto* shaft = arrow.ShaftCollider.get();
    auto* struck = target.GetComponent<engine::BoxCollider>();
    // Passing is a lasting ignore between the two colliders, not a strike that is discarded, which
    // is why it can be queried after the arrow has gone through.
    EXPECT_EQ(engine::Physics::GetIgnoreCollision(*shaft, *struck), c.passes);
    EXPECT_EQ(arrow.Flying, c.passes);
    EXPECT_EQ(target.GetComponent<Damageable>()->Health, c.passes ? 100.0f : 50.0f);
    if (!c.passes) return;
    // Brings the flight to about 2.4 s, well past the first second, to show that the ignore is not
    // lifted when that second ends.
    s.scene.StepSeconds(2.0f);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*shaft, *struck)) << "the pair never collides again";
}

// The names match as part of a longer name and regardless of case, as in Spare ARROW. The same Bow
// Stand that is passed at 6 m is struck at 24 m, so the time of arrival matters as well as the
// name.
INSTANTIATE_TEST_SUITE_P(Names, ArrowEarlyFlight,
                         ::testing::Values(PassCase{"a bow early", "Bow Stand", 6.0f, true},
                                           PassCase{"another arrow early", "Spare ARROW", 6.0f, true},
                                           PassCase{"the player early", "PlayerBody", 6.0f, true},
                                           PassCase{"a bow after a second", "Bow Stand", 24.0f, false},
                                           PassCase{"anything else early", "Target", 6.0f, false}),
                         testsupport::CaseName());

// ---------------------------------------------------------------- hits

TEST(ArrowHit, DamagesPointFirstOnceWithItsDamageAndTheContactWhileItsProjectileStaysOut) {
    ArrowScene s;
    Arrow& arrow = s.MakeReadyArrow();
    engine::GameObject& target = s.MakeTarget("Target", 3.0f, [](engine::GameObject& go) {
        AddBody(go, false);
        go.AddComponent<Damageable>();
    });
    // Collects the amounts instead of reading the health, so a second hit would show up as a
    // second entry.
    std::vector<float> damage;
    target.GetComponent<Damageable>()->onDamaged.AddListener([&](float amount) { damage.push_back(amount); });
    // The test assigns no projectile, yet the arrow has one after its first Step. It is switched
    // off and serves as the source of the damage value.
    ASSERT_TRUE(arrow.ProjectileObject);
    EXPECT_FALSE(arrow.ProjectileObject->enabled());
    EXPECT_EQ(arrow.ProjectileObject->Damage, 50.0f);

    arrow.ShootArrow(Vector3(0, 0, 15));
    // Stops on the step of the impact, so that the sound's position is read near the start of its
    // window; the window lasts just 0.21 s. The limit of 60 steps keeps a miss from looping
    // forever.
    for (int i = 0; i < 60 && arrow.Flying; ++i)
        s.scene.Step();

    EXPECT_FALSE(arrow.Flying);
    EXPECT_EQ(s.sounds.Count("ArrowSounds"), 1);
    EXPECT_NEAR(arrow.GetComponent<engine::AudioSource>()->time(), 2.47f, 0.02f) << "the impact window";
    s.scene.StepSeconds(0.5f);
    EXPECT_EQ(damage, (std::vector<float>{50.0f})) << "the switched-off projectile adds nothing";
    EXPECT_FALSE(arrow.GetComponent<engine::AudioSource>()->isPlaying()) << "the window ends at 2.68 s";
}

TEST(ArrowHit, AGivenProjectileSetsTheDamage) {
    ArrowScene s;
    Arrow* arrow = nullptr;
    s.scene.world.Build([&] {
        engine::GameObject& go = s.scene.world.CreateGameObject("Arrow");
        MakeArrowParts(go);
        // Assigned before the arrow's first Step, so the arrow finds this projectile in place. It
        // is switched off so that it deals no damage of its own beside the arrow's.
        auto& projectile = go.AddComponent<Projectile>();
        projectile.Damage = 20.0f;
        projectile.SetEnabled(false);
        arrow = go.GetComponent<Arrow>();
        arrow->ProjectileObject = &projectile;
    });
    engine::GameObject& target = s.MakeTarget("Target", 3.0f, [](engine::GameObject& go) {
        go.isStatic = true;
        go.AddComponent<Damageable>();
    });
    s.scene.Step();
    arrow->ShootArrow(Vector3(0, 0, 15));
    s.scene.StepSeconds(0.5f);
    // 100 less the projectile's 20, where the default of 50 would have left 50.
    EXPECT_EQ(target.GetComponent<Damageable>()->Health, 80.0f);
}

TEST(ArrowHit, AGrazeNeitherDamagesNorSticks) {
    ArrowScene s;
    Arrow& arrow = s.MakeReadyArrow();
    engine::GameObject& target = s.MakeTarget("Target", 0.35f, [](engine::GameObject& go) {
        // Replaces the position given by MakeTarget. The box now spans x from 0.1 to 1.1 and z
        // from 0.25 to 0.45, beside the shaft instead of in front of the point.
        go.transform().SetPosition(Vector3(0.6f, 0, 0.35f));
        go.isStatic = true;
        go.AddComponent<Damageable>();
    });
    // The arrow points along +z but moves along +x, so its side comes to the box and not its
    // point.
    arrow.ShootArrow(Vector3(3, 0, 0));  // sideways
    s.scene.StepSeconds(0.3f);

    EXPECT_EQ(target.GetComponent<Damageable>()->Health, 100.0f);
    EXPECT_FALSE(ArrowScene::BodyOf(arrow).isKinematic());
    EXPECT_TRUE(arrow.Flying) << "a graze does not end the flight";
    EXPECT_EQ(s.sounds.Count("ArrowSounds"), 0);
}

TEST(ArrowHit, AnArrowThatKillsItsTargetFallsInsteadOfSticking) {
    ArrowScene s;
    Arrow& arrow = s.MakeReadyArrow();
    engine::GameObject& target = s.MakeTarget("Target", 3.0f, [](engine::GameObject& go) {
        go.isStatic = true;
        auto& health = go.AddComponent<Damageable>();
        // Exactly the arrow's damage, so the one hit brings the health to 0. DestroyOnDeath is off
        // so that the target still exists to be questioned afterwards.
        health.Health = 50.0f;
        health.DestroyOnDeath = false;
    });
    arrow.ShootArrow(Vector3(0, 0, 15));
    s.scene.StepSeconds(0.5f);

    EXPECT_TRUE(target.GetComponent<Damageable>()->IsDestroyed());
    EXPECT_FALSE(arrow.Flying);
    // Kinematic, jointed and parented are the marks of a stuck arrow in the table below, and none
    // of them may be set here.
    EXPECT_FALSE(ArrowScene::BodyOf(arrow).isKinematic());
    EXPECT_EQ(arrow.GetComponent<engine::FixedJoint>(), nullptr);
    EXPECT_EQ(arrow.transform().parent(), nullptr);
}

enum class Target { Static, Dynamic, KinematicUnscaled, KinematicScaled, PlainCollider };

// The four flags are the traces that sticking can leave on an arrow: a parent, a kinematic body, a
// fixed joint and frozen constraints. Each row names its full combination, so an extra trace fails
// as well as an absent one.
struct StickCase {
    std::string name;
    Target target;
    bool parented, kinematic, jointed, frozen;
    friend void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }
};

class ArrowStick : public ::testing::TestWithParam<StickCase> {};

TEST_P(ArrowStick, IntoWhatItStrikes) {
    const StickCase& c = GetParam();
    ArrowScene s;
    Arrow& arrow = s.MakeReadyArrow();
    engine::GameObject& target = s.MakeTarget("Target", 3.0f, [&](engine::GameObject& go) {
        switch (c.target) {
            case Target::Static:
                go.isStatic = true;
                break;
            case Target::Dynamic:
                AddBody(go, false);
                break;
            case Target::KinematicUnscaled:
                AddBody(go, true);
                break;
            // Scale 2 times the halved size gives the same 1 x 1 x 0.2 m box in the world, so the
            // strike is the same as in the unscaled case and only the scale differs.
            case Target::KinematicScaled:
                AddBody(go, true);
                go.transform().SetLocalScale(Vector3(2.0f));
                go.GetComponent<engine::BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.1f));
                break;
            case Target::PlainCollider:
                break;
        }
    });
    arrow.ShootArrow(Vector3(0, 0, 15));
    // The point has 2.9 - 0.7 = 2.2 m to go at 15 m/s, about 0.15 s, which leaves time for the
    // arrow to settle.
    s.scene.StepSeconds(0.5f);

    auto& body = ArrowScene::BodyOf(arrow);
    EXPECT_FALSE(arrow.Flying);
    EXPECT_EQ(arrow.transform().parent(), c.parented ? &target.transform() : nullptr);
    EXPECT_EQ(body.isKinematic(), c.kinematic);
    EXPECT_EQ(body.constraints() == engine::RigidbodyConstraints::FreezeAll, c.frozen);
    auto* joint = arrow.GetComponent<engine::FixedJoint>();
    // Compares presence with the expectation, so an unexpected joint fails too, and stops the test
    // before a null joint is used.
    ASSERT_EQ(joint != nullptr, c.jointed);
    if (c.kinematic) {
        EXPECT_EQ(body.collisionDetectionMode(), engine::CollisionDetectionMode::Discrete);
    }
    if (!joint) return;
    EXPECT_EQ(joint->connectedBody(), target.GetComponent<engine::Rigidbody>());
    // With the largest float as its limit the joint does not snap under load, and with collision
    // off the embedded arrow does not push against the body it is fixed to.
    EXPECT_EQ(joint->breakForce, std::numeric_limits<float>::max());
    EXPECT_EQ(joint->breakTorque, std::numeric_limits<float>::max());
    EXPECT_FALSE(joint->enableCollision());
    // Taken in the target's local space, so the comparison still holds if the body turns as it is
    // dragged along.
    Vector3 offset = target.transform().InverseTransformPoint(arrow.transform().position());
    target.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(1, 0, 0));
    s.scene.StepSeconds(0.5f);
    SCOPED_TRACE("it hangs on the moving body");
    ExpectNear(target.transform().InverseTransformPoint(arrow.transform().position()), offset, 0.01f);
    // Guards the check above, which would pass trivially on a target that stood still. At 1 m/s
    // for 0.5 s the body goes up to 0.5 m.
    EXPECT_GT(target.transform().position().x, 0.3f);
}

// Of the two kinematic bodies only the unscaled one takes the arrow as a child; under the scaled
// one the arrow would come under its scale of 2, so it stays where it is without a parent. The
// plain collider has no body to joint to, so the arrow becomes its child and is held by frozen
// constraints.
INSTANTIATE_TEST_SUITE_P(
    Targets, ArrowStick,
    ::testing::Values(
        StickCase{"static scenery", Target::Static, false, true, false, false},
        StickCase{"a dynamic body by a joint", Target::Dynamic, false, false, true, false},
        StickCase{"a kinematic unscaled body as a child", Target::KinematicUnscaled, true, true, false, true},
        StickCase{"a kinematic scaled body in place", Target::KinematicScaled, false, true, false, false},
        StickCase{"a plain collider as a frozen child", Target::PlainCollider, true, false, false, true}),
    testsupport::CaseName());

// ---------------------------------------------------------------- destruction

TEST(ArrowLife, AJointedArrowGoesTenSecondsAfterItsShotAndLeavesTheBodyItHangsFrom) {
    ArrowScene s;
    Arrow& arrow = s.MakeReadyArrow();
    engine::GameObject& target =
        s.MakeTarget("Target", 3.0f, [](engine::GameObject& go) { AddBody(go, false); });
    // The plain reference dangles once the arrow is destroyed, so its survival is asked of this
    // handle, which then reads as empty.
    engine::Ref<Arrow> ref(arrow);
    arrow.ShootArrow(Vector3(0, 0, 15));
    s.scene.StepSeconds(9.9f);
    ASSERT_TRUE(ref);
    ASSERT_TRUE(arrow.GetComponent<engine::FixedJoint>());
    // Together 10.1 s since the shot; the earlier check at 9.9 s shows that the arrow does not go
    // too soon.
    s.scene.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(target.destroyRequested());
}

TEST(ArrowLife, GrabbingAJointedArrowFreesItFromTheBodyItHangsFrom) {
    ArrowScene s;
    Arrow& arrow = s.MakeReadyArrow();
    engine::GameObject& target =
        s.MakeTarget("Target", 3.0f, [](engine::GameObject& go) { AddBody(go, false); });
    arrow.ShootArrow(Vector3(0, 0, 15));
    s.scene.StepSeconds(0.5f);
    auto* joint = arrow.GetComponent<engine::FixedJoint>();
    ASSERT_TRUE(joint);
    // The raw joint pointer is still read right after the grab, but after the next Step the joint
    // is gone and only this handle can be asked.
    engine::Ref<engine::FixedJoint> jointRef(*joint);

    // Created where the arrow hangs now, so the hand can take it without pulling the target along.
    Grabber& hand = s.scene.MakeHand(ControllerHand::Right, arrow.transform().position());
    arrow.GetComponent<Grabbable>()->GrabPhysics = GrabPhysics::Kinematic;  // held where the hand is
    s.scene.Hold(hand, *arrow.GetComponent<Grabbable>());
    EXPECT_FALSE(joint->enabled()) << "off in the grab itself, not at the end of the frame";
    s.scene.Step();
    EXPECT_FALSE(jointRef);
    // The target moves away; the arrow stays in the hand.
    target.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(2, 0, 0));
    // The target travels about 0.6 m in this time, far more than the 0.05 m allowed between arrow
    // and hand, so a joint still at work would show.
    s.scene.StepSeconds(0.3f);
    EXPECT_GT(target.transform().position().x, 0.4f);
    EXPECT_LT(engine::Distance(arrow.transform().position(), hand.transform().position()), 0.05f);
}

TEST(ArrowLife, AParentedArrowStays) {
    ArrowScene s;
    Arrow& arrow = s.MakeReadyArrow();
    // A kinematic unscaled body, the case in which the arrow becomes a child. The 11 s that follow
    // exceed the 10 s after which a jointed arrow is removed.
    s.MakeTarget("Target", 3.0f, [](engine::GameObject& go) { AddBody(go, true); });
    engine::Ref<Arrow> ref(arrow);
    arrow.ShootArrow(Vector3(0, 0, 15));
    s.scene.StepSeconds(11.0f);
    EXPECT_TRUE(ref);
}

TEST(ArrowLife, PickingAnArrowUpCancelsItsDestructionForGoodUntilItIsShotAgain) {
    ArrowScene s;
    Arrow& arrow = s.MakeReadyArrow();
    Grabber& hand = s.scene.MakeHand(ControllerHand::Right, Vector3(0, 0, 0.3f));
    engine::Ref<Arrow> ref(arrow);
    // So slow that after a second it has moved about 0.1 m and is still near the hand waiting at z
    // = 0.3.
    arrow.ShootArrow(Vector3(0, 0, 0.1f));
    s.scene.StepSeconds(1.0f);
    s.scene.Hold(hand, *arrow.GetComponent<Grabbable>());
    s.scene.Step();
    s.scene.Open(ControllerHand::Right);
    // More than 11 s have passed since the shot and 10 s since the release, so neither the old
    // countdown nor one restarted by letting go may remove the arrow.
    s.scene.StepSeconds(10.0f);
    ASSERT_TRUE(ref) << "picked up once, never destroyed by that shot";

    // The countdown begins again from this shot: alive after 9.9 s and gone by 10.1 s.
    arrow.ShootArrow(Vector3(0, 0, 0.1f));
    s.scene.StepSeconds(9.9f);
    EXPECT_TRUE(ref);
    s.scene.StepSeconds(0.2f);
    EXPECT_FALSE(ref) << "a new shot starts a new countdown";
}

// ---------------------------------------------------------------- the string's grab volume

enum class HandHolds { Nothing, AnArrow, ABox };

// At most one of the two flags is set in a row: an empty hand may take an arrow, a hand that
// brings one nocks it, and a hand with something else does neither.
struct AreaCase {
    std::string name;
    HandHolds holds;
    bool canGrab;
    bool nocks;
    friend void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }
};

class ArrowGrabAreaHand : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ArrowGrabAreaHand, ReportsTheHandAtTheStringAndNocksAnArrowItBrings) {
    const AreaCase& c = GetParam();
    BowRange range;
    Grabbable* held = nullptr;
    if (c.holds == HandHolds::AnArrow)
        held = MakeArrow(range.scene.world, "Loose arrow", BowRange::kAway).GetComponent<Grabbable>();
    if (c.holds == HandHolds::ABox)
        held = &range.scene.MakeBox("Box", BowRange::kAway, [](engine::GameObject&, Grabbable& g) {
            g.GrabPhysics = GrabPhysics::None;
        });
    range.scene.Step();
    // Held while still away from the string, so that the arrow enters the grab volume together
    // with the hand.
    if (held) range.scene.Hold(range.drawHand, *held);

    range.MoveDrawHand(BowRange::kKnockRest);
    // The hand is reported whatever it holds; what it holds affects the two results below.
    EXPECT_EQ(range.bow().ClosestGrabber.get(), &range.drawHand);
    EXPECT_EQ(range.bow().CanGrabArrow, c.canGrab);
    EXPECT_EQ(static_cast<bool>(range.bow().GrabbedArrow), c.nocks);

    // Leaving the volume must clear both the hand and the permission to grab, or the bow would go
    // on acting on a hand that is no longer there.
    range.MoveDrawHand(BowRange::kAway);
    EXPECT_FALSE(range.bow().ClosestGrabber);
    EXPECT_FALSE(range.bow().CanGrabArrow);
}

INSTANTIATE_TEST_SUITE_P(HandStates, ArrowGrabAreaHand,
                         ::testing::Values(AreaCase{"empty hand", HandHolds::Nothing, true, false},
                                           AreaCase{"hand with an arrow", HandHolds::AnArrow, false, true},
                                           AreaCase{"hand with something else", HandHolds::ABox, false,
                                                    false}),
                         testsupport::CaseName());

TEST(ArrowGrabAreaHand, OnlyTheClosestHandLeavingClearsIt) {
    BowRange range;
    range.MoveDrawHand(BowRange::kKnockRest);
    // Brings the hand that holds the bow into the volume while the empty draw hand is still inside
    // it.
    range.bowHand.transform().SetPosition(BowRange::kKnockRest);
    range.scene.Step();
    EXPECT_EQ(range.bow().ClosestGrabber.get(), &range.bowHand) << "the last hand in";
    EXPECT_TRUE(range.bow().CanGrabArrow) << "a full hand does not clear it";

    // Set by hand so that the hand about to leave is not the recorded one; its exit must then
    // leave both the recorded hand and CanGrabArrow untouched.
    range.bow().ClosestGrabber = &range.drawHand;
    range.bowHand.transform().SetPosition(BowRange::kGrip);
    range.scene.Step();
    EXPECT_EQ(range.bow().ClosestGrabber.get(), &range.drawHand);
    EXPECT_TRUE(range.bow().CanGrabArrow);
}

}  // namespace
}  // namespace Torvik
