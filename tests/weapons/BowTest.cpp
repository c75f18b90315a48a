/*
 * Drives a bow frame by frame through nocking, drawing and loosing, then checks the arrow, knock,
 * limbs, model, haptics, sounds and log. Each test builds its own BowRange, whose constructor
 * already runs the frames that put the bow in a hand, so settings the bow needs from its start go
 * in through the configure callback. Inputs take effect only when a frame runs: SetTrigger needs a
 * Step after it, MoveDrawHand steps once and DrawTo twice. Draws are metres behind the knock's
 * rest, with 0.3 m as 100 %, so DrawTo(0.16f) means 53 %, and the knock itself stops at 65 %.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/ui/Text.h"
#include "support/CaseNames.h"
#include "weapons/BowArm.h"
#include "weapons/BowTestScene.h"

namespace Torvik {
namespace {

using namespace bow_test;

// ---------------------------------------------------------------- drawing a fresh arrow

struct DrawTriggerCase {
    std::string name;
    // The limit is exclusive: exactly 0.75 draws nothing, 0.76 draws.
    float trigger;
    bool draws;
    friend void PrintTo(const DrawTriggerCase& c, std::ostream* os) { *os << c.name; }
};

class BowDrawTrigger : public ::testing::TestWithParam<DrawTriggerCase> {};

TEST_P(BowDrawTrigger, AnEmptyHandAtTheStringDrawsAFreshArrowAboveThreeQuarters) {
    const DrawTriggerCase& c = GetParam();
    BowRange range;
    range.MoveDrawHand(BowRange::kKnockRest);
    // These two are preconditions: the bow must already have noticed the hand in the string's grab
    // volume, so that a failure further down is about the trigger and not about reach.
    ASSERT_TRUE(range.bow().CanGrabArrow);
    ASSERT_EQ(range.bow().ClosestGrabber.get(), &range.drawHand);

    range.SetTrigger(c.trigger);
    range.scene.Step();

    ASSERT_EQ(static_cast<bool>(range.bow().GrabbedArrow), c.draws);
    if (!c.draws) return;
    Arrow& arrow = *range.bow().GrabbedArrow;
    auto& grabbable = *arrow.GetComponent<Grabbable>();
    EXPECT_EQ(arrow.name(), kDrawnArrow);
    EXPECT_TRUE(grabbable.BeingHeld);
    EXPECT_EQ(range.drawHand.HeldGrabbable.get(), &grabbable);
    // A fresh arrow hangs on the trigger that drew it, not on the grip, so letting that trigger go
    // is what looses it. BowLoose checks that both this and the drop velocity setting are turned
    // back on the loose.
    EXPECT_EQ(grabbable.GrabButton, GrabButton::Trigger);
    EXPECT_FALSE(grabbable.AddControllerVelocityOnDrop);
    EXPECT_FALSE(arrow.ShaftCollider->enabled()) << "off while nocked";
    EXPECT_EQ(arrow.transform().parent(), &range.bow().transform()) << "a kinematic child of the bow";
    EXPECT_TRUE(arrow.GetComponent<engine::Rigidbody>()->isKinematic());
    ExpectNear(arrow.transform().position(), range.knock->position());
    ExpectNear(arrow.transform().forward(), Vector3(0, 0, 1));

    // The trigger is still pulled and the hand still at the string, so a bow that looked only at
    // those two would draw another arrow in each of these frames.
    range.scene.Step(5);
    EXPECT_EQ(CountObjectsNamed(range.scene.world, kDrawnArrow), 1) << "one arrow while it stays nocked";
}

INSTANTIATE_TEST_SUITE_P(TriggerValues, BowDrawTrigger,
                         ::testing::Values(DrawTriggerCase{"at 0.75 nothing", 0.75f, false},
                                           DrawTriggerCase{"at 0.76 an arrow", 0.76f, true}),
                         testsupport::CaseName());

TEST(BowDrawTrigger, AHandAtTheStringThatHoldsSomethingGetsNoFreshArrow) {
    BowRange range;
    Grabbable& box = range.scene.MakeBox(
        "Box", BowRange::kAway, [](engine::GameObject&, Grabbable& g) { g.GrabPhysics = GrabPhysics::None; });
    range.scene.Step();
    // The hand takes the box while still away from the string, so it arrives there already full
    // and CanGrabArrow has to stay false.
    range.scene.Hold(range.drawHand, box);
    range.MoveDrawHand(BowRange::kKnockRest);
    EXPECT_FALSE(range.bow().CanGrabArrow);
    // The bow hand reported at the string (as if it had come there) holds the bow itself.
    range.bow().ClosestGrabber = &range.bowHand;
    range.bow().CanGrabArrow = true;
    range.SetTrigger(1.0f);
    range.scene.Step(3);

    EXPECT_FALSE(range.bow().GrabbedArrow);
    EXPECT_EQ(CountObjectsNamed(range.scene.world, kDrawnArrow), 0);
}

// ---------------------------------------------------------------- the knock and the loose

struct KnockCase {
    std::string name;
    // The bow is unrotated with its grip at (0, 1, 0), so the knock's local position is this point
    // less 1 in y, as long as no limit applies.
    Vector3 hand;  // world position of the drawing hand
    bool ignoreX, ignoreY, allowNegativeZ;
    Vector3 knockLocal;
    // Distance of the knock from its rest over 0.3 m, sideways offset included: (0.03, 0.02,
    // -0.18) is 0.184 m long, which makes 61 %.
    float drawPercent;
    friend void PrintTo(const KnockCase& c, std::ostream* os) { *os << c.name; }
};

class BowKnock : public ::testing::TestWithParam<KnockCase> {};

TEST_P(BowKnock, FollowsTheDrawingHandUpToTheLongestDraw) {
    const KnockCase& c = GetParam();
    BowRange range(ControllerHand::Left, [&](Bow& bow) {
        bow.IgnoreXPosition = c.ignoreX;
        bow.IgnoreYPosition = c.ignoreY;
        bow.AllowNegativeZ = c.allowNegativeZ;
    });
    ASSERT_TRUE(range.DrawFreshArrow());
    range.MoveDrawHand(c.hand);
    range.scene.Step();  // the draw is measured from the knock of the frame before

    ExpectNear(range.knock->localPosition(), c.knockLocal);
    EXPECT_NEAR(range.bow().DrawPercent(), c.drawPercent, 0.05f);
    // StringDistance runs from the hand to the grip and is not cut off with the knock: for the
    // hand at z -0.7 it is 0.7 m although the knock stops 0.295 m behind the grip.
    EXPECT_NEAR(range.bow().StringDistance, engine::Distance(c.hand, BowRange::kGrip), 1e-4f);
    Arrow& arrow = *range.bow().GrabbedArrow;
    ExpectNear(arrow.transform().position(), range.knock->position());
    // The arrow points from the knock to the rest, so a hand off to one side turns the arrow
    // towards the other side.
    ExpectNear(arrow.transform().forward(),
               engine::Normalized(range.arrowRest->position() - range.knock->position()));
}

// Overdrawn, the knock holds 0.65 x 0.3 m from its rest on the line towards the hand.
INSTANTIATE_TEST_SUITE_P(
    Draws, BowKnock,
    ::testing::Values(KnockCase{"on the hand", Vector3(0.03f, 1.02f, -0.28f), false, false, true,
                                Vector3(0.03f, 0.02f, -0.28f),
                                engine::Magnitude(Vector3(0.03f, 0.02f, -0.18f)) / 0.3f * 100.0f},
                      KnockCase{"overdrawn straight back", Vector3(0, 1, -0.7f), false, false, true,
                                Vector3(0, 0, -0.295f), 65.0f},
                      KnockCase{"overdrawn to the side", Vector3(0.3f, 1, -0.7f), false, false, true,
                                Vector3(0, 0, -0.1f) + engine::Normalized(Vector3(0.3f, 0, -0.6f)) * 0.195f,
                                65.0f},
                      KnockCase{"x kept on the rest", Vector3(0.05f, 1, -0.25f), true, false, true,
                                Vector3(0, 0, -0.25f), 50.0f},
                      KnockCase{"y kept at zero", Vector3(0.05f, 1.04f, -0.25f), false, true, true,
                                Vector3(0.05f, 0, -0.25f),
                                engine::Magnitude(Vector3(0.05f, 0, -0.15f)) / 0.3f * 100.0f},
                      KnockCase{"no further forward than its rest", Vector3(0.01f, 1, -0.05f), false, false,
                                false, Vector3(0.01f, 0, -0.1f), 0.01f / 0.3f * 100.0f}),
    testsupport::CaseName());

struct LooseCase {
    std::string name;
    // The limit is inclusive, 0.2 looses and 0.21 does not. It lies far below the 0.75 needed to
    // draw, so a trigger eased to somewhere in between keeps its arrow.
    float trigger;
    bool loosed;
    friend void PrintTo(const LooseCase& c, std::ostream* os) { *os << c.name; }
};

class BowLoose : public ::testing::TestWithParam<LooseCase> {};

TEST_P(BowLoose, AFreshArrowGoesWhenItsTriggerFallsToAFifthAtFiftyTimesTheDraw) {
    const LooseCase& c = GetParam();
    BowRange range;
    Arrow* arrow = range.DrawFreshArrow();
    ASSERT_TRUE(arrow);
    range.DrawTo(0.25f);  // 0.35 m from the grip, overdrawn
    engine::Ref<Arrow> shot(arrow);

    range.SetTrigger(c.trigger);
    range.scene.Step();

    // Both facts must change together: the bow forgets the arrow in the same frame in which the
    // arrow starts flying.
    EXPECT_EQ(!range.bow().GrabbedArrow, c.loosed);
    EXPECT_EQ(arrow->Flying, c.loosed);
    if (!c.loosed) return;
    // A loosed arrow has to leave the bow's hierarchy, or it would go on moving with the bow in
    // flight.
    EXPECT_EQ(arrow->transform().parent(), nullptr);
    EXPECT_FALSE(arrow->GetComponent<Grabbable>()->BeingHeld);
    // The settings a nocked arrow had are undone here, so that it can be picked up again with the
    // grip like an arrow that was never drawn.
    EXPECT_EQ(arrow->GetComponent<Grabbable>()->GrabButton, GrabButton::Grip);
    EXPECT_TRUE(arrow->GetComponent<Grabbable>()->AddControllerVelocityOnDrop);
    range.scene.Step();
    // Read one frame after the loose, when the launch shows in the body. The hand's 0.35 m gives
    // 17.5 m/s; the knock's limited 0.295 m would give 14.75, well outside the tolerance.
    Vector3 velocity = arrow->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.z, 50.0f * 0.35f, 0.05f) << "BowForce x StringDistance along the arrow";
}

INSTANTIATE_TEST_SUITE_P(TriggerValues, BowLoose,
                         ::testing::Values(LooseCase{"at 0.21 still nocked", 0.21f, false},
                                           LooseCase{"at 0.2 loosed", 0.2f, true}),
                         testsupport::CaseName());

TEST(BowLoose, AnArrowTheHandBringsIsLoosedOnItsOwnGrabButtonTheGrip) {
    BowRange range;
    Arrow& arrow = MakeArrow(range.scene.world, "Arrow", BowRange::kAway);
    range.scene.Step();
    // Taken in the hand before it reaches the string, so this arrow keeps its grip button instead
    // of being switched to the trigger.
    range.scene.Hold(range.drawHand, *arrow.GetComponent<Grabbable>());
    range.MoveDrawHand(BowRange::kKnockRest);
    ASSERT_EQ(range.bow().GrabbedArrow.get(), &arrow) << "the string volume nocked it";
    range.DrawTo(0.15f);

    range.SetTrigger(0.0f);
    range.scene.Step(2);
    EXPECT_TRUE(range.bow().GrabbedArrow) << "the trigger does not loose it";
    // The same inclusive limit of 0.2 applies to the grip as to the trigger of a fresh arrow.
    range.scene.SetGrip(ControllerHand::Right, 0.2f);
    range.scene.Step();
    EXPECT_FALSE(range.bow().GrabbedArrow);
    EXPECT_TRUE(arrow.Flying);
}

// Letting go of the bow counts as a loose even though the drawing hand still pulls its trigger.
// The launch uses the draw held at that moment: 50 x 0.3 m = 15 m/s.
TEST(BowLoose, DroppingADrawnBowLoosesItsArrowWithTheCurrentDraw) {
    BowRange range;
    Arrow* arrow = range.DrawFreshArrow();
    ASSERT_TRUE(arrow);
    range.DrawTo(0.2f);  // 0.3 m from the grip

    range.scene.Open(ControllerHand::Left);
    EXPECT_FALSE(range.grabbable().BeingHeld);
    range.scene.Step();
    EXPECT_TRUE(arrow->Flying);
    range.scene.Step();
    EXPECT_NEAR(arrow->GetComponent<engine::Rigidbody>()->velocity().z, 15.0f, 0.05f);
    SCOPED_TRACE("the knock went back to rest");
    // Without this reset the next arrow would start from a string that is already drawn.
    ExpectNear(range.knock->localPosition(), Vector3(0, 0, -0.1f));
}

// BowRange gives the drawing to the other hand, here the left. The callback can find
// RestLeftHanded because BowRange creates the children before it calls configure. That rest is off
// centre at (-0.02, 0.01, 0.03), so aiming at the ordinary one would give a different forward.
TEST(BowLoose, WithTheBowInTheRightHandTheArrowAimsAtTheLeftHandedRest) {
    BowRange range(ControllerHand::Right,
                   [](Bow& bow) { bow.ArrowRestLeftHanded = bow.transform().Find("RestLeftHanded"); });
    Arrow* arrow = range.DrawFreshArrow();
    ASSERT_TRUE(arrow);
    range.DrawTo(0.1f);

    ExpectNear(arrow->transform().forward(),
               engine::Normalized(range.leftHandedRest->position() - range.knock->position()));
}

// ---------------------------------------------------------------- haptics and sound

TEST(BowHaptics, StepsPulseOnlyWhileDrawingNeverBelowThirtyPercentAndNeverWithinAnEleventhOfASecond) {
    BowRange range;
    ASSERT_TRUE(range.DrawFreshArrow());
    // Drops the pulses from taking the bow and nocking, so that the counts below belong to the
    // draw alone.
    range.scene.world.Service<engine::XRDevices>().ClearHapticImpulses();

    range.DrawTo(0.075f);  // 25 %
    range.scene.Step(20);
    EXPECT_TRUE(range.PulsesOf(range.drawController()).empty()) << "no step at 25 percent";

    // Climbs from 27 % to 67 % in 25 steps of two frames each. About 45 of those 50 frames lie
    // past 30 %, room for several pulses even with 8 frames between them.
    for (int i = 1; i <= 25; ++i)
        range.DrawTo(0.075f + 0.005f * static_cast<float>(i));  // up to 67 %
    auto pulses = range.PulsesOf(range.drawController());
    // At least three pulses, since the spacing loop below would pass without checking anything on
    // fewer than two.
    ASSERT_GE(pulses.size(), 3u);
    for (size_t i = 1; i < pulses.size(); ++i)
        EXPECT_GE(pulses[i].frame - pulses[i - 1].frame, 8) << "0.11 s at 72 frames a second";
    for (const auto& pulse : pulses) {
        EXPECT_EQ(pulse.amplitude, 0.1f);
        EXPECT_EQ(pulse.duration, 0.1f);
    }
    EXPECT_TRUE(range.PulsesOf(*range.controllers.left).empty()) << "only the arrow's hand";

    // Easing off, a little every frame (the first frame still reads the held draw).
    range.MoveDrawHand(BowRange::kKnockRest - Vector3(0, 0, 0.195f));
    // Counted after the first easing frame, because that frame still measures the full draw and
    // may rightly pulse.
    size_t before = range.PulsesOf(range.drawController()).size();
    // Goes back from 0.19 m to 0.05 m. About 21 of these frames are still above 30 % and outlast
    // the 8-frame spacing, so the silence must come from the direction of the movement and not
    // from either limit.
    for (int i = 2; i <= 30; ++i)
        range.MoveDrawHand(BowRange::kKnockRest - Vector3(0, 0, 0.2f - 0.005f * static_cast<float>(i)));
    EXPECT_EQ(range.PulsesOf(range.drawController()).size(), before);
}

TEST(BowSound, TheDrawSoundPlaysOncePerArrowPastThirtyPercentAndTheReleaseSoundOnTheLoose) {
    BowRange range;
    auto& audio = *range.bow().GetComponent<engine::AudioSource>();
    ASSERT_TRUE(range.DrawFreshArrow());
    // 0.089 m and 0.091 m are 29.7 % and 30.3 %, close on either side of the 30 % at which the
    // sound starts.
    range.DrawTo(0.089f);  // 29.7 %
    EXPECT_EQ(range.sounds.Count("BowSounds"), 0);
    range.DrawTo(0.091f);
    EXPECT_EQ(range.sounds.Count("BowSounds"), 1);
    EXPECT_TRUE(audio.isPlaying());
    EXPECT_EQ(audio.volume, 0.4f);
    range.DrawTo(0.2f);
    // Falls back to 17 % and then crosses 30 % a second time with the same arrow, which must not
    // start the sound again.
    range.DrawTo(0.05f);
    range.DrawTo(0.2f);
    EXPECT_EQ(range.sounds.Count("BowSounds"), 1) << "once per arrow";

    range.SetTrigger(0.0f);
    range.scene.Step();
    // Draw and release are two stretches of one clip, so both count under the same name; the start
    // time of 1.67 s and the volume tell them apart.
    EXPECT_EQ(range.sounds.Count("BowSounds"), 2);
    EXPECT_EQ(audio.volume, 0.3f);
    EXPECT_NEAR(audio.time(), 1.67f, 0.03f);
    // From 1.67 s the window up to 2.2 s lasts 0.53 s. After 0.6 s playback would stand at 2.27 s,
    // still inside the 2.5 s clip, so only the window can have stopped it.
    range.scene.StepSeconds(0.6f);
    EXPECT_FALSE(audio.isPlaying()) << "the release window ends at 2.2 s of the clip";
}

TEST(BowDisplay, ThePercentageTextShowsTheWholePercent) {
    BowRange range;
    engine::Text* text = nullptr;
    range.scene.world.Build(
        [&] { text = &range.scene.world.CreateGameObject("Percent").AddComponent<engine::Text>(); });
    range.bow().PercentageUI = text;
    ASSERT_TRUE(range.DrawFreshArrow());
    // 0.1 / 0.3 is 33.3 %, shown without decimals.
    range.DrawTo(0.1f);
    EXPECT_EQ(text->text, "33%");
}

// ---------------------------------------------------------------- limbs

struct ArmCase {
    std::string name;
    bool rotateX, rotateZ;
    // Local angles at full bend. The limb rests at (5, 0, 0): bending about x replaces the 5 with
    // 15, bending about z keeps the 5 and adds 10 on z.
    Vector3 drawnEuler;
    friend void PrintTo(const ArmCase& c, std::ostream* os) { *os << c.name; }
};

class BowArmBend : public ::testing::TestWithParam<ArmCase> {};

// Walks one limb through the three ranges: from 50 % it turns towards the drawn pose at 50 degrees
// a second, between 5 % and 50 % it turns back at the same speed, and below 5 % it is at rest at
// once.
TEST_P(BowArmBend, BendsFromTheStartPercentEasesBackAboveFiveAndSnapsBackBelow) {
    const ArmCase& c = GetParam();
    BowRange range;
    BowArm* arm = nullptr;
    range.scene.world.Build([&] {
        engine::GameObject& limb = range.scene.world.CreateGameObject("Limb", range.model);
        limb.transform().SetLocalEulerAngles(Vector3(5, 0, 0));
        arm = &limb.AddComponent<BowArm>();
        arm->BowItem = &range.bow();
        arm->RotateX = c.rotateX;
        arm->RotateZ = c.rotateZ;
    });
    Quaternion rest = engine::Euler(Vector3(5, 0, 0));
    Quaternion drawn = engine::Euler(c.drawnEuler);
    ASSERT_TRUE(range.DrawFreshArrow());

    range.DrawTo(0.147f);  // 49 %: not yet
    EXPECT_LT(engine::Angle(arm->transform().localRotation(), rest), 1e-3f);
    range.DrawTo(0.16f);  // 53 %
    float stepDegrees = 50.0f * kFrame;
    // DrawTo runs two frames, but the first still measures the old draw, so the limb has turned
    // for one frame only, about 0.7 degrees. The minimum covers the case without an axis, where
    // there is nothing to turn.
    EXPECT_NEAR(engine::Angle(arm->transform().localRotation(), rest),
                std::min(stepDegrees, engine::Angle(rest, drawn)), 1e-2f);
    // Half a second allows 25 degrees of turning, more than the 10 any case needs, and the limb
    // must stop exactly at its drawn pose.
    range.scene.StepSeconds(0.5f);
    EXPECT_LT(engine::Angle(arm->transform().localRotation(), drawn), 1e-3f);

    range.DrawTo(0.06f);  // 20 %: eases back
    // Without an axis the rest and drawn poses are equal, and no step back can be measured.
    if (engine::Angle(rest, drawn) > 0.0f) {
        EXPECT_NEAR(engine::Angle(arm->transform().localRotation(), drawn), stepDegrees, 1e-2f);
    }
    // Most of the 10 degrees are still left here, far more than easing covers in two frames, so
    // only a snap reaches the rest pose.
    range.DrawTo(0.012f);  // 4 %: straight at once
    EXPECT_LT(engine::Angle(arm->transform().localRotation(), rest), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Axes, BowArmBend,
                         ::testing::Values(ArmCase{"about x", true, false, Vector3(15, 0, 0)},
                                           ArmCase{"about z", false, true, Vector3(5, 0, 10)},
                                           ArmCase{"z wins over x", true, true, Vector3(5, 0, 10)},
                                           ArmCase{"neither stays at rest", false, false, Vector3(5, 0, 0)}),
                         testsupport::CaseName());

TEST(BowModel, TurnsWithTheNockedArrowWithoutRollAndBackToRestOnRelease) {
    BowRange range;
    ASSERT_TRUE(range.DrawFreshArrow());
    // The knock is 0.187 m from its rest at this point, inside the 0.195 m limit, so the arrow is
    // tilted up or down and sideways at once.
    range.MoveDrawHand(Vector3(0.1f, 1.05f, -0.25f));
    Arrow& arrow = *range.bow().GrabbedArrow;
    Vector3 expected = engine::EulerAngles(arrow.transform().rotation());
    Vector3 model = range.model->localEulerAngles();
    // The arrow's world angles can be compared with the model's local ones because the bow itself
    // is not rotated.
    EXPECT_NEAR(model.x, expected.x, 1e-2f);
    EXPECT_NEAR(model.y, expected.y, 1e-2f);
    EXPECT_NEAR(model.z, 0.0f, 1e-3f);

    range.scene.Open(ControllerHand::Left);
    EXPECT_LT(engine::Angle(range.model->localRotation(), Quaternion(1, 0, 0, 0)), 1e-3f);
}

// ---------------------------------------------------------------- bad input and lost partners

TEST(BowPartners, AMissingKnockOrRestIsOneErrorNamingTheBowAndTheBowDoesNothing) {
    // Runs after BowRange has filled in both transforms, so the bow starts without them.
    BowRange range(ControllerHand::Left, [](Bow& bow) {
        bow.ArrowKnock = nullptr;
        bow.ArrowRest = nullptr;
    });
    // The moves of DrawFreshArrow by hand, since that helper expects an arrow to appear and would
    // fail the test.
    range.MoveDrawHand(BowRange::kKnockRest);
    range.SetTrigger(1.0f);
    range.scene.Step(10);

    auto& log = range.scene.world.log();
    EXPECT_EQ(log.Count("Bow on \"Bow\" has no ArrowKnock"), 1);
    EXPECT_EQ(log.Count("Bow on \"Bow\" has no ArrowRest"), 1);
    EXPECT_EQ(CountObjectsNamed(range.scene.world, kDrawnArrow), 0);
}

struct TemplateCase {
    std::string name;
    std::string templateName;
    std::string warning;
    friend void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }
};

class BowTemplate : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(BowTemplate, ATemplateThatCannotBeAnArrowWarnsOnceAndDrawsNothing) {
    const TemplateCase& c = GetParam();
    // Has a body, a collider and a Grabbable but no Arrow, so it loads properly and must be turned
    // down for the missing component.
    engine::Resources::Register("NotAnArrow", [](engine::World& world) -> engine::GameObject& {
        engine::GameObject& go = world.CreateGameObject("Stick");
        go.AddComponent<engine::BoxCollider>();
        go.AddComponent<engine::Rigidbody>();
        go.AddComponent<Grabbable>();
        return go;
    });
    BowRange range(ControllerHand::Left, [&](Bow& bow) { bow.ArrowPrefabName = c.templateName; });
    range.MoveDrawHand(BowRange::kKnockRest);
    range.SetTrigger(1.0f);
    // The hand stays at the string with the trigger pulled for 20 frames, so a bow that tried
    // again each frame would repeat its warning.
    range.scene.Step(20);

    EXPECT_FALSE(range.bow().GrabbedArrow);
    EXPECT_EQ(CountObjectsNamed(range.scene.world, "Stick"), 0);
    auto& log = range.scene.world.log();
    EXPECT_EQ(log.Count(c.warning), 1);
    EXPECT_EQ(log.Count("Resources.Load: no resource"), 0) << "the bow asks once, not every frame";
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BowTemplate,
    ::testing::Values(
        TemplateCase{"unknown", "NoSuchArrow",
                     "Bow on \"Bow\" has no arrow template named \"NoSuchArrow\": no arrow is drawn"},
        TemplateCase{"without an arrow", "NotAnArrow",
                     "Bow on \"Bow\" found the template \"NotAnArrow\" without an Arrow"}),
    testsupport::CaseName());

TEST(BowPartners, AStringLengthOfZeroWarnsAtStartAndReadsZeroPercent) {
    // A length of 0 would otherwise be the divisor of the draw percentage. An arrow can still be
    // nocked and pulled; only the percentage stays at exactly 0.
    BowRange range(ControllerHand::Left, [](Bow& bow) { bow.MaxStringDistance = 0.0f; });
    EXPECT_EQ(range.scene.world.log().Count("Bow on \"Bow\" has a MaxStringDistance of 0 or less"), 1);
    ASSERT_TRUE(range.DrawFreshArrow());
    range.DrawTo(0.2f);
    EXPECT_EQ(range.bow().DrawPercent(), 0.0f);
}

TEST(BowPartners, AHandDestroyedWhileDrawingLetsTheArrowFallAndAGoneArrowIsForgotten) {
    BowRange range;
    Arrow* arrow = range.DrawFreshArrow();
    ASSERT_TRUE(arrow);
    range.DrawTo(0.2f);
    // The range's drawHand reference is dead once the frame ends, so MoveDrawHand, DrawTo and
    // SetTrigger must not be called after this.
    engine::Destroy(&range.drawHand.gameObject());
    range.scene.Step();  // gone at the end of this frame
    range.scene.Step(2);

    EXPECT_FALSE(range.bow().GrabbedArrow);
    EXPECT_TRUE(arrow->Flying) << "let go without a hand";
    // A normal loose at this draw would launch at 15 m/s, so a value near 0 shows that the arrow
    // was only let go.
    EXPECT_LT(std::abs(arrow->GetComponent<engine::Rigidbody>()->velocity().z), 0.1f) << "no draw, no launch";
    EXPECT_FALSE(range.scene.world.log().Contains(engine::LogType::Error, ""));
}

TEST(BowPartners, ANockedArrowDestroyedIsForgottenAndTheNextPullDrawsAnother) {
    BowRange range;
    Arrow* arrow = range.DrawFreshArrow();
    ASSERT_TRUE(arrow);
    // Half pulled lies between the loose limit of 0.2 and the draw limit of 0.75: the arrow is not
    // shot before it is destroyed, and no new one replaces it before the checks.
    range.SetTrigger(0.5f);
    engine::Destroy(&arrow->gameObject());
    range.scene.Step(2);
    EXPECT_FALSE(range.bow().GrabbedArrow);
    EXPECT_FALSE(range.drawHand.HoldingItem());

    range.SetTrigger(1.0f);
    range.scene.Step();
    EXPECT_TRUE(range.bow().GrabbedArrow);
}

}  // namespace
}  // namespace Torvik
