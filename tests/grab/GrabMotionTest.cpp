/*
 * Steps a small physics scene and checks how a grabbed object is carried, for each way of holding
 * it: by velocity, by a configurable or fixed joint, as a kinematic body, by two hands, or in
 * flight from a distance. The tests share one pattern: build hands and boxes, step once, take
 * hold, move a hand's transform, step again and compare poses, velocities or joint settings. Timed
 * behaviour is sampled shortly before and shortly after its limit, so changing a step count or a
 * wait can move a check to the wrong side. The ballistics tests also call the launch formula
 * directly, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Time.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "grab/GrabTestScene.h"

namespace Torvik {
namespace {

using namespace grab_test;

// Stands in for a broken tracking value. NaN compares unequal even to itself, so the tests look
// for finite results or an exact zero instead of comparing with it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---------------------------------------------------------------- following by velocity

TEST(VelocityFollow, ATargetWithinTwoMillimetresIsReachedExactlyAndTheObjectStops) {
    OneHandHold held;
    GrabScene& scene = held.scene;
    Grabber& hand = held.hand;
    Grabbable& box = held.box;
    // 1.5 mm lies inside the 2 mm limit. The checks below are exact, so the object has to be
    // placed on the target and stopped; closing in on it by velocity would leave a remainder.
    hand.transform().SetPosition(Vector3(0.0015f, 1, 0));
    scene.Step(2);
    EXPECT_EQ(box.transform().position(), hand.transform().position());
    EXPECT_EQ(GrabScene::BodyOf(box).velocity(), Vector3(0.0f));
}

TEST(VelocityFollow, AFarTargetChangesTheVelocityByAtMostOneMetrePerSecondEachStep) {
    OneHandHold held;
    GrabScene& scene = held.scene;
    Grabber& hand = held.hand;
    Grabbable& box = held.box;
    // 5 m is far enough for the limit to apply during the five checked steps. The speed climbs 1,
    // 2, 3, 4, 5 m/s, which covers just 15 times the step length in metres.
    hand.transform().SetPosition(Vector3(0, 1, 5));
    Vector3 previous = GrabScene::BodyOf(box).velocity();
    for (int i = 1; i <= 5; ++i) {
        scene.Step();
        Vector3 v = GrabScene::BodyOf(box).velocity();
        EXPECT_NEAR(engine::Magnitude(v - previous), 1.0f, 1e-3f) << "step " << i;
        EXPECT_NEAR(v.z, static_cast<float>(i), 1e-3f);
        previous = v;
    }
    // The speed gained on the way has to be shed again as well: the box must end at the hand and
    // not swing past it.
    scene.Step(200);
    EXPECT_NEAR(engine::Distance(box.transform().position(), hand.transform().position()), 0.0f, 0.003f);
}

TEST(VelocityFollow, ARotationErrorBeyondHalfATurnFoldsNegativeAndSnaps) {
    OneHandHold held;
    GrabScene& scene = held.scene;
    Grabber& hand = held.hand;
    Grabbable& box = held.box;
    scene.Step();
    // 200 degrees about y reads as an angle above 180: it folds to -160 and the object snaps.
    hand.transform().SetRotation(engine::AngleAxis(200.0f, Vector3(0, 1, 0)));
    scene.Step(2);
    EXPECT_LT(engine::Angle(box.transform().rotation(), hand.transform().rotation()), 0.01f);

    // A small error turns the object gradually instead.
    hand.transform().SetRotation(hand.transform().rotation() * engine::AngleAxis(30.0f, Vector3(1, 0, 0)));
    scene.Step();
    float after = engine::Angle(box.transform().rotation(), hand.transform().rotation());
    EXPECT_GT(after, 1.0f);
    EXPECT_LT(after, 30.0f);
    scene.Step(50);
    EXPECT_LT(engine::Angle(box.transform().rotation(), hand.transform().rotation()), 1.0f);
}

// ---------------------------------------------------------------- joint holds

struct WallScene {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [](engine::GameObject&, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::PhysicsJoint;
        g.GrabMechanic = GrabMechanic::Snap;
    });
    engine::GameObject& wall = MakeWall();

    engine::GameObject& MakeWall() {
        engine::GameObject& w = scene.world.CreateGameObject("Wall");
        // Centred at z = 0.6 and 0.2 m thick, the wall has its near face at z = 0.5, the limit
        // that the box must not cross.
        w.transform().SetPosition(Vector3(0, 1, 0.6f));
        w.AddComponent<engine::BoxCollider>().SetSize(Vector3(2, 2, 0.2f));
        return w;
    }
    // The joint sits on the hand, not on the box, and is looked up afresh on each call. The result
    // is dereferenced unchecked, so the hand must carry one.
    engine::ConfigurableJoint& Joint() { return *hand.GetComponent<engine::ConfigurableJoint>(); }
};

TEST(JointHold, StiffForTheFirstTenthThenSoftAgainstAWallThenStiffAgain) {
    WallScene w;
    w.scene.Step();
    w.scene.Hold(w.hand, w.box);
    // The hand goes into the wall at once; the box stops at its face.
    w.hand.transform().SetPosition(Vector3(0, 1, 0.6f));
    // 0.06 s is still inside the stiff tenth of a second, so the contact must not soften the joint
    // yet. The next wait brings the total to 0.16 s, past that period.
    w.scene.StepSeconds(0.06f);
    EXPECT_EQ(w.box.CurrentJointSpring(), 99999.0f) << "stiff for 0.1 s after the grab";
    EXPECT_EQ(w.Joint().xDrive.positionSpring, 99999.0f);
    EXPECT_EQ(w.Joint().slerpDrive.positionSpring, 9999.0f);
    EXPECT_EQ(w.Joint().projectionDistance, 0.0f);
    w.scene.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(w.box.CurrentJointSpring(), 3000.0f) << "soft while touching the wall";
    EXPECT_FLOAT_EQ(w.Joint().zDrive.positionSpring, 3000.0f);
    EXPECT_FLOAT_EQ(w.Joint().projectionDistance, 0.1f);
    EXPECT_LT(w.box.transform().position().z, 0.5f) << "the box stays out of the wall";
    EXPECT_EQ(w.Joint().connectedBody(), &GrabScene::BodyOf(w.box));

    // Back out of the wall: stiff again once 0.1 s passed without a contact.
    w.hand.transform().SetPosition(Vector3(0, 1, 0));
    w.scene.StepSeconds(0.06f);
    EXPECT_FLOAT_EQ(w.box.CurrentJointSpring(), 3000.0f);
    w.scene.StepSeconds(0.1f);
    EXPECT_EQ(w.box.CurrentJointSpring(), 99999.0f);
    // Extra time for the stiff joint to pull the box back to the hand; the spring value alone
    // would not show that it arrives.
    w.scene.StepSeconds(0.1f);
    EXPECT_LT(engine::Distance(w.box.transform().position(), w.hand.transform().position()), 0.01f);
}

TEST(JointHold, ARequestedSpringTimeKeepsTheJointSoft) {
    WallScene w;
    // Moved out of reach, so no contact can soften the joint and the request is the one cause
    // left.
    w.wall.transform().SetPosition(Vector3(0, 10, 0));
    w.scene.Step();
    w.scene.Hold(w.hand, w.box);
    w.scene.StepSeconds(0.2f);
    ASSERT_EQ(w.box.CurrentJointSpring(), 99999.0f);
    w.box.RequestSpringTime(0.1f);
    // At 0.07 s the joint would be stiff again if this shorter request had replaced the first. At
    // 0.12 s both have run out.
    w.box.RequestSpringTime(0.05f);  // never shortens the request
    w.scene.StepSeconds(0.07f);
    EXPECT_FLOAT_EQ(w.box.CurrentJointSpring(), 3000.0f);
    w.scene.StepSeconds(0.05f);
    EXPECT_EQ(w.box.CurrentJointSpring(), 99999.0f);
}

TEST(JointHold, ReleaseDisconnectsTheHandsJoint) {
    WallScene w;
    w.scene.Step();
    w.scene.Hold(w.hand, w.box);
    w.scene.Step(5);  // the hand's velocity samples are past the tracker's first one (taken from zero)
    w.box.DropItem(&w.hand);
    // The component stays on the hand after the release and is emptied instead: no connected body
    // and a zero anchor.
    EXPECT_EQ(w.Joint().connectedBody(), nullptr);
    EXPECT_EQ(w.Joint().anchor(), Vector3(0.0f));
    Vector3 at = w.box.transform().position();
    // The hand jumps 1 m away, so a connection that was still active would drag the box well
    // beyond the 1 cm allowed.
    w.hand.transform().SetPosition(Vector3(0, 1, -1));
    w.scene.Step(5);
    EXPECT_LT(engine::Distance(w.box.transform().position(), at), 0.01f) << "the free box no longer follows";
}

TEST(FixedJointHold, TheHandCarriesAFixedJointThatTheReleaseDestroys) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0.05f), [](engine::GameObject&, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::FixedJoint;
    });
    // Gravity is on so that the joint has to bear the box's weight as well as pull it along.
    GrabScene::BodyOf(box).SetUseGravity(true);
    scene.Step();
    scene.Hold(hand, box);
    ASSERT_NE(hand.GetComponent<engine::FixedJoint>(), nullptr);
    // The hand travels 0.2 m in steps of 1 cm. The box may lag by up to 6 cm on the way and must
    // be within 5 mm once the hand has rested.
    for (int i = 0; i < 20; ++i) {
        hand.transform().SetPosition(hand.transform().position() + Vector3(0.01f, 0, 0));
        scene.Step();
        // A hand moved by its transform has no velocity of its own: the joint catches up over steps.
        EXPECT_LT(
            engine::Distance(box.transform().position() - hand.transform().position(), Vector3(0, 0, 0.05f)),
            0.06f);
    }
    scene.StepSeconds(0.3f);
    ExpectNear(box.transform().position() - hand.transform().position(), Vector3(0, 0, 0.05f), 0.005f);
    box.DropItem(&hand);
    // The joint is looked for one step after the release, so its removal need not happen inside
    // DropItem.
    scene.Step();
    EXPECT_EQ(hand.GetComponent<engine::FixedJoint>(), nullptr);
}

// ---------------------------------------------------------------- kinematic holds

TEST(KinematicHold, TheObjectsKinematicBodyFollowsTheHandAndPushesDynamicBodies) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& bat = scene.MakeBox("Bat", Vector3(0, 1, 0), [](engine::GameObject&, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::Kinematic;
        g.GrabMechanic = GrabMechanic::Snap;
    });
    engine::GameObject& ball = scene.world.CreateGameObject("Ball");
    ball.transform().SetPosition(Vector3(0.3f, 1, 0));
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
    ball.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    scene.Step();
    scene.Hold(hand, bat);
    ASSERT_TRUE(GrabScene::BodyOf(bat).isKinematic());
    // 15 steps of 4 cm carry the hand 0.6 m, past the ball, whose near side is at x = 0.25. Unlike
    // the fixed joint, this hold is allowed no lag: the bat must be within 1 mm after each step.
    for (int i = 0; i < 15; ++i) {
        hand.transform().SetPosition(hand.transform().position() + Vector3(0.04f, 0, 0));
        scene.Step();
        EXPECT_LT(engine::Distance(bat.transform().position(), hand.transform().position()), 1e-3f)
            << "step " << i;
    }
    EXPECT_GT(ball.GetComponent<engine::Rigidbody>()->velocity().x, 0.5f) << "the bat hit the ball";
}

// ---------------------------------------------------------------- two hands

TEST(TwoHandedFollow, LerpPutsTheObjectBetweenTheHandsAndNoneFollowsThePrimary) {
    // Each mode gets its own scene, so the second run does not inherit poses or holds from the
    // first.
    for (TwoHandedPositionType mode : {TwoHandedPositionType::Lerp, TwoHandedPositionType::None}) {
        GrabScene scene;
        Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
        Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(0, 1, 0));
        Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject&, Grabbable& g) {
            g.GrabMechanic = GrabMechanic::Snap;
            g.SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
            g.TwoHandedPosition = mode;
            g.TwoHandedRotation = TwoHandedRotationType::None;
        });
        scene.Step();
        scene.Hold(right, box);
        scene.Hold(left, box);
        left.transform().SetPosition(Vector3(0.4f, 1, 0));
        scene.Step(100);
        // The right hand, which grabbed first, stays at x = 0 and the left goes to 0.4. Halfway is
        // 0.2; following the primary alone leaves the box at 0.
        float expectedX = mode == TwoHandedPositionType::Lerp ? 0.2f : 0.0f;
        EXPECT_NEAR(box.transform().position().x, expectedX, 0.003f)
            << (mode == TwoHandedPositionType::Lerp ? "Lerp" : "None");
        EXPECT_TRUE(box.BeingHeldWithTwoHands());
    }
}

TEST(TwoHandedFollow, LookAtSecondaryWithoutASecondaryObjectMakesNoAimingObject) {
    GrabScene scene;
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(0.2f, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject&, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::PhysicsJoint;
        g.SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
        g.TwoHandedRotation = TwoHandedRotationType::LookAtSecondary;
    });
    scene.Step();
    scene.Hold(right, box);
    scene.Hold(left, box);
    scene.Step(5);
    EXPECT_EQ(box.SecondaryLookAtTransform.get(), nullptr);
    // Searching the world by name also catches an aiming object that was created but is not
    // referenced by the box.
    EXPECT_EQ(scene.world.Find("LookAtTransformTemp"), nullptr);
}

TEST(TwoHandedFollow, LookAtSecondaryAimsThePrimaryHandAtTheSecondaryObjectUntilItIsLetGo) {
    GrabScene scene;
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(0, 1, 0.5f));
    Grabbable& foregrip = scene.MakeBox("ForeGrip", Vector3(0, 1, 0.5f));
    Grabbable& rifle = scene.MakeBox("Rifle", Vector3(0, 1, 0), [&](engine::GameObject&, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::PhysicsJoint;
        g.SecondaryGrabBehavior = OtherGrabBehavior::DualGrab;
        g.TwoHandedRotation = TwoHandedRotationType::LookAtSecondary;
        // The foregrip is a separate grabbable that the left hand holds. Naming it here is what
        // gives the rifle a second point to aim at, and it must exist before the rifle is set up.
        g.SecondaryGrabbable = &foregrip;
    });
    scene.Step();
    scene.Hold(right, rifle);
    scene.Hold(left, foregrip);
    scene.Step();
    ASSERT_NE(rifle.SecondaryLookAtTransform.get(), nullptr);
    EXPECT_EQ(rifle.SecondaryLookAtTransform->gameObject().name(), "LookAtTransformTemp");
    EXPECT_EQ(rifle.SecondaryLookAtTransform->parent(), &left.transform());
    // The support hand moves to the side: the primary hand turns towards it.
    left.transform().SetPosition(Vector3(0.5f, 1, 0));
    scene.Step(30);
    // The target now lies along x from the primary hand, whose forward started with x = 0. An x of
    // 0.9 means it has turned to within about 26 degrees of the target.
    EXPECT_GT(right.transform().forward().x, 0.9f);
    // Letting go of the foregrip ends the aiming although the right hand still holds the rifle.
    // The pointer must clear within one step; the temporary object gets one more before it must be
    // gone.
    foregrip.DropItem(&left);
    scene.Step();
    EXPECT_EQ(rifle.SecondaryLookAtTransform.get(), nullptr);
    scene.Step();
    EXPECT_EQ(scene.world.Find("LookAtTransformTemp"), nullptr);
}

// ---------------------------------------------------------------- remote flights

TEST(RemoteFlight, LinearCoversThreeMetresAtGrabSpeedFifteenInAFifthOfASecond) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    // No grab volume, so the near grab does not take the object before the flight ends.
    hand.GetComponent<engine::SphereCollider>()->SetEnabled(false);
    Grabbable& far = scene.MakeBox("Far", Vector3(0, 1, 3), [](engine::GameObject&, Grabbable& g) {
        g.RemoteGrabbable = true;
        g.RemoteGrabDistance = 4.0f;
        g.GrabMechanic = GrabMechanic::Snap;
    });
    // The box is entered as a remote candidate directly, so the test does not depend on a trigger
    // volume to find it at 3 m.
    hand.GetComponent<GrabbablesInTrigger>()->AddValidRemoteGrabbable(far.GetComponent<engine::Collider>(),
                                                                      &far);
    scene.Step();
    scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(far.RemoteGrabbing());
    // Zero means not arrived yet. It ends the loop on arrival, and the limit of 20 steps keeps a
    // stalled flight from running on.
    int reachedAfter = 0;
    for (int step = 1; step <= 20 && !reachedAfter; ++step) {
        scene.Step();
        EXPECT_TRUE(GrabScene::BodyOf(far).isKinematic()) << "kinematic during the flight, step " << step;
        float covered = 3.0f - engine::Distance(far.transform().position(), hand.transform().position());
        // After n steps the flight has covered 15 m/s times n step lengths, held at 3 m so that it
        // cannot overshoot the hand.
        EXPECT_NEAR(covered, std::min(3.0f, 15.0f * kFrame * static_cast<float>(step)), 1e-3f)
            << "step " << step;
        if (covered >= 3.0f - 1e-4f) reachedAfter = step;
    }
    // 3 m at 15 m/s: 0.2 s, the end of the step in which the last bit is covered.
    EXPECT_NEAR(static_cast<float>(reachedAfter) * kFrame, 0.2f, kFrame);
    EXPECT_FALSE(far.BeingHeld);
    scene.Step();  // arrival: the hand grabs it
    EXPECT_TRUE(far.BeingHeld);
    EXPECT_EQ(hand.HeldGrabbable.get(), &far);
    EXPECT_FALSE(far.RemoteGrabbing());
    // The flight made the body kinematic; the grab must hand it back as a dynamic one.
    EXPECT_FALSE(GrabScene::BodyOf(far).isKinematic());
    EXPECT_LT(engine::Distance(far.transform().position(), hand.transform().position()), 0.002f);
}

TEST(RemoteFlight, AnObjectFlyingIntoTheHandsVolumeIsGrabbedThereByTheStillClosedGrip) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.15f);
    Grabbable& far = scene.MakeBox("Far", Vector3(0, 1, 3), [](engine::GameObject&, Grabbable& g) {
        g.RemoteGrabbable = true;
        g.RemoteGrabDistance = 4.0f;
    });
    hand.GetComponent<GrabbablesInTrigger>()->AddValidRemoteGrabbable(far.GetComponent<engine::Collider>(),
                                                                      &far);
    scene.Step();
    scene.Squeeze(ControllerHand::Right);
    // 0.2 s is the full flight time over 3 m at 15 m/s, so the near grab must have taken the
    // object by then. The grip is squeezed once and not opened again.
    scene.StepSeconds(0.2f);
    EXPECT_TRUE(far.BeingHeld);
    EXPECT_FALSE(far.RemoteGrabbing());
    EXPECT_FALSE(hand.RemoteGrabbingItem());
}

TEST(RemoteFlight, VelocityFlightArrivesWithoutGravity) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& far = scene.MakeBox("Far", Vector3(0, 1, 1.5f), [](engine::GameObject& go, Grabbable& g) {
        g.RemoteGrabbable = true;
        g.RemoteGrabMechanic = RemoteGrabMovement::Velocity;
        g.GrabMechanic = GrabMechanic::Snap;
        // Gravity is switched on here so that finding it off after the first step proves that the
        // flight did it.
        go.GetComponent<engine::Rigidbody>()->SetUseGravity(true);
    });
    hand.GetComponent<GrabbablesInTrigger>()->AddValidRemoteGrabbable(far.GetComponent<engine::Collider>(),
                                                                      &far);
    scene.Step();
    scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(far.RemoteGrabbing());
    scene.Step();
    EXPECT_FALSE(GrabScene::BodyOf(far).useGravity());
    scene.Step(150);
    EXPECT_TRUE(far.BeingHeld);
    EXPECT_EQ(hand.HeldGrabbable.get(), &far);
}

TEST(RemoteFlight, AFlickWaitsForAFastWristAndIsAtLeastATenthApart) {
    GrabScene scene;
    scene.bridge.InputSource = XRInputSource::XRInput;  // the wrist's spin comes from the controller
    auto controller = scene.world.Service<engine::XRDevices>().AddDevice(
        {.name = "Controller",
         .characteristics = engine::InputDeviceCharacteristics::Right |
                            engine::InputDeviceCharacteristics::Controller |
                            engine::InputDeviceCharacteristics::HeldInHand});
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& far = scene.MakeBox("Far", Vector3(0, 1, 2), [](engine::GameObject&, Grabbable& g) {
        g.RemoteGrabbable = true;
        g.RemoteGrabMechanic = RemoteGrabMovement::Flick;
    });
    scene.StepSeconds(0.2f);  // flicks are 0.1 s apart, counted from time 0
    far.GrabRemoteItem(&hand);
    controller->SetFeatureValue(engine::CommonUsages::deviceAngularVelocity, Vector3(1.4f, 0, 0));
    scene.Step(5);
    EXPECT_EQ(GrabScene::BodyOf(far).velocity(), Vector3(0.0f)) << "1.4 rad/s is not a flick";

    // 1.4 is too slow and 1.5 is enough, so the limit lies between them. The spin is now about z
    // instead of x, which a test of the x axis alone would miss.
    controller->SetFeatureValue(engine::CommonUsages::deviceAngularVelocity, Vector3(0, 0, 1.5f));
    scene.Step();
    float firstFlick = far.lastFlickTime;
    EXPECT_GT(firstFlick, 0.0f);
    // Box and hand are at the same height, so an upward speed can come only from the arc of the
    // launch.
    EXPECT_GT(GrabScene::BodyOf(far).velocity().y, 0.0f) << "launched towards the hand";
    scene.StepSeconds(0.07f);
    EXPECT_FLOAT_EQ(far.lastFlickTime, firstFlick) << "no second flick within 0.1 s";
    // The controller still reports 1.5 rad/s, so the object flicks again by itself once 0.12 s
    // have passed.
    scene.StepSeconds(0.05f);
    EXPECT_GT(far.lastFlickTime, firstFlick);
}

TEST(Ballistics, TheLaunchVelocityLandsOnTheTargetAfterTheGivenTime) {
    struct Case {
        Vector3 start, target;
        float seconds;
    };
    const Vector3 gravity(0, -9.81f * 1.1f, 0);
    // The cases cover a rising, a falling and a level throw. For the level one, 2 m in 0.8 s needs
    // 2.5 m/s along x and half of 10.791 times 0.8, about 4.32 m/s, upwards, so that the box is
    // back at its starting height on time.
    for (const Case& c : {Case{Vector3(0, 1, 0), Vector3(0, 1.5f, 3), 0.5f},
                          Case{Vector3(0, 2, 0), Vector3(1, 0.5f, 1), 0.33f},
                          Case{Vector3(0, 1, 0), Vector3(2, 1, 0), 0.8f}}) {
        Vector3 v = Grabbable::GetVelocityToHitTargetByTime(c.start, c.target, gravity, c.seconds);
        Vector3 landed = c.start + v * c.seconds + 0.5f * gravity * c.seconds * c.seconds;
        ExpectNear(landed, c.target, 1e-3f);
    }
}

TEST(Ballistics, AStraightUpLaunchHasNoHorizontalPartAndBadInputGivesZero) {
    const Vector3 gravity(0, -9.81f, 0);
    // Start and target share x and z, so the horizontal direction has no length. Normalising it
    // carelessly would give NaN, which the exact comparisons with zero would reject.
    Vector3 up = Grabbable::GetVelocityToHitTargetByTime(Vector3(0, 0, 0), Vector3(0, 2, 0), gravity, 0.5f);
    EXPECT_EQ(up.x, 0.0f);
    EXPECT_EQ(up.z, 0.0f);
    EXPECT_GT(up.y, 0.0f);
    EXPECT_EQ(Grabbable::GetVelocityToHitTargetByTime(Vector3(0), Vector3(1), gravity, 0.0f), Vector3(0.0f));
    EXPECT_EQ(Grabbable::GetVelocityToHitTargetByTime(Vector3(0), Vector3(kNaN), gravity, 0.5f),
              Vector3(0.0f));
    Vector3 weightless =
        Grabbable::GetVelocityToHitTargetByTime(Vector3(0), Vector3(1, 0, 0), Vector3(0.0f), 0.5f);
    // Without gravity just a finite result is required; the test does not fix its value.
    EXPECT_TRUE(engine::IsFinite(weightless));
}

TEST(Ballistics, AFlungBoxArrivesAtTheHandAfterTheFlightTime) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1.2f, 0));
    Grabbable& far = scene.MakeBox("Far", Vector3(0, 0.5f, 2.5f), [](engine::GameObject& go, Grabbable& g) {
        g.RemoteGrabbable = true;
        g.RemoteGrabMechanic = RemoteGrabMovement::Flick;
        go.GetComponent<engine::Rigidbody>()->SetUseGravity(true);
    });
    scene.Step();
    far.GrabRemoteItem(&hand);
    // Launches at once, without waiting for a fast wrist. No grip is squeezed in this test, so the
    // box is still in flight when it is measured.
    far.InitiateFlick();
    scene.StepSeconds(0.5f);
    // Over the hand after the flight time; the launch reckons with 1.1 g, so under the world's g the
    // box arrives a little high (0.05 g T^2 = 12 cm, less the step-wise integration's 4 cm).
    Vector3 offset = far.transform().position() - hand.transform().position();
    EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(offset.z, 0.0f, 1e-3f);
    // The 0.25 is the flight time squared. The second term is the extra drop when each step
    // updates speed before position: half of g times the step length times the 0.5 s flight. About
    // 12 cm less 4 cm leaves roughly 8 cm above the hand.
    EXPECT_NEAR(offset.y, 0.5f * 0.1f * 9.81f * 0.25f - 0.5f * 9.81f * kFrame * 0.5f, 0.01f);
}

// ---------------------------------------------------------------- bad poses

TEST(BadPoses, ANonFiniteHandPoseNeverReachesTheHeldObject) {
    for (GrabPhysics physics : {GrabPhysics::Velocity, GrabPhysics::Kinematic, GrabPhysics::PhysicsJoint}) {
        OneHandHold held(physics);
        GrabScene& scene = held.scene;
        Grabber& hand = held.hand;
        Grabbable& box = held.box;
        scene.Step(3);
        // One bad coordinate is enough. A NaN that got into the box's pose or velocity would stay
        // there, since arithmetic on it gives NaN again.
        hand.transform().SetPosition(Vector3(kNaN, 1, 0));
        scene.Step(3);
        EXPECT_TRUE(engine::IsFinite(box.transform().position())) << static_cast<int>(physics);
        EXPECT_TRUE(engine::IsFinite(box.transform().rotation())) << static_cast<int>(physics);
        EXPECT_TRUE(engine::IsFinite(GrabScene::BodyOf(box).velocity())) << static_cast<int>(physics);
        // Staying finite is not sufficient: once the hand's pose is good again, the same hold must
        // resume and bring the box to within 1 cm.
        hand.transform().SetPosition(Vector3(0.1f, 1, 0));
        scene.Step(30);
        EXPECT_LT(engine::Distance(box.transform().position(), hand.transform().position()), 0.01f)
            << static_cast<int>(physics);
    }
}

}  // namespace
}  // namespace Torvik
