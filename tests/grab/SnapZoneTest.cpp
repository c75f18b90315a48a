/*
 * Drives snap zones through a simulated scene and checks which grabbables a zone accepts, what it
 * does to them while it holds them and how it gives them back. Every test builds its own
 * ZoneScene, adds hands, boxes and zones, steps the frames and then reads the objects' state or
 * the scene's callback log. Objects come into a zone by being let go inside it, by AutoSnapItem,
 * as a starting item or through a direct GrabGrabbable, and leave through ReleaseAll, GrabEquipped
 * or a replacement. Rule tables run as parameterized tests. The step counts are part of the setup,
 * since several rules depend on the time since the zone's start, a drop or a snap.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "grab/GrabAction.h"
#include "grab/GrabbableChild.h"
#include "grab/SnapZoneOffset.h"
#include "grab/SnapZoneScale.h"
#include "grab/ZoneTestScene.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using namespace grab_test;

const Vector3 kZoneAt(0.0f, 1.0f, 0.0f);
// Two units from kZoneAt along x. The tests park boxes and hands here when they must start outside
// the zone's volume.
const Vector3 kAway(2.0f, 1.0f, 0.0f);

// Keeps the order of the log, so the results can be compared with an expected sequence. rfind with
// position 0 matches only at the start of a line: "Holster:" picks "Holster:snap Early" but not
// "Early:SnapZoneEnter".
std::vector<std::string> Matching(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& line : log)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// ---------------------------------------------------------------- which candidate may snap

// How the box came into the zone's volume.
enum class Arrival { HeldByAHand, DroppedJustNow, DroppedLongAgo };

// One row of the rule table. Both hooks may be empty functions, and the test checks them before
// calling. The zone hook runs while the zone is being made, the box hook once box and zone both
// exist but before the first frame.
struct CandidateCase {
    std::string name;
    Arrival arrival;
    std::function<void(SnapZone&)> zone;
    std::function<void(ZoneScene&, Grabbable&)> box;
    // The expected verdict. For HeldByAHand and DroppedJustNow it decides whether ClosestGrabbable
    // is the box or null. The DroppedLongAgo branch expects null without reading it.
    bool candidate;
    // Last and defaulted, so that rows can leave it out. The name rules in the table are written
    // against "Pistol", so another default would change their results.
    std::string boxName = "Pistol";
    // GoogleTest finds this friend through the argument's type and prints the case name in failure
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const CandidateCase& c, std::ostream* os) { *os << c.name; }
};

class SnapCandidateTest : public ::testing::TestWithParam<CandidateCase> {};

// Runs one row: the box is held, then either stays in the hand, is let go inside the zone, or is
// let go far away and brought in later. The verdict is read at ClosestGrabbable while the box is
// still held, and at HeldItem after a release.
TEST_P(SnapCandidateTest, TheZoneTakesOnlyWhatItsRulesAllow) {
    const CandidateCase& c = GetParam();
    ZoneScene scene;
    // For DroppedLongAgo the hand starts away from the zone. If it let go inside, the zone would
    // take the box at once and the drop time could not run out first.
    Grabber& hand =
        scene.MakeHand(ControllerHand::Right, c.arrival == Arrival::DroppedLongAgo ? kAway : kZoneAt);
    Grabbable& box = scene.MakeLoggedBox(c.boxName, hand.transform().position());
    SnapZone& zone = scene.MakeZone("Holster", kZoneAt, [&](engine::GameObject&, SnapZone& z) {
        if (c.zone) c.zone(z);
    });
    // Has to come before the first Step, so that the zone judges the box with its final settings
    // from the first frame on.
    if (c.box) c.box(scene, box);
    scene.Step();
    scene.Hold(hand, box);
    scene.Step(2);
    if (c.arrival == Arrival::DroppedLongAgo) {
        scene.LetGo(hand);
        // Lets 0.2 s pass after the release before the box is moved in, so the box enters the
        // volume with its drop time already over.
        scene.StepSeconds(0.2f);
        box.transform().SetPosition(kZoneAt);
        scene.Step(2);
        EXPECT_EQ(zone.ClosestGrabbable.get(), nullptr) << "dropped too long ago";
        EXPECT_EQ(zone.HeldItem.get(), nullptr);
        return;
    }
    // A held box can already be the closest candidate. Being chosen and being taken are separate:
    // the next line expects HeldItem to stay empty until the hand lets go.
    EXPECT_EQ(zone.ClosestGrabbable.get(), c.candidate ? &box : nullptr);
    EXPECT_EQ(zone.HeldItem.get(), nullptr) << "a box in a hand is not taken";
    if (c.arrival == Arrival::DroppedJustNow) {
        scene.LetGo(hand);
        // No further Step is made here, so the zone must already hold the box when LetGo returns.
        EXPECT_EQ(zone.HeldItem.get(), c.candidate ? &box : nullptr) << "the frame of the release";
    }
}

void NoRules(SnapZone&) {}

// Rows with arrival HeldByAHand end after the checks on the held box. The rows that should also
// prove what happens at the release use DroppedJustNow.
INSTANTIATE_TEST_SUITE_P(
    Rules, SnapCandidateTest,
    ::testing::Values(
        CandidateCase{"held by a hand", Arrival::HeldByAHand, NoRules, {}, true},
        CandidateCase{"dropped within the drop time", Arrival::DroppedJustNow, NoRules, {}, true},
        CandidateCase{"dropped after the drop time", Arrival::DroppedLongAgo, NoRules, {}, false},
        CandidateCase{"empty name lists pass every name",
                      Arrival::DroppedJustNow,
                      [](SnapZone& z) {
                          z.OnlyAllowNames.clear();
                          z.ExcludeTransformNames.clear();
                      },
                      {},
                      true},
        CandidateCase{"an allowed name part matches",
                      Arrival::DroppedJustNow,
                      [](SnapZone& z) {
                          // One matching entry is enough, and it may be any part of the name:
                          // "Knife" is not in "Pistol", but "isto" is, so the box passes.
                          z.OnlyAllowNames = {"Knife", "isto"};
                      },
                      {},
                      true},
        CandidateCase{"no allowed name part matches",
                      Arrival::DroppedJustNow,
                      [](SnapZone& z) {
                          // The comparison is case-sensitive. "pistol" differs from "Pistol" only
                          // in its first letter and still does not match.
                          z.OnlyAllowNames = {"Knife", "pistol"};
                      },
                      {},
                      false},
        CandidateCase{"an excluded name part matches",
                      Arrival::DroppedJustNow,
                      [](SnapZone& z) { z.ExcludeTransformNames = {"Pis"}; },
                      {},
                      false},
        CandidateCase{"excluded wins over allowed",
                      Arrival::DroppedJustNow,
                      [](SnapZone& z) {
                          // Both lists match "Pistol" here, the allowed one with the whole name
                          // and the excluded one with "tol". The expected false shows that an
                          // exclusion is not outweighed by a full match.
                          z.OnlyAllowNames = {"Pistol"};
                          z.ExcludeTransformNames = {"tol"};
                      },
                      {},
                      false},
        CandidateCase{"a zone on the candidate", Arrival::DroppedJustNow, NoRules,
                      [](ZoneScene&, Grabbable& g) { g.gameObject().AddComponent<SnapZone>(); }, false},
        CandidateCase{"refused by CanBeSnappedToSnapZone", Arrival::DroppedJustNow, NoRules,
                      [](ZoneScene&, Grabbable& g) { g.CanBeSnappedToSnapZone = false; }, false},
        CandidateCase{"waiting for another grabbable", Arrival::HeldByAHand, NoRules,
                      [](ZoneScene& s, Grabbable& g) {
                          // The foregrip lies out at x = 5 and no hand takes it, so the condition
                          // stays unmet although the pistol itself is held inside the zone.
                          g.OtherGrabbableMustBeGrabbed = &s.MakeBox("Foregrip", Vector3(5, 1, 0));
                      },
                      false}),
    testsupport::CaseName());

// Runs with both orders of entry. If creation order, hand or name decided the tie, one of the two
// passes would fail.
TEST(SnapCandidates, OfTwoAtTheSameDistanceTheOneThatEnteredFirstWins) {
    for (bool leftFirst : {true, false}) {
        ZoneScene scene;
        // Both hands start 3 units out, so neither box is in the zone's volume before it is moved
        // there.
        Grabber& left = scene.MakeHand(ControllerHand::Left, Vector3(-3, 1, 0));
        Grabber& right = scene.MakeHand(ControllerHand::Right, Vector3(3, 1, 0));
        Grabbable& a = scene.MakeLoggedBox("A", left.transform().position());
        Grabbable& b = scene.MakeLoggedBox("B", right.transform().position());
        SnapZone& zone = scene.MakeZone("Shelf", kZoneAt);
        scene.Step();
        scene.Hold(left, a);
        scene.Hold(right, b);
        Grabbable& first = leftFirst ? a : b;
        Grabbable& second = leftFirst ? b : a;
        // The first box ends up 0.1 to one side of the zone and the second 0.1 to the other, so
        // distance cannot decide. The Step between the two moves is what makes one of them enter
        // earlier.
        first.transform().SetPosition(kZoneAt + Vector3(-0.1f, 0, 0));
        scene.Step();
        second.transform().SetPosition(kZoneAt + Vector3(0.1f, 0, 0));
        scene.Step();
        EXPECT_EQ(zone.ClosestGrabbable.get(), &first) << (leftFirst ? "A first" : "B first");
    }
}

// Covers the time between the loss of a Grabbable component and the collector's next refresh, when
// the dictionary still lists a collider whose grabbable no longer exists.
TEST(SnapCandidates, AnEntryWhoseGrabbableIsGoneIsSkippedBeforeTheCollectorRefreshes) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kZoneAt);
    Grabbable& gone = scene.MakeLoggedBox("Gone", kAway);
    Grabbable& kept = scene.MakeLoggedBox("Kept", kAway + Vector3(0, 0, 1));
    SnapZone& zone = scene.MakeZone("Shelf", kZoneAt);
    GrabbablesInTrigger& collector = *zone.GetComponent<GrabbablesInTrigger>();
    scene.StepSeconds(0.12f);  // past the first 0.1 s, in which everything counts as dropped a moment ago
    collector.UpdateGrabbableFrequency = 1000.0f;  // after its next refresh, none for a long while
    scene.StepSeconds(0.12f);
    // Being held is what qualifies this box as a candidate, since nothing has dropped it lately.
    scene.Hold(hand, kept);
    // The box that is to go sits nearer, at 0.05 against 0.12. A search that still counted its
    // entry would therefore not arrive at the other box.
    gone.transform().SetPosition(kZoneAt + Vector3(0.05f, 0, 0));
    kept.transform().SetPosition(kZoneAt + Vector3(0.12f, 0, 0));
    scene.Step();
    ASSERT_EQ(collector.NearbyGrabbables.Count(), 2);
    // The grabbable goes, its collider stays in the collector's dictionary.
    scene.world.Destroy(static_cast<engine::Object*>(&gone));
    scene.Step();
    // The count is still 2 after the destruction, which proves that the stale entry is there.
    // Without this check the last expectation could pass merely because the collector had cleaned
    // up.
    ASSERT_EQ(collector.NearbyGrabbables.Count(), 2);
    // Calls the search directly, so the result does not depend on when the zone would next run it
    // by itself.
    EXPECT_EQ(zone.FindClosestSnappable(), &kept);
}

// ---------------------------------------------------------------- automatic snap

TEST(AutoSnap, PullsAnObjectOutOfTheHandWithOneRelease) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kZoneAt);
    // MakeBoxWithLog gets the address of this pointer and fills it in. The log counts the box's
    // own events, which is how a release can be told apart from a double release.
    CallbackLog* events = nullptr;
    Grabbable& box = MakeBoxWithLog(
        scene, "Box", kAway, [](engine::GameObject&, Grabbable& g) { g.GrabPhysics = GrabPhysics::None; },
        &events);
    SnapZone& zone =
        scene.MakeZone("Magnet", kZoneAt, [](engine::GameObject&, SnapZone& z) { z.AutoSnapItem = true; });
    scene.StepSeconds(0.6f);  // past the 0.5 s after the zone's start
    box.transform().SetPosition(kZoneAt);
    // Two frames in the volume without a hand show that AutoSnapItem alone is not enough: the box
    // has not been held or dropped, so it is no candidate until the hand takes it.
    scene.Step(2);
    ASSERT_EQ(zone.HeldItem.get(), nullptr) << "a box lying free is not taken";
    scene.Hold(hand, box);
    scene.Step();
    EXPECT_EQ(zone.HeldItem.get(), &box);
    EXPECT_FALSE(hand.HoldingItem());
    EXPECT_FALSE(box.BeingHeld);
    // The hand is never told to let go in this test, so this single release is the one the zone
    // caused when it pulled the box out.
    EXPECT_EQ(events->Count("OnRelease"), 1);
}

TEST(AutoSnap, ACandidateLetGoAMomentAgoGetsNoSecondRelease) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kZoneAt);
    CallbackLog* events = nullptr;
    Grabbable& box = MakeBoxWithLog(
        scene, "Box", kZoneAt, [](engine::GameObject&, Grabbable& g) { g.GrabPhysics = GrabPhysics::None; },
        &events);
    SnapZone& zone = scene.MakeZone("Magnet", kZoneAt, [](engine::GameObject&, SnapZone& z) {
        z.AutoSnapItem = true;
        z.OnlyAllowNames = {"nothing"};  // keeps the box out while the hand holds it
    });
    scene.StepSeconds(0.6f);
    scene.Hold(hand, box);
    scene.Step();
    // No Step may come between this line and LetGo. With the filter gone and the box still held, a
    // frame here would let the zone pull the box out of the hand, which is the case of the test
    // above.
    zone.OnlyAllowNames.clear();
    scene.LetGo(hand);
    EXPECT_EQ(zone.HeldItem.get(), &box);
    // The hand's own release is the one counted. A second would mean that the zone had released a
    // box that was no longer held.
    EXPECT_EQ(events->Count("OnRelease"), 1);
}

TEST(AutoSnap, AHandThatTookTheObjectOutKeepsItForHalfASecond) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kZoneAt);
    Grabbable& box = scene.MakeLoggedBox("Box", kZoneAt);
    SnapZone& zone = scene.MakeZone("Magnet", kZoneAt, [&](engine::GameObject&, SnapZone& z) {
        z.AutoSnapItem = true;
        z.StartingItem = &box;
    });
    scene.StepSeconds(0.6f);
    ASSERT_EQ(zone.HeldItem.get(), &box);
    // The grip is set before the take because the hand has to keep the box through many frames.
    // The GrabEquipped test that makes no step after the take does without it.
    scene.SetGrip(ControllerHand::Right, 1.0f);
    zone.GrabEquipped(&hand);
    const float takenAt = scene.world.time();
    ASSERT_EQ(hand.HeldGrabbable.get(), &box);
    // Checks every frame up to about 0.48 s, just short of the half second. The 0.05 s after the
    // loop brings the total to at least 0.53 s, so the limit has passed whatever frame the loop
    // ended on.
    while (scene.world.time() - takenAt < 0.48f) {
        scene.Step();
        ASSERT_EQ(hand.HeldGrabbable.get(), &box) << "pulled back after " << scene.world.time() - takenAt;
    }
    scene.StepSeconds(0.05f);
    EXPECT_EQ(zone.HeldItem.get(), &box);
    EXPECT_FALSE(hand.HoldingItem());
}

// ---------------------------------------------------------------- snap and release

TEST(SnapAndRelease, TheObjectIsParentedMadeKinematicAndSwitchedOffThenPutBack) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kZoneAt);
    engine::Collider* inactiveChild = nullptr;
    engine::Collider* doomedChild = nullptr;
    engine::Collider* child = nullptr;
    Grabbable& box = scene.MakeLoggedBox("Box", kZoneAt, [&](engine::GameObject& go, Grabbable&) {
        // The active state is set before the collider is added, and the collider's address is
        // handed back so that the test can look at it later without searching the hierarchy.
        auto make = [&](const char* name, bool active) -> engine::Collider* {
            engine::GameObject& c = scene.world.CreateGameObject(name, &go.transform());
            c.SetActive(active);
            auto& sphere = c.AddComponent<engine::SphereCollider>();
            sphere.SetRadius(0.02f);
            return &sphere;
        };
        child = make("Grip", true);
        doomedChild = make("Sight", true);
        inactiveChild = make("Spare", false);
        // Disabled as well as inactive, so that a release which simply switched on every collider
        // below the box would be caught by the last expectation.
        inactiveChild->SetEnabled(false);
    });
    SnapZone& zone = scene.MakeZone("Holster", kZoneAt);
    engine::Rigidbody& body = GrabScene::BodyOf(box);
    scene.Step();
    scene.Hold(hand, box);
    scene.Step();
    scene.LetGo(hand);
    ASSERT_EQ(zone.HeldItem.get(), &box);
    EXPECT_EQ(box.transform().parent(), &zone.transform());
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(box.enabled());
    EXPECT_FALSE(box.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(child->enabled());
    EXPECT_FALSE(doomedChild->enabled());

    // Destroys a child while its collider is switched off by the zone. ReleaseAll must cope with a
    // collider that no longer exists and still restore the others.
    scene.world.Destroy(&doomedChild->gameObject());
    scene.Step();
    zone.ReleaseAll();
    EXPECT_EQ(zone.HeldItem.get(), nullptr);
    // The box had no parent before the snap, so putting it back means a null parent rather than
    // the zone's own.
    EXPECT_EQ(box.transform().parent(), nullptr);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(box.enabled());
    EXPECT_TRUE(box.GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(child->enabled());
    EXPECT_FALSE(inactiveChild->enabled()) << "an inactive child's collider was never touched";
}

// The release has to restore the value the body had before the snap. Setting kinematic to false in
// every case would pass the test above but fail here.
TEST(SnapAndRelease, AKinematicBodyStaysKinematicAfterTheRelease) {
    ZoneScene scene;
    Grabbable& box = scene.MakeLoggedBox("Box", kAway, [](engine::GameObject& go, Grabbable&) {
        go.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    });
    SnapZone& zone = scene.MakeZone("Holster", kZoneAt);
    scene.Step();
    // Snaps directly, with no hand and no drop involved, although the box is far outside the
    // zone's volume. Many tests below use this route to skip the candidate rules.
    zone.GrabGrabbable(&box);
    zone.ReleaseAll();
    EXPECT_TRUE(GrabScene::BodyOf(box).isKinematic());
}

// Grabbable and collider are switched on one at a time with a frame after each, so each
// expectation shows that this one part is switched off again.
TEST(SnapAndRelease, WhatIsSwitchedOnAgainWhileSnappedIsSwitchedOffInTheNextFrame) {
    ZoneScene scene;
    Grabbable& box = scene.MakeLoggedBox("Box", kAway);
    SnapZone& zone = scene.MakeZone("Holster", kZoneAt);
    scene.Step();
    zone.GrabGrabbable(&box);
    auto* collider = box.GetComponent<engine::BoxCollider>();
    box.SetEnabled(true);
    scene.Step();
    EXPECT_FALSE(box.enabled());
    collider->SetEnabled(true);
    scene.Step();
    EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(zone.HeldItem.get(), &box);
}

// Covers an object without a SnapZoneOffset and one that brings its own, the latter in a turned
// zone so that the offset's frame of reference matters.
TEST(SnapAndRelease, TheOffsetIsTheObjectsOwnOrAddedAsZero) {
    ZoneScene scene;
    Grabbable& plain = scene.MakeLoggedBox("Plain", kAway);
    Grabbable& offset =
        scene.MakeLoggedBox("Offset", kAway + Vector3(0, 0, 1), [](engine::GameObject& go, Grabbable&) {
            auto& o = go.AddComponent<SnapZoneOffset>();
            o.LocalPositionOffset = Vector3(0.1f, -0.2f, 0.05f);
            o.LocalRotationOffset = Vector3(0, 90, 0);
        });
    SnapZone& a = scene.MakeZone("A", kZoneAt);
    SnapZone& b = scene.MakeZone("B", kZoneAt + Vector3(0, 0, 3), [](engine::GameObject& go, SnapZone&) {
        go.transform().SetRotation(engine::Euler(0, 180, 0));
    });
    scene.Step();
    a.GrabGrabbable(&plain);
    b.GrabGrabbable(&offset);
    // The box was made without this component, so the snap must have added it. Its offset counts
    // as zero, which leaves the box exactly on the zone.
    ASSERT_NE(plain.GetComponent<SnapZoneOffset>(), nullptr);
    ExpectNear(plain.transform().localPosition(), Vector3(0.0f));
    ExpectNear(plain.transform().position(), kZoneAt);
    ExpectNear(offset.transform().localPosition(), Vector3(0.1f, -0.2f, 0.05f));
    // The offset is in the zone's local space. The half turn about y flips x and z: (0.1, -0.2,
    // 0.05) becomes (-0.1, -0.2, -0.05) in the world.
    ExpectNear(offset.transform().position(), kZoneAt + Vector3(0, 0, 3) + Vector3(-0.1f, -0.2f, -0.05f));
    // The rotations add up: 180 degrees from the zone and 90 from the offset make 270 about y,
    // which turns forward from +z to -x.
    ExpectNear(offset.transform().forward(), Vector3(-1, 0, 0));
}

// zoneScale goes to the zone's ScaleItem and objectScale to an optional SnapZoneScale. target is
// the factor expected to win, relative to the size the object had before the snap.
struct ScaleCase {
    std::string name;
    float zoneScale;
    float objectScale;  // 0: no SnapZoneScale on the object
    float target;
    friend void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
};

class SnapScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SnapScaleTest, TheScaleLerpsTowardsItsFactorAndComesBackAtRelease) {
    const ScaleCase& c = GetParam();
    ZoneScene scene;
    Grabbable& box = scene.MakeLoggedBox("Box", kAway, [&](engine::GameObject& go, Grabbable&) {
        // Starts at 2 rather than 1, so that a factor applied to the original size can be told
        // from an absolute scale: factor 0.25 must end at 0.5, not at 0.25.
        go.transform().SetLocalScale(Vector3(2.0f));
        if (c.objectScale > 0.0f) go.AddComponent<SnapZoneScale>().Scale = c.objectScale;
    });
    SnapZone& zone = scene.MakeZone("Shelf", kZoneAt,
                                    [&](engine::GameObject&, SnapZone& z) { z.ScaleItem = c.zoneScale; });
    scene.Step();
    zone.GrabGrabbable(&box);
    scene.Step();  // one frame goes 30 x the frame time of the way
    // For factor 0.25 the whole way is 0.5 - 2 = -1.5, and the first frame covers the share 30 *
    // kFrame of it. Checking this one frame pins the speed, the later check only the end value.
    ExpectNear(box.transform().localScale(), Vector3(2.0f + (2.0f * c.target - 2.0f) * 30.0f * kFrame));
    scene.StepSeconds(0.5f);
    ExpectNear(box.transform().localScale(), Vector3(2.0f * c.target));
    zone.ReleaseAll();
    // No Step follows the release, so the old size must be back at once and not by a lerp.
    ExpectNear(box.transform().localScale(), Vector3(2.0f));
}

INSTANTIATE_TEST_SUITE_P(Factors, SnapScaleTest,
                         ::testing::Values(ScaleCase{"the zone's factor", 0.25f, 0.0f, 0.25f},
                                           ScaleCase{"the object's own factor wins", 0.25f, 0.5f, 0.5f},
                                           ScaleCase{"factor one keeps the size", 1.0f, 0.0f, 1.0f}),
                         testsupport::CaseName());

TEST(SnapAndRelease, CallbacksComeInOrderAndSoundsWaitForTheSceneToSettle) {
    ZoneScene scene;
    Grabbable& early = scene.MakeLoggedBox("Early", kAway);
    Grabbable& later = scene.MakeLoggedBox("Later", kAway + Vector3(0, 0, 1));
    SnapZone& zone = scene.MakeZone("Holster", kZoneAt, [&](engine::GameObject&, SnapZone& z) {
        z.StartingItem = &early;
        z.SoundOnSnap = engine::AudioClip::Create("snap", 0.5f);
        z.SoundOnUnsnap = engine::AudioClip::Create("unsnap", 0.5f);
    });
    scene.Step();
    EXPECT_EQ(Matching(scene.log, "Holster:"), std::vector<std::string>{"Holster:snap Early"});
    EXPECT_EQ(Matching(scene.log, "Early:"), std::vector<std::string>{"Early:SnapZoneEnter"});
    EXPECT_TRUE(scene.PlayingSounds().empty()) << "a zone filled at start is silent";

    // Gets past the silent time after the start. The log is cleared as well, so the comparison
    // below sees only what the exchange of the two objects causes.
    scene.StepSeconds(0.1f);
    scene.log.clear();
    zone.GrabGrabbable(&later);
    // Snapping into a full zone first lets the old object go. Detach and exit for Early come
    // before snap and enter for Later, and in each pair the zone's own callback precedes the
    // object's.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"Holster:detach Early", "Early:SnapZoneExit",
                                                   "Holster:snap Later", "Later:SnapZoneEnter"}));
    EXPECT_EQ(scene.PlayingSounds(), (std::vector<std::string>{"unsnap", "snap"}));
    EXPECT_FLOAT_EQ(zone.LastSnapTime, scene.world.time());
    // Both times equal the current one, because the unsnap and the snap happen within the same
    // GrabGrabbable call.
    EXPECT_FLOAT_EQ(zone.LastUnsnapTime, scene.world.time());
}

TEST(SnapAndRelease, AnUnparentedObjectIsPlacedOnTheZoneEveryStep) {
    ZoneScene scene;
    Grabbable& body = scene.MakeLoggedBox("Body", kAway, [](engine::GameObject& go, Grabbable&) {
        auto& o = go.AddComponent<SnapZoneOffset>();
        o.LocalPositionOffset = Vector3(0, 0.1f, 0);
    });
    Grabbable& bare = scene.MakeBox("Bare", kAway + Vector3(0, 0, 1), [](engine::GameObject& go, Grabbable&) {
        // Takes the Rigidbody away during setup, so the zone must place this object without one.
        // The end of the test also checks that none was added.
        go.world().Destroy(go.GetComponent<engine::Rigidbody>());
    });
    auto loose = [](engine::GameObject&, SnapZone& z) { z.ParentObjectToSnapZone = false; };
    SnapZone& a = scene.MakeZone("A", kZoneAt, loose);
    SnapZone& b = scene.MakeZone("B", kZoneAt + Vector3(0, 0, 3), loose);
    scene.Step();
    a.GrabGrabbable(&body);
    b.GrabGrabbable(&bare);
    EXPECT_EQ(body.transform().parent(), nullptr);
    ExpectNear(bare.transform().position(), b.transform().position());

    // Moves the zones after the snap. With no parent link to carry the objects along, only the
    // zone's own placing in the next frame can bring them after it.
    a.transform().SetPositionAndRotation(Vector3(1, 2, 3), engine::Euler(0, 0, 180));
    b.transform().SetPosition(Vector3(-1, 2, 3));
    scene.Step();
    // The half turn about z flips the offset (0, 0.1, 0) to (0, -0.1, 0), so y is 2 - 0.1 = 1.9.
    // The object turns with the zone, hence its up vector points down.
    ExpectNear(body.transform().position(), Vector3(1, 1.9f, 3));
    ExpectNear(body.transform().up(), Vector3(0, -1, 0));
    ExpectNear(bare.transform().position(), Vector3(-1, 2, 3));
    EXPECT_EQ(bare.GetComponent<engine::Rigidbody>(), nullptr);
}

// ---------------------------------------------------------------- taking the object out

struct RemoveCase {
    std::string name;
    bool canRemove;
    HoldType hold;
    float secondsAfterSnap;
    bool removable;
    friend void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }
};

class CanBeRemovedTest : public ::testing::TestWithParam<RemoveCase> {};

// Two conditions have to hold together: CanRemoveItem must be on, and a Toggle object must have
// been in the zone for a tenth of a second. The rows with 0.05 and 0.12 lie on either side of that
// limit, while a HoldDown object may leave at once.
TEST_P(CanBeRemovedTest, TakesTheSwitchAndATogglesFirstTenthOfASecond) {
    const RemoveCase& c = GetParam();
    ZoneScene scene;
    Grabbable& box =
        scene.MakeLoggedBox("Box", kAway, [&](engine::GameObject&, Grabbable& g) { g.Grabtype = c.hold; });
    SnapZone& zone = scene.MakeZone("Holster", kZoneAt,
                                    [&](engine::GameObject&, SnapZone& z) { z.CanRemoveItem = c.canRemove; });
    scene.Step();
    zone.GrabGrabbable(&box);
    scene.StepSeconds(c.secondsAfterSnap);
    EXPECT_EQ(zone.CanBeRemoved(), c.removable);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CanBeRemovedTest,
    ::testing::Values(RemoveCase{"hold down at once", true, HoldType::HoldDown, 0.0f, true},
                      RemoveCase{"switched off", false, HoldType::HoldDown, 0.3f, false},
                      RemoveCase{"toggle within a tenth", true, HoldType::Toggle, 0.05f, false},
                      RemoveCase{"toggle after a tenth", true, HoldType::Toggle, 0.12f, true},
                      RemoveCase{"toggle switched off", false, HoldType::Toggle, 0.3f, false}),
    testsupport::CaseName());

TEST(GrabEquipped, HandsTheObjectToTheHandAndMovesItThereFromAfar) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kAway);
    Grabbable& box = scene.MakeLoggedBox("Box", kAway);
    SnapZone& zone =
        scene.MakeZone("Holster", kZoneAt, [&](engine::GameObject&, SnapZone& z) { z.StartingItem = &box; });
    // Lets the zone take its starting item first. Until then there is nothing for GrabEquipped to
    // hand over.
    scene.Step(3);
    zone.GrabEquipped(nullptr);
    EXPECT_EQ(zone.HeldItem.get(), &box) << "no hand, nothing happens";
    zone.GrabEquipped(&hand);
    EXPECT_EQ(zone.HeldItem.get(), nullptr);
    EXPECT_EQ(hand.HeldGrabbable.get(), &box);
    EXPECT_TRUE(box.BeingHeld);
    EXPECT_TRUE(box.enabled());
    // The hand is two units from the zone, and the box sat in the zone until now. Finding it at
    // kAway shows that it was brought to the hand and not grabbed at a distance.
    ExpectNear(box.transform().position(), kAway);
    EXPECT_EQ(Matching(scene.log, "Holster:").back(), "Holster:detach Box");
    zone.GrabEquipped(&hand);  // an empty zone does nothing
    EXPECT_EQ(hand.HeldGrabbable.get(), &box);
}

TEST(GrabEquipped, WithDuplicationEveryTakeLeavesANewCopyInTheZone) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kAway);
    Grabbable& box = scene.MakeLoggedBox("Mag", kAway);
    SnapZone& zone = scene.MakeZone("Dispenser", kZoneAt, [&](engine::GameObject&, SnapZone& z) {
        z.StartingItem = &box;
        z.DuplicateItemOnGrab = true;
    });
    scene.Step(3);
    scene.log.clear();
    std::vector<Grabbable*> taken;
    for (int take = 0; take < 2; ++take) {
        // Noted before the take, because GrabEquipped puts a new copy into HeldItem and the object
        // in question can no longer be read from the zone afterwards.
        Grabbable* inZone = zone.HeldItem.get();
        scene.SetGrip(ControllerHand::Right, 1.0f);
        zone.GrabEquipped(&hand);
        EXPECT_EQ(hand.HeldGrabbable.get(), inZone) << "the hand gets the object that was in the zone";
        ASSERT_NE(zone.HeldItem.get(), nullptr);
        EXPECT_NE(zone.HeldItem.get(), inZone);
        EXPECT_EQ(zone.HeldItem->transform().parent(), &zone.transform());
        taken.push_back(inZone);
        scene.LetGo(hand);
        // The hand stands at z = 1 for the second take, so the second object is not let go on top
        // of the first.
        hand.transform().SetPosition(kAway + Vector3(0, 0, 1.0f + take));
        scene.Step();
    }
    EXPECT_EQ(taken.front(), &box);
    // The log was cleared after the starting item had gone in, so exactly the two refills are
    // counted.
    EXPECT_EQ(Matching(scene.log, "Dispenser:snap").size(), 2u);
    // Three in all: the original and the first copy, both taken out, and the second copy, which is
    // still in the zone.
    EXPECT_EQ(scene.world.FindObjectsOfType<Grabbable>().size(), 3u);
}

TEST(CanDropItem, WhenOffAnObjectTakenOutReturnsFromAnywhereOnceLetGo) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kAway);
    Grabbable& box = scene.MakeLoggedBox("Key", kAway);
    SnapZone& zone = scene.MakeZone("Hook", kZoneAt, [&](engine::GameObject&, SnapZone& z) {
        z.StartingItem = &box;
        z.CanDropItem = false;
    });
    scene.Step(3);
    scene.SetGrip(ControllerHand::Right, 1.0f);
    zone.GrabEquipped(&hand);
    // Far outside the zone's volume, so the return cannot come from the usual search for nearby
    // candidates. The ten frames that follow show that the box is left alone while the hand still
    // holds it.
    hand.transform().SetPosition(Vector3(10, 1, 10));
    scene.Step(10);
    EXPECT_EQ(hand.HeldGrabbable.get(), &box);
    scene.LetGo(hand);
    EXPECT_EQ(zone.HeldItem.get(), &box);
    EXPECT_EQ(box.transform().parent(), &zone.transform());
}

// ---------------------------------------------------------------- a holster the hand grips

// A zone with a grabbable of its own whose grab action takes the held object out.
SnapZone& MakeHolster(ZoneScene& scene, Grabbable* starting) {
    return scene.MakeZone("Holster", kZoneAt, [starting](engine::GameObject& go, SnapZone& z) {
        z.StartingItem = starting;
        go.AddComponent<Grabbable>().GrabPhysics = GrabPhysics::None;
        go.AddComponent<GrabAction>().OnGrabEvent.AddListener(z, &SnapZone::GrabEquipped);
    });
}

TEST(Holster, TheHandSeesTheZonesOwnGrabbableOnlyWhileTheZoneHoldsSomething) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kZoneAt + Vector3(0.15f, 0, 0));
    Grabbable& pistol = scene.MakeLoggedBox("Pistol", kAway);
    SnapZone& holster = MakeHolster(scene, nullptr);
    Grabbable& handle = *holster.GetComponent<Grabbable>();
    scene.Step(3);
    EXPECT_EQ(hand.GrabsInTrigger()->ClosestGrabbable.get(), nullptr) << "an empty holster offers nothing";
    holster.GrabGrabbable(&pistol);
    scene.Step(2);
    // The hand is offered the holster's handle and not the pistol, since a snapped object is
    // switched off.
    EXPECT_EQ(hand.GrabsInTrigger()->ClosestGrabbable.get(), &handle);
    holster.ReleaseAll();
    // ReleaseAll leaves the pistol lying at the holster, within the hand's reach. Unless it is
    // moved away, the hand could find the pistol itself and the null check below would say nothing
    // about the handle.
    pistol.transform().SetPosition(kAway);
    scene.Step(2);
    EXPECT_EQ(hand.GrabsInTrigger()->ClosestGrabbable.get(), nullptr);
}

TEST(Holster, GrippingTheHolsterDrawsWhatItHolds) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kZoneAt + Vector3(0.15f, 0, 0));
    Grabbable& pistol = scene.MakeLoggedBox("Pistol", kAway);
    SnapZone& holster = MakeHolster(scene, &pistol);
    scene.StepSeconds(0.3f);  // the grab action fires at most every 0.2 s
    ASSERT_EQ(holster.HeldItem.get(), &pistol);
    // Runs the whole chain in one squeeze: the hand grips the handle, the grab action fires, and
    // its listener passes the pistol to the hand.
    scene.Squeeze(ControllerHand::Right);
    EXPECT_EQ(hand.HeldGrabbable.get(), &pistol);
    EXPECT_FALSE(holster.GetComponent<Grabbable>()->BeingHeld) << "the holster itself is never carried";
    EXPECT_EQ(holster.HeldItem.get(), nullptr);
    EXPECT_EQ(pistol.transform().parent(), nullptr);
}

// ---------------------------------------------------------------- start and refusals

TEST(ZoneStart, TheStartingItemWinsAndASceneSetItemElsewhereIsReleasedAndSnappedAgain) {
    ZoneScene scene;
    Grabbable& starting = scene.MakeLoggedBox("Starting", kAway);
    Grabbable& preset = scene.MakeLoggedBox("Preset", kAway + Vector3(0, 0, 1));
    scene.MakeZone("First", kZoneAt, [&](engine::GameObject&, SnapZone& z) {
        z.StartingItem = &starting;
        z.HeldItem = &preset;
    });
    SnapZone& second =
        scene.MakeZone("Second", kZoneAt + Vector3(0, 0, 3), [&](engine::GameObject&, SnapZone& z) {
            z.HeldItem = &preset;
            // Gives the release at the start a sound that could be heard, otherwise the empty
            // sound list at the end would prove nothing.
            z.SoundOnUnsnap = engine::AudioClip::Create("unsnap", 1.0f);
        });
    scene.Step();
    EXPECT_EQ(Matching(scene.log, "First:"),
              (std::vector<std::string>{"First:detach Preset", "First:snap Starting"}));
    EXPECT_EQ(Matching(scene.log, "Second:"),
              (std::vector<std::string>{"Second:detach Preset", "Second:snap Preset"}));
    EXPECT_EQ(second.HeldItem.get(), &preset);
    EXPECT_EQ(preset.transform().parent(), &second.transform());
    EXPECT_TRUE(scene.PlayingSounds().empty());
}

TEST(ZoneStart, AnItemAlreadyTheZonesChildStaysAndIsSwitchedOffInTheFirstFrame) {
    ZoneScene scene;
    Grabbable* item = nullptr;
    SnapZone& zone = scene.MakeZone("Shelf", kZoneAt, [&](engine::GameObject& go, SnapZone& z) {
        engine::GameObject& child = scene.world.CreateGameObject("Cup", &go.transform());
        // Starts 0.05 off the zone's centre, so that the move onto the zone shows up in the
        // position check below.
        child.transform().SetLocalPosition(Vector3(0.05f, 0, 0));
        child.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.1f));
        item = &child.AddComponent<Grabbable>();
        z.HeldItem = item;
    });
    scene.Step();
    EXPECT_EQ(zone.HeldItem.get(), item);
    EXPECT_TRUE(Matching(scene.log, "Shelf:").empty()) << "no release, no snap";
    ExpectNear(item->transform().position(), kZoneAt);  // moved onto the zone, as every starting item
    EXPECT_FALSE(item->enabled());
    EXPECT_FALSE(item->GetComponent<engine::BoxCollider>()->enabled());
}

// Second refuses because the box is already in First, which keeps one object from being held by
// two zones. Taking it over would need a release from First beforehand.
TEST(ZoneRefusals, AnObjectSittingInAnotherZoneIsNotTaken) {
    ZoneScene scene;
    Grabbable& box = scene.MakeLoggedBox("Box", kAway);
    SnapZone& first =
        scene.MakeZone("First", kZoneAt, [&](engine::GameObject&, SnapZone& z) { z.StartingItem = &box; });
    SnapZone& second = scene.MakeZone("Second", kZoneAt + Vector3(0, 0, 3));
    scene.Step();
    second.GrabGrabbable(&box);
    first.GrabGrabbable(&box);  // already its own child: nothing either
    EXPECT_EQ(second.HeldItem.get(), nullptr);
    EXPECT_EQ(first.HeldItem.get(), &box);
    // The single line is the snap at the start. It shows that neither call made First let go of
    // the box or snap it once more.
    EXPECT_EQ(Matching(scene.log, "First:").size(), 1u);
}

// ---------------------------------------------------------------- bad input

TEST(ZoneBadInput, WithoutACollectorNothingSnapsByItselfButASnapStillWorks) {
    ZoneScene scene;
    Grabber& hand = scene.MakeHand(ControllerHand::Right, kZoneAt);
    Grabbable& box = scene.MakeLoggedBox("Box", kZoneAt);
    // The final false makes the zone without its GrabbablesInTrigger, the source of candidates.
    // The hold and release that follow would fill a normal zone, but here they leave it empty.
    SnapZone& zone = scene.MakeZone("Bare", kZoneAt, {}, false);
    scene.Step();
    scene.Hold(hand, box);
    scene.Step();
    scene.LetGo(hand);
    scene.Step();
    EXPECT_EQ(zone.ClosestGrabbable.get(), nullptr);
    EXPECT_EQ(zone.HeldItem.get(), nullptr);
    zone.GrabGrabbable(&box);
    EXPECT_EQ(zone.HeldItem.get(), &box);
}

TEST(ZoneBadInput, AHeldObjectDestroyedInTheZoneLeavesItEmptyAndReady) {
    ZoneScene scene;
    Grabbable& doomed = scene.MakeLoggedBox("Doomed", kAway);
    Grabbable& next = scene.MakeLoggedBox("Next", kAway + Vector3(0, 0, 1));
    SnapZone& zone =
        scene.MakeZone("Shelf", kZoneAt, [&](engine::GameObject&, SnapZone& z) { z.StartingItem = &doomed; });
    scene.Step();
    // Destroys the whole object without a release, so the zone gets no chance to restore it and
    // has to notice the loss by itself.
    scene.world.Destroy(&doomed.gameObject());
    scene.Step(2);
    EXPECT_EQ(zone.HeldItem.get(), nullptr);
    // Both calls meet a zone whose item is gone and must do nothing. They come before the next
    // snap to show that they leave the zone usable.
    zone.ReleaseAll();
    zone.GrabEquipped(nullptr);
    zone.GrabGrabbable(&next);
    scene.Step();
    EXPECT_EQ(zone.HeldItem.get(), &next);
    zone.ReleaseAll();
    // The values restored here must be those of the new object. Anything still remembered from the
    // destroyed one would show up as a wrong state, a kinematic body or a leftover parent.
    EXPECT_TRUE(next.enabled());
    EXPECT_FALSE(GrabScene::BodyOf(next).isKinematic());
    EXPECT_EQ(next.transform().parent(), nullptr);
}

}  // namespace
}  // namespace Torvik
