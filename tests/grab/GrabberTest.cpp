/*
 * Drives the Grabber component frame by frame and checks which object a hand ends up holding. A
 * test builds its own scene, adds hands and boxes, sets the grip, the trigger or the hand's
 * position, steps the world, and then reads BeingHeld, HeldGrabbable or the callback log, so
 * nothing carries over between tests. The order runs from input rules through direct GrabGrabbable
 * calls and start-up to closest-candidate events and flights from a distance. Input and positions
 * take effect when the scene advances, so the steps between a change and its check are part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "grab/AutoGrabGrabbable.h"
#include "grab/GrabTestScene.h"
#include "grab/VelocityTracker.h"

namespace Torvik {
namespace {

using namespace grab_test;

// Matched against the world's log, so a change of wording in the component has to be repeated
// here.
constexpr const char* kInheritWarning =
    "Inherit found on both Grabber and Grabbable. Consider updating the Grabber's DefaultHoldType";

// ---------------------------------------------------------------- input that grabs and releases

TEST(GrabberInput, AGripSqueezedTooLongWithNothingInReachMustOpenBeforeItGrabs) {
    GrabScene scene;
    // The hand starts 3 m from the box, so the first squeeze closes on nothing.
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(3, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0));
    scene.Squeeze(ControllerHand::Right);
    scene.StepSeconds(0.6f);  // squeezed with nothing near
    EXPECT_FALSE(hand.FreshGrip);
    // The grip is still closed when the hand arrives. Being in reach is therefore not enough: the
    // age of the squeeze decides.
    hand.transform().SetPosition(Vector3(0, 1, 0));
    scene.Step(5);
    EXPECT_FALSE(box.BeingHeld) << "a stale grip does not grab";
    scene.SetGrip(ControllerHand::Right, 0.5f);  // opened to the release amount
    // The hand needs a frame with the grip open to make it fresh again. Squeezing straight after
    // SetGrip would hide the opening from it.
    scene.Step();
    EXPECT_TRUE(hand.FreshGrip);
    scene.Squeeze(ControllerHand::Right);
    EXPECT_TRUE(box.BeingHeld);
}

TEST(GrabberInput, ATriggerGrabIgnoresTheFreshGrip) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(3, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [](engine::GameObject&, Grabbable& g) {
        // The button is chosen on the object here, so this box follows the trigger while the
        // hand's grip goes its own way.
        g.GrabButton = GrabButton::Trigger;
    });
    // Trigger and grip both stay closed for 0.6 s out of reach, the same wait that makes the grip
    // stale in the test above. The box is grabbed all the same, because the freshness test covers
    // grip grabs.
    scene.bridge.RightTrigger = 1.0f;
    scene.Squeeze(ControllerHand::Right);
    scene.StepSeconds(0.6f);
    hand.transform().SetPosition(Vector3(0, 1, 0));
    scene.Step(2);
    EXPECT_TRUE(box.BeingHeld);
    // The grip stays squeezed while the trigger falls from 1.0 to 0.4. The release therefore comes
    // from the trigger alone, and a closed grip does not keep the box.
    scene.bridge.RightTrigger = 0.4f;
    scene.Step();
    EXPECT_FALSE(box.BeingHeld);
}

TEST(GrabberInput, ToggleGrabsOnOnePressAndReleasesOnTheNext) {
    GrabScene scene;
    scene.MakeHand(ControllerHand::Left, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0),
                                   [](engine::GameObject&, Grabbable& g) { g.Grabtype = HoldType::Toggle; });
    // A frame passes before the press so that the overlapping box can become the hand's candidate.
    scene.Step();
    scene.Squeeze(ControllerHand::Left);
    EXPECT_TRUE(box.BeingHeld);
    scene.Open(ControllerHand::Left);
    scene.Step(10);
    EXPECT_TRUE(box.BeingHeld) << "letting go of the button keeps a toggled object";
    scene.Squeeze(ControllerHand::Left);
    EXPECT_FALSE(box.BeingHeld);
    // The button that released the box is still closed and the box is still in reach. Ten more
    // frames show that a toggle reacts to the press and not to the closed state, which would grab
    // the box again.
    scene.Step(10);
    EXPECT_FALSE(box.BeingHeld) << "holding the button does nothing more";
}

TEST(GrabberInput, InheritOnBothSidesHoldsWithTheGripAndWarnsEachTime) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.15f, [](Grabber& g) {
        g.DefaultGrabButton = GrabButton::Inherit;
        g.DefaultHoldType = HoldType::Inherit;
    });
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0));
    // With Inherit on both sides neither names a button or a hold type, so the hand falls back to
    // Grip and HoldDown.
    EXPECT_EQ(hand.GetGrabButton(&box), GrabButton::Grip);
    EXPECT_EQ(hand.GetHoldType(&box), HoldType::HoldDown);
    // Two warnings, one from each getter call above. The count is read before the first Step
    // because queries made by the hand during a frame could add to it.
    EXPECT_EQ(scene.world.log().Count(kInheritWarning), 2);
    scene.Step();
    scene.Squeeze(ControllerHand::Right);
    EXPECT_TRUE(box.BeingHeld);
    scene.Open(ControllerHand::Right);
    EXPECT_FALSE(box.BeingHeld);
}

TEST(GrabberInput, TheGrabActionIsASecondSourceOfTheGrabValue) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    hand.GrabAction = scene.bridge.CreateInputAction("grab", "<XRController>{RightHand}/{trigger}", true);
    // The action is bound to a right-hand controller, so a device with matching characteristics
    // has to exist before the binding can deliver a value.
    auto controller = scene.world.Service<engine::XRDevices>().AddDevice(
        {.name = "Controller",
         .characteristics = engine::InputDeviceCharacteristics::Right |
                            engine::InputDeviceCharacteristics::Controller |
                            engine::InputDeviceCharacteristics::HeldInHand});
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0));
    scene.Step();
    EXPECT_FALSE(hand.GetInputDownForGrabbable(&box)) << "grip and action both open";
    EXPECT_FALSE(hand.GetInputDownForGrabbable(nullptr));
    // No Step lies between this and the next check: the action's value is read at the moment of
    // the query.
    controller->SetFeatureValue(engine::CommonUsages::trigger, 0.95f);  // the bridge's own fields stay 0
    EXPECT_TRUE(hand.GetInputDownForGrabbable(&box));
    scene.Step();
    EXPECT_TRUE(box.BeingHeld);
    // Cleared by hand while the action still reads 0.95, so the freshness flag is the one thing
    // that changes between the two queries.
    hand.FreshGrip = false;
    EXPECT_FALSE(hand.GetInputDownForGrabbable(&box)) << "a grip grab still needs a fresh grip";
}

TEST(GrabberInput, ForceGrabAndForceReleaseOverrideTheInput) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0));
    scene.Step();
    // The grip is open here, so the grab can come from the flag alone. The flag is taken back
    // after one frame so that it does not compete with ForceRelease later.
    hand.ForceGrab = true;
    scene.Step();
    hand.ForceGrab = false;
    EXPECT_TRUE(box.BeingHeld);
    // Closing the grip keeps the box held in the next frame. It also gives the last check its
    // meaning: with an open grip the box would be let go without ForceRelease.
    scene.SetGrip(ControllerHand::Right, 1.0f);
    scene.Step();
    hand.ForceRelease = true;
    scene.Step();
    EXPECT_FALSE(box.BeingHeld);
}

TEST(GrabberInput, AnUndroppableObjectStaysAndTheRemoteStateIsStillCleared) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0),
                                   [](engine::GameObject&, Grabbable& g) { g.CanBeDropped = false; });
    scene.Step();
    scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(box.BeingHeld);
    scene.Open(ControllerHand::Right);
    EXPECT_TRUE(box.BeingHeld);
    EXPECT_EQ(hand.HeldGrabbable.get(), &box);
    // The refused drop must not end the release handling early, or a remote grab could stay marked
    // as running on a hand that already holds its object.
    EXPECT_FALSE(hand.RemoteGrabbingItem());
}

// ---------------------------------------------------------------- GrabGrabbable guards

TEST(GrabberGrab, NothingOrAnotherObjectWhileKeepingAnUndroppableOneIsIgnored) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& sword = scene.MakeBox("Sword", Vector3(0, 1, 0),
                                     [](engine::GameObject&, Grabbable& g) { g.CanBeDropped = false; });
    Grabbable& box = scene.MakeBox("Box", Vector3(0.05f, 1, 0));
    scene.Step();
    hand.GrabGrabbable(nullptr);
    EXPECT_FALSE(hand.HoldingItem());
    scene.Hold(hand, sword);
    // Taking the box would first mean dropping the sword. As the sword refuses, the whole grab is
    // ignored and the hand does not end up with two objects.
    hand.GrabGrabbable(&box);
    EXPECT_EQ(hand.HeldGrabbable.get(), &sword);
    EXPECT_TRUE(sword.BeingHeld);
    EXPECT_FALSE(box.BeingHeld);
}

TEST(GrabberGrab, GrabbingAnotherObjectFirstLetsGoOfTheHeldOne) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& a = scene.MakeBox("A", Vector3(0, 1, 0));
    Grabbable& b = scene.MakeBox("B", Vector3(0.05f, 1, 0));
    scene.Step();
    scene.Hold(hand, a);
    // The counterpart of the test above: A may be dropped, so the same call releases it before
    // taking B. Both flags are checked because a hand that only replaced its reference would leave
    // A marked as held.
    hand.GrabGrabbable(&b);
    EXPECT_FALSE(a.BeingHeld);
    EXPECT_TRUE(b.BeingHeld);
    EXPECT_EQ(hand.HeldGrabbable.get(), &b);
}

TEST(GrabberStart, AHandWithoutABodyGetsAKinematicOneAndAJointWithSlerpDrive) {
    GrabScene scene;
    Grabber* hand = nullptr;
    scene.world.Build([&] {
        // Put together without MakeHand, so there is no Rigidbody for the Grabber to find and it
        // has to add its own.
        engine::GameObject& go = scene.world.CreateGameObject("BareHand");
        hand = &go.AddComponent<Grabber>();
    });
    scene.Step();
    auto* body = hand->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousSpeculative);
    EXPECT_TRUE(scene.world.log().Contains(engine::LogType::Warning, "has no Rigidbody"));
    auto* joint = hand->GetComponent<engine::ConfigurableJoint>();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->rotationDriveMode, engine::RotationDriveMode::Slerp);
    ASSERT_NE(hand->velocityTracker.get(), nullptr);
    // Nothing in this test names a side for the hand, and the tracker still reports one: Left.
    EXPECT_EQ(hand->velocityTracker->controllerHand, ControllerHand::Left);
}

TEST(GrabberStart, EquipGrabbableOnStartIsHeldFromTheFirstFrame) {
    GrabScene scene;
    // The sword lies 2 m away, so it gets into the hand by the start-up field and not by reach.
    Grabbable& sword = scene.MakeBox("Sword", Vector3(2, 1, 0));
    scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.15f,
                   [&](Grabber& g) { g.EquipGrabbableOnStart = &sword; });
    // The grip is closed before the first frame. With an open grip the release test could let a
    // held-down object go in the frame that equips it.
    scene.SetGrip(ControllerHand::Right, 1.0f);
    scene.Step();
    EXPECT_TRUE(sword.BeingHeld);
}

// ---------------------------------------------------------------- closest candidates

TEST(GrabberCandidates, BecomesAndNoLongerClosestGoToEveryEventComponentOnlyForAnEmptyHand) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(3, 1, 0));
    Grabbable& a = MakeBoxWithLog(scene, "A", Vector3(0, 1, 0));
    Grabbable& b = MakeBoxWithLog(scene, "B", Vector3(1, 1, 0));
    scene.Step();
    EXPECT_TRUE(scene.log.empty());

    hand.transform().SetPosition(Vector3(0, 1, 0));
    scene.Step(2);
    // One change of candidate gives two entries, one for the hand and one for the grabber, in this
    // order.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"A:BecomesClosest(hand)", "A:BecomesClosest(grabber)"}));
    EXPECT_EQ(a.GetClosestGrabber(), &hand);

    scene.Hold(hand, b);  // holding something: a new closest candidate is not announced
    // Hold may have written entries of its own, and the comparison below is for the whole log.
    scene.log.clear();
    hand.transform().SetPosition(Vector3(1, 1, 0));
    scene.Step(2);
    // The hand has moved 1 m from A to B. A is told that it lost its place even though the hand is
    // full, while B, now the nearest, gets no BecomesClosest.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"A:NoLongerClosest(hand)", "A:NoLongerClosest(grabber)"}));
    EXPECT_EQ(a.GetClosestGrabber(), nullptr);
}

TEST(GrabberCandidates, AnAutoGrabObjectJumpsIntoAnEmptyHandOnly) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(3, 1, 0));
    Grabbable& held = scene.MakeBox("Held", Vector3(3, 1, 0.5f));
    CallbackLog* events = nullptr;
    // The helper fills events while the box is built, so the pointer may be used only after this
    // call.
    Grabbable& autoBox = MakeBoxWithLog(
        scene, "Auto", Vector3(0, 1, 0),
        [](engine::GameObject& go, Grabbable&) { go.AddComponent<AutoGrabGrabbable>(); }, &events);
    scene.Step();
    scene.Hold(hand, held);
    hand.transform().SetPosition(Vector3(0, 1, 0));
    scene.Step(3);
    EXPECT_FALSE(autoBox.BeingHeld) << "a hand that holds something is not told";
    EXPECT_EQ(events->Count("OnGrab"), 0);

    // Away, let go of the other object (the grip stays closed), and back.
    hand.transform().SetPosition(Vector3(3, 1, 0));
    scene.Step(2);
    held.DropItem(&hand);
    hand.transform().SetPosition(Vector3(0, 1, 0));
    scene.Step(2);
    EXPECT_TRUE(autoBox.BeingHeld);
    EXPECT_EQ(hand.HeldGrabbable.get(), &autoBox);
    // The closed grip carries the hold from here on, so the box must outlast the frame of the
    // grab.
    scene.Step(5);
    EXPECT_TRUE(autoBox.BeingHeld);
}

TEST(GrabberCandidates, AHoldDownAutoGrabWithAnOpenGripIsLetGoAtOnce) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(3, 1, 0));
    CallbackLog* events = nullptr;
    Grabbable& autoBox = MakeBoxWithLog(
        scene, "Auto", Vector3(0, 1, 0),
        [](engine::GameObject& go, Grabbable&) { go.AddComponent<AutoGrabGrabbable>(); }, &events);
    scene.Step();
    // Unlike in the test above, the grip is not closed at any point.
    hand.transform().SetPosition(Vector3(0, 1, 0));
    scene.Step(2);
    // Grabbed by the closest-candidate callback, let go by the same frame's release test.
    EXPECT_EQ(events->Count("OnGrab"), 1);
    EXPECT_EQ(events->Count("OnRelease"), 1);
    EXPECT_FALSE(autoBox.BeingHeld);
    // A new announcement in each frame would grab and release the box over and over. Five more
    // frames would show this as a higher count.
    scene.Step(5);
    EXPECT_EQ(events->Count("OnGrab"), 1) << "it stays the closest candidate, so it is not announced again";
}

// ---------------------------------------------------------------- remote grabs

struct RemoteScene {
    // Members are initialised in the order they are declared. The scene has to stay first because
    // hand and far are made through it.
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    Grabbable& far = scene.MakeBox("Far", Vector3(0, 1, 2), [](engine::GameObject&, Grabbable& g) {
        g.RemoteGrabbable = true;
        g.RemoteGrabDistance = 3.0f;
        // The box is 2 m from the hand, so the flight would need 2 / 0.1 = 20 s. After five
        // seconds it has covered about 0.5 m, and the time limit is reached long before the hand.
        g.GrabSpeed = 0.1f;  // a slow flight: 0.1 m/s
    });

    RemoteScene() {
        // No RemoteGrabber casts in this scene, so the candidate is registered directly. The Step
        // after it lets the collector choose its closest one.
        hand.GetComponent<GrabbablesInTrigger>()->AddValidRemoteGrabbable(
            far.GetComponent<engine::Collider>(), &far);
        scene.Step();
    }
};

TEST(GrabberRemote, AFlightStillGoingAfterFiveSecondsIsCancelled) {
    RemoteScene r;
    ASSERT_EQ(r.hand.GetComponent<GrabbablesInTrigger>()->ClosestRemoteGrabbable.get(), &r.far);
    r.scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(r.hand.RemoteGrabbingItem());
    EXPECT_TRUE(r.far.RemoteGrabbing());
    r.scene.Step();
    EXPECT_TRUE(GrabScene::BodyOf(r.far).isKinematic()) << "flying";
    // 4.9 s stays just below the limit, and the further 0.15 s brings the total past 5 s. The two
    // checks enclose the moment of the cancel.
    r.scene.StepSeconds(4.9f);
    EXPECT_TRUE(r.hand.RemoteGrabbingItem());
    r.scene.StepSeconds(0.15f);
    EXPECT_FALSE(r.hand.RemoteGrabbingItem());
    EXPECT_FALSE(r.far.RemoteGrabbing());
    EXPECT_FALSE(GrabScene::BodyOf(r.far).isKinematic()) << "the object keeps its own physics";
    EXPECT_FALSE(r.far.BeingHeld);
}

TEST(GrabberRemote, GrabbingAnotherObjectDuringAFlightIsIgnored) {
    RemoteScene r;
    Grabbable& near = r.scene.MakeBox("Near", Vector3(0.5f, 1, 0));
    r.scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(r.hand.RemoteGrabbingItem());
    r.hand.GrabGrabbable(&near);
    EXPECT_FALSE(near.BeingHeld);
    EXPECT_TRUE(r.far.RemoteGrabbing());
}

TEST(GrabberRemote, TheReleaseInputCancelsAFlightOnlyWhenTheObjectAllowsIt) {
    // Both values run the same steps in a new scene. With false the flight goes on and
    // RemoteGrabbing stays true; with true the open grip ends it.
    for (bool canDrop : {false, true}) {
        RemoteScene r;
        r.far.CanDropMidGrab = canDrop;
        r.scene.Squeeze(ControllerHand::Right);
        r.scene.Open(ControllerHand::Right);
        EXPECT_EQ(r.far.RemoteGrabbing(), !canDrop) << "CanDropMidGrab " << canDrop;
    }
}

TEST(GrabberRemote, AFlightTakenOverByTheOtherHandIsLeftToThatHand) {
    RemoteScene r;
    Grabber& left = r.scene.MakeHand(ControllerHand::Left, Vector3(-1, 1, 0));
    // A Kinematic hold makes the body's state tell the hands apart. If the right hand restored the
    // physics it had changed for the flight, the body would turn non-kinematic under the left
    // hand.
    r.far.GrabPhysics = GrabPhysics::Kinematic;
    r.scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(r.hand.RemoteGrabbingItem());
    // The left hand takes the object while it flies to the right hand.
    r.scene.Hold(left, r.far);
    ASSERT_TRUE(r.far.BeingHeld);
    ASSERT_TRUE(GrabScene::BodyOf(r.far).isKinematic());
    // The right hand gets a frame to notice that its object now belongs to the other hand.
    r.scene.Step();
    EXPECT_FALSE(r.hand.RemoteGrabbingItem());
    // An explicit cancel and then an open grip, both on the hand that lost the object, must leave
    // the new holder's grab alone.
    r.hand.CancelRemoteGrab();
    r.scene.Open(ControllerHand::Right);
    EXPECT_TRUE(r.far.BeingHeld);
    EXPECT_EQ(left.HeldGrabbable.get(), &r.far);
    EXPECT_TRUE(GrabScene::BodyOf(r.far).isKinematic()) << "the left hand's Kinematic hold is untouched";
}

TEST(GrabberRemote, AFlightWhoseHandIsDestroyedEnds) {
    RemoteScene r;
    r.scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(r.far.RemoteGrabbing());
    r.scene.world.Destroy(&r.hand.gameObject());
    // The hand can no longer end the flight, so the object has to notice the loss itself, drop its
    // reference and give the body back its physics.
    r.scene.Step(2);
    EXPECT_FALSE(r.far.RemoteGrabbing());
    EXPECT_EQ(r.far.FlyingToGrabber(), nullptr);
    EXPECT_FALSE(GrabScene::BodyOf(r.far).isKinematic());
}

TEST(GrabberRemote, AnObjectDestroyedInFlightLeavesTheHandFree) {
    RemoteScene r;
    r.scene.Squeeze(ControllerHand::Right);
    ASSERT_TRUE(r.hand.RemoteGrabbingItem());
    r.scene.world.Destroy(&r.far.gameObject());
    // From here on far refers to a destroyed object, so the checks read the hand only.
    r.scene.Step(2);
    EXPECT_FALSE(r.hand.RemoteGrabbingItem());
    EXPECT_FALSE(r.hand.HoldingItem());
}

}  // namespace
}  // namespace Torvik
