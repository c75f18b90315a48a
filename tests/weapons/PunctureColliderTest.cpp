/*
 * Checks how a knife stabs a loose body, slides within it, resists a pull and lets go. A StabScene
 * builds the knife and the dummy and takes one step; a test then starts the stab, either through a
 * contact or straight through DoPuncture. From there the stab is watched through the object named
 * JointHelper, which carries the slide joint: moving it before a physics step feeds the knife a
 * pull, and the joint's connected anchor shows the depth. That object goes away when the stab
 * ends, so the accessors that read it need a stab in progress.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/Debug.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "support/CaseNames.h"
#include "weapons/PunctureCollider.h"
#include "weapons/WeaponTestScene.h"

namespace Torvik {
namespace {

using namespace weapon_test;

// A knife at the origin with its blade along its local y axis and a free 10 kg dummy 0.7 m
// up that blade, without gravity. The knife's body is kinematic (it stays where it is put) unless
// the test wants it moved by forces.
struct StabScene {
    GrabScene scene;
    engine::GameObject* knifeObject = nullptr;
    engine::GameObject* dummyObject = nullptr;
    PunctureCollider* puncture = nullptr;

    // The blade's box runs from 0 to 0.3 m and the upright scene's 0.4 m cube from 0.5 to 0.9 m,
    // so a gap of 0.2 m keeps them apart until a test acts. A rotation turns the dummy's position
    // along with the knife, which keeps its centre 0.7 m up the blade.
    explicit StabScene(bool kinematicKnife = true, const Quaternion& knifeRotation = Quaternion(1, 0, 0, 0),
                       const std::function<void(PunctureCollider&)>& configure = {}) {
        engine::Physics::SetGravity(Vector3(0.0f));
        scene.world.Build([&] {
            knifeObject = &scene.world.CreateGameObject("Knife");
            knifeObject->transform().SetRotation(knifeRotation);
            auto& blade = knifeObject->AddComponent<engine::BoxCollider>();
            blade.SetSize(Vector3(0.03f, 0.3f, 0.01f));
            blade.SetCenter(Vector3(0, 0.15f, 0));
            auto& body = knifeObject->AddComponent<engine::Rigidbody>();
            body.SetIsKinematic(kinematicKnife);
            body.SetMass(100000.0f);  // the helper's joint barely moves it
            knifeObject->AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
            puncture = &knifeObject->AddComponent<PunctureCollider>();
            // Runs inside Build and before the first step, so a test's settings are in place
            // before the puncture component sees any physics.
            if (configure) configure(*puncture);

            dummyObject = &scene.world.CreateGameObject("Dummy");
            dummyObject->transform().SetPosition(knifeRotation * Vector3(0, 0.7f, 0));
            dummyObject->AddComponent<engine::BoxCollider>().SetSize(Vector3(0.4f));
            dummyObject->AddComponent<engine::Rigidbody>().SetMass(10.0f);
        });
        scene.Step();
    }

    PunctureCollider& knife() { return *puncture; }
    engine::GameObject& dummy() { return *dummyObject; }
    engine::Collider& dummyCollider() { return *dummyObject->GetComponent<engine::BoxCollider>(); }
    // Searches by name on each call instead of caching, so it follows a helper that was destroyed
    // or built afresh. Null once a stab has been released.
    engine::GameObject* helper() { return scene.world.Find("JointHelper"); }
    engine::ConfigurableJoint& slide() { return *helper()->GetComponent<engine::ConfigurableJoint>(); }
    // The connected anchor is in the knife's own frame, so a smaller y is a deeper stab: with the
    // dummy starting at 0.7, an anchor of 0.69 is 0.01 m deep.
    float AnchorY() { return slide().connectedAnchor().y; }
    // Where the slide was anchored when the stab began: the dummy's place along the blade.
    float StartAnchorY() {
        // Gives about 0.7 for upright and tilted knives alike, because the inverse transform
        // removes the rotation. Read it before the dummy has been moved.
        return knifeObject->transform().InverseTransformPoint(dummyObject->transform().position()).y;
    }

    // Goes straight to DoPuncture, so no contact force is involved. It returns void because gtest
    // allows a fatal ASSERT only in void functions; a failure leaves this function, not the test
    // that called it.
    void Stab() {
        knife().DoPuncture(&dummyCollider(), dummyObject->transform().position());
        ASSERT_TRUE(knife().HasPunctured);
    }
    // Puts the helper `pull` metres out of the dummy along the blade for the next physics step.
    void Pull(float pull) {
        engine::Transform& h = helper()->transform();
        // The knife's origin lies below the dummy, so moving against up() draws the helper towards
        // the origin. In the upright scene a pull of 0.05 puts it at about 0.65 and a pull of
        // -0.05 at about 0.75, which presses the stab deeper.
        h.SetPosition(dummyObject->transform().position() - knifeObject->transform().up() * pull);
    }
    // Hand-made contact for calling OnCollisionEnter directly, which fixes the impulse exactly
    // instead of leaving it to the solver.
    engine::Collision ContactWithImpulse(engine::Collider& other, float impulse) {
        engine::Collision c;
        c.collider = &other;
        c.rigidbody = other.attachedRigidbody();
        // With a body the contact names the body's object; without one it falls back to the
        // collider's own object, which the case without a body relies on.
        c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other.gameObject();
        c.transform = &c.gameObject->transform();
        c.impulse = Vector3(0, -impulse, 0);
        return c;
    }
};

// ---------------------------------------------------------------- stabbing

enum class Struck { Dummy, KinematicBody, StaticMarked, NoBody, SecondWhileStabbed };

struct ContactCase {
    std::string name;
    Struck struck;
    float force;  // impulse / step
    // Whether the struck object, and not merely some object, ends up stabbed.
    bool stabs;
    // gtest finds this overload by argument-dependent lookup and prints the name in failure
    // messages, where it would otherwise dump the struct's bytes.
    friend void PrintTo(const ContactCase& c, std::ostream* os) { *os << c.name; }
};

class PunctureContact : public ::testing::TestWithParam<ContactCase> {};

TEST_P(PunctureContact, AHardContactWithADynamicBodyStabs) {
    const ContactCase& c = GetParam();
    StabScene s;
    s.scene.world.SetFixedDeltaTime(1.0f / 64.0f);  // impulse / step is exact
    engine::Collider* other = &s.dummyCollider();
    // The extra object is built for each case, 2 m to the side so that it touches neither knife
    // nor dummy. Without a matching branch below it has a collider and no body, which is the
    // NoBody case.
    s.scene.world.Build([&] {
        engine::GameObject& go = s.scene.world.CreateGameObject("Other");
        go.transform().SetPosition(Vector3(2, 0, 0));
        other = &go.AddComponent<engine::BoxCollider>();
        if (c.struck == Struck::KinematicBody) go.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        if (c.struck == Struck::StaticMarked) {
            go.AddComponent<engine::Rigidbody>();
            // The body here stays dynamic, so a refusal can come only from the static mark and not
            // from the kinematic check.
            go.isStatic = true;
        }
        if (c.struck == Struck::SecondWhileStabbed) go.AddComponent<engine::Rigidbody>();
    });
    if (c.struck == Struck::Dummy) other = &s.dummyCollider();
    // The dummy is stabbed first, so the contact below reaches a weapon that is already occupied.
    if (c.struck == Struck::SecondWhileStabbed) s.Stab();

    // Multiplying by the step turns the case's force into an impulse: 150 / 64 is 2.34375, which a
    // float holds exactly, so dividing by the step gives 150 again and the boundary case really
    // sits on the boundary.
    s.knife().OnCollisionEnter(s.ContactWithImpulse(*other, c.force / 64.0f));

    // HasPunctured alone is not enough: in the SecondWhileStabbed case it stays true because of
    // the dummy, so the stabbed object has to be compared as well.
    bool stabbedOther = s.knife().HasPunctured && s.knife().PuncturedObject.get() == &other->gameObject();
    EXPECT_EQ(stabbedOther, c.stabs);
    EXPECT_EQ(engine::Physics::GetIgnoreCollision(*s.knife().GetComponent<engine::BoxCollider>(), *other),
              c.stabs);
}

// 150 and 151 bracket the required force and show that the comparison is strict. The refused cases
// use 1000, far above it, so force cannot be what stops them.
INSTANTIATE_TEST_SUITE_P(
    Contacts, PunctureContact,
    ::testing::Values(ContactCase{"exactly the required force does not", Struck::Dummy, 150.0f, false},
                      ContactCase{"above it stabs", Struck::Dummy, 151.0f, true},
                      ContactCase{"a kinematic body is refused", Struck::KinematicBody, 1000.0f, false},
                      ContactCase{"an object marked static is refused", Struck::StaticMarked, 1000.0f, false},
                      ContactCase{"a collider without a body is refused", Struck::NoBody, 1000.0f, false},
                      ContactCase{"a stabbed weapon stabs nothing else", Struck::SecondWhileStabbed, 1000.0f,
                                  false}),
    testsupport::CaseName());

TEST(PunctureContact, AKnifeDrivenIntoTheDummyStabsItAndPassesIntoIt) {
    StabScene s;
    auto& knifeBody = *s.knife().GetComponent<engine::Rigidbody>();
    // Exercises the real path from physics contact to stab. The knife moves at 2 m/s, which closes
    // the 0.2 m gap in about 0.1 s; the loop stops at the stab, or after 30 steps if none comes.
    for (int i = 0; i < 30 && !s.knife().HasPunctured; ++i) {
        knifeBody.MovePosition(knifeBody.position() + Vector3(0, 2.0f * kFrame, 0));
        s.scene.Step();
    }
    ASSERT_TRUE(s.knife().HasPunctured);
    EXPECT_EQ(s.knife().PuncturedObject.get(), &s.dummy());
    ASSERT_NE(s.helper(), nullptr);
    EXPECT_NE(s.dummy().GetComponent<engine::FixedJoint>(), nullptr);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*s.knife().GetComponent<engine::BoxCollider>(),
                                                    s.dummyCollider()));
}

// ---------------------------------------------------------------- depth

TEST(PunctureDepth, AFreshStabStartsAtTheShallowestDepth) {
    StabScene s;
    float start = s.StartAnchorY();
    s.Stab();
    // An anchor the joint configured for itself would replace the depth written by the knife.
    EXPECT_FALSE(s.slide().autoConfigureConnectedAnchor());
    EXPECT_NEAR(s.AnchorY(), start - 0.01f, 1e-5f);
    // From a start of 0.7 the request for 1 m is clamped to an anchor of 0.5, and the request for
    // -1 m below to 0.69.
    s.knife().SetPenetration(1.0f);
    EXPECT_NEAR(s.AnchorY(), start - 0.2f, 1e-5f) << "no deeper than MaxPenetration";
    s.knife().SetPenetration(-1.0f);
    EXPECT_NEAR(s.AnchorY(), start - 0.01f, 1e-5f) << "no shallower than MinPenetration";
}

struct PullCase {
    std::string name;
    float pull;
    // Signed: +1 moves the anchor up the blade and makes the stab shallower, -1 makes it deeper, 0
    // leaves it alone.
    float anchorSteps;  // change of the anchor in physics steps
    friend void PrintTo(const PullCase& c, std::ostream* os) { *os << c.name; }
};

class PunctureDepthStep : public ::testing::TestWithParam<PullCase> {};

// The depth starts half-way, so it can move either way.
TEST_P(PunctureDepthStep, APullBeyondTheDeadBandMovesTheDepthOneStepTimePerStep) {
    const PullCase& c = GetParam();
    StabScene s;
    s.Stab();
    s.knife().SetPenetration(0.1f);
    float before = s.AnchorY();

    s.Pull(c.pull);
    s.scene.Step();

    // The anchor moves by the step time read as metres, that is at 1 m/s, however large the pull
    // is. A pull of 0.002 and one of 0.15 therefore give the same change.
    EXPECT_NEAR(s.AnchorY() - before, c.anchorSteps * kFrame, 1e-5f);
}

// The values either side of 0.001 bracket the dead band in both directions. The 0.15 case also
// needs the stab to survive the step, because the anchor is read from the helper afterwards.
INSTANTIATE_TEST_SUITE_P(Pulls, PunctureDepthStep,
                         ::testing::Values(PullCase{"out within the dead band", 0.0009f, 0.0f},
                                           PullCase{"in within the dead band", -0.0009f, 0.0f},
                                           PullCase{"out beyond it", 0.002f, 1.0f},
                                           PullCase{"in beyond it", -0.002f, -1.0f},
                                           PullCase{"far out still one step", 0.15f, 1.0f}),
                         testsupport::CaseName());

TEST(PunctureDepthStep, TheDepthNeverLeavesItsBounds) {
    StabScene s;
    float start = s.StartAnchorY();
    s.Stab();
    // The bounds are 0.19 m apart, which takes 14 steps of 1/72 m, so 20 steps reach the limit and
    // then keep pressing against it. The pull is renewed before each step because the joint is
    // free to move the helper.
    for (int i = 0; i < 20; ++i) {
        s.Pull(-0.05f);
        s.scene.Step();
    }
    EXPECT_NEAR(s.AnchorY(), start - 0.2f, 1e-5f);
    for (int i = 0; i < 20; ++i) {
        s.Pull(0.05f);
        s.scene.Step();
    }
    EXPECT_NEAR(s.AnchorY(), start - 0.01f, 1e-5f);
}

// ---------------------------------------------------------------- release

struct BreakCase {
    std::string name;
    // Zero switches breaking off altogether instead of breaking at the slightest pull.
    float breakDistance;
    float pull;
    bool releases;
    friend void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }
};

class PunctureBreak : public ::testing::TestWithParam<BreakCase> {};

TEST_P(PunctureBreak, PullingPastTheBreakDistanceLetsGoWithoutStoppingTheDummy) {
    const BreakCase& c = GetParam();
    StabScene s(true, Quaternion(1, 0, 0, 0),
                [&](PunctureCollider& p) { p.BreakDistance = c.breakDistance; });
    s.Stab();
    // Lets the fresh joints settle, so the pull set next is the one that decides.
    s.scene.Step(3);
    auto& dummyBody = *s.dummy().GetComponent<engine::Rigidbody>();

    s.Pull(c.pull);
    // Sideways to the blade, so the speed can survive only if the release does not brake the
    // dummy. It is set after Pull and just before the step that breaks the stab.
    dummyBody.SetVelocity(Vector3(2, 0, 0));
    s.scene.Step();

    EXPECT_EQ(!s.knife().HasPunctured, c.releases);
    if (!c.releases) return;
    EXPECT_FALSE(s.knife().PuncturedObject);
    // 0.25 is exact in binary, so plain equality is used here instead of a tolerance.
    EXPECT_EQ(s.knife().PunctureValue, c.pull) << "the pull that broke it";
    EXPECT_NEAR(dummyBody.velocity().x, 2.0f, 0.05f) << "its joints were off before they lost their bodies";
    EXPECT_EQ(s.helper(), nullptr);
    EXPECT_EQ(s.dummy().GetComponent<engine::FixedJoint>(), nullptr);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*s.knife().GetComponent<engine::BoxCollider>(),
                                                     s.dummyCollider()))
        << "they collide again";
}

INSTANTIATE_TEST_SUITE_P(Distances, PunctureBreak,
                         ::testing::Values(BreakCase{"past the break distance", 0.2f, 0.25f, true},
                                           BreakCase{"within it", 0.2f, 0.15f, false},
                                           BreakCase{"a break distance of 0 never breaks", 0.0f, 0.5f,
                                                     false}),
                         testsupport::CaseName());

TEST(PunctureBreak, DestroyingTheDummyReleasesTheStabOnTheNextStepAndANewStabBuildsAFreshHelper) {
    StabScene s;
    s.Stab();
    // A Ref turns false once its object is destroyed, so it tells the old helper from a later one
    // that has the same name.
    engine::Ref<engine::GameObject> helper(s.helper());
    engine::Destroy(&s.dummy());
    s.scene.Step();  // gone at the end of this frame
    s.scene.Step();
    EXPECT_FALSE(s.knife().HasPunctured);
    EXPECT_FALSE(helper);
    // No pull caused this release, so the value is zero, unlike after a break by distance.
    EXPECT_EQ(s.knife().PunctureValue, 0.0f);

    engine::Collider* next = nullptr;
    s.scene.world.Build([&] {
        engine::GameObject& go = s.scene.world.CreateGameObject("Dummy2");
        go.transform().SetPosition(Vector3(0, 0.5f, 0));
        next = &go.AddComponent<engine::BoxCollider>();
        go.AddComponent<engine::Rigidbody>();
    });
    // The point handed over is the origin, yet the helper is expected 0.5 m up the blade: it is
    // placed at the struck object's position and not at this point.
    s.knife().DoPuncture(next, Vector3(0.0f));
    EXPECT_TRUE(s.knife().HasPunctured);
    ASSERT_NE(s.helper(), nullptr);
    EXPECT_NEAR(s.knife()
                    .GetComponent<engine::Transform>()
                    ->InverseTransformPoint(s.helper()->transform().position())
                    .y,
                0.5f, 1e-4f);
    EXPECT_FALSE(s.scene.world.log().Contains(engine::LogType::Error, ""));
}

// ---------------------------------------------------------------- the held weapon

TEST(PunctureHeld, TheHeldWeaponIsAlmostMasslessToTheSlideOnlyWhileItStabs) {
    StabScene s;
    Grabber& hand = s.scene.MakeHand(ControllerHand::Right, Vector3(0, 0.05f, 0));
    s.Stab();
    // The mass scales are read after a step here and after each change of hold below, giving the
    // knife a physics step in which to update them.
    s.scene.Step();
    EXPECT_EQ(s.slide().massScale, 1.0f);
    EXPECT_EQ(s.slide().connectedMassScale, 1.0f) << "not held";

    s.scene.Hold(hand, *s.knife().GetComponent<Grabbable>());
    s.scene.Step();
    EXPECT_EQ(s.slide().massScale, 1.0f);
    // The connected side of the slide is the knife. The helper's own side keeps a scale of 1
    // throughout.
    EXPECT_EQ(s.slide().connectedMassScale, 0.0001f);

    s.scene.Open(ControllerHand::Right);
    s.scene.Step();
    EXPECT_EQ(s.slide().connectedMassScale, 1.0f) << "let go, it hangs in the dummy with full mass";
}

struct ResistCase {
    std::string name;
    bool held;
    Quaternion rotation;
    friend void PrintTo(const ResistCase& c, std::ostream* os) { *os << c.name; }
};

class PunctureResistance : public ::testing::TestWithParam<ResistCase> {};

TEST_P(PunctureResistance, AHeldWeaponIsPushedBackAlongItsBladeByTheChangeOfPull) {
    const ResistCase& c = GetParam();
    // A non-kinematic knife, since a kinematic body would ignore the push. Its mass of 100000 kg
    // keeps the slide joint from blurring the small speed being measured.
    StabScene s(false, c.rotation);
    Grabber& hand = s.scene.MakeHand(ControllerHand::Right, c.rotation * Vector3(0, 0.05f, 0));
    s.Stab();
    if (c.held) s.scene.Hold(hand, *s.knife().GetComponent<Grabbable>());
    s.scene.Step(3);
    auto& body = *s.knife().GetComponent<engine::Rigidbody>();
    // Clears whatever the hold and the joint left behind, so the speed read after the next step
    // comes from that step alone.
    body.SetVelocity(Vector3(0.0f));
    Vector3 blade = s.knife().transform().up();

    s.Pull(0.05f);
    s.scene.Step();

    // The pull grew by 0.05 m: a change of velocity of 0.05 m/s back along the blade, in the world.
    Vector3 expected = c.held ? blade * -0.05f : Vector3(0.0f);
    SCOPED_TRACE(c.name);
    // The tolerance is a tenth of the expected 0.05 m/s, which leaves room for the joint and the
    // hold while still telling a push from none.
    ExpectNear(body.velocity(), expected, 5e-3f);
}

// Upright, the blade's axis and the world's y axis coincide, so a push given in the wrong space
// would go unnoticed. The tilted cases lay the blade flat, where the two differ.
INSTANTIATE_TEST_SUITE_P(Weapons, PunctureResistance,
                         ::testing::Values(ResistCase{"held upright", true, Quaternion(1, 0, 0, 0)},
                                           ResistCase{"held tilted", true, engine::Euler(0, 30, 90)},
                                           ResistCase{"not held", false, engine::Euler(0, 30, 90)}),
                         testsupport::CaseName());

}  // namespace
}  // namespace Torvik
