/*
 * Steps a small scene frame by frame and checks when the rings over grabbable objects and snap
 * zones appear, fade, and change colour and size. A case sets state on the box, the hands or the
 * input bridge, runs a known number of frames, then reads the canvas, text, scaler and mesh
 * renderer that the ring helpers drive. The text ring and the mesh ring hang from the same box, so
 * one step shows how each answers the same state. Time matters: a scene has to run past the
 * just-dropped period before a ring can be expected to show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "grab/GrabRingHelper.h"
#include "grab/GrabbableRingHelper.h"
#include "grab/RingHelper.h"
#include "grab/SnapZoneRingHelper.h"
#include "grab/ZoneTestScene.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace grab_test;

// Shared by the box and the snap zone; the head and the reaching hands are placed relative to it.
const Vector3 kBoxAt(0.0f, 1.0f, 0.0f);
// Each colour has a different single channel at full, so a ring that takes the wrong one misses by
// 1 in two channels.
const engine::Color kRest{1, 0, 0, 1};
const engine::Color kRight{0, 1, 0, 1};
const engine::Color kLeft{0, 0, 1, 1};

void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
}

// Both hands far off, a head camera 1.2 m from a box that carries a text ring and a mesh ring.
struct RingScene : GrabScene {
    // Members are initialised in this order, after the base has made the world. Both rings are
    // parented to box, so box has to stay above them.
    engine::GameObject& head = MakeHead();
    Grabber& left = MakeHand(ControllerHand::Left, Vector3(-3, 1, 0));
    Grabber& right = MakeHand(ControllerHand::Right, Vector3(3, 1, 0));
    Grabbable& box = MakeBox("Box", kBoxAt, [](engine::GameObject&, Grabbable& g) {
        g.GrabPhysics = GrabPhysics::None;
        // Set explicitly because the stale-grip cases depend on which button takes the box: one
        // closes the grips on it as it is, another first switches it to the trigger.
        g.GrabButton = GrabButton::Grip;
    });
    RingHelper& ring = MakeTextRing();
    GrabRingHelper& meshRing = MakeMeshRing();

    engine::GameObject& MakeHead() {
        engine::GameObject& go = world.CreateGameObject("Head");
        go.SetTag("MainCamera");
        // 1.2 m lies between the limits of 1 and 2 m that tests give RemoteGrabDistance, while the
        // hands at 3 m are outside both, so it is the head's distance that decides.
        go.transform().SetPosition(kBoxAt + Vector3(0, 0, -1.2f));
        return go;
    }
    RingHelper& MakeTextRing() {
        RingHelper* made = nullptr;
        // Everything goes into one Build so that the canvas, scaler, text and colours are in place
        // when the helper wakes.
        world.Build([&] {
            engine::GameObject& go = world.CreateGameObject("Ring", &box.transform());
            go.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
            go.AddComponent<engine::CanvasScaler>();
            go.AddComponent<engine::Text>();
            made = &go.AddComponent<RingHelper>();
            made->RingColor = kRest;
            made->RingSelectedColor = kRight;
            made->RingSecondarySelectedColor = kLeft;
        });
        return *made;
    }
    GrabRingHelper& MakeMeshRing() {
        GrabRingHelper* made = nullptr;
        world.Build([&] {
            engine::GameObject& go = world.CreateGameObject("Mesh Ring", &box.transform());
            auto& renderer = go.AddComponent<engine::MeshRenderer>();
            renderer.SetSharedMaterial(engine::Material::Create("Ring"));
            made = &go.AddComponent<GrabRingHelper>();
            made->meshRenderer = &renderer;
            made->RingColor = kRest;
            made->RingSelectedColor = kRight;
            made->RingSecondarySelectedColor = kLeft;
        });
        return *made;
    }

    // The lookups here and below are dereferenced unchecked, which relies on MakeTextRing adding
    // the canvas, scaler and text to the ring's own object.
    engine::Canvas& Canvas() const { return *ring.GetComponent<engine::Canvas>(); }
    engine::Text& Text() const { return *ring.GetComponent<engine::Text>(); }
    float PixelsPerUnit() const { return ring.GetComponent<engine::CanvasScaler>()->dynamicPixelsPerUnit; }
    engine::MeshRenderer& MeshRenderer() const { return *meshRing.meshRenderer; }
    engine::Color MeshColor() const { return meshRing.meshRenderer->material()->color(); }
    // Past the first tenth of a second, in which every object counts as just dropped.
    void Settle() { StepSeconds(0.15f); }
};

// ---------------------------------------------------------------- visibility

struct VisibilityCase {
    std::string name;
    // Runs on a settled scene with the ring showing, just before the one frame that is measured.
    std::function<void(RingScene&)> setup;
    bool canvasOn;  // after one frame
    bool fading;    // the text lost one frame's worth of alpha
    // GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its
    // name instead of as raw bytes.
    friend void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }
};

// The ring's fade: 5 alpha per second.
constexpr float kFadePerFrame = 5.0f * kFrame;

class RingVisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

// Each case ends in one of three states after a single frame: shown at full alpha, shown with one
// fade step taken, or switched off at once with the alpha untouched. The ASSERT makes sure the
// ring was on beforehand, so a canvas found off went off after the case's setup.
TEST_P(RingVisibilityTest, TheRingShowsOnlyOverAnObjectAFreeHandCouldTake) {
    const VisibilityCase& c = GetParam();
    RingScene scene;
    scene.Settle();
    ASSERT_TRUE(scene.Canvas().enabled());
    c.setup(scene);
    scene.Step();
    EXPECT_EQ(scene.Canvas().enabled(), c.canvasOn);
    // One step is 5 / 72, about 0.069, so a fading text reads about 0.931. A case that hides the
    // canvas outright still expects 1.
    EXPECT_NEAR(scene.Text().color.a, c.fading ? 1.0f - kFadePerFrame : 1.0f, 1e-4f);
    EXPECT_EQ(scene.MeshRenderer().enabled(), c.canvasOn && !c.fading) << "the mesh ring does not fade";
}

void Nothing(RingScene&) {}
// The loads are created at the hands, 3 m from the ring's box, so the box itself is left alone and
// only the full hands can change its ring.
void FillBothHands(RingScene& s) {
    s.Hold(s.left, s.MakeBox("Left Load", s.left.transform().position()));
    s.Hold(s.right, s.MakeBox("Right Load", s.right.transform().position()));
}
// Both grips closed with nothing in reach for longer than the hands' fresh-grip time.
void StaleGrips(RingScene& s) {
    for (Grabber* hand : {&s.left, &s.right}) {
        // With a window of zero the grip is already stale in the single frame that follows,
        // without stepping through the real time.
        hand->GrabCheckSeconds = 0.0f;
        s.SetGrip(hand->HandSide, 1.0f);
    }
}

// Rows are best read against a neighbour that differs in one fact. A recent drop alone hides the
// ring at once, yet the same drop with both hands full gives the fade, so full hands take
// precedence over the drop.
INSTANTIATE_TEST_SUITE_P(
    Cases, RingVisibilityTest,
    ::testing::Values(VisibilityCase{"within reach of the head", Nothing, true, false},
                      VisibilityCase{"dropped a moment ago",
                                     [](RingScene& s) { s.box.LastDropTime = s.world.time(); }, false, false},
                      VisibilityCase{"dropped a moment ago with both hands full",
                                     [](RingScene& s) {
                                         FillBothHands(s);
                                         s.box.LastDropTime = s.world.time();
                                     },
                                     true, true},
                      VisibilityCase{"both hands full", FillBothHands, true, true},
                      VisibilityCase{"a grip object and no fresh grip", StaleGrips, true, true},
                      VisibilityCase{"a trigger object and no fresh grip",
                                     [](RingScene& s) {
                                         // Closed grips do not count against an object taken by
                                         // the trigger, so the ring stays at full alpha where the
                                         // grip object's ring fades.
                                         s.box.GrabButton = GrabButton::Trigger;
                                         StaleGrips(s);
                                     },
                                     true, false},
                      VisibilityCase{"held", [](RingScene& s) { s.Hold(s.right, s.box); }, false, false},
                      VisibilityCase{"switched off", [](RingScene& s) { s.box.SetEnabled(false); }, false,
                                     false},
                      VisibilityCase{"waiting for another object to be held",
                                     [](RingScene& s) {
                                         // Nobody holds the strap, so the condition is unmet and
                                         // the ring goes off without a fade.
                                         s.box.OtherGrabbableMustBeGrabbed =
                                             &s.MakeBox("Strap", Vector3(5, 1, 5));
                                     },
                                     false, false},
                      VisibilityCase{"beyond the remote grab distance",
                                     [](RingScene& s) { s.box.RemoteGrabDistance = 1.0f; }, true, true}),
    testsupport::CaseName());

// The head stands on the box's -Z side, so a ring turned towards it has a forward of (0, 0, -1).
TEST(RingHelper, FacesTheHeadAndShowsTheGlyph) {
    RingScene scene;
    scene.Settle();
    EXPECT_EQ(scene.Text().text, "o");
    ExpectNear(scene.ring.transform().forward(), Vector3(0, 0, -1));
}

TEST(RingHelper, OutOfReachItFadesOutOverAFifthOfASecondAndBackIn) {
    RingScene scene;
    scene.Settle();
    scene.box.RemoteGrabDistance = 1.0f;
    int frames = 0;
    // The cap turns a ring that never goes off into a failed expectation instead of an endless
    // loop.
    while (scene.Canvas().enabled() && frames < 50) {
        scene.Step();
        ++frames;
    }
    // 0.2 s is 14.4 frames, so a tolerance of one frame accepts 14 or 15 and rejects 13 and 16.
    EXPECT_NEAR(frames * kFrame, 0.2f, kFrame) << "0.2 s at 5 alpha per second from full";
    EXPECT_FLOAT_EQ(scene.ring.CurrentAlpha(), 0.0f);
    scene.box.RemoteGrabDistance = 2.0f;
    scene.Step(3);
    EXPECT_TRUE(scene.Canvas().enabled());
    // Three steps of 5 / 72 from zero give about 0.208, so the first frame back in range already
    // counts.
    EXPECT_NEAR(scene.Text().color.a, 3 * kFadePerFrame, 1e-4f);
    // These 14 frames would add about 0.97 to the 0.208, so the expected 1 holds only if the alpha
    // is clamped.
    scene.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(scene.Text().color.a, 1.0f) << "never above the text's own alpha";
}

TEST(RingHelper, AHandThatCanTakeTheObjectMakesItSmallerInThatHandsColour) {
    RingScene scene;
    scene.Settle();
    EXPECT_FLOAT_EQ(scene.PixelsPerUnit(), 1500.0f);
    ExpectColor(scene.Text().color, kRest);
    ExpectColor(scene.MeshColor(), kRest);
    ExpectNear(scene.meshRing.transform().localScale(), Vector3(1.0f));

    // 5 cm from the box's centre is inside the hand's 0.15 m trigger. Over the two frames the
    // scaler goes from 1500 to 1100 and the mesh ring's scale from 1 to 1.1.
    scene.right.transform().SetPosition(kBoxAt + Vector3(0.05f, 0, 0));
    scene.Step(2);
    EXPECT_FLOAT_EQ(scene.PixelsPerUnit(), 1100.0f);
    ExpectColor(scene.Text().color, kRight);
    ExpectColor(scene.MeshColor(), kRight);
    ExpectNear(scene.meshRing.transform().localScale(), Vector3(1.1f));

    // The right hand leaves before the left is tried, so just one hand is a candidate and the
    // colour can be put down to it.
    scene.right.transform().SetPosition(Vector3(3, 1, 0));
    scene.left.transform().SetPosition(kBoxAt + Vector3(-0.05f, 0, 0));
    scene.Step(2);
    ExpectColor(scene.Text().color, kLeft);
    ExpectColor(scene.MeshColor(), kLeft);
}

TEST(RingHelper, WithoutATextItWarnsOnceAndStaysIdle) {
    GrabScene scene;
    Grabbable& box = scene.MakeBox("Box", kBoxAt);
    scene.world.Build([&] {
        engine::GameObject& go = scene.world.CreateGameObject("Ring", &box.transform());
        go.AddComponent<engine::Canvas>();
        go.AddComponent<RingHelper>();
    });
    // Ten frames are run so that a warning repeated per frame would be counted.
    scene.Step(10);
    EXPECT_EQ(scene.world.log().Count("No Text Component Found on RingHelper"), 1);
}

TEST(GrabbableRingHelper, WithoutTheTemplateTheObjectSimplyHasNoRing) {
    GrabScene scene;
    Grabbable& box = scene.MakeBox(
        "Box", kBoxAt, [](engine::GameObject& go, Grabbable&) { go.AddComponent<GrabbableRingHelper>(); });
    // The missing template must cost no more than a warning that names it: no ring is made and the
    // box is still there to query.
    scene.Step(2);
    EXPECT_EQ(box.GetComponentInChildren<RingHelper>(true), nullptr);
    EXPECT_TRUE(scene.world.log().Contains(engine::LogType::Warning, "\"RingHelper\""));
}

// ---------------------------------------------------------------- the snap zone's ring

struct ZoneRingScene : ZoneScene {
    // Hand and box start together 3 m from the zone, so the zone has no candidate at first. The
    // ring is declared last because MakeRing needs the finished zone.
    Grabber& hand = MakeHand(ControllerHand::Right, Vector3(3, 1, 0));
    Grabbable& box = MakeLoggedBox("Box", Vector3(3, 1, 0));
    SnapZone& zone = MakeZone("Holster", kBoxAt);
    SnapZoneRingHelper& ring = MakeRing(zone);

    SnapZoneRingHelper& MakeRing(SnapZone& target) {
        SnapZoneRingHelper* made = nullptr;
        world.Build([&] {
            engine::GameObject& go = world.CreateGameObject("Zone Ring", &target.transform());
            // The known starting value for the size check, which works out one frame of easing
            // from 1000.
            go.AddComponent<engine::CanvasScaler>().dynamicPixelsPerUnit = 1000.0f;
            go.AddComponent<engine::Text>();
            made = &go.AddComponent<SnapZoneRingHelper>();
            made->Snap = &target;
            made->ValidSnapColor = kRight;
            made->RestingColor = kRest;
            made->ScaleSpeed = 10.0f;
        });
        return *made;
    }
    float PixelsPerUnit() const { return ring.GetComponent<engine::CanvasScaler>()->dynamicPixelsPerUnit; }
    engine::Color Colour() const { return ring.GetComponent<engine::Text>()->color; }
};

TEST(SnapZoneRingHelper, LightsUpOnlyWhileTheEmptyZoneHasACandidate) {
    ZoneRingScene scene;
    scene.Step(6);
    EXPECT_FALSE(scene.ring.ValidSnap());
    ExpectColor(scene.Colour(), kRest);
    scene.Hold(scene.hand, scene.box);
    scene.hand.transform().SetPosition(kBoxAt);
    // The box is placed along with the hand, so the test does not depend on how quickly a held
    // object follows.
    scene.box.transform().SetPosition(kBoxAt);
    scene.Step();
    EXPECT_TRUE(scene.ring.ValidSnap());
    ExpectColor(scene.Colour(), kRight);
    // One frame of easing towards 800: 1000 - 200 * 10 / 72 is about 972.2. It also requires the
    // six resting frames to have left the scaler at 1000.
    EXPECT_FLOAT_EQ(scene.PixelsPerUnit(), 1000.0f + (800.0f - 1000.0f) * 10.0f * kFrame);
    scene.LetGo(scene.hand);  // snapped in: the zone is full
    scene.Step();
    EXPECT_FALSE(scene.ring.ValidSnap());
    ExpectColor(scene.Colour(), kRest);
}

}  // namespace
}  // namespace Torvik
