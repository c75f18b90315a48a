/*
 * Checks how a hand chooses what it could grab, and two neighbours of that choice: an area that
 * names a free hand, and a component that passes grab callbacks on to listener lists. Objects
 * enter a hand's collector by touching its trigger volume or, for remote ones, by a direct call;
 * stepping the world then refreshes the closest near and remote picks the tests read. Results are
 * therefore read after a step, except where a test shows that something takes effect at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grab/GrabTestScene.h"
#include "grab/GrabbableChild.h"
#include "grab/GrabbableVantaEvents.h"
#include "grab/GrabberArea.h"

namespace Torvik {
namespace {

using namespace grab_test;

// Dereferenced without a check, so it is meant for hands from MakeHand, which adds the collector
// beside the grabber.
GrabbablesInTrigger& CollectorOf(Grabber& hand) {
    return *hand.GetComponent<GrabbablesInTrigger>();
}

// The two ways of switching off differ. B loses its grabbable while its collider still overlaps
// the hand, and A loses its collider while its grabbable stays on; both must vanish from the
// candidates after one step.
TEST(GrabCandidates, TheNearestValidGrabbableInTheVolumeIsClosest) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.3f);
    Grabbable& a = scene.MakeBox("A", Vector3(0.2f, 1, 0));
    Grabbable& b = scene.MakeBox("B", Vector3(0.1f, 1, 0));
    scene.MakeBox("Outside", Vector3(2, 1, 0));
    scene.Step();
    GrabbablesInTrigger& c = CollectorOf(hand);
    EXPECT_EQ(c.NearbyGrabbables.Count(), 2);
    EXPECT_EQ(c.ClosestGrabbable.get(), &b);
    b.SetEnabled(false);
    scene.Step();
    EXPECT_EQ(c.ClosestGrabbable.get(), &a) << "a switched-off grabbable is dropped at the refresh";
    EXPECT_EQ(c.NearbyGrabbables.Count(), 1);
    a.GetComponent<engine::Collider>()->SetEnabled(false);
    scene.Step();
    EXPECT_EQ(c.ClosestGrabbable.get(), nullptr)
        << "a disabled collider raises no exit; the refresh forgets it";
}

TEST(GrabCandidates, AChildColliderWithAMarkerIsRecordedUnderItselfForItsParent) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.1f);
    Grabbable& rifle = scene.MakeBox("Rifle", Vector3(0, 1, 1), [&](engine::GameObject& go, Grabbable& g) {
        g.MakeChildCollidersGrabbable = true;
        // The child is created inside the configure callback so that it exists when the rifle
        // wakes, which is when markers are handed out.
        engine::GameObject& stock = scene.world.CreateGameObject("Stock", &go.transform());
        // Places the stock at (0, 1, 0), right on the hand, while the rifle's own collider stays 1
        // m away and out of the 0.1 m reach. Any entry found must then come from the stock.
        stock.transform().SetLocalPosition(Vector3(0, 0, -1));
        stock.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
    });
    scene.Step();
    engine::Transform* stock = rifle.transform().Find("Stock");
    ASSERT_NE(stock, nullptr);
    auto* marker = stock->GetComponent<GrabbableChild>();
    ASSERT_NE(marker, nullptr) << "made at wake";
    EXPECT_EQ(marker->ParentGrabbable.get(), &rifle);
    EXPECT_EQ(rifle.GetComponent<GrabbableChild>(), nullptr) << "the grabbable's own collider gets no marker";
    GrabbablesInTrigger& c = CollectorOf(hand);
    EXPECT_TRUE(c.NearbyGrabbables.ContainsKey(stock->GetComponent<engine::Collider>()));
    // The key is the child's collider but the value is the rifle, so grabbing by the stock takes
    // the whole object.
    EXPECT_EQ(c.NearbyGrabbables.Find(stock->GetComponent<engine::Collider>()), &rifle);
    EXPECT_EQ(c.ClosestGrabbable.get(), &rifle);
    // The stock moves along to z = 2, which ends its overlap with the hand.
    rifle.transform().SetPosition(Vector3(0, 1, 3));
    scene.Step(2);
    EXPECT_TRUE(c.NearbyGrabbables.empty()) << "the exit removes the entry by its collider";
}

// The box sits at 0.3 m, inside the 0.5 m trigger in both rounds. A limit of 0.2 drops it although
// it still overlaps, while 0 means no limit. Each round builds a fresh scene so that no entry
// carries over.
TEST(GrabCandidates, BreakDistanceDropsEntriesBeyondItAndZeroNever) {
    for (float breakDistance : {0.0f, 0.2f}) {
        GrabScene scene;
        Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0), 0.5f);
        Grabbable& box = scene.MakeBox("Box", Vector3(0.3f, 1, 0), [&](engine::GameObject&, Grabbable& g) {
            g.BreakDistance = breakDistance;
        });
        scene.Step(2);
        GrabbablesInTrigger& c = CollectorOf(hand);
        bool kept = breakDistance == 0.0f;
        EXPECT_EQ(c.NearbyGrabbables.Count(), kept ? 1 : 0) << breakDistance;
        EXPECT_EQ(c.ClosestGrabbable.get(), kept ? &box : nullptr) << breakDistance;
    }
}

// ---------------------------------------------------------------- remote candidates

struct RemoteCandidates {
    // Declared in order of need: the hand is made in the scene, and the collector is looked up on
    // the hand.
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(0, 1, 0));
    GrabbablesInTrigger& collector = CollectorOf(hand);

    Grabbable& AddRemote(const std::string& name, const Vector3& at, float distance = 2.0f) {
        Grabbable& g = scene.MakeBox(name, at, [&](engine::GameObject&, Grabbable& gr) {
            gr.RemoteGrabbable = true;
            gr.RemoteGrabDistance = distance;
        });
        // Registers the box directly under its collider, so a test needs no far-reaching trigger
        // volume and decides for itself what is on offer.
        collector.AddValidRemoteGrabbable(g.GetComponent<engine::Collider>(), &g);
        return g;
    }
};

TEST(RemoteCandidates, OnlyRemoteGrabbablesWithinTheirDistanceCountAndTheEdgeIsIn) {
    RemoteCandidates r;
    Grabbable& plain = r.scene.MakeBox("Plain", Vector3(0, 1, 1));
    // Refused on entry: the count is checked before any step has run.
    r.collector.AddValidRemoteGrabbable(plain.GetComponent<engine::Collider>(), &plain);
    EXPECT_EQ(r.collector.ValidRemoteGrabbables.Count(), 0) << "not a remote grabbable";
    Grabbable& edge = r.AddRemote("Edge", Vector3(0, 1, 2), 2.0f);
    // At 1.5 m this box is nearer than Edge at 2 m but beyond its own limit of 1 m. Choosing by
    // distance alone would pick it, so the test proves that each box's limit is applied first.
    r.AddRemote("TooFar", Vector3(0, 1, -1.5f), 1.0f);
    r.scene.Step();
    EXPECT_EQ(r.collector.ClosestRemoteGrabbable.get(), &edge) << "exactly at its RemoteGrabDistance";
    // With Edge gone TooFar is still around, and it must not move up into the empty place.
    r.collector.RemoveValidRemoteGrabbable(edge.GetComponent<engine::Collider>(), &edge);
    r.scene.Step();
    EXPECT_EQ(r.collector.ClosestRemoteGrabbable.get(), nullptr);
}

TEST(RemoteCandidates, ANearGrabbableAlwaysWins) {
    RemoteCandidates r;
    // Within its remote distance, but at 0.5 m well outside the hand's 0.15 m trigger, so it can
    // only be a remote candidate. Once a near box exists the remote pick is empty, not merely
    // ranked second.
    r.AddRemote("Remote", Vector3(0, 1, 0.5f));
    Grabbable& near = r.scene.MakeBox("Near", Vector3(0.1f, 1, 0));
    r.scene.Step();
    EXPECT_EQ(r.collector.ClosestGrabbable.get(), &near);
    EXPECT_EQ(r.collector.ClosestRemoteGrabbable.get(), nullptr);
    EXPECT_EQ(r.hand.GetGrabTarget(), &near);
}

TEST(RemoteCandidates, TheLineOfSightTestIgnoresHitsAtTheStartAndOnTheGrabbableItself) {
    RemoteCandidates r;
    // Switched on here because the other remote tests do not deal with line of sight.
    r.collector.RaycastRemoteGrabbables = true;
    Grabbable& target = r.AddRemote("Target", Vector3(0, 1, 1.5f));
    r.scene.Step();
    EXPECT_EQ(r.collector.ClosestRemoteGrabbable.get(), &target) << "the ray ends on the grabbable itself";

    // The wall spans z = 0.75 to 0.85, between the hand at 0 and the target's near face at 1.45.
    // It has no grabbable, so it acts purely as an obstacle.
    engine::GameObject& wall = r.scene.world.CreateGameObject("Wall");
    wall.transform().SetPosition(Vector3(0, 1, 0.8f));
    wall.AddComponent<engine::BoxCollider>().SetSize(Vector3(1, 1, 0.1f));
    r.scene.Step();
    EXPECT_EQ(r.collector.ClosestRemoteGrabbable.get(), nullptr) << "blocked";
    EXPECT_TRUE(r.collector.CheckObjectBetweenGrabbable(r.hand.transform().position(), &target));

    wall.transform().SetPosition(Vector3(0, 1, 0.1f));  // its face 5 cm from the hand
    r.scene.Step();
    // Asks the check directly, where true means blocked. The face is at z = 0.05, inside the 0.09
    // m that is ignored, so geometry right at the hand does not cut off every remote grab.
    EXPECT_FALSE(r.collector.CheckObjectBetweenGrabbable(r.hand.transform().position(), &target))
        << "a hit within 0.09 m of the start does not block";
    wall.SetLayer(8);
    // Back to the position that blocked before, so the layer is the only thing that differs.
    wall.transform().SetPosition(Vector3(0, 1, 0.8f));
    r.scene.Step();
    EXPECT_EQ(r.collector.ClosestRemoteGrabbable.get(), &target) << "layer 8 is not in RemoteCollisionLayers";
}

// ---------------------------------------------------------------- the free-hand area

TEST(GrabberArea, NamesTheFirstEnteredHandThatHoldsNothing) {
    GrabScene scene;
    GrabberArea* area = nullptr;
    scene.world.Build([&] {
        engine::GameObject& go = scene.world.CreateGameObject("MagazineWell");
        go.transform().SetPosition(Vector3(0, 1, 0));
        auto& trigger = go.AddComponent<engine::BoxCollider>();
        // Reaches 0.5 m to each side of the centre, so both hands start inside and x = 3 is
        // clearly out.
        trigger.SetSize(Vector3(1.0f));
        trigger.SetIsTrigger(true);
        area = &go.AddComponent<GrabberArea>();
    });
    // Made before the left hand, and expected to be the first one named while both are empty.
    Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(0.1f, 1, 0));
    Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(-0.1f, 1, 0));
    // 0.3 m from the right hand, out of its reach, so that hand counts as empty until Hold puts
    // the box in it.
    Grabbable& box = scene.MakeBox("Box", Vector3(0.1f, 1, 0.3f));
    EXPECT_EQ(area->GetOpenGrabber(), nullptr) << "nobody entered yet";
    scene.Step(2);
    EXPECT_EQ(area->grabbersInArea.size(), 2u);
    EXPECT_EQ(area->InArea.get(), &right);
    scene.Hold(right, box);
    // Asked before any step: GetOpenGrabber looks at the hands when called, while InArea is
    // checked only after the next frame.
    EXPECT_EQ(area->GetOpenGrabber(), &left);
    scene.Step();
    EXPECT_EQ(area->InArea.get(), &left);
    right.transform().SetPosition(Vector3(3, 1, 0));  // leaves with the box
    scene.Step();
    // An ASSERT because front() on an empty vector is undefined.
    ASSERT_EQ(area->grabbersInArea.size(), 1u);
    EXPECT_EQ(area->grabbersInArea.front().get(), &left);
}

// ---------------------------------------------------------------- scene-bound forwarding

TEST(GrabbableVantaEvents, ForwardsEachCallbackToItsListAndKeepsTheBaseBehaviour) {
    GrabScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, Vector3(3, 1, 0));
    GrabbableVantaEvents* events = nullptr;
    Grabbable& box = scene.MakeBox("Box", Vector3(0, 1, 0), [&](engine::GameObject& go, Grabbable&) {
        events = &go.AddComponent<GrabbableVantaEvents>();
    });
    // Destroyed before scene, since it is declared later, so a listener called during the scene's
    // tear-down would write to a dead vector. The test drops the box itself before it ends.
    std::vector<std::string> calls;
    // The odd "grab?" entry makes a wrong grabber argument show up in the final comparison.
    events->onGrab.AddListener([&](Grabber* g) { calls.push_back(g == &hand ? "grab" : "grab?"); });
    events->onRelease.AddListener([&] { calls.push_back("release"); });
    events->onBecomesClosestGrabbable.AddListener([&] { calls.push_back("closest"); });
    events->onNoLongerClosestGrabbable.AddListener([&] { calls.push_back("notClosest"); });
    // Scaled to a whole number to keep the text exact: 0.5 becomes "trigger 5".
    events->onTrigger.AddListener(
        [&](float v) { calls.push_back("trigger " + std::to_string(static_cast<int>(v * 10))); });
    events->onButton1Down.AddListener([&] { calls.push_back("button1Down"); });
    // A frame with the hand 3 m away, so that the later move makes the box newly closest and fires
    // that callback.
    scene.Step();
    hand.transform().SetPosition(Vector3(0, 1, 0));
    scene.Step();
    scene.Hold(hand, box);
    scene.bridge.RightTrigger = 0.5f;
    // The bridge has no input source here, so the test raises the press for one frame and lowers
    // it itself.
    scene.bridge.AButtonDown = true;
    scene.Step();
    scene.bridge.AButtonDown = false;
    box.DropItem(&hand, false, true);
    // Comparing the whole list fixes the order and the number of calls, so a callback that is
    // doubled, missing or late fails too.
    EXPECT_EQ(calls, (std::vector<std::string>{"closest", "grab", "notClosest", "trigger 5", "button1Down",
                                               "release"}));
    events->OnSnapZoneEnter();  // an unset list is skipped
}

}  // namespace
}  // namespace Torvik
