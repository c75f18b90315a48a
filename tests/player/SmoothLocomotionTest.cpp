/*
 * Covers stick and rigid-body locomotion, and the manager that switches between walking and
 * teleporting. Walking tests feed input through the bridge or a simulated left controller, then
 * either step frames or call a movement method directly to isolate one rule. Rigid-body tests
 * start from a player already resting on the floor, because jumping and ground contacts depend on
 * it. The manager tests follow a choice from the stored preference to the enabled state of both
 * locomotion components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "player/LocomotionManager.h"
#include "player/PlayerRigFixture.h"
#include "player/PlayerTeleport.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing_support::Body;
using testing_support::RigOptions;
using testing_support::RigScene;

// One requested move along x. An expectedMagnitude of 0.25 means that the request was ignored, as
// that is the value left by the move made beforehand.
struct MoveCase {
    const char* name;
    float distance;
    float expectedMagnitude;
    bool announced;
};

class MoveRequests : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveRequests, AreAnnouncedOnlyWhenTheirRoundedLengthIsAboveZero) {
    const MoveCase& c = GetParam();
    RigScene scene;
    scene.player->MoveCharacterWithCamera = false;
    scene.locomotion->SetEnabled(false);  // moves requested by others still go through
    scene.Frames(1);
    // This move gives Magnitude a known non-zero value, so an ignored request can be told from one
    // that rounds to zero. It comes before the listeners are added and so is not counted.
    scene.locomotion->MoveCharacter(Vector3(0.25f, 0.0f, 0.0f));
    int before = 0, after = 0;
    SmoothLocomotion::OnBeforeMove.AddListener([&] { ++before; });
    SmoothLocomotion::OnAfterMove.AddListener([&] { ++after; });
    const float x = scene.root->transform().position().x;

    scene.locomotion->MoveCharacter(Vector3(c.distance, 0.0f, 0.0f));

    // The length is rounded to thousandths: 0.0004 becomes 0 and 0.0015 becomes 0.002. Rounding
    // affects the magnitude and the events, not the distance travelled.
    EXPECT_FLOAT_EQ(scene.locomotion->Magnitude(), c.expectedMagnitude);
    EXPECT_EQ(before, c.announced ? 1 : 0);
    EXPECT_EQ(after, before);
    const float moved = scene.root->transform().position().x - x;
    // NaN cannot be compared for nearness, so a non-finite request is instead required to leave
    // the position exactly as it was.
    if (std::isfinite(c.distance))
        EXPECT_NEAR(moved, c.distance, 1e-6f);
    else
        EXPECT_EQ(moved, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    SmoothLocomotion, MoveRequests,
    ::testing::Values(MoveCase{"BelowHalfAMillimetreMovesSilently", 0.0004f, 0.0f, false},
                      MoveCase{"OneAndAHalfMillimetresRoundsToTwo", 0.0015f, 0.002f, true},
                      MoveCase{"ZeroChangesNothing", 0.0f, 0.25f, false},
                      MoveCase{"NotFiniteChangesNothing", std::numeric_limits<float>::quiet_NaN(), 0.25f,
                               false}),
    testsupport::CaseName());

// Actions of the action-based input system on a simulated left controller.
struct ActionRig : RigScene {
    std::shared_ptr<engine::XRDevice> left;
    // The RigScene base is constructed before this member, so its world can already hand out the
    // service.
    engine::InputSystem& input = world.Service<engine::InputSystem>();

    ActionRig() {
        left = world.Service<engine::XRDevices>().AddDevice(
            {.name = "Left",
             .characteristics = engine::InputDeviceCharacteristics::Left |
                                engine::InputDeviceCharacteristics::Controller |
                                engine::InputDeviceCharacteristics::HeldInHand});
    }
    // Binds a feature of the left controller, so "grip" gives the path
    // "<XRController>{LeftHand}/{grip}". The action is returned enabled and can be assigned to the
    // locomotion directly.
    std::shared_ptr<engine::InputAction> Action(const char* feature, engine::InputActionType type) {
        auto action =
            input.CreateAction(feature, type, std::string("<XRController>{LeftHand}/{") + feature + "}");
        action->Enable();
        return action;
    }
};

TEST(SmoothLocomotion, TheEarlierOfEqualAxesWinsAndTheActionOnlyWhenStrictlyLonger) {
    ActionRig scene;
    // The order of this list decides ties: both sticks will have length 0.5, and the left one
    // comes first.
    scene.locomotion->inputAxis = {InputAxis::LeftThumbStickAxis, InputAxis::RightThumbStickAxis};
    scene.locomotion->MoveAction = scene.Action("primary2DAxis", engine::InputActionType::Value);
    scene.bridge->LeftThumbstickAxis = Vector2(0.5f, 0.0f);
    scene.bridge->RightThumbstickAxis = Vector2(0.0f, 0.5f);
    // (0.3, 0.4) also has length 0.5, so the action ties with the sticks and must lose to them.
    scene.left->SetFeatureValue(engine::CommonUsages::primary2DAxis, Vector2(0.3f, 0.4f));
    scene.Frames(1);
    EXPECT_EQ(scene.locomotion->GetMovementAxis(), Vector2(0.5f, 0.0f)) << "a tie keeps the earlier axis";
    // A length of 0.6 beats 0.5, so the action now replaces the stick value entirely rather than
    // being added to it.
    scene.left->SetFeatureValue(engine::CommonUsages::primary2DAxis, Vector2(0.0f, -0.6f));
    scene.Frames(1);
    EXPECT_EQ(scene.locomotion->GetMovementAxis(), Vector2(0.0f, -0.6f));
}

TEST(SmoothLocomotion, SprintWantsTheActionFullyPressedAndJumpAnyPress) {
    ActionRig scene;
    scene.locomotion->SprintAction = scene.Action("grip", engine::InputActionType::Value);
    scene.locomotion->JumpAction = scene.Action("trigger", engine::InputActionType::Value);
    // The two values sit at opposite extremes: 0.99 is still too little for a sprint, while 0.01
    // is already enough for a jump.
    scene.left->SetFeatureValue(engine::CommonUsages::grip, 0.99f);
    scene.left->SetFeatureValue(engine::CommonUsages::trigger, 0.01f);
    scene.Frames(1);
    scene.player->DistanceFromGround = 0.0f;  // on the ground for the jump test
    EXPECT_FALSE(scene.locomotion->CheckSprint());
    EXPECT_TRUE(scene.locomotion->CheckJump());
    scene.left->SetFeatureValue(engine::CommonUsages::grip, 1.0f);
    scene.Frames(1);
    EXPECT_TRUE(scene.locomotion->CheckSprint());
    // The trigger is still at 0.01, so the distance from the ground alone makes the jump check
    // fail.
    scene.player->DistanceFromGround = 0.5f;
    EXPECT_FALSE(scene.locomotion->CheckJump()) << "no jump from the air";
}

// A rigid-body player that gravity has settled on the floor.
struct RigidRig : RigScene {
    engine::Rigidbody* body = nullptr;
    RigidRig()
        : RigScene(RigOptions{.body = Body::RigidbodyWithLocomotion,
                              .gravity = true,
                              .rootPosition = Vector3(0.0f, 0.2f, 0.0f)}) {
        player->MoveCharacterWithCamera = false;
        // The root starts 0.2 above the floor, and these 50 frames of 0.02 s give it a second to
        // fall and come to rest.
        Frames(50);
        body = root->GetComponent<engine::Rigidbody>();
    }
};

TEST(SmoothLocomotion, ARigidBodyJumpSetsTheVerticalSpeedAtMostEveryFifthOfASecond) {
    RigidRig scene;
    ASSERT_NE(scene.body, nullptr);
    ASSERT_TRUE(scene.locomotion->IsGrounded());
    scene.body->SetVelocity(Vector3(2.0f, 0.0f, 1.0f));
    // No frame runs between this jump and the velocity reset below, so the body does not leave the
    // floor and only the time limit can refuse the second jump.
    scene.locomotion->DoRigidBodyJump();
    EXPECT_EQ(scene.body->velocity(), Vector3(2.0f, 3.0f, 1.0f))
        << "the horizontal speed is kept, not doubled";
    scene.body->SetVelocity(Vector3(2.0f, 0.0f, 1.0f));
    scene.locomotion->DoRigidBodyJump();
    EXPECT_EQ(scene.body->velocity(), Vector3(2.0f, 0.0f, 1.0f)) << "too soon after the last jump";
    // Eleven frames are 0.22 s, just past the fifth of a second that must separate two jumps.
    scene.Frames(11);
    scene.body->SetVelocity(Vector3(0.0f));
    scene.locomotion->DoRigidBodyJump();
    EXPECT_EQ(scene.body->velocity(), Vector3(0.0f, 3.0f, 0.0f));
}

TEST(SmoothLocomotion, NoWalkingForceActsRightAfterAJump) {
    RigidRig scene;
    // The stick is pushed fully forward, so a missing walking force is due to the recent jump and
    // not to missing input.
    scene.bridge->LeftThumbstickAxis = Vector2(0.0f, 1.0f);
    scene.locomotion->DoRigidBodyJump();
    scene.body->SetVelocity(Vector3(0.0f));
    // The drag serves as a marker: if it is unchanged after MoveRigidCharacter, the call returned
    // without touching the body.
    scene.body->SetDrag(0.25f);
    scene.locomotion->MoveRigidCharacter();
    EXPECT_FLOAT_EQ(scene.body->drag(), 0.25f) << "on the ground within 0.1 s of a jump nothing is applied";
}

struct CapCase {
    const char* name;
    Vector3 velocity;
    Vector3 expected;
};

class RigidVelocityCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(RigidVelocityCaps, LimitTheHorizontalSpeedAndTheVerticalOneSeparately) {
    RigidRig scene;
    // Without input no walking force is mixed in, so any change in velocity comes from the limits
    // alone.
    scene.locomotion->AllowInput = false;
    scene.body->SetVelocity(GetParam().velocity);
    scene.locomotion->MoveRigidCharacter();
    const Vector3 v = scene.body->velocity();
    EXPECT_NEAR(v.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(v.y, GetParam().expected.y, 1e-5f);
    EXPECT_NEAR(v.z, GetParam().expected.z, 1e-5f);
}

// The horizontal vector (8, 6) has length 10 and is scaled to length 5 with its direction kept,
// giving (4, 3). The vertical speed is clamped to between -10 and 10 on its own, so a fast fall
// leaves x alone and a fast run leaves y alone.
INSTANTIATE_TEST_SUITE_P(SmoothLocomotion, RigidVelocityCaps,
                         ::testing::Values(CapCase{"HorizontalScaledDown", Vector3(8, 1, 6),
                                                   Vector3(4, 1, 3)},
                                           CapCase{"RisingClamped", Vector3(0, 15, 0), Vector3(0, 10, 0)},
                                           CapCase{"FallingClamped", Vector3(1, -15, 0), Vector3(1, -10, 0)},
                                           CapCase{"WithinLimits", Vector3(1, 2, -1), Vector3(1, 2, -1)}),
                         testsupport::CaseName());

TEST(SmoothLocomotion, ARigidBodyOnTheFloorCountsGroundContactsAndNoneInTheAir) {
    RigidRig scene;
    EXPECT_GT(scene.locomotion->GroundContacts(), 0);
    EXPECT_NEAR(scene.locomotion->SurfaceAngle(), 0.0f, 1.0f);
    // Five metres up with no speed, one frame of falling cannot bring the body back near the
    // floor, so the count has to drop to zero.
    scene.root->transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    scene.body->SetVelocity(Vector3(0.0f));
    scene.Frames(1);
    EXPECT_EQ(scene.locomotion->GroundContacts(), 0);
}

TEST(SmoothLocomotion, WalksForwardAlongTheStickWhileEnabled) {
    RigScene scene(RigOptions{.gravity = true});
    scene.player->MoveCharacterWithCamera = false;
    // These frames let gravity settle the controller before the stick is pushed, so the measured
    // second holds walking alone.
    scene.Frames(10);
    scene.bridge->LeftThumbstickAxis = Vector2(0.0f, 1.0f);
    scene.Frames(50);  // one second at 1.25 m/s
    EXPECT_NEAR(scene.root->transform().position().z, 1.25f, 0.05f);
    EXPECT_GT(scene.player->LastPlayerMoveTime, 0.9f);
    // The stick stays pushed forward, so the halt checked below comes from DisableMovement.
    scene.locomotion->DisableMovement();
    const float z = scene.root->transform().position().z;
    scene.Frames(10);
    EXPECT_FLOAT_EQ(scene.root->transform().position().z, z);
}

// --- Locomotion manager ---

enum class Stored { Nothing, Zero, One, Five, Text };

// What the preference holds before the manager starts, and the locomotion that must result from
// it.
struct SelectionCase {
    const char* name;
    Stored stored;
    LocomotionType expected;
};

class StoredSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(StoredSelection, PicksTeleportOnlyForZeroOrAnUnreadableValue) {
    const SelectionCase& c = GetParam();
    engine::World world;
    // The preference is written before the components exist, because the manager reads it while
    // starting up.
    switch (c.stored) {
        case Stored::Nothing:
            break;
        case Stored::Zero:
            engine::PlayerPrefs::SetInt(LocomotionManager::kPreferenceKey, 0);
            break;
        case Stored::One:
            engine::PlayerPrefs::SetInt(LocomotionManager::kPreferenceKey, 1);
            break;
        case Stored::Five:
            engine::PlayerPrefs::SetInt(LocomotionManager::kPreferenceKey, 5);
            break;
        case Stored::Text:
            engine::PlayerPrefs::SetString(LocomotionManager::kPreferenceKey, "smooth");
            break;
    }
    LocomotionManager* manager = nullptr;
    PlayerTeleport* teleport = nullptr;
    SmoothLocomotion* locomotion = nullptr;
    world.Build([&] {
        auto& root = world.CreateGameObject("Player");
        locomotion = &root.AddComponent<SmoothLocomotion>();
        teleport = &root.AddComponent<PlayerTeleport>();
        manager = &root.AddComponent<LocomotionManager>();
        manager->LoadLocomotionFromPrefs = true;
        // The default is smooth locomotion, yet the case with nothing stored expects teleport.
        // This shows that the default is not consulted when loading from preferences.
        manager->DefaultLocomotion = LocomotionType::SmoothLocomotion;
    });
    world.Step(0.02f);
    EXPECT_EQ(manager->SelectedLocomotion(), c.expected);
    const bool teleporting = c.expected == LocomotionType::Teleport;
    EXPECT_EQ(teleport->enabled(), teleporting);
    // Teleporting has two switches, the component itself and its own flag. At startup both must
    // agree, with walking set to the opposite.
    EXPECT_EQ(teleport->teleportationIsEnabled(), teleporting);
    EXPECT_EQ(locomotion->enabled(), !teleporting);
}

INSTANTIATE_TEST_SUITE_P(
    LocomotionManager, StoredSelection,
    ::testing::Values(SelectionCase{"NothingStored", Stored::Nothing, LocomotionType::Teleport},
                      SelectionCase{"Zero", Stored::Zero, LocomotionType::Teleport},
                      SelectionCase{"One", Stored::One, LocomotionType::SmoothLocomotion},
                      SelectionCase{"Five", Stored::Five, LocomotionType::SmoothLocomotion},
                      SelectionCase{"TextReadsAsTeleport", Stored::Text, LocomotionType::Teleport}),
    testsupport::CaseName());

TEST(LocomotionManager, TogglesByBindingAndStoresOneForAnythingButTeleport) {
    RigScene scene;
    auto& teleport = scene.root->AddComponent<PlayerTeleport>();
    auto& manager = scene.root->AddComponent<LocomotionManager>();
    manager.locomotionToggleInput = {ControllerBinding::AButtonDown};
    scene.Frames(1);
    EXPECT_EQ(manager.SelectedLocomotion(), LocomotionType::Teleport);

    // The second argument asks for the choice to be stored.
    manager.ChangeLocomotion(LocomotionType::None, true);
    // The fallback of -1 tells a missing entry from a stored one. None is stored as 1, so loading
    // it later would select smooth locomotion, as StoredSelection shows for that value.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocomotionManager::kPreferenceKey, -1), 1);
    EXPECT_FALSE(teleport.enabled());
    EXPECT_FALSE(scene.locomotion->enabled());

    scene.bridge->AButtonDown = true;
    // The binding stays true over both frames, so the type changes twice: None to smooth
    // locomotion, then on to teleport.
    scene.Frames(1);
    EXPECT_EQ(manager.SelectedLocomotion(), LocomotionType::SmoothLocomotion) << "from None the toggle walks";
    scene.Frames(1);
    EXPECT_EQ(manager.SelectedLocomotion(), LocomotionType::Teleport) << "every frame the binding holds";
    scene.bridge->AButtonDown = false;

    // Unlike ChangeLocomotion above, this call clears the teleport flag but does not disable the
    // component, and the checks below pin down that difference.
    manager.ToggleLocomotionType();
    EXPECT_EQ(manager.SelectedLocomotion(), LocomotionType::SmoothLocomotion);
    EXPECT_TRUE(teleport.enabled()) << "the plain type change leaves the teleport component switched on";
    EXPECT_FALSE(teleport.teleportationIsEnabled());
}

}  // namespace
}  // namespace Torvik
