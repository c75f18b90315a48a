/*
 * Exercises teleporting from aiming to landing: the arc, the checks on the spot it hits, the line
 * and marker, the fade sequence and the trigger volume. Most tests push the left stick with Aim,
 * step some frames so the arc is computed, then call Release and step again so the teleport can
 * run to its end. Aim and Release only write a bridge field, so nothing reacts until the next
 * frame. TeleportScene adds the aiming parts to the shared player rig, and callbacks record state
 * in the middle of the sequence, where reading it after the frames would be too late.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "player/InvalidTeleportArea.h"
#include "player/PlayerRigFixture.h"
#include "player/PlayerTeleport.h"
#include "player/ScreenFader.h"
#include "player/TeleportDestination.h"
#include "player/TeleportPlayerOnEnter.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector2;
using engine::Vector3;
using testing_support::kGroundLayer;
using testing_support::RigOptions;
using testing_support::RigScene;

constexpr int kOtherLayer = 9;
const Vector3 kAimPoint(0.0f, 0.0f, 3.0f);

// A rig that aims its arc from a transform held straight down over a spot (or along a chosen
// direction), with a line, a marker carrying the landing transform 1 m above it, and a fader on the
// head camera.
struct TeleportScene : RigScene {
    PlayerTeleport* teleport = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* hand = nullptr;
    engine::LineRenderer* line = nullptr;
    ScreenFader* fader = nullptr;

    // The base constructor has already built the rig, so root and head exist when this second
    // Build uses them. The options must name a body with locomotion, because that pointer is
    // dereferenced below, and FootHeight also needs the CharacterController. The default body
    // provides both.
    explicit TeleportScene(const RigOptions& options = {}) : RigScene(options) {
        world.Build([&] {
            head->SetTag("MainCamera");
            head->AddComponent<engine::Camera>();
            fader = &head->AddComponent<ScreenFader>();
            fader->FadeOnSceneLoaded = false;
            hand = &world.CreateGameObject("AimFrom");
            // Not a whole number of arc steps above the floor: a step that ends exactly on a surface
            // leaves the next ray starting inside it.
            hand->transform().SetPosition(kAimPoint + Vector3(0.0f, 1.5037f, 0.0f));
            hand->transform().SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));
            marker = &world.CreateGameObject("TeleportMarker");
            auto& landing = world.CreateGameObject("TeleportDestination", &marker->transform());
            landing.transform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
            line = &world.CreateGameObject("TeleportLine", &root->transform())
                        .AddComponent<engine::LineRenderer>();
            line->startWidth = 0.02f;
            teleport = &root->AddComponent<PlayerTeleport>();
            teleport->TeleportLine = line;
            teleport->TeleportBeginTransform = &hand->transform();
            teleport->TeleportMarker = marker;
            teleport->TeleportDestination = &landing.transform();
            // The other layer stops the arc but is missing from ValidLayers, so a surface on it is
            // hit and then refused instead of being passed through to the floor.
            teleport->CollisionLayers = (1 << kGroundLayer) | (1 << kOtherLayer);
            teleport->ValidLayers = 1 << kGroundLayer;
        });
        locomotion->SetEnabled(false);  // the left stick aims; it does not walk
        // Starts from a clear view, so that any darkness a test reads later comes from the
        // teleport.
        fader->UpdateImageAlpha(0.0f);
    }

    // The position is the centre of the box, so an unrotated surface has its top at position.y
    // plus half of size.y. The default rotation is the identity, with w first.
    engine::GameObject& Surface(const std::string& name, const Vector3& position, const Vector3& size,
                                const engine::Quaternion& rotation = engine::Quaternion(1, 0, 0, 0),
                                int layer = kGroundLayer) {
        auto& object = world.CreateGameObject(name);
        object.SetLayer(layer);
        object.transform().SetPositionAndRotation(position, rotation);
        object.AddComponent<engine::BoxCollider>().SetSize(size);
        return object;
    }
    void Aim() { bridge->LeftThumbstickAxis = Vector2(0.0f, 1.0f); }
    void Release() { bridge->LeftThumbstickAxis = Vector2(0.0f); }
    float FadeLevel() const { return fader->fadeGroup()->alpha; }
    // The capsule's lowest point, taken from its centre and half its height. With the rig's values
    // and the root at 0 this is 0 + 0.9 - 1.8 * 0.5 = 0.
    float FootHeight() const {
        return controller->transform().position().y + controller->center().y - controller->height() * 0.5f;
    }
};

enum class Spot { Floor, SteepFace, SteepDestination, Grabbable, InvalidArea, OtherLayer, NoRoom };

struct SpotCase {
    const char* name;
    Spot spot;
    bool valid;
};

class TeleportDestinations : public ::testing::TestWithParam<SpotCase> {};

TEST_P(TeleportDestinations, AreRefusedForSteepFacesGrabbablesMarkedAreasOtherLayersAndNoRoom) {
    const SpotCase& c = GetParam();
    TeleportScene scene;
    const engine::Quaternion steep = engine::Euler(0.0f, 0.0f, 70.0f);
    const Vector3 block(2.0f, 0.2f, 2.0f);
    // Centred at 0.3 and 0.2 thick, an unrotated block fills 0.2 to 0.4 m, between the floor and
    // the hand, so the downward arc meets it first.
    const Vector3 on = kAimPoint + Vector3(0.0f, 0.3f, 0.0f);
    switch (c.spot) {
        case Spot::Floor:
            break;
        case Spot::SteepFace:
            scene.Surface("Steep", on, block, steep);
            break;
        // The same tilt as the refused case above, but a TeleportDestination on the object makes
        // it acceptable regardless of slope.
        case Spot::SteepDestination:
            scene.Surface("Steep", on, block, steep).AddComponent<TeleportDestination>();
            break;
        case Spot::Grabbable:
            scene.Surface("Crate", on, block).AddComponent<Grabbable>();
            break;
        case Spot::InvalidArea:
            scene.Surface("Lava", on, block).AddComponent<InvalidTeleportArea>();
            break;
        case Spot::OtherLayer:
            scene.Surface("Glass", on, block, engine::Quaternion(1, 0, 0, 0), kOtherLayer);
            break;
        // The post spans x from 0.25 to 0.45, so an arc going down at x = 0 misses it and hits
        // valid floor. A body of radius 0.3 standing there would still overlap it by 0.05, and
        // that overlap alone must refuse the spot.
        case Spot::NoRoom:
            // Beside the arc, where the body would stand.
            scene.Surface("Post", kAimPoint + Vector3(0.35f, 1.0f, 0.0f), Vector3(0.2f));
            break;
    }
    scene.Aim();
    scene.Frames(2);
    EXPECT_EQ(scene.teleport->validDestination(), c.valid);
    EXPECT_EQ(scene.marker->activeSelf(), c.valid) << "the marker shows from the frame after a valid arc";
}

INSTANTIATE_TEST_SUITE_P(PlayerTeleport, TeleportDestinations,
                         ::testing::Values(SpotCase{"Floor", Spot::Floor, true},
                                           SpotCase{"SteeperThanMaxSlope", Spot::SteepFace, false},
                                           SpotCase{"SteepTeleportDestination", Spot::SteepDestination, true},
                                           SpotCase{"Grabbable", Spot::Grabbable, false},
                                           SpotCase{"InvalidTeleportArea", Spot::InvalidArea, false},
                                           SpotCase{"LayerNotValid", Spot::OtherLayer, false},
                                           SpotCase{"TooLittleRoom", Spot::NoRoom, false}),
                         testsupport::CaseName());

TEST(PlayerTeleport, TheLineTurnsRedOnlyAfterThreeInvalidFrames) {
    TeleportScene scene;
    scene.Surface("Lava", kAimPoint + Vector3(0.0f, 0.3f, 0.0f), Vector3(2.0f, 0.2f, 2.0f))
        .AddComponent<InvalidTeleportArea>();
    scene.Aim();
    // One colour sample per frame, so a change that comes a frame too early fails just like one
    // that comes too late. The first three invalid frames keep the earlier colour and the fourth
    // is red.
    std::vector<bool> red;
    for (int i = 0; i < 4; ++i) {
        scene.Frames(1);
        red.push_back(scene.line->startColor == scene.teleport->InvalidTeleport);
    }
    EXPECT_EQ(red, (std::vector<bool>{false, false, false, true}));
    EXPECT_FLOAT_EQ(scene.line->endColor.a, 0.0f);
    scene.Release();
    scene.Frames(1);
    EXPECT_FALSE(scene.line->enabled());
    EXPECT_FALSE(scene.marker->activeSelf());
    EXPECT_EQ(scene.root->transform().position(), Vector3(0.0f)) << "released on an invalid spot: no move";
}

struct ArcCase {
    const char* name;
    float timeScale;
    float fixedStep;
    bool sameAsNormalSpeed;
};

// Where a level arc from 1.5 m lands on the floor.
float ArcLength(float timeScale, float fixedStep) {
    TeleportScene scene;
    // The identity rotation aims level along +z from x = z = 0, which makes the z of the hit point
    // the horizontal length of the arc.
    scene.hand->transform().SetPositionAndRotation(Vector3(0.0f, 1.5037f, 0.0f),
                                                   engine::Quaternion(1, 0, 0, 0));
    scene.teleport->SimulationVelocity = 300.0f;  // lands within the arc's 10 m at every speed here
    // Every call builds its own scene, so the step and time scale set here do not carry over to
    // the next measurement.
    scene.world.SetFixedDeltaTime(fixedStep);
    scene.world.SetTimeScale(timeScale);
    scene.Aim();
    scene.Frames(1);
    EXPECT_TRUE(scene.teleport->validDestination());
    return scene.teleport->hitPoint().z;
}

class ArcUnderTimeScale : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcUnderTimeScale, KeepsItsShapeInSlowMotion) {
    const ArcCase& c = GetParam();
    // Measured rather than written as a number, so the comparison holds when the launch settings
    // above change.
    const float normal = ArcLength(1.0f, 0.02f);
    const float length = ArcLength(c.timeScale, c.fixedStep);
    if (c.sameAsNormalSpeed)
        EXPECT_NEAR(length, normal, 1e-3f);
    else
        EXPECT_GT(length, normal + 0.5f);
}

// What counts is the fixed step divided by the time scale. At normal speed it is 0.02 / 1 = 0.02,
// and 0.01 / 0.5 gives the same, so the arcs match. A step of 0.02 at half speed gives 0.04, and
// the arc must reach over half a metre further. At time scale 0 there is no quotient, and the
// length must equal the normal one.
INSTANTIATE_TEST_SUITE_P(PlayerTeleport, ArcUnderTimeScale,
                         ::testing::Values(ArcCase{"SlowMotionWithItsScaledStep", 0.5f, 0.01f, true},
                                           ArcCase{"StoppedTimeUsesTheScaledStep", 0.0f, 0.02f, true},
                                           ArcCase{"HalfSpeedWithAFullStepReachesFurther", 0.5f, 0.02f,
                                                   false}),
                         testsupport::CaseName());

// A snapshot taken inside a callback: the event's name with the fade level, the root's z and the
// world time at that moment.
struct Recorded {
    std::string what;
    float fade;
    float rootZ;
    float time;
};

TEST(PlayerTeleport, TheSequenceFadesWaitsMovesFadesBackThenCallsTheDestination) {
    TeleportScene scene;
    auto& spot = scene.Surface("Pad", kAimPoint + Vector3(0.0f, 0.05f, 0.0f), Vector3(1.0f, 0.1f, 1.0f));
    auto& destination = spot.AddComponent<TeleportDestination>();
    auto& landing = scene.world.CreateGameObject("PadLanding", &spot.transform());
    // The offset is from the centre of the pad, so the landing transform is at 0.05 + 1.1 = 1.15
    // m, while the pad's top is at 0.1 m.
    landing.transform().SetLocalPosition(Vector3(0.0f, 1.1f, 0.0f));
    destination.DestinationTransform = &landing.transform();
    std::vector<Recorded> events;
    auto record = [&](const char* what) {
        events.push_back({what, scene.FadeLevel(), scene.root->transform().position().z, scene.world.time()});
    };
    PlayerTeleport::OnBeforeTeleportFade.AddListener([&] { record("fade"); });
    PlayerTeleport::OnBeforeTeleport.AddListener([&] { record("before"); });
    PlayerTeleport::OnAfterTeleport.AddListener([&] { record("after"); });
    destination.OnPlayerTeleported.AddListener([&] { record("destination"); });

    scene.Aim();
    scene.Frames(3);
    scene.Release();
    // Gives the whole sequence 20 * 0.02 = 0.4 s, including the fade back that is checked at the
    // end.
    scene.Frames(20);

    // An assertion rather than an expectation, because the lines below index up to events[3].
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].what, "fade");
    EXPECT_FLOAT_EQ(events[0].fade, 0.0f);
    EXPECT_EQ(events[1].what, "before");
    EXPECT_FLOAT_EQ(events[1].fade, 1.0f) << "black before the move";
    // The root has not moved yet at this event; at the next one its z is already 3. The pair pins
    // the move between the two callbacks.
    EXPECT_FLOAT_EQ(events[1].rootZ, 0.0f);
    EXPECT_GE(events[1].time - events[0].time, scene.teleport->TeleportDelay - 1e-4f);
    EXPECT_EQ(events[2].what, "after");
    EXPECT_NEAR(events[2].rootZ, kAimPoint.z, 1e-4f);
    EXPECT_EQ(events[3].what, "destination");
    EXPECT_FLOAT_EQ(scene.FadeLevel(), 0.0f) << "faded back";
    EXPECT_TRUE(scene.controller->enabled());
    EXPECT_EQ(scene.teleport->DestinationObject.get(), &destination);

    // A teleport to a plain position afterwards does not call the last destination again.
    scene.teleport->TeleportPlayer(Vector3(-2.0f, 1.0f, 0.0f), engine::Quaternion(1, 0, 0, 0));
    scene.Frames(20);
    // Four records come from the first teleport and two from this one. Another call of the pad's
    // callback would raise the count.
    EXPECT_EQ(events.size(), 6u);
    EXPECT_EQ(events.back().what, "after");
    EXPECT_FALSE(scene.teleport->DestinationObject);
}

class LandingHeight : public ::testing::TestWithParam<bool> {};

// With no headset the camera rig is lifted; the body must still land with its foot on the marker.
TEST_P(LandingHeight, PutsTheFootOnTheMarker) {
    TeleportScene scene(RigOptions{.headset = GetParam()});
    // The top of the step is at 0.2 + 0.4 / 2 = 0.4 m, the height the foot must have below.
    scene.Surface("Step", kAimPoint + Vector3(0.0f, 0.2f, 0.0f), Vector3(2.0f, 0.4f, 2.0f));
    // No valid landing gives -1, so the test also fails if the callback never runs.
    float foot = -1.0f;
    // Measured in the callback, at the landing itself, so movement in the remaining frames cannot
    // hide a wrong height.
    PlayerTeleport::OnAfterTeleport.AddListener([&] { foot = scene.FootHeight(); });
    scene.Frames(2);
    scene.Aim();
    scene.Frames(2);
    scene.Release();
    scene.Frames(15);
    EXPECT_NEAR(foot, 0.4f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(PlayerTeleport, LandingHeight, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Headset" : "NoHeadset"); });

class SegmentCounts : public ::testing::TestWithParam<int> {};

TEST_P(SegmentCounts, BelowTwoAimNothing) {
    TeleportScene scene;
    scene.teleport->SegmentCount = GetParam();
    scene.Aim();
    scene.Frames(3);
    EXPECT_FALSE(scene.teleport->validDestination());
    EXPECT_EQ(scene.line->positionCount(), 0);
    // A negative count is treated as zero points: -5 allows at most max(-5, 0) = 0. The cast keeps
    // the comparison between signed values.
    EXPECT_LE(static_cast<int>(scene.teleport->arcPoints().size()), std::max(GetParam(), 0));
}

// Test names may hold only letters, digits and underscores, so the minus sign of -5 cannot appear
// in one.
INSTANTIATE_TEST_SUITE_P(PlayerTeleport, SegmentCounts, ::testing::Values(-5, 0, 1), [](const auto& info) {
    return info.param < 0 ? std::string("Negative") : "Count" + std::to_string(info.param);
});

struct OddArcCase {
    const char* name;
    float simulationVelocity;
    float segmentScale;
};

class OddArcValues : public ::testing::TestWithParam<OddArcCase> {};

// Aims with the odd value, then releases and waits as a normal teleport would need. The root
// staying at the origin shows that no teleport was started from such an arc.
TEST_P(OddArcValues, AimNowhereAndKeepTheArcFinite) {
    TeleportScene scene;
    scene.teleport->SimulationVelocity = GetParam().simulationVelocity;
    scene.teleport->SegmentScale = GetParam().segmentScale;
    scene.Aim();
    scene.Frames(3);
    EXPECT_FALSE(scene.teleport->validDestination());
    // An empty line passes this loop; the rule is only that any point handed to the renderer is
    // finite.
    for (const Vector3& point : scene.line->GetPositions())
        ASSERT_TRUE(engine::IsFinite(point));
    scene.Release();
    scene.Frames(15);
    EXPECT_EQ(scene.root->transform().position(), Vector3(0.0f));
}

// Each case spoils a single value and keeps the other one positive, so a failure points at the
// value responsible.
INSTANTIATE_TEST_SUITE_P(PlayerTeleport, OddArcValues,
                         ::testing::Values(OddArcCase{"NoLaunchSpeed", 0.0f, 0.01f},
                                           OddArcCase{"NoStepLength", 500.0f, 0.0f},
                                           OddArcCase{"NegativeStepLength", 500.0f, -0.01f}),
                         testsupport::CaseName());

enum class Latch { ThumbstickUpScheme, ActionInButtonScheme };

class StickLatch : public ::testing::TestWithParam<Latch> {};

// Pushed past 0.75, held past 0.25, let back to the centre: a half push afterwards does not aim.
TEST_P(StickLatch, LetsGoOnceTheStickIsBackNearTheCentre) {
    TeleportScene scene;
    // Stays null in the ThumbstickUp variant, where push writes to the bridge instead. The lambda
    // captures it by reference, so it sees the device that is assigned further down; push must not
    // be called before that.
    std::shared_ptr<engine::XRDevice> left;
    auto push = [&](float y) {
        if (GetParam() == Latch::ThumbstickUpScheme)
            scene.bridge->LeftThumbstickAxis = Vector2(0.0f, y);
        else
            left->SetFeatureValue(engine::CommonUsages::primary2DAxis, Vector2(0.0f, y));
    };
    if (GetParam() == Latch::ThumbstickUpScheme) {
        scene.teleport->ControlType = TeleportControls::ThumbstickUp;
    } else {
        scene.teleport->ControlType = TeleportControls::BButton;
        left = scene.world.Service<engine::XRDevices>().AddDevice(
            {.name = "Left",
             .characteristics = engine::InputDeviceCharacteristics::Left |
                                engine::InputDeviceCharacteristics::Controller |
                                engine::InputDeviceCharacteristics::HeldInHand});
        // The action is bound to the same left-hand axis that push writes on the device, so in
        // this variant the stick value reaches the teleport without the bridge.
        auto action = scene.world.Service<engine::InputSystem>().CreateAction(
            "aim", engine::InputActionType::Value, "<XRController>{LeftHand}/{primary2DAxis}");
        action->Enable();
        scene.teleport->InitiateTeleportAction = action;
    }
    std::vector<bool> aiming;
    // The two pushes of 0.5 must give different answers: the first follows 1.0, which passed 0.75,
    // and is still above 0.25, so aiming holds. After 0.1 has let go, 0.5 is short of 0.75 and
    // does not start it again.
    for (float y : {1.0f, 0.5f, 0.1f, 0.5f}) {
        push(y);
        scene.Frames(1);
        aiming.push_back(scene.teleport->AimingTeleport());
    }
    EXPECT_EQ(aiming, (std::vector<bool>{true, true, false, false}));
}

INSTANTIATE_TEST_SUITE_P(PlayerTeleport, StickLatch,
                         ::testing::Values(Latch::ThumbstickUpScheme, Latch::ActionInButtonScheme),
                         [](const auto& info) {
                             return std::string(info.param == Latch::ThumbstickUpScheme
                                                    ? "ThumbstickUp"
                                                    : "ActionInBButtonScheme");
                         });

TEST(PlayerTeleport, DisablingHidesTheLineAndStopsAiming) {
    TeleportScene scene;
    scene.Aim();
    scene.Frames(2);
    // Makes sure the marker was showing, otherwise finding it hidden afterwards would prove
    // nothing.
    ASSERT_TRUE(scene.marker->activeSelf());
    scene.teleport->DisableTeleportation();
    // Checked before another frame runs, so the call itself has to hide the line and the marker.
    EXPECT_FALSE(scene.line->enabled());
    EXPECT_FALSE(scene.marker->activeSelf());
    scene.Frames(2);
    EXPECT_FALSE(scene.teleport->AimingTeleport());
    scene.teleport->EnableTeleportation();
    // The stick has been pushed the whole time, so aiming resumes on the first frame without a new
    // push.
    scene.Frames(1);
    EXPECT_TRUE(scene.teleport->AimingTeleport());
}

TEST(PlayerTeleport, AVolumeSendsThePlayerWhoWalksIn) {
    TeleportScene scene;
    auto& volume = scene.world.CreateGameObject("Portal");
    volume.transform().SetPosition(Vector3(0.0f, 1.0f, 1.5f));
    volume.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    auto& target = scene.world.CreateGameObject("PortalExit");
    target.transform().SetPosition(Vector3(5.0f, 1.0f, -4.0f));
    volume.AddComponent<TeleportPlayerOnEnter>().TeleportDestination = &target.transform();
    scene.Frames(1);
    // Moves the root to z = 1.4, close to the centre of the volume at 1.5. The call is made
    // directly, since the scene has switched off the locomotion component. The stick is never
    // touched, so only the volume can start this teleport.
    scene.locomotion->MoveCharacter(Vector3(0.0f, 0.0f, 1.4f));
    scene.Frames(20);
    // Only x and z are compared; the height after landing is left open.
    EXPECT_NEAR(scene.root->transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(scene.root->transform().position().z, -4.0f, 1e-4f);
}

}  // namespace
}  // namespace Torvik
