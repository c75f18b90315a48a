/*
 * Tests the visual cues for grabbing: a material swap, a curved line from an object to a hand, a
 * wheel handle's helper and a crank graphic that turns towards a target. Each test builds a fresh
 * scene, moves hands or objects by writing their transforms, lets the engine react by stepping,
 * then reads the renderer, the line, the body or the rotation. Nothing reacts until a step runs,
 * so the step counts between a change and its check matter. IndicatorScene serves the first two
 * groups and HandleScene most of the handle tests, while the graphic tests build what they need in
 * place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "grab/GrabTestScene.h"
#include "grab/GrabbableBezierLine.h"
#include "grab/GrabbableHighlight.h"
#include "grab/GrabbableHighlightMaterial.h"
#include "grab/HandleGFXHelper.h"
#include "grab/HandleHelper.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace grab_test;

// The far spot is 3 m from the box, inside the box's remote grab distance of 5 m, so the same hand
// position serves both as "not near" and as "can take it from afar". The near spot is (0.05, 1,
// 0).
const Vector3 kBoxAt(0.0f, 1.0f, 0.0f);
const Vector3 kFarOff(3.0f, 1.0f, 0.0f);
const Vector3 kBeside = kBoxAt + Vector3(0.05f, 0.0f, 0.0f);

// A right hand far off and a box it can take near or from a distance.
struct IndicatorScene : GrabScene {
    // Member order matters here. The box's set-up callback reads both materials through this, so
    // they must be declared before the box, and the three references at the end look up components
    // which that callback adds.
    Grabber& hand = MakeHand(ControllerHand::Right, kFarOff);
    std::shared_ptr<engine::Material> standard = engine::Material::Create("Standard");
    std::shared_ptr<engine::Material> glow = engine::Material::Create("Glow");
    Grabbable& box = MakeBox("Box", kBoxAt, [this](engine::GameObject& go, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::None;
        g.RemoteGrabbable = true;
        g.RemoteGrabDistance = 5.0f;
        // The low speed keeps the box in the air for several steps, so a test can look at the line
        // while the flight is still going on.
        g.GrabSpeed = 0.5f;  // a slow flight
        go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(standard);
        go.AddComponent<engine::LineRenderer>();
        go.AddComponent<GrabbableHighlight>();
        go.AddComponent<GrabbableHighlightMaterial>().HighlightMaterials = {glow};
        go.AddComponent<GrabbableBezierLine>();
    });
    GrabbableHighlightMaterial& highlight = *box.GetComponent<GrabbableHighlightMaterial>();
    GrabbableBezierLine& curve = *box.GetComponent<GrabbableBezierLine>();
    engine::LineRenderer& line = *box.GetComponent<engine::LineRenderer>();

    // Compares pointers, not contents: the renderer must hold the very material object that was
    // put in HighlightMaterials.
    bool Glowing() const { return box.GetComponent<engine::MeshRenderer>()->sharedMaterial() == glow; }
    void OfferFromAfar() {
        // Writes the box straight into the hand's list of remote candidates, so the tests do not
        // depend on a trigger volume finding it. The one step lets the hand choose its closest
        // candidate and the indicators react.
        hand.GrabsInTrigger()->AddValidRemoteGrabbable(box.GetComponent<engine::Collider>(), &box);
        Step();
    }
    void WithdrawFromAfar() {
        hand.GrabsInTrigger()->RemoveValidRemoteGrabbable(box.GetComponent<engine::Collider>(), &box);
        Step();
    }
};

// ---------------------------------------------------------------- material highlight

struct HighlightCase {
    std::string name;
    // These two are copied to the component's switches for near and remote candidates, and both
    // are set in every case so no default is relied on.
    bool onGrabbable, onRemote;
    bool remote;  // offered from afar rather than brought near
    bool glows;
    friend void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.name; }
};

class HighlightMaterialTest : public ::testing::TestWithParam<HighlightCase> {};

// Each case runs a full round: the box becomes a candidate, the glow is compared with the switch,
// then the box stops being one and the glow must be gone.
TEST_P(HighlightMaterialTest, TheClosestCandidateGlowsWhileItsSwitchSaysSo) {
    const HighlightCase& c = GetParam();
    IndicatorScene scene;
    scene.highlight.HighlightOnGrabbable = c.onGrabbable;
    scene.highlight.HighlightOnRemoteGrabbable = c.onRemote;
    scene.Step();
    // The scene never fills StandardMaterials, so one entry equal to the renderer's material shows
    // that the component collected it itself by the end of the first step. Without that entry it
    // would have nothing to put back later.
    ASSERT_EQ(scene.highlight.StandardMaterials,
              (std::vector<std::shared_ptr<engine::Material>>{scene.standard}))
        << "taken from the renderer";
    if (c.remote) {
        scene.OfferFromAfar();
    } else {
        scene.hand.transform().SetPosition(kBeside);
        // A moved hand gets two steps to turn into a new closest candidate, while the remote path
        // writes the candidate list directly and needs one.
        scene.Step(2);
    }
    EXPECT_EQ(scene.Glowing(), c.glows);
    if (c.remote) {
        scene.WithdrawFromAfar();
    } else {
        scene.hand.transform().SetPosition(kFarOff);
        scene.Step(2);
    }
    // Checked in the switched-off cases too, where it shows that losing the candidate does not
    // turn the glow on.
    EXPECT_FALSE(scene.Glowing());
}

// Each switched-off case leaves the other switch on. A component that read the wrong switch would
// glow there and fail: "near switched off" has onGrabbable false and onRemote true, and must stay
// dark.
INSTANTIATE_TEST_SUITE_P(Switches, HighlightMaterialTest,
                         ::testing::Values(HighlightCase{"near", true, true, false, true},
                                           HighlightCase{"near switched off", false, true, false, false},
                                           HighlightCase{"remote", true, true, true, true},
                                           HighlightCase{"remote switched off", true, false, true, false}),
                         testsupport::CaseName());

// The hand does not move after the glow starts, so the grab alone must bring the old material
// back.
TEST(GrabbableHighlightMaterial, BeingGrabbedPutsTheStandardMaterialsBack) {
    IndicatorScene scene;
    scene.hand.transform().SetPosition(kBeside);
    scene.Step(2);
    ASSERT_TRUE(scene.Glowing());
    scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(scene.box.BeingHeld);
    EXPECT_FALSE(scene.Glowing());
}

TEST(GrabbableHighlightMaterial, EmptyListsSwapNothing) {
    IndicatorScene scene;
    scene.highlight.HighlightMaterials.clear();
    scene.Step();
    // This list can only be emptied after the first step, because that step fills it from the
    // renderer. Both swap methods are then called directly with nothing to assign, and the
    // renderer must keep its material rather than end up with none.
    scene.highlight.StandardMaterials.clear();
    scene.highlight.HighlightItem();
    scene.highlight.UnhighlightItem();
    EXPECT_EQ(scene.box.GetComponent<engine::MeshRenderer>()->sharedMaterial(), scene.standard);
}

// ---------------------------------------------------------------- the curved line

Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    // A quadratic curve whose weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so a
    // middle control point raised by 0.5 m lifts the middle of the line by only 0.25 m.
    return (1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2;
}

TEST(GrabbableBezierLine, RunsFromTheObjectToTheHandThatCouldTakeIt) {
    IndicatorScene scene;
    scene.Step();
    EXPECT_FALSE(scene.line.enabled()) << "hidden at start";
    scene.hand.transform().SetPosition(kBoxAt + Vector3(0.1f, 0.0f, 0.0f));
    scene.Step(2);
    ASSERT_TRUE(scene.line.enabled());
    ASSERT_EQ(scene.line.positionCount(), 100);
    // Both ends are read after the step, so the expected curve uses the positions the scene really
    // has at that moment.
    const Vector3 p0 = scene.box.transform().position();
    const Vector3 p2 = scene.hand.transform().position();
    // The control point is the midpoint raised by half a metre. For a box at (0, 1, 0) and a hand
    // at (0.1, 1, 0) it is (0.05, 1.5, 0).
    const Vector3 p1 = p0 + (p2 - p0) * 0.5f + Vector3(0, 0.5f, 0);
    // Points are spaced by i / 100 and not i / 99, so the last one lies at t = 0.99 and the line
    // ends just short of the hand. Changing the spacing breaks the checks at 37 and 99.
    for (int i : {0, 37, 99})
        ExpectNear(scene.line.GetPosition(i), Bezier(p0, p1, p2, i / 100.0f), 1e-5f);
    scene.hand.transform().SetPosition(kFarOff);
    scene.Step(2);
    EXPECT_FALSE(scene.line.enabled());
}

TEST(GrabbableBezierLine, FollowsAFlightToTheHandWithoutBeingTheClosest) {
    IndicatorScene scene;
    // With the remote switch off, the offer alone must not show the line. When it appears later,
    // only the flight can be the cause.
    scene.curve.HighlightOnRemoteGrabbable = false;
    scene.Step();
    scene.OfferFromAfar();
    EXPECT_FALSE(scene.line.enabled());
    scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(scene.box.RemoteGrabbing());
    scene.Step();
    ASSERT_TRUE(scene.line.enabled());
    const Vector3 p2 = scene.hand.transform().position();
    const Vector3 last = scene.line.GetPosition(99);
    // A loose bound, because the box is moving and the last point is at t = 0.99. With the arc of
    // the test above and 3 m between the ends, that point is about 0.03 m from the hand, well
    // under the 0.3 m allowed.
    EXPECT_LT(engine::Distance(last, p2), 0.1f * engine::Distance(scene.box.transform().position(), p2));
}

class SegmentCountTest : public ::testing::TestWithParam<int> {};

TEST_P(SegmentCountTest, TheLineHasOnePointPerSegmentAndNoneForABadCount) {
    IndicatorScene scene;
    scene.curve.SegmentCount = GetParam();
    scene.hand.transform().SetPosition(kBeside);
    scene.Step(2);
    // The count is clamped from below: 3 gives 3 points, while 0 and -4 both give an empty line.
    EXPECT_EQ(scene.line.positionCount(), std::max(GetParam(), 0));
}

INSTANTIATE_TEST_SUITE_P(Counts, SegmentCountTest, ::testing::Values(100, 3, 0, -4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // and the text has a space and, for -4, a minus sign, so it goes
                             // through TestName first.
                             return testsupport::TestName(std::to_string(info.param) + " segments");
                         });

// ---------------------------------------------------------------- handles

// A free wheel with a handle on its rim that the right hand can hold.
struct HandleScene : GrabScene {
    // The hand starts exactly on the handle: the wheel at (0, 1, 0) plus the anchor's offset of
    // (0.3, 0, 0) gives (0.3, 1, 0).
    Grabber& hand = MakeHand(ControllerHand::Right, Vector3(0.3f, 1, 0), 0.05f);
    engine::Rigidbody* wheel = nullptr;
    engine::Transform* anchor = nullptr;
    Grabbable* handle = nullptr;
    HandleHelper* helper = nullptr;

    HandleScene() {
        // The pointers above stay null until this callback has run. The helper gets its parent
        // body and its anchor in the same Build call that creates it, before any step.
        world.Build([&] {
            engine::GameObject& w = world.CreateGameObject("Wheel");
            w.transform().SetPosition(Vector3(0, 1, 0));
            // The wheel's collider reaches 0.2 m from its centre and the handle starts at 0.275 m,
            // so the two do not overlap at rest and no contact disturbs the wheel.
            w.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.4f, 0.4f, 0.05f));
            wheel = &w.AddComponent<engine::Rigidbody>();
            wheel->SetUseGravity(false);
            engine::GameObject& a = world.CreateGameObject("Handle Anchor", &w.transform());
            a.transform().SetLocalPosition(Vector3(0.3f, 0, 0));
            anchor = &a.transform();
            // The handle is a child of the anchor with no offset, so its resting place is the
            // local origin. The tests measure its return against that.
            engine::GameObject& h = world.CreateGameObject("Handle", &a.transform());
            h.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.05f));
            h.AddComponent<engine::Rigidbody>().SetUseGravity(false);
            handle = &h.AddComponent<Grabbable>();
            handle->GrabPhysics = GrabPhysics::None;
            helper = &h.AddComponent<HandleHelper>();
            helper->ParentRigid = wheel;
            helper->HandleTransform = anchor;
        });
    }
    engine::Rigidbody& HandleBody() const { return *handle->GetComponent<engine::Rigidbody>(); }
    engine::Collider& HandleCollider() const { return *handle->GetComponent<engine::Collider>(); }
};

// The scene sets neither the snap flag nor the ignored pair, so both must come from the helper's
// own start.
TEST(HandleHelper, StartsOutOfSnapZonesAndOutOfTouchWithItsParent) {
    HandleScene scene;
    scene.Step();
    EXPECT_FALSE(scene.handle->CanBeSnappedToSnapZone);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(scene.HandleCollider(),
                                                    *scene.wheel->GetComponent<engine::Collider>()));
}

// Holds the handle for a few steps while it is pulled off its place and turned, then lets go.
void TurnAndLetGo(HandleScene& scene) {
    scene.Step();
    scene.Hold(scene.hand, *scene.handle);
    for (int i = 0; i < 3; ++i) {
        // Pose and spin are written again before each step, since a step may change both. The
        // helper then sees the same turn every time.
        scene.handle->transform().SetLocalPosition(Vector3(0.02f, 0.01f, 0));
        scene.HandleBody().SetAngularVelocity(Vector3(0, 0, 0.2f));
        scene.Step();
    }
    // The recorded turn has the opposite sign: a spin of 0.2 about z is kept as -0.2. This is the
    // value that later drives the wheel.
    ExpectNear(scene.helper->LastAngularVelocity(), Vector3(0, 0, -0.2f));
    // Gives the handle speed just before the release, so that a test for it coming to rest has
    // some motion to cancel.
    scene.HandleBody().SetVelocity(Vector3(1, 0, 0));
    scene.Open(ControllerHand::Right);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's checks
    // still run afterwards.
    ASSERT_FALSE(scene.handle->BeingHeld);
    scene.Step();
}

TEST(HandleHelper, LetGoItSpinsItsParentTheOtherWayTwentyTimesFaster) {
    HandleScene scene;
    TurnAndLetGo(scene);
    const Vector3 spin = scene.wheel->angularVelocity();
    // The recorded -0.2 times 20 gives -4 about z. The tolerance leaves room for the step that
    // runs after the release.
    EXPECT_NEAR(spin.z, -4.0f, 0.05f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-3f);
}

TEST(HandleHelper, LetGoItSpringsBackToItsRestingPlaceAndStops) {
    HandleScene scene;
    scene.wheel->SetIsKinematic(true);  // a parent that does not spin
    TurnAndLetGo(scene);
    // The handle was held at (0.02, 0.01, 0) from its place, so reaching zero within a single step
    // shows a snap back and not a slow drift.
    ExpectNear(scene.handle->transform().localPosition(), Vector3(0.0f), 1e-3f);
    EXPECT_LT(engine::Angle(scene.handle->transform().localRotation(), Quaternion(1, 0, 0, 0)), 0.1f);
    EXPECT_LT(engine::Magnitude(scene.HandleBody().velocity()), 0.05f);
    EXPECT_LT(engine::Magnitude(scene.HandleBody().angularVelocity()), 0.05f);
    ExpectNear(scene.wheel->angularVelocity(), Vector3(0.0f));
}

TEST(HandleHelper, PulledBeyondItsBreakDistanceTheHandleIsDropped) {
    HandleScene scene;
    scene.handle->BreakDistance = 0.1f;
    scene.Step();
    scene.Hold(scene.hand, *scene.handle);
    // Offsets are taken from the anchor and the hand stays where it is. With a limit of 0.1 m,
    // 0.05 m keeps the hold and 0.15 m ends it.
    scene.handle->transform().SetPosition(scene.anchor->position() + Vector3(0.05f, 0, 0));
    scene.Step();
    EXPECT_TRUE(scene.handle->BeingHeld);
    scene.handle->transform().SetPosition(scene.anchor->position() + Vector3(0.15f, 0, 0));
    scene.Step();
    EXPECT_FALSE(scene.handle->BeingHeld);
    EXPECT_FALSE(scene.hand.HoldingItem());
}

TEST(HandleHelper, WhatTheHandleTouchesOnceItPassesThroughFromThenOn) {
    HandleScene scene;
    engine::Collider* ball = nullptr;
    scene.world.Build([&] {
        engine::GameObject& b = scene.world.CreateGameObject("Ball");
        b.transform().SetPosition(scene.anchor->position() + Vector3(0, 0.3f, 0));
        ball = &b.AddComponent<engine::SphereCollider>();
        static_cast<engine::SphereCollider*>(ball)->SetRadius(0.03f);
        b.AddComponent<engine::Rigidbody>();
    });
    scene.Step(40);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(scene.HandleCollider(), *ball));
    // The ball starts 0.3 m above the anchor, and one resting on the handle would stay above it.
    // Being 0.1 m below means a fall of over 0.4 m, which takes about 0.29 s at 9.81 m/s², so the
    // step count must cover that.
    EXPECT_LT(ball->transform().position().y, scene.anchor->position().y - 0.1f) << "it fell through";
}

TEST(HandleHelper, ItsColliderComesBackAtOnceAndAgainASecondLater) {
    HandleScene scene;
    scene.Step();
    scene.Hold(scene.hand, *scene.handle);
    scene.Step();
    scene.HandleCollider().SetEnabled(false);
    scene.Open(ControllerHand::Right);
    scene.Step();
    EXPECT_TRUE(scene.HandleCollider().enabled());
    // Switched off a second time to catch the later restore. It is still off after 0.9 s and on
    // after 1.02 s, so the helper acts at two moments and does not simply force the collider on
    // every frame.
    scene.HandleCollider().SetEnabled(false);
    scene.StepSeconds(0.9f);
    EXPECT_FALSE(scene.HandleCollider().enabled());
    scene.StepSeconds(0.12f);
    EXPECT_TRUE(scene.HandleCollider().enabled());
}

TEST(HandleHelper, AHandleWithoutPartnersDoesNothingAndBreaksNothing) {
    GrabScene scene;
    // This object has no Grabbable, no parent body and no anchor, so the helper must cope with
    // every link missing. The box below does have a Grabbable.
    scene.world.Build([&] { scene.world.CreateGameObject("Loose").AddComponent<HandleHelper>(); });
    Grabbable& bare = scene.MakeBox(
        "Bare Handle", kBoxAt, [](engine::GameObject& go, Grabbable&) { go.AddComponent<HandleHelper>(); });
    scene.Step(5);
    bare.transform().SetLocalPosition(Vector3(1, 1, 1));
    scene.Step(5);
    ExpectNear(bare.transform().localPosition(), Vector3(1, 1, 1));  // it sprang back once, at the start
}

// ---------------------------------------------------------------- the handle's graphic

struct GfxCase {
    std::string name;
    float targetYaw;
    float expectedYaw;
    friend void PrintTo(const GfxCase& c, std::ostream* os) { *os << c.name; }
};

class HandleGfxTest : public ::testing::TestWithParam<GfxCase> {};

// Yaw is measured from +z towards +x in the plane y = 0: 90 degrees at distance 2 gives (2, 0, 0),
// and 240 degrees gives about (-1.73, 0, -1).
Vector3 AtYaw(float degrees, float distance = 2.0f) {
    const float r = degrees * engine::Deg2Rad;
    return Vector3(std::sin(r), 0.0f, std::cos(r)) * distance;
}

TEST_P(HandleGfxTest, TurnsTowardsItsTargetWithinItsYawRange) {
    const GfxCase& c = GetParam();
    GrabScene scene;
    HandleGFXHelper* gfx = nullptr;
    scene.world.Build([&] {
        engine::GameObject& target = scene.world.CreateGameObject("Target");
        target.transform().SetPosition(AtYaw(c.targetYaw));
        engine::GameObject& go = scene.world.CreateGameObject("Crank Graphic");
        // The graphic stands at the origin, so a target's yaw is the yaw to turn to. It starts
        // inside the range, and its tilt of 10 degrees must survive because only yaw may change.
        go.transform().SetLocalEulerAngles(Vector3(10, 230, 0));
        gfx = &go.AddComponent<HandleGFXHelper>();
        gfx->LookAt = &target.transform();
    });
    // The turn takes time, so the step count must be large enough for it to settle within half a
    // degree.
    scene.Step(150);
    const Vector3 euler = gfx->transform().localEulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(euler.y, c.expectedYaw, 0.5f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
}

// The limits of 215 and 270 degrees are the component's defaults, as the test sets none. A target
// at 300 stops at 270 and one at 90 stops at 215.
INSTANTIATE_TEST_SUITE_P(Targets, HandleGfxTest,
                         ::testing::Values(GfxCase{"inside the range", 240.0f, 240.0f},
                                           GfxCase{"above the range", 300.0f, 270.0f},
                                           GfxCase{"below the range", 90.0f, 215.0f}),
                         testsupport::CaseName());

TEST(HandleGFXHelper, WhileTheHandleIsHeldItLooksAtTheHand) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, AtYaw(255.0f, 1.0f));
    Grabbable& handle = scene.MakeBox("Handle", AtYaw(255.0f, 1.0f), [](engine::GameObject&, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::None;
    });
    HandleGFXHelper* gfx = nullptr;
    scene.world.Build([&] {
        engine::GameObject& target = scene.world.CreateGameObject("Target");
        // The target at 225 and the hand at 255 both lie inside the yaw range, so neither result
        // is a clamped limit and the two cannot be confused.
        target.transform().SetPosition(AtYaw(225.0f));
        engine::GameObject& go = scene.world.CreateGameObject("Crank Graphic");
        go.transform().SetLocalEulerAngles(Vector3(0, 230, 0));
        gfx = &go.AddComponent<HandleGFXHelper>();
        gfx->LookAt = &target.transform();
        gfx->HandleGrabbable = &handle;
    });
    scene.Step(100);
    EXPECT_NEAR(gfx->transform().localEulerAngles().y, 225.0f, 0.5f);
    scene.Hold(hand, handle);
    // LookAt is still set during the hold, so a change from 225 to 255 shows that a held handle
    // takes priority over it.
    scene.Step(100);
    EXPECT_NEAR(gfx->transform().localEulerAngles().y, 255.0f, 0.5f);
}

}  // namespace
}  // namespace Torvik
