/*
 * Checks two tools that fit the rig to the player: height calibration, which writes the player
 * controller's vertical offset, and the scaler, which sets the scale of a list of objects.
 * Calibration can be started by a direct call, by a delay after start or by an input action, and
 * all three end in the same offset. The scaler reads a thumbstick and two keys frame by frame.
 * Frames last 0.02 s, which is how the tests turn frame counts into delays and amounts of scaling.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/input/LegacyInput.h"
#include "player/CalibratePlayerHeight.h"
#include "player/MovementToolScene.h"
#include "player/PlayerScaler.h"
#include "support/CaseNames.h"

namespace Torvik {
namespace {

using engine::Vector3;
using testing_support::kFrame;
using testing_support::ToolScene;

constexpr float kBuiltOffset = -0.025f;  // the player controller's own

// Calibration on the rig's root, the headset at a height the test chooses.
struct CalibrationScene : ToolScene {
    CalibratePlayerHeight* calibration = nullptr;
    std::shared_ptr<engine::InputAction> action;

    // By default calibration runs by itself after start. Tests that call it themselves or use the
    // action pass false, so that nothing else changes the offset.
    explicit CalibrationScene(float headHeight, bool onStart = true, bool withAction = false) {
        head->transform().SetLocalPosition(Vector3(0.0f, headHeight, 0.0f));
        if (withAction) {
            // Bound to the right hand's primary button, so a test performs the action by setting
            // that feature on rightDevice.
            action = world.Service<engine::InputSystem>().CreateAction(
                "calibrate", engine::InputActionType::Button, "<XRController>{RightHand}/{primaryButton}");
        }
        world.Build([&] {
            calibration = &root->AddComponent<CalibratePlayerHeight>();
            calibration->CalibrateOnStart = onStart;
            calibration->CalibrateHeightAction = action;
        });
    }
    float offset() const { return player->CharacterControllerYOffset; }
};

// The offset is the desired height less the headset's: 1.65 - 1.80 = -0.15 lowers a tall player,
// 1.65 - 1.40 = 0.25 raises a short one.
struct HeightCase {
    const char* name;
    float headset;
    float desired;
    float offset;
};

class CalibrateHeightTo : public ::testing::TestWithParam<HeightCase> {};

TEST_P(CalibrateHeightTo, SetsTheOffsetToTheDesiredHeightLessTheHeadsets) {
    const HeightCase& c = GetParam();
    CalibrationScene scene(c.headset, false);
    scene.Frames(1);
    EXPECT_FLOAT_EQ(scene.calibration->GetCurrentPlayerHeight(), c.headset);
    scene.calibration->CalibrateHeight(c.desired);
    // The result replaces the offset already there. Adding to the built -0.025 would give -0.175
    // for the tall player.
    EXPECT_NEAR(scene.offset(), c.offset, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(CalibratePlayerHeight, CalibrateHeightTo,
                         ::testing::Values(HeightCase{"tall player", 1.80f, 1.65f, -0.15f},
                                           HeightCase{"short player", 1.40f, 1.65f, 0.25f},
                                           HeightCase{"no headset height yet", 0.0f, 1.65f, 1.65f}),
                         testsupport::CaseName());

TEST(CalibratePlayerHeight, CalibratesATenthOfASecondAfterStartAndResetsToTheOffsetBefore) {
    CalibrationScene scene(1.80f);
    scene.Frames(1);  // starts
    scene.Frames(4);  // 0.08 s later
    EXPECT_FLOAT_EQ(scene.offset(), kBuiltOffset);
    // Two more frames make 0.12 s since the start, past the tenth of a second; at 0.08 s the
    // offset was still the built one.
    scene.Frames(2);
    EXPECT_NEAR(scene.offset(), 1.65f - 1.80f, 1e-6f);
    // The offset from before calibration is kept aside, which is what lets the reset return to it.
    EXPECT_FLOAT_EQ(scene.calibration->InitialOffset(), kBuiltOffset);
    scene.calibration->ResetPlayerHeight();
    EXPECT_FLOAT_EQ(scene.offset(), kBuiltOffset);
}

// With no calibration there is no earlier offset on record, so a reset gives 0 and not the built
// -0.025. Callers can't use it as a harmless "undo" before calibrating.
TEST(CalibratePlayerHeight, AResetBeforeTheFirstCalibrationSetsZero) {
    CalibrationScene scene(1.80f, false);
    scene.Frames(10);
    EXPECT_FLOAT_EQ(scene.offset(), kBuiltOffset) << "not calibrated at start";
    scene.calibration->ResetPlayerHeight();
    EXPECT_FLOAT_EQ(scene.offset(), 0.0f);
}

TEST(CalibratePlayerHeight, EachPerformanceOfTheActionCalibrates) {
    CalibrationScene scene(1.80f, false, true);
    scene.Frames(2);
    // The scene creates the action and hands it over without enabling it.
    EXPECT_TRUE(scene.action->enabled());
    EXPECT_FLOAT_EQ(scene.offset(), kBuiltOffset);
    scene.rightDevice->SetFeatureValue(engine::CommonUsages::primaryButton, true);
    scene.Frames(1);
    EXPECT_NEAR(scene.offset(), -0.15f, 1e-6f);

    // A value that calibration would not produce, so that a second run while the button is held
    // would be noticed.
    scene.player->CharacterControllerYOffset = 0.5f;
    scene.Frames(3);  // still held: performed once
    EXPECT_FLOAT_EQ(scene.offset(), 0.5f);
    // The button has to be seen released for a frame before a new press can perform the action
    // again.
    scene.rightDevice->SetFeatureValue(engine::CommonUsages::primaryButton, false);
    scene.Frames(1);
    scene.head->transform().SetLocalPosition(Vector3(0.0f, 1.5f, 0.0f));
    scene.Frames(1);
    scene.rightDevice->SetFeatureValue(engine::CommonUsages::primaryButton, true);
    scene.Frames(1);
    // The second press reads the head as it is now: 1.65 - 1.5 = 0.15, not the -0.15 of the first.
    EXPECT_NEAR(scene.offset(), 0.15f, 1e-6f);
}

// The component sits on an object outside the rig. It must report a height of 0, survive both
// calls, and leave the rig's own controller as it was, even after the start delay has passed.
TEST(CalibratePlayerHeight, WithoutAPlayerControllerNothingIsCalibrated) {
    ToolScene scene;
    engine::GameObject& loose = scene.world.CreateGameObject("Loose");
    auto& calibration = loose.AddComponent<CalibratePlayerHeight>();
    scene.Frames(10);
    EXPECT_FLOAT_EQ(calibration.GetCurrentPlayerHeight(), 0.0f);
    calibration.CalibrateHeight(1.7f);
    calibration.ResetPlayerHeight();
    EXPECT_FLOAT_EQ(scene.player->CharacterControllerYOffset, kBuiltOffset);
}

// Three objects to scale (one of them gone before the first frame) and the scaler.
struct ScalerScene : ToolScene {
    PlayerScaler* scaler = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    // Initialised before the constructor's body; the base class is complete by then, so its world
    // can be used.
    engine::LegacyInput& keys = world.Service<engine::LegacyInput>();

    ScalerScene() {
        world.Build([&] {
            a = &world.CreateGameObject("A");
            b = &world.CreateGameObject("B");
            engine::GameObject& gone = world.CreateGameObject("Gone");
            scaler = &world.CreateGameObject("Scaler").AddComponent<PlayerScaler>();
            // The null entry and the destroyed object stand between the two live ones. B is scaled
            // only if the loop skips both and goes on, not if it stops at the first bad entry.
            scaler->ScaleObjects = {&a->transform(), nullptr, &gone.transform(), &b->transform()};
            world.Destroy(&gone);
        });
        Frames(1);
    }
};

// The key is pressed only where pressKey is set; the stick cases carry H merely to fill the field.
struct ScaleCase {
    const char* name;
    float stickY;
    engine::KeyCode key;
    bool pressKey;
    float change;  // per second
};

class PlayerScalerInput : public ::testing::TestWithParam<ScaleCase> {};

// Exactly half does nothing in either direction. With J held and the stick down the change is -1 a
// second, so the stick overrides the key and the two are not added up.
TEST_P(PlayerScalerInput, TheStickBeyondHalfOrAKeyScalesAtOneUnitASecond) {
    const ScaleCase& c = GetParam();
    ScalerScene scene;
    scene.bridge->RightThumbstickAxis = engine::Vector2(0.0f, c.stickY);
    if (c.pressKey) scene.keys.SetKey(c.key, true);
    scene.Frames(1);  // the key is read from the next frame on
    // Read after the first frame, in which the stick may already have scaled, so that only the ten
    // frames that follow are compared: 10 x 0.02 s at one unit a second is 0.2.
    const float before = scene.scaler->Scale;
    scene.Frames(10);
    EXPECT_NEAR(scene.scaler->Scale - before, c.change * 10.0f * kFrame, 1e-5f);
    // The scaler sets the same scale on all three axes, and both live objects must follow it.
    EXPECT_EQ(scene.a->transform().localScale(), Vector3(scene.scaler->Scale));
    EXPECT_EQ(scene.b->transform().localScale(), Vector3(scene.scaler->Scale));
}

INSTANTIATE_TEST_SUITE_P(
    PlayerScaler, PlayerScalerInput,
    ::testing::Values(ScaleCase{"stick down", -0.6f, engine::KeyCode::H, false, -1.0f},
                      ScaleCase{"stick at minus half", -0.5f, engine::KeyCode::H, false, 0.0f},
                      ScaleCase{"stick up", 0.6f, engine::KeyCode::H, false, 1.0f},
                      ScaleCase{"stick at half", 0.5f, engine::KeyCode::H, false, 0.0f},
                      ScaleCase{"key H", 0.0f, engine::KeyCode::H, true, -1.0f},
                      ScaleCase{"key J", 0.0f, engine::KeyCode::J, true, 1.0f},
                      ScaleCase{"key J with the stick down", -0.9f, engine::KeyCode::J, true, -1.0f}),
    testsupport::CaseName());

struct ClampCase {
    const char* name;
    float stickY;
    float limit;
};

class PlayerScalerClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(PlayerScalerClamp, HoldingTheStickStopsAtTheLimit) {
    ScalerScene scene;
    scene.bridge->RightThumbstickAxis = engine::Vector2(0.0f, GetParam().stickY);
    // 200 frames are 4 s, enough for 4 units of change. The range from 0.1 to 2.0 is only 1.9
    // wide, so the limit is reached from any scale inside it and then has to hold.
    scene.Frames(200);
    EXPECT_FLOAT_EQ(scene.scaler->Scale, GetParam().limit);
    EXPECT_EQ(scene.a->transform().localScale(), Vector3(GetParam().limit));
}

INSTANTIATE_TEST_SUITE_P(PlayerScaler, PlayerScalerClamp,
                         ::testing::Values(ClampCase{"down", -1.0f, 0.1f}, ClampCase{"up", 1.0f, 2.0f}),
                         testsupport::CaseName());

}  // namespace
}  // namespace Torvik
