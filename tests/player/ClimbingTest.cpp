/*
 * Checks climbing from the moment a hand takes hold of a rung until the hold ends. A grab leaves
 * an anchor on the rung and lists the hand with the climbing component; from then on the gap
 * between hand and anchor moves the player, and walking and gravity stay off until no hand is
 * listed. The tests grip, run a frame so that the climb takes over, then move a hand or the rung
 * and read the root's position, the climber count and the state of the other components. Releases
 * show only after a frame has run, since opening a grip merely changes an input value.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "player/Climbable.h"
#include "player/HandJet.h"
#include "player/MovementToolScene.h"
#include "player/PlayerClimbing.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::Body;
using testing_support::ExpectNear;
using testing_support::kFrame;
using testing_support::RigOptions;
using testing_support::ToolScene;

const Vector3 kRootStart(0.0f, 2.0f, 0.0f);  // in the air: climbing holds the player there
constexpr float kPull = 0.02f;               // a hand's pull each frame

// The rig two metres up with climbing on its root (the hands as its controllers), and two rungs in
// reach of the hands. The body does not follow the head.
struct ClimbScene : ToolScene {
    PlayerClimbing* climbing = nullptr;
    Climbable* leftRung = nullptr;
    Climbable* rightRung = nullptr;

    explicit ClimbScene(RigOptions options = {}) : ToolScene(WithStart(options)) {
        player->MoveCharacterWithCamera = false;
        world.Build([&] {
            climbing = &root->AddComponent<PlayerClimbing>();
            // The hands are their own controllers here, so MoveHand shifts the very transform
            // whose motion the climb follows.
            climbing->LeftControllerTransform = &left->transform();
            climbing->RightControllerTransform = &right->transform();
        });
        Frames(2);  // the capsule takes the head's height from the second frame on, the hands with it
        // Made only after the frames above, because the rungs are placed at the hands and those
        // have moved with the capsule's height by now.
        world.Build([&] {
            leftRung = &MakeRung("Left Rung", left->transform().position());
            rightRung = &MakeRung("Right Rung", right->transform().position());
        });
        // A rung takes its climbing settings when it starts, so it gets a frame before a test can
        // grab it.
        Frames(1);
        // Taking the pulses empties the list, so a test counts only those its own grips cause.
        TakePulses();
    }
    // Static because it runs before the base class is constructed, when the scene's members cannot
    // be used yet. It replaces the caller's root position and passes the other options on
    // unchanged.
    static RigOptions WithStart(RigOptions options) {
        options.rootPosition = kRootStart;
        return options;
    }
    Climbable& MakeRung(const std::string& name, const Vector3& at) {
        engine::GameObject& rung = world.CreateGameObject(name);
        // The box is 3 cm deep and its centre lies 2 cm ahead of the hand, so its near face is 5
        // mm in front of the hand's position: 0.02 - 0.015 = 0.005.
        rung.transform().SetPosition(at + Vector3(0.0f, 0.0f, 0.02f));
        rung.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.3f, 0.03f, 0.03f));
        return rung.AddComponent<Climbable>();
    }
    // Both steps are needed: GrabGrabbable takes the rung at once, without a frame, and the grip
    // value keeps it held in the frames that follow.
    void Grip(ControllerHand side, Climbable& rung) {
        (side == ControllerHand::Left ? bridge->LeftGrip : bridge->RightGrip) = 1.0f;
        hand(side).GrabGrabbable(&rung);
    }
    // Only the input changes here. The hand still holds the rung until the next frame reads the
    // open grip, so a test must run one before it checks the release.
    void Open(ControllerHand side) {
        (side == ControllerHand::Left ? bridge->LeftGrip : bridge->RightGrip) = 0.0f;
    }
    // Moves a hand in the tracking space (as the controller moving does).
    void MoveHand(ControllerHand side, const Vector3& by) {
        engine::Transform& t = hand(side).transform();
        t.SetLocalPosition(t.localPosition() + by);
    }
    Vector3 position() const { return root->transform().position(); }
    bool walking() const { return locomotion->UpdateMovement; }
};

TEST(Climbable, TakesClimbingSettingsWhenItStarts) {
    ClimbScene scene;
    const Climbable& rung = *scene.leftRung;
    EXPECT_EQ(rung.SecondaryGrabBehavior, OtherGrabBehavior::DualGrab);
    EXPECT_EQ(rung.GrabPhysics, GrabPhysics::None);
    EXPECT_FALSE(rung.CanBeSnappedToSnapZone);
    EXPECT_EQ(rung.TwoHandedDropBehavior, TwoHandedDropMechanic::None);
    // The scene never gives the rung this reference; the rung finds the climbing component by
    // itself.
    EXPECT_EQ(rung.Climbing(), scene.climbing);
}

struct BreakCase {
    const char* name;
    float designer;
    float atStart;
};

class ClimbableBreakDistance : public ::testing::TestWithParam<BreakCase> {};

// Only a distance of exactly 1 is replaced when the rung starts; 1.5 and 0 are kept. A rung meant
// to break at one metre therefore loses that setting if it is in place before the start.
TEST_P(ClimbableBreakDistance, OfExactlyOneBecomesZero) {
    ToolScene scene;
    Climbable* rung = nullptr;
    scene.world.Build([&] {
        rung = &scene.world.CreateGameObject("Rung").AddComponent<Climbable>();
        // Set inside the build step, so that the value is there when the rung starts in the frame
        // below.
        rung->BreakDistance = GetParam().designer;
    });
    scene.Frames(1);
    EXPECT_FLOAT_EQ(rung->BreakDistance, GetParam().atStart);
}

INSTANTIATE_TEST_SUITE_P(Climbable, ClimbableBreakDistance,
                         ::testing::Values(BreakCase{"one", 1.0f, 0.0f},
                                           BreakCase{"one and a half", 1.5f, 1.5f},
                                           BreakCase{"none", 0.0f, 0.0f}),
                         testsupport::CaseName());

// The anchor is a child of the rung at the hand's world position, so it follows the rung wherever
// that goes. On release it is not destroyed but put back under the hand at local zero, and the
// next grip uses the same object again.
TEST(PlayerClimbing, AGripLeavesAnAnchorOnTheRungWhereTheHandIsAndPulsesTheHand) {
    ClimbScene scene;
    const Vector3 handAt = scene.right->transform().position();
    scene.Grip(ControllerHand::Right, *scene.rightRung);
    engine::Transform* anchor = scene.right->DummyTransform.get();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->gameObject().name(), "DummyTransform");
    EXPECT_EQ(anchor->parent(), &scene.rightRung->transform());
    ExpectNear(anchor->position(), handAt);
    ExpectNear(scene.right->PreviousPosition, handAt);
    const auto pulses = scene.TakePulses();
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0].hand, ControllerHand::Right);
    EXPECT_FLOAT_EQ(pulses[0].amplitude, 0.1f);
    EXPECT_FLOAT_EQ(pulses[0].duration, 0.1f);

    scene.Open(ControllerHand::Right);
    scene.Frames(1);
    EXPECT_EQ(anchor->parent(), &scene.right->transform()) << "back on the hand";
    ExpectNear(anchor->localPosition(), Vector3(0.0f));

    // The pulses of the first grip were taken above, so an empty list after this second grip shows
    // that the switch works.
    scene.climbing->ApplyHapticsOnGrab = false;
    scene.Grip(ControllerHand::Right, *scene.rightRung);
    EXPECT_EQ(scene.right->DummyTransform.get(), anchor) << "the hand keeps its anchor";
    EXPECT_TRUE(scene.TakePulses().empty());
}

TEST(PlayerClimbing, AHandRegisteredTwiceIsListedOnce) {
    ClimbScene scene;
    scene.Grip(ControllerHand::Right, *scene.rightRung);
    // The grab has already listed this hand. The second call must add neither an entry nor another
    // pulse.
    scene.climbing->AddClimber(*scene.rightRung, *scene.right);
    EXPECT_EQ(scene.climbing->ClimberCount(), 1);
    EXPECT_EQ(scene.TakePulses().size(), 1u);
}

// Which hands grip, and which one is pulled down: only the last hand to take hold moves the
// player, against its controller's motion.
struct PullCase {
    const char* name;
    bool leftGrips, rightGrips;  // the left hand takes hold first
    ControllerHand pulled;
    float lift;  // of the player each frame
};

class ClimbingPulls : public ::testing::TestWithParam<PullCase> {};

// The climb follows the hand that took hold last and ignores the motion of the other. The row with
// the left hand alone shows that the order of the grips decides, not the side.
TEST_P(ClimbingPulls, PullingTheLastGrippingHandDownLiftsThePlayer) {
    const PullCase& c = GetParam();
    ClimbScene scene;
    if (c.leftGrips) scene.Grip(ControllerHand::Left, *scene.leftRung);
    if (c.rightGrips) scene.Grip(ControllerHand::Right, *scene.rightRung);
    // The climb takes over in this frame. The start position is read after it, so that the
    // distance below comes from the pulls alone.
    scene.Frames(1);
    EXPECT_TRUE(scene.climbing->GrippingClimbable);
    EXPECT_FALSE(scene.walking());
    const Vector3 start = scene.position();
    for (int i = 0; i < 5; ++i) {
        scene.MoveHand(c.pulled, Vector3(0.0f, -kPull, 0.0f));
        scene.Frames(1);
    }
    // Five pulls of 0.02 lift the player by 0.1 in all; pulling the hand that gripped first gives
    // 0.
    ExpectNear(scene.position() - start, Vector3(0.0f, 5.0f * c.lift, 0.0f), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerClimbing, ClimbingPulls,
    ::testing::Values(PullCase{"one hand", false, true, ControllerHand::Right, kPull},
                      PullCase{"two hands the last pulls", true, true, ControllerHand::Right, kPull},
                      PullCase{"two hands the first pulls", true, true, ControllerHand::Left, 0.0f},
                      PullCase{"left hand alone", true, false, ControllerHand::Left, kPull}),
    testsupport::CaseName());

TEST(PlayerClimbing, LettingGoWithOneHandClimbsOnWithTheOther) {
    ClimbScene scene;
    scene.Grip(ControllerHand::Left, *scene.leftRung);
    scene.Grip(ControllerHand::Right, *scene.rightRung);
    scene.Frames(1);
    // The right hand gripped last and so drives the climb. Once it lets go, the left one must take
    // over without gripping anew.
    scene.Open(ControllerHand::Right);
    scene.Frames(1);
    EXPECT_EQ(scene.climbing->ClimberCount(), 1);
    EXPECT_TRUE(scene.climbing->GrippingClimbable);
    // Read after the release frame, so that the lift of 0.05 is that of the left hand's pull and a
    // jump at the handover would not be mixed in.
    const Vector3 start = scene.position();
    scene.MoveHand(ControllerHand::Left, Vector3(0.0f, -0.05f, 0.0f));
    scene.Frames(1);
    ExpectNear(scene.position() - start, Vector3(0.0f, 0.05f, 0.0f), 1e-3f);
}

TEST(PlayerClimbing, ReleasingBothHandsBringsWalkingAndGravityBackThatFrame) {
    ClimbScene scene(RigOptions{.gravity = true});
    scene.Grip(ControllerHand::Left, *scene.leftRung);
    scene.Grip(ControllerHand::Right, *scene.rightRung);
    scene.Frames(1);
    // The position once the climb has taken over. Gravity is on in this rig, so any frame in which
    // the climb failed to hold it off would show as a drop from here.
    const Vector3 held = scene.position();
    scene.Frames(3);
    EXPECT_FALSE(scene.gravity->GravityEnabled);
    EXPECT_FALSE(scene.walking());
    {
        SCOPED_TRACE("held in the air");
        ExpectNear(scene.position(), held, 1e-4f);
    }
    scene.Open(ControllerHand::Left);
    scene.Open(ControllerHand::Right);
    // Both grips open in the same frame, and this one frame must clear both hands and switch
    // walking and gravity back on.
    scene.Frames(1);
    EXPECT_FALSE(scene.climbing->GrippingClimbable);
    EXPECT_TRUE(scene.gravity->GravityEnabled);
    EXPECT_TRUE(scene.walking());
    scene.Frames(5);
    EXPECT_LT(scene.position().y, kRootStart.y) << "falls";
}

// The jet's resting trigger asks for gravity back every frame; the climb still holds it off.
TEST(PlayerClimbing, AJetRestingInTheOtherHandLeavesTheClimberHanging) {
    ClimbScene scene(RigOptions{.gravity = true});
    Grabbable* tool = nullptr;
    HandJet* jet = nullptr;
    scene.world.Build([&] {
        engine::GameObject& object = scene.world.CreateGameObject("Jet", &scene.left->transform());
        tool = &object.AddComponent<Grabbable>();
        tool->GrabPhysics = GrabPhysics::None;
        jet = &object.AddComponent<HandJet>();
        // Off, so that gravity staying away during the climb cannot be the jet's own doing.
        jet->DisableGravityWhileHeld = false;
    });
    // Lets the tool start before the hand takes it.
    scene.Frames(1);
    scene.bridge->LeftGrip = 1.0f;
    scene.left->GrabGrabbable(tool);
    scene.Grip(ControllerHand::Right, *scene.rightRung);
    scene.Frames(1);
    scene.bridge->LeftTrigger =
        1.0f;  // a burst of the jet (the climb holds the hand on the rung), then it rests
    scene.Frames(1);
    scene.bridge->LeftTrigger = 0.0f;
    scene.Frames(1);
    // Read after the burst has ended, since the burst may shift the player. From here on the
    // climber has to hang still.
    const Vector3 afterBurst = scene.position();
    scene.Frames(10);
    EXPECT_FALSE(scene.gravity->GravityEnabled);
    ExpectNear(scene.position(), afterBurst, 1e-4f);
    scene.Open(ControllerHand::Right);
    scene.Frames(1);
    // The left hand still holds the jet. Gravity comes back because the climbing hand let go, not
    // because both hands are empty.
    EXPECT_TRUE(scene.gravity->GravityEnabled);
}

// The hand does not move in the tracking space here. Each step takes the anchor 0.01 sideways and
// 0.03 up with the rung, and the climb closes the gap by moving the root as far: 0.1 and 0.3 after
// ten frames.
TEST(PlayerClimbing, AMovingRungCarriesThePlayerAlong) {
    ClimbScene scene;
    scene.Grip(ControllerHand::Right, *scene.rightRung);
    scene.Frames(1);
    const Vector3 start = scene.position();
    const Vector3 step(0.01f, 0.03f, 0.0f);
    for (int i = 0; i < 10; ++i) {
        scene.rightRung->transform().SetPosition(scene.rightRung->transform().position() + step);
        scene.Frames(1);
    }
    ExpectNear(scene.position() - start, step * 10.0f, 1e-3f);
    SCOPED_TRACE("the hand stays on its anchor");
    // If the root lagged behind the rung, the gap would show here even with the total nearly
    // right.
    ExpectNear(scene.right->transform().position(), scene.right->DummyTransform->position(), 1e-3f);
}

TEST(PlayerClimbing, ThePlayerControllerShrinksTheCapsuleWhileGripping) {
    ClimbScene scene;
    // Read before the grip, as the fixture's frames have already set the height from the head. The
    // release must bring back this same value.
    const float standing = scene.controller->height();
    scene.Grip(ControllerHand::Right, *scene.rightRung);
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.controller->height(), scene.climbing->ClimbingCapsuleHeight);
    scene.Open(ControllerHand::Right);
    scene.Frames(2);  // the controller reads the grip before the hand lets go
    EXPECT_FLOAT_EQ(scene.controller->height(), standing);
}

// Every way a hand comes off a rung ends the climb and leaves no anchor on the rung.
enum class Release {
    GripOpened,
    BreakDistance,
    OtherComponentsDrop,
    DropByHand,
    RungDestroyed,
    HandDestroyed
};

struct ReleaseCase {
    const char* name;
    Release how;
};

class ClimbReleases : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ClimbReleases, EndTheClimbAndGiveWalkingAndGravityBack) {
    const ReleaseCase& c = GetParam();
    ClimbScene scene(RigOptions{.gravity = true});
    // These handles turn false once their object is destroyed. Two of the cases do that, so the
    // checks at the end test the handle before they use it.
    engine::Ref<Climbable> rung = scene.rightRung;
    engine::Ref<Grabber> hand = scene.right;
    // Set after the rung has started, well below the jerk of 0.5 in the break case and never
    // reached in the others, where the hand stays at its anchor.
    rung->BreakDistance = 0.2f;
    scene.Grip(ControllerHand::Right, *rung);
    scene.Frames(15);  // a held object does not break away within 0.2 s of moving (here: of the grab)
    ASSERT_TRUE(scene.climbing->GrippingClimbable);

    switch (c.how) {
        case Release::GripOpened:
            scene.Open(ControllerHand::Right);
            break;
        case Release::BreakDistance:
            // Further than the climb can follow in the frame the rung checks it.
            scene.MoveHand(ControllerHand::Right, Vector3(0.5f, 0.0f, 0.0f));
            break;
        case Release::OtherComponentsDrop:
            rung->DropItem(false, false);
            break;
        case Release::DropByHand:
            rung->DropItem(hand.get());
            break;
        case Release::RungDestroyed:
            scene.world.Destroy(&rung->gameObject());
            break;
        case Release::HandDestroyed:
            scene.world.Destroy(&hand->gameObject());
            break;
    }
    // Two frames, because a destroyed object goes at the end of the first and the climb can only
    // notice it in the second.
    scene.Frames(2);
    EXPECT_EQ(scene.climbing->ClimberCount(), 0);
    EXPECT_FALSE(scene.climbing->GrippingClimbable);
    EXPECT_TRUE(scene.walking());
    EXPECT_TRUE(scene.gravity->GravityEnabled);
    // False when the rung was destroyed. When the hand was destroyed instead, this is the branch
    // that shows that its anchor did not stay behind on the rung.
    if (rung) {
        EXPECT_FALSE(rung->BeingHeld);
        EXPECT_EQ(rung->transform().childCount(), 0) << "no anchor left on the rung";
    }
    // For a destroyed rung this matters most: the anchor was its child and would have gone with
    // it, so it must have been moved back to the hand first.
    if (hand) {
        ASSERT_TRUE(hand->DummyTransform);
        EXPECT_EQ(hand->DummyTransform->parent(), &hand->transform());
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerClimbing, ClimbReleases,
                         ::testing::Values(ReleaseCase{"grip opened", Release::GripOpened},
                                           ReleaseCase{"break distance", Release::BreakDistance},
                                           ReleaseCase{"another components drop",
                                                       Release::OtherComponentsDrop},
                                           ReleaseCase{"drop by the hand", Release::DropByHand},
                                           ReleaseCase{"rung destroyed", Release::RungDestroyed},
                                           ReleaseCase{"hand destroyed", Release::HandDestroyed}),
                         testsupport::CaseName());

// The last hand in the list drives the climb, so an empty hand listed last would block the one
// that really holds on. Climbing has to drop it from the list by itself.
TEST(PlayerClimbing, AListedHandThatHoldsNothingNoLongerHoldsThePlayer) {
    ClimbScene scene(RigOptions{.gravity = true});
    scene.Grip(ControllerHand::Left, *scene.leftRung);
    scene.Frames(1);
    // Listed without holding anything: it would keep the last hand from ever moving the player.
    scene.climbing->AddClimber(*scene.rightRung, *scene.right);
    // The empty hand leaves the list in this frame. After it the left hand drives again, and its
    // pull of 0.05 lifts the player as far.
    scene.Frames(1);
    EXPECT_EQ(scene.climbing->ClimberCount(), 1);
    const Vector3 start = scene.position();
    scene.MoveHand(ControllerHand::Left, Vector3(0.0f, -0.05f, 0.0f));
    scene.Frames(1);
    ExpectNear(scene.position() - start, Vector3(0.0f, 0.05f, 0.0f), 1e-3f);
}

TEST(PlayerClimbing, ARigidBodyPlayerClimbsByVelocityAtMostOneMetreASecondEachFrame) {
    ClimbScene scene(RigOptions{.body = Body::RigidbodyWithLocomotion, .gravity = true});
    auto* body = scene.root->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    scene.Grip(ControllerHand::Right, *scene.rightRung);
    scene.Frames(1);
    // Whatever speed the grip frame left is removed, so that the first measured gain starts from
    // rest.
    body->SetVelocity(Vector3(0.0f));
    // The hand 5 cm below its anchor: the body is driven up at 0.05 * 2000 * 0.02 = 2 m/s.
    scene.MoveHand(ControllerHand::Right, Vector3(0.0f, -0.05f, 0.0f));
    std::vector<float> speeds;
    for (int i = 0; i < 3; ++i) {
        const float before = body->velocity().y;
        scene.Frames(1);
        speeds.push_back(body->velocity().y);
        // The limit applies to the gain in each frame, not to the speed itself: from rest, a drive
        // towards 2 m/s may add 1 at most in the first frame and the rest later. Losing speed
        // passes.
        EXPECT_LE(body->velocity().y - before, 1.0f + 1e-4f) << "frame " << i;
    }
    // A body that never moved would also keep within the limit, so the first frame must show some
    // upward speed.
    EXPECT_GT(speeds.front(), 0.0f);
}

// The plain tool scene has no climbing component, so the rung finds none. Holding and releasing
// still work by the grip value, but nothing lists the hand as a climber.
TEST(Climbable, WithoutClimbingOnThePlayerItIsAPlainGrabbable) {
    ToolScene scene;
    Climbable* rung = nullptr;
    scene.world.Build([&] {
        rung = &scene.world.CreateGameObject("Rung").AddComponent<Climbable>();
        rung->gameObject().AddComponent<engine::BoxCollider>();
    });
    scene.Frames(1);
    EXPECT_EQ(rung->Climbing(), nullptr);
    scene.bridge->RightGrip = 1.0f;
    scene.right->GrabGrabbable(rung);
    scene.Frames(2);
    EXPECT_TRUE(rung->BeingHeld);
    // The anchor comes from climbing grips only, so a plain hold leaves the hand without one.
    EXPECT_FALSE(scene.right->DummyTransform);
    scene.bridge->RightGrip = 0.0f;
    scene.Frames(1);
    EXPECT_FALSE(rung->BeingHeld);
}

}  // namespace
}  // namespace Torvik
