/*
 * Exercises two helpers of a SnapZone: ReturnToSnapZone, which brings a free object back to its
 * zone after a delay, and SnapZonePreview, which shows an object while a hand holds something that
 * fits. Both halves use a scene struct whose members are built in dependency order, followed by
 * tests that step the world and read the zone, the body or the ghost. In the return tests gravity
 * serves as the sign of a flight: it is off while the object travels and back on when the flight
 * ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "grab/ReturnToSnapZone.h"
#include "grab/SnapZonePreview.h"
#include "grab/ZoneTestScene.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace grab_test;

const Vector3 kZoneAt(0.0f, 1.0f, 0.0f);

// ---------------------------------------------------------------- return to the zone

struct ReturnScene : ZoneScene {
    // Declared before knife, whose set-up stores the zone's address. The references back and body
    // come last because they are looked up on the finished knife.
    SnapZone& zone = MakeZone("Sheath", kZoneAt);
    Grabber& hand = MakeHand(ControllerHand::Right, Vector3(0, 1, 3));
    Grabbable& knife = MakeLoggedBox("Knife", Vector3(2, 1, 0), [this](engine::GameObject& go, Grabbable&) {
        auto& back = go.AddComponent<ReturnToSnapZone>();
        back.ReturnTo = &zone;
        back.ReturnDelay = 0.1f;
        go.GetComponent<engine::Rigidbody>()->SetUseGravity(true);
    });
    ReturnToSnapZone& back = *knife.GetComponent<ReturnToSnapZone>();
    engine::Rigidbody& body = BodyOf(knife);
};

TEST(ReturnToSnapZone, AThrownObjectFliesBackWithoutPassingTheZoneAndGetsItsGravityBack) {
    ReturnScene scene;
    scene.Step();
    scene.body.SetVelocity(Vector3(20, 0, 0));  // away from the zone, faster than the flight
    // Starts at infinity so that the first frame of the flight passes the comparison, whatever its
    // distance.
    float nearest = engine::Infinity;
    bool flying = false;
    for (int frame = 0; frame < 100 && !scene.zone.HeldItem; ++frame) {
        scene.Step();
        // A knife that has just snapped sits at the zone and is no longer flying, so it is not
        // measured. The 100 frames of the loop are a limit for a knife that does not arrive.
        if (scene.zone.HeldItem) break;
        flying = flying || !scene.body.useGravity();
        // Until the delay is over the knife still moves away, and its distance grows. Those frames
        // are skipped, or the check for getting closer would fail.
        if (!flying) continue;
        const Vector3 at = scene.knife.transform().position();
        const float d = engine::Distance(at, kZoneAt);
        EXPECT_LT(d, nearest) << "closer every frame of the flight; frame " << frame;
        // The knife comes from the positive x side and the zone is at x = 0, so a smaller x would
        // mean an overshoot. The 1e-4 allows for rounding.
        EXPECT_GE(at.x, kZoneAt.x - 1e-4f) << "past the zone in frame " << frame;
        nearest = d;
    }
    EXPECT_TRUE(flying);
    ASSERT_EQ(scene.zone.HeldItem.get(), &scene.knife);
    EXPECT_TRUE(scene.body.useGravity()) << "restored before the snap; the zone's release keeps it";
}

TEST(ReturnToSnapZone, APickupStartsTheDelayAgain) {
    ReturnScene scene;
    scene.back.ReturnDelay = 0.3f;
    scene.body.SetUseGravity(false);  // lies still where it is left
    scene.StepSeconds(0.2f);          // free
    scene.knife.transform().SetPosition(scene.hand.transform().position());
    scene.Hold(scene.hand, scene.knife);
    scene.Step(2);
    scene.LetGo(scene.hand);
    const Vector3 dropped = scene.knife.transform().position();
    // 0.2 s free before the pickup and 0.25 s after it make 0.45 s, more than the delay of 0.3 s.
    // If the time had carried over, the knife would already have moved.
    scene.StepSeconds(0.25f);  // still within the delay after the release
    ExpectNear(scene.knife.transform().position(), dropped);
    // 0.25 + 0.07 = 0.32 s is just past the delay, so the flight must have begun.
    scene.StepSeconds(0.07f);
    EXPECT_LT(engine::Distance(scene.knife.transform().position(), kZoneAt),
              engine::Distance(dropped, kZoneAt));
}

TEST(ReturnToSnapZone, AnObjectWithoutABodyIsCarriedBackByItsTransform) {
    ZoneScene scene;
    SnapZone& zone = scene.MakeZone("Sheath", kZoneAt);
    Grabbable& knife = scene.MakeBox("Knife", Vector3(1, 1, 0), [&](engine::GameObject& go, Grabbable&) {
        // The body is removed while the object is being built, so the return has to move the
        // transform directly.
        go.world().Destroy(go.GetComponent<engine::Rigidbody>());
        go.AddComponent<ReturnToSnapZone>().ReturnTo = &zone;
    });
    scene.Step(20);
    EXPECT_EQ(zone.HeldItem.get(), &knife);
}

struct StopCase {
    std::string name;
    std::function<void(ReturnScene&)> stop;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class ReturnStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(ReturnStopTest, AFlightThatEndsWithoutAHandLeavesNothingFloating) {
    ReturnScene scene;
    // 0.15 s is past the delay of 0.1 s, so the knife is on its way with gravity off when the stop
    // is applied.
    scene.StepSeconds(0.15f);
    ASSERT_FALSE(scene.body.useGravity()) << "in flight";
    GetParam().stop(scene);
    scene.Step(2);
    EXPECT_TRUE(scene.body.useGravity());
    const float height = scene.knife.transform().position().y;
    // The flag alone would not show that the body is free again. Ten frames of falling prove that
    // nothing else holds it up.
    scene.Step(10);
    EXPECT_LT(scene.knife.transform().position().y, height) << "it falls";
}

// Three ways for the target to be lost in mid-flight. The fork is made far from the knife and
// handed to the zone directly, so the two do not meet.
INSTANTIATE_TEST_SUITE_P(
    Stops, ReturnStopTest,
    ::testing::Values(
        StopCase{"the zone filled by another",
                 [](ReturnScene& s) { s.zone.GrabGrabbable(&s.MakeLoggedBox("Fork", Vector3(5, 1, 5))); }},
        StopCase{"the zone cleared", [](ReturnScene& s) { s.back.ReturnTo = nullptr; }},
        StopCase{"the component switched off", [](ReturnScene& s) { s.back.SetEnabled(false); }}),
    testsupport::CaseName());

// ---------------------------------------------------------------- preview

struct PreviewScene : ZoneScene {
    engine::GameObject& player = MakePlayer();
    Grabber& left = MakeHand(ControllerHand::Left, Vector3(-1, 1, 2));
    Grabber& right = MakeHand(ControllerHand::Right, Vector3(1, 1, 2));
    Grabbable& pistol = MakeLoggedBox("PistolMk2", Vector3(1, 1, 2));
    Grabbable& torch = MakeLoggedBox("Torch", Vector3(-1, 1, 2));
    SnapZone& zone = MakeZone("Holster", kZoneAt);
    engine::GameObject& ghost = MakeGhost();
    // Has to stay the last member: MakePreview uses the zone, the ghost, both hands and the
    // player.
    SnapZonePreview& preview = MakePreview();

    engine::GameObject& MakePlayer() {
        engine::GameObject& go = world.CreateGameObject("Player");
        go.SetTag("Player");
        return go;
    }
    engine::GameObject& MakeGhost() {
        engine::GameObject& go = world.CreateGameObject("Ghost", &zone.transform());
        // Hidden from the start, so a visible ghost is the work of the preview component.
        go.SetActive(false);
        return go;
    }
    SnapZonePreview& MakePreview() {
        SnapZonePreview* made = nullptr;
        world.Build([&] {
            made = &world.CreateGameObject("Preview", &zone.transform()).AddComponent<SnapZonePreview>();
            // Compared with the start of the object's name: "PistolMk2" fits and "Torch" does not.
            made->ObjectPrefix = "Pistol";
            made->PreviewObject = &ghost;
        });
        // The preview reaches the hands through the object tagged Player, so they are placed under
        // it before the first frame.
        left.transform().SetParent(&player.transform());
        right.transform().SetParent(&player.transform());
        return *made;
    }
};

TEST(SnapZonePreview, ShowsWhileAHandHoldsAMatchingObjectAndTheZoneIsEmpty) {
    PreviewScene scene;
    scene.Step();
    EXPECT_FALSE(scene.ghost.activeSelf());
    scene.Hold(scene.left, scene.torch);
    scene.Step();
    EXPECT_FALSE(scene.ghost.activeSelf()) << "the torch does not match";
    scene.Hold(scene.right, scene.pistol);
    scene.Step();
    EXPECT_TRUE(scene.ghost.activeSelf());
    // The right hand still holds the pistol, so the filled zone is the only reason for the ghost
    // to disappear.
    scene.zone.GrabGrabbable(&scene.MakeLoggedBox("Spare", Vector3(3, 1, 3)));
    scene.Step();
    EXPECT_FALSE(scene.ghost.activeSelf()) << "a full zone shows no preview";
}

TEST(SnapZonePreview, WaitsForTheRequiredObjectToBeHeld) {
    PreviewScene scene;
    Grabbable& strap = scene.MakeLoggedBox("Strap", Vector3(4, 1, 4));
    // The strap is a second condition beside the name match. The pistol alone therefore leaves the
    // ghost hidden until the other hand takes the strap.
    scene.preview.OtherGrabbableMustBeGrabbed = &strap;
    scene.Hold(scene.left, scene.pistol);
    scene.Step(2);
    EXPECT_FALSE(scene.ghost.activeSelf());
    scene.Hold(scene.right, strap);
    scene.Step();
    EXPECT_TRUE(scene.ghost.activeSelf()) << "the left hand's match counts too";
}

TEST(SnapZonePreview, WithoutAPlayerOrAPreviewObjectNothingIsShownAndNothingBreaks) {
    PreviewScene scene;
    // Taken away before the first Step, so the preview finds no player, although the hands and the
    // held pistol are there.
    scene.player.SetTag("Untagged");
    SnapZonePreview* bare = nullptr;
    scene.world.Build([&] {
        // This second preview has a prefix but no PreviewObject. It runs through the same three
        // frames, which must pass without touching the missing object.
        bare = &scene.world.CreateGameObject("Bare Preview", &scene.zone.transform())
                    .AddComponent<SnapZonePreview>();
        bare->ObjectPrefix = "Pistol";
    });
    scene.Hold(scene.right, scene.pistol);
    scene.Step(3);
    EXPECT_FALSE(scene.ghost.activeSelf());
}

}  // namespace
}  // namespace Torvik
