/*
 * Steps a small simulated world frame by frame and checks how HandPhysics makes a physical hand
 * follow its target, swaps grabbers, handles contacts with held objects and rides along with rig
 * moves. Each test builds a PhysicsScene, which wires rig, anchor and hand together and steps
 * once, so the test body starts with a hand that already has its target. Tests then move the
 * anchor or target, or change what the grabber holds, step again and read back transforms,
 * velocities, the line or the collision flags. The rig-move tests instead invoke the static before
 * and after events of the player components themselves and check the hand without stepping in
 * between.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "grab/RemoteGrabber.h"
#include "hands/HandPhysics.h"
#include "hands/HandTestSupport.h"
#include "input/InputBridge.h"
#include "player/PlayerRotation.h"
#include "player/PlayerTeleport.h"
#include "player/SmoothLocomotion.h"

namespace Torvik {
namespace {

using engine::Quaternion;
using engine::Vector3;
using handtest::ExpectNear;
using handtest::kFrame;

// A rig with a tracked anchor (and the anchor's own grabber) and a physical hand under it: a body
// without gravity with a sphere and a box collider, its grabber and a line.
struct PhysicsScene {
    // Must stay the first member: members are initialised in declaration order, and rig and anchor
    // are created from the world in their own initialisers, with anchor also needing rig's
    // transform.
    engine::World world;
    engine::GameObject& rig = world.CreateGameObject("Rig");
    engine::GameObject& anchor = world.CreateGameObject("RightControllerAnchor", &rig.transform());
    // These pointers are null until the Build callback in the constructor fills them. They only
    // observe objects that were created through the world.
    engine::GameObject* handObject = nullptr;
    HandPhysics* hand = nullptr;
    Grabber* handGrabber = nullptr;
    Grabber* anchorGrabber = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::LineRenderer* line = nullptr;

    // The configure callback runs last inside Build, when the scene's pointers are filled in but
    // before the first step. A test can therefore add components or change HandPhysics settings
    // there. An empty function is skipped.
    explicit PhysicsScene(const std::function<void(PhysicsScene&)>& configure = {}) {
        // The fixed step equals the frame length the tests step by, so a limit per physics step
        // can be checked after each Step(kFrame).
        world.SetFixedDeltaTime(kFrame);
        anchor.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        world.Build([&] {
            anchorGrabber = &anchor.AddComponent<Grabber>();
            handObject = &world.CreateGameObject("PhysicalHand", &anchor.transform());
            body = &handObject->AddComponent<engine::Rigidbody>();
            body->SetUseGravity(false);
            handObject->AddComponent<engine::SphereCollider>().SetRadius(0.04f);
            auto& palm = world.CreateGameObject("Palm", &handObject->transform());
            // The palm reaches furthest forward: its centre is 0.03 m ahead and half its depth is
            // 0.04 m, so it ends 0.07 m in front of the hand, beyond the sphere's 0.04 m. The wall
            // test relies on this reach.
            palm.transform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.03f));
            palm.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.08f, 0.02f, 0.08f));
            // Added only so that the first test can check that it is gone once the hand has
            // started.
            handObject->AddComponent<engine::ConfigurableJoint>();
            line = &handObject->AddComponent<engine::LineRenderer>();
            handGrabber = &handObject->AddComponent<Grabber>();
            hand = &handObject->AddComponent<HandPhysics>();
            hand->ThisGrabber = handGrabber;
            hand->DisableGrabber = anchorGrabber;
            if (configure) configure(*this);
        });
        world.Step(kFrame);
    }

    // Needs AttachTo to be set, which holds once the constructor has run. Tests use it to turn or
    // deactivate the target without touching the anchor.
    engine::Transform& attach() { return *hand->AttachTo; }
    // A bridge that samples nothing, for tests that hold the grip themselves.
    InputBridge& bridge() {
        InputBridge& b = InputBridge::Instance();
        b.InputSource = XRInputSource::None;
        return b;
    }
    Vector3 handPosition() { return handObject->transform().position(); }
    void Run(float seconds) { world.Run(seconds, kFrame); }

    // The box sits 2 m above the hand and is kinematic, so it neither falls nor touches the hand
    // while a test runs. Its Handle child adds a second collider, so contact checks must cover
    // children as well as the root.
    Grabbable& MakeGrabbable() {
        auto& go = world.CreateGameObject("Box");
        go.transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
        auto& handle = world.CreateGameObject("Handle", &go.transform());
        handle.AddComponent<engine::SphereCollider>().SetRadius(0.02f);
        go.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        return go.AddComponent<Grabbable>();
    }
    // True only if every pair is ignored: with the box and the hand having two colliders each,
    // that is four pairs. A false result proves only that at least one pair collides again, so the
    // tests for restored contacts ask about one specific pair instead.
    bool IgnoresContactsWith(Grabbable& grabbable) {
        for (auto* other : grabbable.GetComponentsInChildren<engine::Collider>())
            for (auto& own : hand->handColliders())
                if (!engine::Physics::GetIgnoreCollision(*other, *own)) return false;
        return true;
    }
    bool HandCollidersOn() {
        for (auto& own : hand->handColliders())
            if (!own->enabled()) return false;
        return true;
    }
};

// ================================================================ set-up and switching

TEST(HandPhysics, StartsInWorldSpaceChasingATargetOfItsOwn) {
    PhysicsScene scene;
    EXPECT_EQ(scene.handObject->transform().parent(), nullptr);
    EXPECT_EQ(scene.attach().name(), "AttachToTransform");
    // The target stays under the anchor and so follows the tracked controller, while the hand
    // itself has left the hierarchy and must be moved towards it.
    EXPECT_EQ(scene.attach().parent(), &scene.anchor.transform());
    ExpectNear(scene.attach().position(), Vector3(0.0f, 1.0f, 0.0f));
    auto* targetBody = scene.attach().gameObject().GetComponent<engine::Rigidbody>();
    ASSERT_NE(targetBody, nullptr);
    EXPECT_TRUE(targetBody->isKinematic());
    EXPECT_FALSE(targetBody->useGravity());
    EXPECT_EQ(scene.handObject->GetComponent<engine::ConfigurableJoint>(), nullptr);
    // The count of two includes the palm's box, so colliders on child objects belong to the hand
    // as well.
    ASSERT_EQ(scene.hand->handColliders().size(), 2u);
    // The two shapes overlap, the sphere spanning -0.04 to 0.04 m along z and the box -0.01 to
    // 0.07 m, so this pair has to be ignored.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*scene.hand->handColliders()[0],
                                                    *scene.hand->handColliders()[1]));
}

TEST(HandPhysics, SwitchesBetweenItsGrabbersAndTheAnchorsOnes) {
    // Declared before the scene because the callback that assigns them already runs inside the
    // scene's constructor.
    RemoteGrabber* handRemote = nullptr;
    RemoteGrabber* anchorRemote = nullptr;
    PhysicsScene scene([&](PhysicsScene& s) {
        handRemote =
            &s.world.CreateGameObject("HandRemote", &s.handObject->transform()).AddComponent<RemoteGrabber>();
        anchorRemote =
            &s.world.CreateGameObject("AnchorRemote", &s.anchor.transform()).AddComponent<RemoteGrabber>();
        s.hand->ThisRemoteGrabber = handRemote;
        s.hand->DisableRemoteGrabber = anchorRemote;
    });
    // Of each pair, hand and anchor, one grabber is on and the other off. Disabling HandPhysics
    // swaps both pairs, so the controller can still grab without the physical hand.
    EXPECT_TRUE(scene.handGrabber->enabled());
    EXPECT_FALSE(scene.anchorGrabber->enabled());
    EXPECT_TRUE(handRemote->enabled());
    EXPECT_FALSE(anchorRemote->enabled());
    scene.hand->SetEnabled(false);
    EXPECT_FALSE(scene.handGrabber->enabled());
    EXPECT_TRUE(scene.anchorGrabber->enabled());
    EXPECT_FALSE(handRemote->enabled());
    EXPECT_TRUE(anchorRemote->enabled());

    // Switched off it no longer rides along with rig moves.
    PlayerTeleport::OnBeforeTeleport.Invoke();
    // An enabled hand would be a child of the target at this point, between the two events.
    EXPECT_EQ(scene.handObject->transform().parent(), nullptr);
    PlayerTeleport::OnAfterTeleport.Invoke();
}

// ================================================================ the chase

TEST(HandPhysics, ChasesTheTargetChangingItsVelocityByAtMostFivePerStep) {
    PhysicsScene scene;
    // Covering 0.3 m in a single frame would take far more than 5 m/s, so the first steps run into
    // the limit instead of passing under it.
    scene.anchor.transform().SetPosition(Vector3(0.3f, 1.0f, 0.0f));
    Vector3 last = scene.body->velocity();
    for (int i = 0; i < 30; ++i) {
        scene.world.Step(kFrame);
        // Measures the length of the change in the velocity vector, not in speed, so braking and
        // turning count as much as speeding up.
        EXPECT_LE(engine::Distance(scene.body->velocity(), last), 5.0f + 1e-3f) << "step " << i;
        last = scene.body->velocity();
    }
    EXPECT_LT(engine::Distance(scene.handPosition(), Vector3(0.3f, 1.0f, 0.0f)), 0.01f);
}

TEST(HandPhysics, TurnsTheShortWayAndAt190DegreesTurnsBack170) {
    struct Case {
        float degrees;
        float sign;
    };
    // A turn of 190 degrees about +y ends in the same rotation as one of -170, so the short way
    // has a negative spin. Multiplying the spin by the expected sign lets one comparison serve
    // both directions.
    for (const Case c : {Case{10.0f, 1.0f}, Case{170.0f, 1.0f}, Case{190.0f, -1.0f}, Case{-30.0f, -1.0f}}) {
        SCOPED_TRACE(c.degrees);
        // A new scene per case starts the hand unturned and without spin left over from the
        // previous angle.
        PhysicsScene scene;
        scene.attach().SetRotation(engine::AngleAxis(c.degrees, Vector3(0.0f, 1.0f, 0.0f)));
        scene.world.Step(kFrame);
        const Vector3 spin = scene.body->angularVelocity();
        EXPECT_GT(spin.y * c.sign, 0.0f);
        EXPECT_NEAR(spin.x, 0.0f, 1e-4f);
        EXPECT_LE(engine::Magnitude(spin), scene.body->maxAngularVelocity() + 1e-4f);
    }
    // The loop above checks only the first step's direction and limit; this part checks that the
    // hand actually arrives, within half a degree after two seconds.
    PhysicsScene settled;
    settled.attach().SetRotation(engine::AngleAxis(120.0f, Vector3(0.0f, 1.0f, 0.0f)));
    settled.Run(2.0f);
    EXPECT_LT(engine::Angle(settled.handObject->transform().rotation(), settled.attach().rotation()), 0.5f);
}

TEST(HandPhysics, AWallStopsTheHandAndTheLineShowsTheGap) {
    PhysicsScene scene;
    auto& wall = scene.world.CreateGameObject("Wall");
    // With a depth of 0.1 m around z = 0.55 the near face lies at 0.5. The hand's centre can
    // therefore come to about 0.5 - 0.07 = 0.43, which leaves a gap of some 0.37 m to the target
    // at 0.8.
    wall.transform().SetPosition(Vector3(0.0f, 1.0f, 0.55f));
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(2.0f, 2.0f, 0.1f));
    scene.anchor.transform().SetPosition(Vector3(0.0f, 1.0f, 0.8f));  // 0.3 m into the wall
    scene.Run(1.0f);
    // The hand's front (the box reaches 0.07 m ahead) stays at the wall's face, 0.5 m.
    EXPECT_LT(scene.handPosition().z + 0.07f, 0.5f + 0.01f);
    // The lower bound shows that the hand did travel to the wall; without it a hand that never
    // moved would pass the check above.
    EXPECT_GT(scene.handPosition().z, 0.3f);
    EXPECT_TRUE(scene.line->enabled());
    ASSERT_EQ(scene.line->positionCount(), 2);
    ExpectNear(scene.line->GetPosition(1), scene.attach().position());
}

TEST(HandPhysics, TheLineShowsOnlyBeyondFiveCentimetres) {
    struct Case {
        float gap;
        bool shown;
    };
    for (const Case c : {Case{0.04f, false}, Case{0.06f, true}}) {
        SCOPED_TRACE(c.gap);
        // Zero velocity keeps the hand from chasing, so the gap set below is still there when the
        // line is decided during the step.
        PhysicsScene scene([](PhysicsScene& s) { s.hand->HandVelocity = 0.0f; });
        scene.handObject->transform().SetPosition(Vector3(c.gap, 1.0f, 0.0f));
        scene.world.Step(kFrame);
        EXPECT_EQ(scene.line->enabled(), c.shown);
    }
}

TEST(HandPhysics, SnapsBackBeyondTheSnapDistance) {
    struct Case {
        float snapDistance;
        float away;
        bool snaps;
    };
    // With a limit of 1 m, 0.9 m away stays and 1.2 m away snaps. A limit of 0 turns snapping off,
    // so even 3 m away the hand stays put.
    for (const Case c : {Case{1.0f, 0.9f, false}, Case{1.0f, 1.2f, true}, Case{0.0f, 3.0f, false}}) {
        SCOPED_TRACE(c.away);
        PhysicsScene scene([&](PhysicsScene& s) {
            s.hand->HandVelocity = 0.0f;
            s.hand->SnapBackDistance = c.snapDistance;
        });
        scene.anchor.transform().SetPosition(Vector3(c.away, 1.0f, 0.0f));
        scene.world.Step(kFrame);
        // Since HandVelocity is zero, only a snap can bring the hand onto the target, so closeness
        // within 1e-4 m tells the two outcomes apart.
        EXPECT_EQ(engine::Distance(scene.handPosition(), scene.attach().position()) < 1e-4f, c.snaps);
    }
}

// ================================================================ holding

TEST(HandPhysics, HandCollidersAreOffWhileHolding) {
    PhysicsScene scene;
    Grabbable& box = scene.MakeGrabbable();
    // Setting the field directly passes over the grabber's own grab code. HandPhysics notices the
    // held object, and later its absence, during the next step.
    scene.handGrabber->HeldGrabbable = &box;
    scene.world.Step(kFrame);
    EXPECT_FALSE(scene.hand->handColliders()[0]->enabled());
    EXPECT_FALSE(scene.hand->handColliders()[1]->enabled());
    scene.handGrabber->HeldGrabbable.reset();
    scene.world.Step(kFrame);
    EXPECT_TRUE(scene.HandCollidersOn());
}

TEST(HandPhysics, WithCollidersKeptContactsReturnATenthOfASecondAfterTheDrop) {
    PhysicsScene scene([](PhysicsScene& s) { s.hand->DisableHandCollidersOnGrab = false; });
    Grabbable& box = scene.MakeGrabbable();
    scene.handGrabber->HeldGrabbable = &box;
    scene.world.Step(kFrame);
    EXPECT_TRUE(scene.HandCollidersOn());
    EXPECT_TRUE(scene.IgnoresContactsWith(box));
    scene.handGrabber->HeldGrabbable.reset();
    // The two runs straddle the delay of 0.1 s: after 0.08 s the contacts are still ignored, after
    // 0.13 s in total they are back.
    scene.Run(0.08f);
    EXPECT_TRUE(scene.IgnoresContactsWith(box));
    scene.Run(0.05f);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*box.GetComponent<engine::Collider>(),
                                                     *scene.hand->handColliders()[0]));
}

TEST(HandPhysics, TheContactRestoreSkipsAGrabbableTakenAgainOrGone) {
    {
        PhysicsScene scene([](PhysicsScene& s) { s.hand->DisableHandCollidersOnGrab = false; });
        Grabbable& box = scene.MakeGrabbable();
        scene.handGrabber->HeldGrabbable = &box;
        scene.world.Step(kFrame);
        scene.handGrabber->HeldGrabbable.reset();
        scene.world.Step(kFrame);
        // The restore from the drop is still pending here. If it ran regardless, the hand would
        // start pushing against the box it is holding.
        scene.handGrabber->HeldGrabbable = &box;  // taken again within the window
        scene.Run(0.3f);
        EXPECT_TRUE(scene.IgnoresContactsWith(box));
    }
    PhysicsScene scene([](PhysicsScene& s) { s.hand->DisableHandCollidersOnGrab = false; });
    Grabbable& box = scene.MakeGrabbable();
    scene.handGrabber->HeldGrabbable = &box;
    scene.world.Step(kFrame);
    scene.handGrabber->HeldGrabbable.reset();
    scene.world.Step(kFrame);
    // Destroys the box while its restore is pending. The box reference is dangling from here on,
    // so only the hand is checked afterwards.
    scene.world.Destroy(&box.gameObject());
    scene.Run(0.3f);  // nothing to restore, and no harm done
    EXPECT_TRUE(scene.HandCollidersOn());
}

TEST(HandPhysics, AHeldObjectThatParentedTheHandsMovesTheBodyToTheTarget) {
    engine::Transform* model = nullptr;
    engine::Transform* offset = nullptr;
    PhysicsScene scene([&](PhysicsScene& s) {
        auto& graphics = s.world.CreateGameObject("HandModel", &s.handObject->transform());
        graphics.transform().SetLocalPosition(Vector3(0.0f, 0.01f, 0.02f));
        auto& offsetObject = s.world.CreateGameObject("HandModelOffset", &graphics.transform());
        model = &graphics.transform();
        offset = &offsetObject.transform();
        s.hand->HandModel = model;
        s.hand->HandModelOffset = offset;
        // The grabber has to know the graphics as its own, because they are what a Precise grab
        // hands over to the held object.
        s.handGrabber->HandsGraphics = model;
    });
    Grabbable* box = nullptr;
    scene.world.Build([&] {
        auto& go = scene.world.CreateGameObject("Box");
        go.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
        go.AddComponent<engine::Rigidbody>();
        box = &go.AddComponent<Grabbable>();
        box->GrabMechanic = GrabMechanic::Precise;
    });
    // The box is built after the scene's first step, so it gets a step of its own before it is
    // grabbed.
    scene.world.Step(kFrame);
    scene.bridge().RightGrip = 1.0f;  // keeps holding
    scene.handGrabber->HandSide = ControllerHand::Right;
    scene.handGrabber->GrabGrabbable(box);
    // Everything below depends on the graphics having moved to the box; otherwise the test would
    // only be watching the ordinary chase.
    ASSERT_TRUE(box->DidParentHands());
    scene.world.Step(kFrame);
    EXPECT_EQ(offset->parent(), model);  // the offset rides with the parented graphics

    // A velocity chase would cover under 0.08 m in this step.
    scene.anchor.transform().SetPosition(Vector3(0.3f, 1.0f, 0.0f));
    // One step has to close the whole 0.3 m to within 5 mm, which only placing the body at the
    // target can do.
    scene.world.Step(kFrame);
    ExpectNear(scene.handPosition(), scene.attach().position(), 0.005f);
}

TEST(HandPhysics, APulledObjectIgnoresTheHandUntilThePullEnds) {
    GrabbablesInTrigger* collector = nullptr;
    PhysicsScene scene(
        [&](PhysicsScene& s) { collector = &s.handObject->AddComponent<GrabbablesInTrigger>(); });
    Grabbable* ball = nullptr;
    scene.world.Build([&] {
        auto& go = scene.world.CreateGameObject("Ball");
        go.transform().SetPosition(Vector3(0.0f, 1.0f, 1.5f));
        go.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        go.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        ball = &go.AddComponent<Grabbable>();
        ball->RemoteGrabbable = true;
    });
    scene.world.Step(kFrame);
    // The ball is 1.5 m away, so it is registered as a remote candidate by hand. The step after it
    // lets the collector choose its closest remote grabbable, which TryGrab then starts to pull.
    collector->AddValidRemoteGrabbable(ball->GetComponent<engine::Collider>(), ball);
    scene.world.Step(kFrame);
    ASSERT_EQ(collector->ClosestRemoteGrabbable.get(), ball);
    scene.handGrabber->TryGrab();
    ASSERT_EQ(scene.handGrabber->RemoteGrabbingGrabbable(), ball);
    scene.world.Step(kFrame);
    EXPECT_TRUE(scene.IgnoresContactsWith(*ball));

    scene.handGrabber->CancelRemoteGrab();
    // One step after the cancel is enough here, unlike after a drop, where contacts stay ignored
    // for a tenth of a second.
    scene.world.Step(kFrame);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*ball->GetComponent<engine::Collider>(),
                                                     *scene.hand->handColliders()[0]));
}

// ================================================================ rig moves

TEST(HandPhysics, RidesAlongThroughTeleportsAndTurns) {
    struct Case {
        const char* name;
        engine::StaticEvent<>* before;
        engine::StaticEvent<>* after;
    };
    for (const Case c :
         {Case{"Teleport", &PlayerTeleport::OnBeforeTeleport, &PlayerTeleport::OnAfterTeleport},
          Case{"Rotate", &PlayerRotation::OnBeforeRotate, &PlayerRotation::OnAfterRotate}}) {
        SCOPED_TRACE(c.name);
        PhysicsScene scene;
        // The hand starts 2 cm off the target, so the final check can tell being carried along
        // from simply being put onto the target.
        scene.handObject->transform().SetPosition(Vector3(0.02f, 1.0f, 0.0f));
        const Vector3 local = scene.attach().InverseTransformPoint(scene.handPosition());
        c.before->Invoke();
        EXPECT_EQ(scene.handObject->transform().parent(), &scene.attach());
        scene.rig.transform().SetPositionAndRotation(Vector3(5.0f, 0.0f, 2.0f),
                                                     engine::Euler(0.0f, 45.0f, 0.0f));
        c.after->Invoke();
        EXPECT_EQ(scene.handObject->transform().parent(), nullptr);
        // The rig both moved and turned 45 degrees, so the offset must have turned with it: the
        // same local point is converted through the target's new pose.
        ExpectNear(scene.handPosition(), scene.attach().TransformPoint(local));
    }
}

TEST(HandPhysics, ALockInsideALockReturnsToTheFirstParent) {
    PhysicsScene scene;
    PlayerTeleport::OnBeforeTeleport.Invoke();
    // The hand is already a child of the target when the second lock begins. If that lock recorded
    // the current parent again, the last unlock would put the hand back under the target instead
    // of at the root.
    PlayerRotation::OnBeforeRotate.Invoke();
    PlayerRotation::OnAfterRotate.Invoke();
    PlayerTeleport::OnAfterTeleport.Invoke();
    EXPECT_EQ(scene.handObject->transform().parent(), nullptr);
}

TEST(HandPhysics, KeepsItsOffsetAcrossSmoothMoves) {
    PhysicsScene scene;
    scene.handObject->transform().SetPosition(Vector3(0.0f, 1.0f, 0.03f));
    SmoothLocomotion::OnBeforeMove.Invoke();
    scene.rig.transform().SetPosition(Vector3(0.3f, 0.0f, 0.0f));
    SmoothLocomotion::OnAfterMove.Invoke();
    // The hand shifts by the rig's 0.3 m and keeps its own 3 cm lead in z, so the move neither
    // leaves it behind nor pulls it onto the target.
    ExpectNear(scene.handPosition(), Vector3(0.3f, 1.0f, 0.03f));

    // A move shorter than half a millimetre leaves the hand where it is.
    SmoothLocomotion::OnBeforeMove.Invoke();
    // This move is 0.4 mm, just under the threshold. The check below needs its tolerance of 1e-6,
    // since a looser one could not tell a hand that followed from one that stayed.
    scene.rig.transform().SetPosition(Vector3(0.3004f, 0.0f, 0.0f));
    SmoothLocomotion::OnAfterMove.Invoke();
    ExpectNear(scene.handPosition(), Vector3(0.3f, 1.0f, 0.03f), 1e-6f);
}

TEST(HandPhysics, AnInactiveTargetCarriesTheHandUntilItIsBack) {
    PhysicsScene scene;
    scene.attach().gameObject().SetActive(false);
    scene.world.Step(kFrame);
    // While the target is inactive the hand sits exactly on it as its child, and the first step
    // after reactivation releases it to world space.
    EXPECT_EQ(scene.handObject->transform().parent(), &scene.attach());
    ExpectNear(scene.handObject->transform().localPosition(), Vector3(0.0f));
    scene.attach().gameObject().SetActive(true);
    scene.world.Step(kFrame);
    EXPECT_EQ(scene.handObject->transform().parent(), nullptr);
}

}  // namespace
}  // namespace Torvik
