/*
 * Checks what a RemoteGrabber offers to a hand's GrabbablesInTrigger and when it takes the offer
 * back. RemoteScene lays out a hand, a box and a wall, and MakePointer adds the grabber in ray,
 * sphere or trigger mode; the tests then compare the collector's candidate list after a number of
 * frames. Parameterised suites cover ray sequences, cast layers, trigger objects and the
 * line-of-sight flag, with case tables that hold input and expected result side by side. The last
 * tests leave out the collider or the collector.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "grab/GrabTestScene.h"
#include "grab/GrabbableChild.h"
#include "grab/RemoteGrabber.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace grab_test;

// A pointer at the origin of the course, looking along +z: a box to take 2 m ahead, a wall 4 m
// ahead behind it, open sky above; the right hand's collector receives the candidates.
struct RemoteScene : GrabScene {
    // GrabScene, the base, is complete before these initialisers run, so its Make functions can be
    // called here.
    Grabber& hand = MakeHand(ControllerHand::Right, Vector3(0, 1, -1));
    Grabbable& box = MakeRemoteBox("Box", Vector3(0, 1, 2));
    engine::GameObject& wall = MakeWall();
    // Null until MakePointer runs, and LastHit allows for that. A derived scene may call
    // MakePointer in its own initialisers, because this member has been set by then and will not
    // be overwritten.
    RemoteGrabber* pointer = nullptr;

    Grabbable& MakeRemoteBox(const std::string& name, const Vector3& at, int layer = 0) {
        return MakeBox(name, at, [layer](engine::GameObject& go, Grabbable& g) {
            g.RemoteGrabbable = true;
            go.SetLayer(layer);
        });
    }
    engine::GameObject& MakeWall() {
        engine::GameObject* made = nullptr;
        world.Build([&] {
            made = &world.CreateGameObject("Wall");
            made->isStatic = true;
            made->transform().SetPosition(Vector3(0, 1, 4));
            // The wall is 0.2 m thick, so its near face is at z = 3.9, and it reaches 5 m to
            // either side. The pointer can therefore turn well away from the box and still hit it.
            made->AddComponent<engine::BoxCollider>().SetSize(Vector3(10, 4, 0.2f));
        });
        return *made;
    }
    RemoteGrabber& MakePointer(
        RemoteGrabPhysicsCheck mode,
        const std::function<void(engine::GameObject&, RemoteGrabber&)>& configure = {}) {
        world.Build([&] {
            engine::GameObject& go = world.CreateGameObject("Pointer");
            go.transform().SetPosition(Vector3(0, 1, 0));
            pointer = &go.AddComponent<RemoteGrabber>();
            pointer->PhysicsCheckType = mode;
            pointer->ParentGrabber = hand.GetComponent<GrabbablesInTrigger>();
            // Runs after the defaults above, so a test can replace them, including ParentGrabber.
            // It is still inside Build, together with the creation of the component.
            if (configure) configure(go, *pointer);
        });
        return *pointer;
    }

    GrabbablesInTrigger& Collector() const { return *hand.GetComponent<GrabbablesInTrigger>(); }
    // The collector's remote candidates as "collider>grabbable" names, in order.
    std::vector<std::string> Candidates() const {
        std::vector<std::string> out;
        // Both names are recorded because a candidate is a pair: the collider that was hit may
        // belong to a different object than the grabbable. An empty reference shows up as "?" and
        // makes the comparison fail instead of crashing.
        for (const auto& e : Collector().ValidRemoteGrabbables)
            out.push_back((e.collider ? e.collider->gameObject().name() : "?") + ">" +
                          (e.grabbable ? e.grabbable->gameObject().name() : "?"));
        return out;
    }
    std::string LastHit() const {
        engine::Collider* c = pointer ? pointer->LastHitCollider() : nullptr;
        return c ? c->gameObject().name() : "none";
    }
};

// ---------------------------------------------------------------- ray sequences

enum class Aim { AtTheBox, AtTheWall, AtTheSky };

// One aim and the state expected after a single frame of it. The expectation may depend on the
// frames before it, so the order within a case matters.
struct Frame {
    Aim aim;
    std::vector<std::string> candidates;
    std::string lastHit;
};

struct SequenceCase {
    std::string name;
    std::vector<Frame> frames;
    // GoogleTest uses this to print a parameter, so a failure shows the case name instead of raw
    // bytes.
    friend void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }
};

class RaySequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(RaySequenceTest, TheCollectorHoldsWhatTheRayHitsFrameByFrame) {
    RemoteScene scene;
    RemoteGrabber& pointer = scene.MakePointer(RemoteGrabPhysicsCheck::Raycast);
    scene.Step();
    int index = 0;
    for (const Frame& f : GetParam().frames) {
        // Turned by 40 degrees, the ray is about 1.7 m to the side at the box's distance (2 × tan
        // 40°) and passes it. At the wall's face it is about 3.3 m off centre, within the 5 m half
        // width. A pitch of -90 points straight up, where nothing stands.
        const float yaw = f.aim == Aim::AtTheWall ? 40.0f : 0.0f;
        const float pitch = f.aim == Aim::AtTheSky ? -90.0f : 0.0f;
        pointer.transform().SetRotation(engine::Euler(pitch, yaw, 0));
        scene.Step();
        EXPECT_EQ(scene.Candidates(), f.candidates) << "frame " << index;
        EXPECT_EQ(scene.LastHit(), f.lastHit) << "frame " << index;
        ++index;
    }
}

const std::vector<std::string> kNone;
const std::vector<std::string> kTheBox{"Box>Box"};

// Looking at the sky gives two different last hits. After the wall, which is no grabbable, it
// becomes "none"; straight after the box it stays "Box" although the candidate is gone. Replacing
// one hit by another also withdraws the box, as the third frame of the first case shows.
INSTANTIATE_TEST_SUITE_P(Sequences, RaySequenceTest,
                         ::testing::Values(SequenceCase{"a box then a wall then nothing",
                                                        {{Aim::AtTheBox, kTheBox, "Box"},
                                                         {Aim::AtTheBox, kTheBox, "Box"},
                                                         {Aim::AtTheWall, kNone, "Wall"},
                                                         {Aim::AtTheWall, kNone, "Wall"},
                                                         {Aim::AtTheSky, kNone, "none"},
                                                         {Aim::AtTheSky, kNone, "none"}}},
                                           SequenceCase{"a box then nothing",
                                                        {{Aim::AtTheBox, kTheBox, "Box"},
                                                         {Aim::AtTheSky, kNone, "Box"},
                                                         {Aim::AtTheSky, kNone, "Box"},
                                                         {Aim::AtTheBox, kTheBox, "Box"}}}),
                         testsupport::CaseName());

TEST(RemoteGrabber, ALostHitWithdrawsItsCandidateAgainEveryFrame) {
    RemoteScene scene;
    RemoteGrabber& pointer = scene.MakePointer(RemoteGrabPhysicsCheck::Raycast);
    scene.Step();
    pointer.transform().SetRotation(engine::Euler(-90, 0, 0));
    // This frame loses the hit and withdraws the box for the first time. The pointer still
    // remembers the box as its last hit, and that is what makes the later withdrawals possible.
    scene.Step();
    // Offered again by someone else: the pointer's repeated withdrawal takes it out.
    scene.Collector().AddValidRemoteGrabbable(scene.box.GetComponent<engine::Collider>(), &scene.box);
    scene.Step();
    EXPECT_TRUE(scene.Candidates().empty());
}

TEST(RemoteGrabber, SwitchedOffItStopsCastingAndWithdrawsNothing) {
    RemoteScene scene;
    RemoteGrabber& pointer = scene.MakePointer(RemoteGrabPhysicsCheck::Raycast);
    scene.Step(2);
    ASSERT_EQ(scene.Candidates(), kTheBox);
    pointer.SetEnabled(false);
    // An enabled pointer would withdraw the box in the first frame aimed at the sky, as in the
    // sequences above. That the box stays for three frames shows that no cast took place, and that
    // switching off does not clean up the list.
    pointer.transform().SetRotation(engine::Euler(-90, 0, 0));
    scene.Step(3);
    EXPECT_EQ(scene.Candidates(), kTheBox);
}

TEST(RemoteGrabber, AChildColliderIsOfferedUnderItselfWithItsParentGrabbable) {
    for (RemoteGrabPhysicsCheck mode :
         {RemoteGrabPhysicsCheck::Raycast, RemoteGrabPhysicsCheck::Spherecast}) {
        RemoteScene scene;
        scene.box.transform().SetPosition(Vector3(3, 1, 2));  // out of the way
        scene.world.Build([&] {
            engine::GameObject& grip = scene.world.CreateGameObject("Grip");
            grip.transform().SetPosition(Vector3(0, 1, 2));
            grip.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
            // The link makes the small collider stand for the box, which is itself outside the
            // cast. The collector must receive the pair "Grip>Box" and not the box's own collider.
            grip.AddComponent<GrabbableChild>().ParentGrabbable = &scene.box;
        });
        scene.MakePointer(mode);
        scene.Step(2);
        EXPECT_EQ(scene.Candidates(), std::vector<std::string>{"Grip>Box"});
    }
}

// ---------------------------------------------------------------- layers of the casts

struct LayerCase {
    std::string name;
    RemoteGrabPhysicsCheck mode;
    int objectLayer;
    bool found;
    friend void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }
};

class CastLayerTest : public ::testing::TestWithParam<LayerCase> {};

// RemoteGrabLayers limits the ray but not the sphere. The layer is set before the pointer exists,
// so its first cast already sees it.
TEST_P(CastLayerTest, TheRayKeepsToItsLayersTheSphereToTheDefaultCastLayers) {
    const LayerCase& c = GetParam();
    RemoteScene scene;
    scene.box.gameObject().SetLayer(c.objectLayer);
    // The mask holds bit 0 only. Layer 0 gives 1 & 1 = 1 and is hit; layer 5 gives 32 & 1 = 0 and
    // is passed over by the ray.
    scene.MakePointer(c.mode, [](engine::GameObject&, RemoteGrabber& r) { r.RemoteGrabLayers = 1 << 0; });
    scene.Step(2);
    EXPECT_EQ(scene.Candidates(), c.found ? kTheBox : kNone);
}

// The two sphere cases use the same mask as the ray cases. Layer 5 is found in spite of it, while
// layer 2 stays hidden because the default cast layers leave it out.
INSTANTIATE_TEST_SUITE_P(
    Layers, CastLayerTest,
    ::testing::Values(
        LayerCase{"ray on its layer", RemoteGrabPhysicsCheck::Raycast, 0, true},
        LayerCase{"ray outside its layers", RemoteGrabPhysicsCheck::Raycast, 5, false},
        LayerCase{"sphere outside the ray's layers", RemoteGrabPhysicsCheck::Spherecast, 5, true},
        LayerCase{"sphere on the ignore raycast layer", RemoteGrabPhysicsCheck::Spherecast, 2, false}),
    testsupport::CaseName());

// ---------------------------------------------------------------- trigger mode

struct TriggerModeScene : RemoteScene {
    // Initialised after the base, so hand and collector already exist. The body is kinematic,
    // which keeps the volume in place, and the sphere reaches 1 m around (0, 1, 0); the box of the
    // course, centred 2 m away, is not what these tests move.
    RemoteGrabber& volume =
        MakePointer(RemoteGrabPhysicsCheck::Trigger, [](engine::GameObject& go, RemoteGrabber&) {
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.SetIsKinematic(true);
            auto& sphere = go.AddComponent<engine::SphereCollider>();
            sphere.SetRadius(1.0f);
            sphere.SetIsTrigger(true);
        });
    void Enter(Grabbable& g) {
        // 0.5 m from the centre is well inside the 1 m sphere, and z = 8 in Leave is far outside
        // it. The object is moved in one jump, and the Step after it lets physics report the
        // change.
        g.transform().SetPosition(Vector3(0, 1, 0.5f));
        Step();
    }
    void Leave(Grabbable& g) {
        g.transform().SetPosition(Vector3(0, 1, 8));
        Step();
    }
};

struct TriggerCase {
    std::string name;
    // Applied to the ball while it is still outside the volume, so the entry test already sees the
    // mark.
    std::function<void(engine::GameObject&)> mark;
    bool offered;
    friend void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerModeTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerModeTest, EnteringOffersAndLeavingWithdraws) {
    const TriggerCase& c = GetParam();
    TriggerModeScene scene;
    Grabbable& ball = scene.MakeRemoteBox("Ball", Vector3(0, 1, 8));
    c.mark(ball.gameObject());
    scene.Step();
    scene.Enter(ball);
    // A refused object leaves the list empty from the start. The check after Leave then shows that
    // withdrawing something that was not offered does no harm.
    EXPECT_EQ(scene.Candidates(), c.offered ? std::vector<std::string>{"Ball>Ball"} : kNone);
    scene.Leave(ball);
    EXPECT_EQ(scene.Candidates(), kNone);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, TriggerModeTest,
    ::testing::Values(
        TriggerCase{"an ordinary grabbable", [](engine::GameObject&) {}, true},
        TriggerCase{"on the ignore raycast layer", [](engine::GameObject& go) { go.SetLayer(2); }, false},
        TriggerCase{"marked static", [](engine::GameObject& go) { go.isStatic = true; }, false}),
    testsupport::CaseName());

// Entry refuses layer 2, as the table above shows. Were leaving filtered in the same way, a ball
// that changed its layer inside the volume would stay a candidate after it had gone.
TEST(RemoteGrabberTriggerMode, LeavingWithdrawsWhateverLayerTheObjectIsOnNow) {
    TriggerModeScene scene;
    Grabbable& ball = scene.MakeRemoteBox("Ball", Vector3(0, 1, 8));
    scene.Step();
    scene.Enter(ball);
    ball.gameObject().SetLayer(2);  // what leaves is not tested for its layer
    scene.Leave(ball);
    EXPECT_TRUE(scene.Candidates().empty());
}

struct SightCase {
    std::string name;
    RemoteGrabPhysicsCheck mode;
    bool requiresRaycast;
    // The collector's flag before the pointer starts. It tells a pointer that leaves the flag
    // alone from one that writes false.
    bool preset;
    bool expected;
    friend void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }
};

class LineOfSightFlagTest : public ::testing::TestWithParam<SightCase> {};

TEST_P(LineOfSightFlagTest, TriggerModeSwitchesOnTheCollectorsLineOfSightTestAtStart) {
    const SightCase& c = GetParam();
    RemoteScene scene;
    scene.Collector().RaycastRemoteGrabbables = c.preset;
    scene.MakePointer(c.mode, [&](engine::GameObject& go, RemoteGrabber& r) {
        r.TriggerRequiresRaycast = c.requiresRaycast;
        // Every case gets a trigger collider, so the missing-collider path does not mix with the
        // flag.
        go.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
    });
    scene.Step();
    EXPECT_EQ(scene.Collector().RaycastRemoteGrabbables, c.expected);
}

// The flag can be switched on but not off: the result is the preset value, or true for Trigger
// mode with TriggerRequiresRaycast. The third case would fail if the pointer simply copied its own
// setting, as false would then replace true.
INSTANTIATE_TEST_SUITE_P(
    Flags, LineOfSightFlagTest,
    ::testing::Values(
        SightCase{"trigger requiring a ray", RemoteGrabPhysicsCheck::Trigger, true, false, true},
        SightCase{"trigger without a ray keeps off", RemoteGrabPhysicsCheck::Trigger, false, false, false},
        SightCase{"trigger without a ray keeps on", RemoteGrabPhysicsCheck::Trigger, false, true, true},
        SightCase{"a ray caster leaves it", RemoteGrabPhysicsCheck::Raycast, true, false, false}),
    testsupport::CaseName());

// ---------------------------------------------------------------- bad input

TEST(RemoteGrabberBadInput, TriggerModeWithoutAColliderWarnsOnceAndKeepsRunning) {
    RemoteScene scene;
    scene.MakePointer(RemoteGrabPhysicsCheck::Trigger);
    // Five frames with a count of 1 show that the warning is not repeated per frame.
    scene.Step(5);
    EXPECT_EQ(scene.world.log().Count(RemoteGrabber::kNoTriggerWarning), 1);
    // The wording is spelled out here as well, because comparing against the constant alone would
    // accept any change to it.
    EXPECT_TRUE(scene.world.log().Contains(
        engine::LogType::Warning,
        "Remote Grabber set to 'Trigger', but no Trigger Collider was found. You may need to add a collider, "
        "or switch to a different physics check type."));
    EXPECT_TRUE(scene.pointer->isActiveAndEnabled());
}

TEST(RemoteGrabberBadInput, WithoutACollectorCastsFindNothingToHandOver) {
    for (RemoteGrabPhysicsCheck mode :
         {RemoteGrabPhysicsCheck::Raycast, RemoteGrabPhysicsCheck::Spherecast}) {
        RemoteScene scene;
        // The override takes effect because MakePointer runs it after setting the hand's
        // collector.
        RemoteGrabber& pointer =
            scene.MakePointer(mode, [](engine::GameObject&, RemoteGrabber& r) { r.ParentGrabber = nullptr; });
        scene.Step(3);
        EXPECT_TRUE(scene.Candidates().empty());
        // The box is straight ahead, yet it is not even remembered as a hit. Without a collector
        // there would be nothing to withdraw it from later.
        EXPECT_EQ(pointer.LastHitCollider(), nullptr);
        // There is neither a previous hit nor a collector at this point. The call has no
        // expectation of its own; returning normally is the result.
        pointer.RemovePreviousHitObject();
    }
}

}  // namespace
}  // namespace Torvik
