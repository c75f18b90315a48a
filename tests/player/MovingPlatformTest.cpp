/*
 * Checks how a rig standing on a moving deck is carried along. In a frame the conveyor moves the
 * deck, the platform measures that move, and the support on the rig's root measures the ground
 * below and then either adds the platform's move to the body or makes the body a child of the
 * deck. PlatformScene adds the three in that order, since a support that ran before the platform
 * would work with the move of the frame before. The tests place the body, run whole frames and
 * compare world positions, parents and CurrentPlatform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/MovingPlatform.h"
#include "player/PlayerMovingPlatformSupport.h"
#include "player/PlayerRigFixture.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::Body;
using testing_support::kFrame;
using testing_support::kGroundLayer;
using testing_support::RigOptions;
using testing_support::RigScene;

constexpr float kDeckTop = 0.5f;
// Half the deck's side, so the deck is 4 m square. At 1 cm a frame, the few frames run here shift
// it by about a tenth of a metre at most, and a body placed near x = 0 stays over it.
constexpr float kDeckHalf = 2.0f;
// The x and z parts differ, so a mixed-up axis shows in the results. The y part is zero, so a
// body's gap above the deck stays as StandAbove set it.
const Vector3 kStep(0.01f, 0.0f, 0.005f);  // the deck's move each frame

// Moves its object by a fixed step each frame.
class Conveyor : public engine::Behaviour {
public:
    Vector3 step{0.0f};
    // The step is not scaled by frame time: after n frames the deck has moved n steps, which is
    // what the expected distances count on.
    void Update() override { transform().SetPosition(transform().position() + step); }
};

// A rig (held under "Rig Holder" when it starts) and, made after it so that they run after the
// rig's own components, a deck on the ground layer with its conveyor and platform, then the
// support on the rig's root. The body's capsule keeps its built size: its bottom is the root.
struct PlatformScene : RigScene {
    engine::GameObject* holder = nullptr;
    engine::GameObject* deck = nullptr;
    Conveyor* conveyor = nullptr;
    MovingPlatform* platform = nullptr;
    PlayerMovingPlatformSupport* support = nullptr;

    // The base class has already built the rig when this body runs, so root and player exist here.
    // Both camera options go off because resizing the capsule would move its bottom away from the
    // root, and following the head would move the body sideways and blur what the platform did.
    explicit PlatformScene(MovingPlatformMethod method, RigOptions options = {}) : RigScene(options) {
        player->ResizeCharacterHeightWithCamera = false;
        player->MoveCharacterWithCamera = false;
        world.Build([&] {
            holder = &world.CreateGameObject("Rig Holder");
            // The parent is set before any frame runs, so the holder is the start parent that the
            // support must later give back. A root without a parent could not show the difference
            // between "returned" and "merely unparented".
            root->transform().SetParent(&holder->transform());
            deck = &world.CreateGameObject("Deck");
            deck->SetLayer(kGroundLayer);
            // The box is 0.5 high and centred on its object, so a centre at 0.5 - 0.25 = 0.25 puts
            // its top at kDeckTop.
            deck->transform().SetPosition(Vector3(0.0f, kDeckTop - 0.25f, 0.0f));
            deck->AddComponent<engine::BoxCollider>().SetSize(
                Vector3(2.0f * kDeckHalf, 0.5f, 2.0f * kDeckHalf));
            conveyor = &deck->AddComponent<Conveyor>();
            platform = &deck->AddComponent<MovingPlatform>();
            platform->MovementMethod = method;
            support = &root->AddComponent<PlayerMovingPlatformSupport>();
            // The support takes a bit mask of layers, not a layer number, hence the shift.
            support->GroundedLayers = 1 << kGroundLayer;
        });
    }

    // Puts the bottom of the body this far above the deck's top.
    void StandAbove(float gap) {
        // A character controller rests its skin width above the ground, so that width is added for
        // it: with a skin of 0.08 and a gap of 0.3 the root goes to 0.5 + 0.08 + 0.3 = 0.88. A
        // rigid-body player has no controller and gets no such margin.
        const float skin = controller ? controller->skinWidth : 0.0f;
        root->transform().SetPosition(Vector3(0.0f, kDeckTop + skin + gap, 0.0f));
    }
    Vector3 rootPosition() const { return root->transform().position(); }
};

TEST(MovingPlatform, MeasuresItsMoveAndTurnSinceThePreviousFrameFromItsStartingPose) {
    PlatformScene scene(MovingPlatformMethod::ParentToPlatform);
    // The pose is set before the first frame, far from the origin. A platform that took the origin
    // as its previous pose would report a first move of (30, 2, -7).
    scene.deck->transform().SetPosition(Vector3(30.0f, 2.0f, -7.0f));
    scene.deck->transform().SetRotation(engine::Euler(0.0f, 40.0f, 0.0f));
    scene.conveyor->step = Vector3(0.0f);
    scene.Frames(1);
    EXPECT_EQ(scene.platform->PositionDelta, Vector3(0.0f)) << "its pose at start, not the origin";
    EXPECT_TRUE(engine::IsApproximatelyIdentity(scene.platform->RotationDelta));
    EXPECT_TRUE(engine::IsFinite(scene.platform->RotationDelta));

    scene.conveyor->step = kStep;
    scene.Frames(1);
    // Near x = 30 neighbouring floats lie about 0.000002 apart, so the measured step can't be
    // expected to equal kStep exactly.
    EXPECT_NEAR(engine::Distance(scene.platform->PositionDelta, kStep), 0.0f, 1e-5f);
    // Turns the deck from 40 to 50 degrees. The delta must be the 10 degrees of this frame, not
    // the whole rotation.
    scene.deck->transform().Rotate(Vector3(0.0f, 10.0f, 0.0f), engine::Space::World);
    scene.Frames(1);
    EXPECT_NEAR(engine::Angle(scene.platform->RotationDelta, engine::Euler(0.0f, 10.0f, 0.0f)), 0.0f, 0.05f);
}

struct DistanceCase {
    const char* name;
    Body body;
    float gap;       // of the body's bottom (the root for a rigid-body player) above the deck
    float expected;  // the measured distance
};

// Runs the distance check once for each DistanceCase listed below, for both kinds of body.
class PlatformGroundDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(PlatformGroundDistance, IsMeasuredFromTheBottomOfTheBodyToTheNearestThousandth) {
    const DistanceCase& c = GetParam();
    PlatformScene scene(MovingPlatformMethod::ParentToPlatform, RigOptions{.body = c.body});
    scene.conveyor->step = Vector3(0.0f);
    scene.Frames(1);  // a rigid-body player gets its body in its first frame
    // Kinematic, the body is not pushed by forces or collisions, so the height set next is still
    // the height measured in the following frame.
    if (auto* body = scene.root->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    scene.StandAbove(c.gap);
    scene.Frames(1);
    // The rounded cases tell rounding from cutting off: 0.2567 must read 0.257, where truncation
    // would give 0.256, and 0.1234 must read 0.123.
    EXPECT_FLOAT_EQ(scene.support->DistanceFromGround, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerMovingPlatformSupport, PlatformGroundDistance,
    ::testing::Values(DistanceCase{"Controller standing", Body::ControllerWithLocomotion, 0.0f, 0.0f},
                      DistanceCase{"Controller 0.3 m up", Body::ControllerWithLocomotion, 0.3f, 0.3f},
                      DistanceCase{"Controller rounded", Body::ControllerWithLocomotion, 0.1234f, 0.123f},
                      DistanceCase{"Rigid body 0.5 m up", Body::RigidbodyWithLocomotion, 0.5f, 0.5f},
                      DistanceCase{"Rigid body rounded", Body::RigidbodyWithLocomotion, 0.2567f, 0.257f}),
    testsupport::CaseName());

// The body stands right on the deck, but the deck's layer is not in the mask. The distance must
// then be the kNoGroundDistance marker, not 0, because a 0 would look like standing and pick up
// the platform.
TEST(PlayerMovingPlatformSupport, AMissedGroundReadsAsFarAwayAndCarriesNothing) {
    PlatformScene scene(MovingPlatformMethod::PositionDifference);
    scene.support->GroundedLayers = 1 << 20;  // nothing lies on it
    scene.conveyor->step = kStep;
    scene.StandAbove(0.0f);
    scene.Frames(3);
    EXPECT_EQ(scene.support->DistanceFromGround, PlayerMovingPlatformSupport::kNoGroundDistance);
    EXPECT_FALSE(scene.support->CurrentPlatform);
    EXPECT_EQ(scene.rootPosition().x, 0.0f);
}

// The limit itself is excluded: 9 mm is carried, 10 mm is not.
struct CarryCase {
    const char* name;
    float gap;
    bool carried;
};

class PlatformCarryGap : public ::testing::TestWithParam<CarryCase> {};

TEST_P(PlatformCarryGap, OnlyABodyStandingWithinOneCentimetreIsCarried) {
    const CarryCase& c = GetParam();
    PlatformScene scene(MovingPlatformMethod::PositionDifference);
    scene.conveyor->step = kStep;
    scene.StandAbove(c.gap);
    scene.Frames(10);
    EXPECT_EQ(static_cast<bool>(scene.support->CurrentPlatform), c.carried);
    // Ten frames must give ten full steps, 0.1 in x and 0.05 in z. That includes the very first
    // frame; a support lagging one frame behind the deck would end at 0.09 and fail.
    EXPECT_NEAR(scene.rootPosition().x, c.carried ? 10.0f * kStep.x : 0.0f, 1e-4f);
    EXPECT_NEAR(scene.rootPosition().z, c.carried ? 10.0f * kStep.z : 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(PlayerMovingPlatformSupport, PlatformCarryGap,
                         ::testing::Values(CarryCase{"standing", 0.0f, true},
                                           CarryCase{"9 mm up", 0.009f, true},
                                           CarryCase{"10 mm up", 0.01f, false},
                                           CarryCase{"5 cm up", 0.05f, false}),
                         testsupport::CaseName());

// Expected outcome for one kind of body under PositionDifference. A body can be moved without
// being announced, as the controller without smooth locomotion shows.
struct BodyCase {
    const char* name;
    Body body;
    bool moved;
    bool announced;  // through smooth locomotion's move, with its callbacks
};

class PlatformCarriedBodies : public ::testing::TestWithParam<BodyCase> {};

TEST_P(PlatformCarriedBodies, MoveTheBodyByThePlatformsDisplacement) {
    const BodyCase& c = GetParam();
    PlatformScene scene(MovingPlatformMethod::PositionDifference, RigOptions{.body = c.body});
    // The deck stands still while the body is created and placed, so the later displacement starts
    // from a known position.
    scene.conveyor->step = Vector3(0.0f);
    scene.Frames(1);
    auto* body = scene.root->GetComponent<engine::Rigidbody>();
    if (body) body->SetIsKinematic(true);  // it stays where it is put
    scene.StandAbove(0.0f);
    scene.Frames(1);
    int announced = 0;
    // Added only after the settling frame, so earlier moves are not counted. With the deck moving
    // for five frames, a controller carried by smooth locomotion must give exactly five
    // announcements.
    SmoothLocomotion::OnBeforeMove.AddListener([&] { ++announced; });
    scene.conveyor->step = kStep;
    // Measured from here, not from the origin: the body must gain 5 x 0.01 = 0.05 in x if it is
    // carried, and nothing if it is a rigid body.
    const Vector3 start = scene.rootPosition();
    scene.Frames(5);
    const Vector3 moved = scene.rootPosition() - start;
    EXPECT_NEAR(moved.x, c.moved ? 5.0f * kStep.x : 0.0f, 1e-4f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
    EXPECT_EQ(announced, c.announced ? 5 : 0);
    EXPECT_EQ(scene.root->transform().parent(), &scene.holder->transform()) << "never parented";
}

INSTANTIATE_TEST_SUITE_P(
    PlayerMovingPlatformSupport, PlatformCarriedBodies,
    ::testing::Values(BodyCase{"Controller through smooth locomotion", Body::ControllerWithLocomotion, true,
                               true},
                      BodyCase{"Controller alone directly", Body::ControllerAlone, true, false},
                      BodyCase{"Rigid body left alone", Body::RigidbodyWithLocomotion, false, false}),
    testsupport::CaseName());

// Follows one body through the whole parenting cycle: picked up in the first frame, riding for
// ten, then set down on the floor and released to the holder.
TEST(PlayerMovingPlatformSupport, ParentsTheBodyToThePlatformAndReturnsItToItsStartParentOnPlainGround) {
    PlatformScene scene(MovingPlatformMethod::ParentToPlatform);
    scene.conveyor->step = kStep;
    scene.StandAbove(0.0f);
    scene.Frames(1);
    EXPECT_EQ(scene.root->transform().parent(), &scene.deck->transform());
    EXPECT_TRUE(scene.support->parentedToPlatform());
    // The body's place relative to the deck must stay constant while it rides. If the platform's
    // move were added on top of the parenting, this offset would grow by 0.1 in x over the ten
    // frames.
    const Vector3 onDeck = scene.rootPosition() - scene.deck->transform().position();
    scene.Frames(10);
    EXPECT_NEAR(engine::Distance(scene.rootPosition() - scene.deck->transform().position(), onDeck), 0.0f,
                1e-4f)
        << "rides with the deck";

    // Off the deck's edge onto the floor, the bottom of the body on the floor.
    const float skin = scene.controller->skinWidth;
    // The deck has moved 11 steps by now, so its edge is at about x = 2.11 and x = 5 is well clear
    // of it.
    scene.root->transform().SetPosition(Vector3(kDeckHalf + 3.0f, skin, 0.0f));
    scene.Frames(1);
    EXPECT_EQ(scene.root->transform().parent(), &scene.holder->transform()) << "in the same frame";
    EXPECT_FALSE(scene.support->CurrentPlatform);
    // This flag therefore tells that the body has been parented at some time, not that it is
    // parented now; CurrentPlatform answers that.
    EXPECT_TRUE(scene.support->parentedToPlatform()) << "stays set once set";
    // Read after the frame that releases the body, so a step the deck still gave its child in that
    // frame is not taken for drift.
    const Vector3 offDeck = scene.rootPosition();
    scene.Frames(5);
    EXPECT_NEAR(engine::Distance(scene.rootPosition(), offDeck), 0.0f, 1e-4f);
}

// Under PositionDifference a rigid-body player is left alone, but parenting applies to it too, and
// it is the root object that goes under the deck.
TEST(PlayerMovingPlatformSupport, ARigidBodyPlayerIsParentedItself) {
    PlatformScene scene(MovingPlatformMethod::ParentToPlatform,
                        RigOptions{.body = Body::RigidbodyWithLocomotion});
    scene.conveyor->step = Vector3(0.0f);
    scene.Frames(1);
    scene.root->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    scene.StandAbove(0.0f);
    scene.Frames(1);
    EXPECT_EQ(scene.root->transform().parent(), &scene.deck->transform());
}

struct LandAgainCase {
    const char* name;
    MovingPlatformMethod method;
};

// Run with both methods, because each has its own state to clear when the body leaves a platform.
class PlatformLandingAgain : public ::testing::TestWithParam<LandAgainCase> {};

// Lifted off the deck and put back on the same deck, the body is carried again.
TEST_P(PlatformLandingAgain, OnThePlatformJustLeftCarriesThePlayerAgain) {
    PlatformScene scene(GetParam().method);
    scene.conveyor->step = kStep;
    scene.StandAbove(0.0f);
    scene.Frames(3);
    ASSERT_TRUE(scene.support->CurrentPlatform);
    // Half a metre is far beyond the 1 cm limit, so the support must let go of the platform and,
    // if it parented the body, give it back to the holder.
    scene.StandAbove(0.5f);
    scene.Frames(3);
    EXPECT_FALSE(scene.support->CurrentPlatform);
    EXPECT_EQ(scene.root->transform().parent(), &scene.holder->transform());

    const Vector3 deck = scene.deck->transform().position();
    // StandAbove would put the body at x = 0 and z = 0; here it lands on the deck's present centre
    // instead.
    scene.root->transform().SetPosition(Vector3(deck.x, kDeckTop + scene.controller->skinWidth, deck.z));
    scene.Frames(1);
    // It must be the same platform as before. A support that reacted only to a platform other than
    // its last one would leave the body behind here.
    EXPECT_EQ(scene.support->CurrentPlatform.get(), scene.platform);
    const Vector3 landed = scene.rootPosition();
    scene.Frames(5);
    EXPECT_NEAR(scene.rootPosition().x - landed.x, 5.0f * kStep.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerMovingPlatformSupport, PlatformLandingAgain,
    ::testing::Values(LandAgainCase{"PositionDifference", MovingPlatformMethod::PositionDifference},
                      LandAgainCase{"ParentToPlatform", MovingPlatformMethod::ParentToPlatform}),
    testsupport::CaseName());

// While parented, the root is a child of the deck and would be destroyed along with it. The
// support has to move it out before the destruction is carried out.
TEST(PlayerMovingPlatformSupport, APlatformDestroyedUnderAParentedBodyLeavesTheRigBehind) {
    PlatformScene scene(MovingPlatformMethod::ParentToPlatform);
    scene.conveyor->step = kStep;
    scene.StandAbove(0.0f);
    scene.Frames(2);
    ASSERT_EQ(scene.root->transform().parent(), &scene.deck->transform());
    // A Ref can tell whether its object still exists, which the scene's plain pointer can't. It is
    // asserted first, so the test stops before using the root if the rig went with the deck.
    engine::Ref<engine::GameObject> root = scene.root;
    // Marked for destruction, the deck (and what rides on it) gets no more steps this frame.
    const Vector3 where = scene.rootPosition();

    scene.world.Destroy(scene.deck);
    scene.Frames(1);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->transform().parent(), &scene.holder->transform());
    EXPECT_NEAR(engine::Distance(scene.rootPosition(), where), 0.0f, 1e-4f) << "where the deck left it";
    EXPECT_TRUE(scene.player->isActiveAndEnabled());
    EXPECT_TRUE(scene.support->isActiveAndEnabled());
    scene.Frames(3);  // and goes on without it
    // With the deck gone, the support must have dropped its platform, not kept one that no longer
    // exists.
    EXPECT_FALSE(scene.support->CurrentPlatform);
}

}  // namespace
}  // namespace Torvik
