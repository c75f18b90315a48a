/*
 * Plays requests to switch gravity off and on against one player rig and checks how the holds of
 * several requesters combine. The table cases go through HoldScene::Ask one request at a time, and
 * after each step both the enabled flag and the gravity vector are compared: zero while off, the
 * scene's own pull while on. The separate tests cover which value is saved, requesters that are
 * destroyed and the direct setter. Each test builds its own scene, so no hold carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerRigFixture.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::RigOptions;
using testing_support::RigScene;

// The z part sets this apart from a straight-down pull, so gravity rebuilt from a strength alone
// would not pass for the restored vector.
const Vector3 kPull(0.0f, -4.0f, 1.0f);

// Three tools that may ask for gravity to be off; "switch" is the plain one-switch form.
enum class Who { Climbing, Jet, Grapple, Switch };

// One step of a case; offAfter is the combined result of all requests so far, not just of this
// one.
struct Request {
    Who who;
    // False asks for gravity to be off; true gives up the requester's own hold and leaves the
    // others in place.
    bool on;
    bool offAfter;  // whether gravity is off after this request
};

struct HoldCase {
    const char* name;
    std::vector<Request> requests;
};

struct HoldScene : RigScene {
    engine::Component* climbing = nullptr;
    engine::Component* jet = nullptr;
    engine::Component* grapple = nullptr;

    // Each requester sits on its own game object, so one can be destroyed without touching the
    // others. The pull is set before any request, which makes it the value the first hold has to
    // save.
    HoldScene() : RigScene(RigOptions{.gravity = true}) {
        climbing = &world.CreateGameObject("Climbing").AddComponent<engine::Behaviour>();
        jet = &world.CreateGameObject("Jet").AddComponent<engine::Behaviour>();
        grapple = &world.CreateGameObject("Grapple").AddComponent<engine::Behaviour>();
        gravity->Gravity = kPull;
        Frames(1);
    }
    void Ask(const Request& r) {
        switch (r.who) {
            case Who::Climbing:
                gravity->ToggleGravity(r.on, *climbing);
                break;
            case Who::Jet:
                gravity->ToggleGravity(r.on, *jet);
                break;
            case Who::Grapple:
                gravity->ToggleGravity(r.on, *grapple);
                break;
            case Who::Switch:
                // Passes no requester. The cases expect this form to count as a holder of its own:
                // switching on here does not end a tool's hold.
                gravity->ToggleGravity(r.on);
                break;
        }
    }
};

class GravityHolds : public ::testing::TestWithParam<HoldCase> {};

// For the climb that ends while the jet holds: climbing off and jet off both leave gravity off,
// climbing on changes nothing because the jet still holds, and jet on brings back (0, -4, 1).
TEST_P(GravityHolds, GravityIsOffWhileAnyRequesterHoldsItOffAndComesBackAsItWas) {
    HoldScene scene;
    int step = 0;
    for (const Request& r : GetParam().requests) {
        scene.Ask(r);
        EXPECT_EQ(!scene.gravity->GravityEnabled, r.offAfter) << "after request " << step;
        if (r.offAfter)
            EXPECT_EQ(scene.gravity->Gravity, Vector3(0.0f)) << "after request " << step;
        else
            EXPECT_EQ(scene.gravity->Gravity, kPull) << "after request " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PlayerGravity, GravityHolds,
    ::testing::Values(
        HoldCase{"one switch off many times then on",
                 {{Who::Switch, false, true}, {Who::Switch, false, true}, {Who::Switch, true, false}}},
        HoldCase{"one switch on without an off", {{Who::Switch, true, false}}},
        HoldCase{"a climb ending while the jet holds",
                 {{Who::Climbing, false, true},
                  {Who::Jet, false, true},
                  {Who::Climbing, true, true},
                  {Who::Jet, true, false}}},
        HoldCase{"a resting jet while climbing",
                 {{Who::Climbing, false, true},
                  {Who::Jet, true, true},
                  {Who::Jet, true, true},
                  {Who::Climbing, true, false}}},
        HoldCase{"a grapple hanging by climbing",
                 {{Who::Grapple, false, true},
                  {Who::Climbing, false, true},
                  {Who::Grapple, true, true},
                  {Who::Climbing, true, false}}},
        HoldCase{"a repeated off and one on",
                 {{Who::Jet, false, true}, {Who::Jet, false, true}, {Who::Jet, true, false}}},
        HoldCase{"the switch on while a tool holds",
                 {{Who::Jet, false, true}, {Who::Switch, true, true}, {Who::Jet, true, false}}},
        HoldCase{"the switch and a tool",
                 {{Who::Switch, false, true},
                  {Who::Jet, false, true},
                  {Who::Switch, true, true},
                  {Who::Jet, true, false}}}),
    testsupport::CaseName());

// The first hold saves (0, -4, 1). If the second hold saved again, it would pick up (0, -1, 0) and
// the last release would restore that instead.
TEST(PlayerGravity, TheGravityFromBeforeTheFirstHoldIsSavedOnce) {
    HoldScene scene;
    scene.gravity->ToggleGravity(false, *scene.jet);
    scene.gravity->Gravity = Vector3(0.0f, -1.0f, 0.0f);  // a change while held is not saved
    scene.gravity->ToggleGravity(false, *scene.climbing);
    scene.gravity->ToggleGravity(true, *scene.jet);
    scene.gravity->ToggleGravity(true, *scene.climbing);
    EXPECT_EQ(scene.gravity->Gravity, kPull);
    EXPECT_TRUE(scene.gravity->GravityEnabled);
}

TEST(PlayerGravity, ADestroyedRequestersHoldEnds) {
    HoldScene scene;
    scene.gravity->ToggleGravity(false, *scene.jet);
    scene.gravity->ToggleGravity(false, *scene.climbing);
    // The jet never asks for gravity back; its hold has to end through the destruction alone, and
    // the frames after it let that take effect.
    scene.world.Destroy(&scene.jet->gameObject());
    scene.Frames(2);
    EXPECT_FALSE(scene.gravity->GravityEnabled) << "climbing still holds";
    // Climbing was the last holder, so now the saved vector must return as well as the flag.
    scene.world.Destroy(&scene.climbing->gameObject());
    scene.Frames(2);
    EXPECT_TRUE(scene.gravity->GravityEnabled);
    EXPECT_EQ(scene.gravity->Gravity, kPull);
}

// With no hold active, 50 gives a y of -5 and replaces the whole vector: the z of 1 from kPull is
// gone too.
TEST(PlayerGravity, TheSliderStillSetsGravityDirectly) {
    HoldScene scene;
    scene.gravity->SetGravityFromZeroToHundred(50.0f);
    EXPECT_EQ(scene.gravity->Gravity, Vector3(0.0f, -5.0f, 0.0f));
    EXPECT_TRUE(scene.gravity->GravityEnabled);
}

}  // namespace
}  // namespace Torvik
