/*
 * Checks how the calibration fits an avatar to the headset: the scale is the head's height over
 * the eye marker's height, the avatar is put on the floor under the head and turned to its
 * heading, and the factor is stored, shown and confirmed by a pulse. The fixture builds one small
 * scene, and a test moves the head or marker, then calls CalibrateAndSave directly or holds the
 * left button and steps the world. Refused measurements and absent references get their own tests,
 * because the two leave the avatar's scale in different states.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/RigBuilder.h"
#include "engine/ui/Text.h"
#include "session/SetupSceneSupport.h"
#include "session/VRCalibrationManager.h"
#include "support/CaseNames.h"

namespace game {
namespace {
using engine::PlayerPrefs;
using engine::Vector3;

constexpr float kFrame = 1.0f / 72.0f;
const Vector3 kHeadAt(0.4f, 1.7f, -0.3f);
constexpr float kEyeHeight = 1.6f;

// A NaN in either vector makes the length NaN and the comparison false, so a broken position fails
// the test instead of slipping through.
bool Near(const Vector3& a, const Vector3& b) {
    return glm::length(a - b) < 1e-4f;
}

// The calibration scene's parts: a head, an avatar with a rig builder and its eye marker as a direct
// child, a status line, the manager, and the two controllers.
class CalibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            head = &world.CreateGameObject("Head").transform();
            head->SetPositionAndRotation(kHeadAt, engine::Euler(10.0f, 90.0f, 0.0f));
            avatar = &world.CreateGameObject("Avatar");
            // The avatar starts well away from the head, so a calibration that skipped the placing
            // would leave it visibly at (3, 0, 3). The refusal tests rely on the same spot to show
            // that nothing was moved.
            avatar->transform().SetPosition(Vector3(3.0f, 0.0f, 3.0f));
            rig = &avatar->AddComponent<engine::RigBuilder>();
            eye = &world.CreateGameObject("EyeLevel", &avatar->transform()).transform();
            eye->SetLocalPosition(Vector3(0.0f, kEyeHeight, 0.08f));
            status = &world.CreateGameObject("Status").AddComponent<engine::Text>();
            status->text = "Hold the button";
            calibration = &world.CreateGameObject("Calibration").AddComponent<VRCalibrationManager>();
            calibration->headset = head;
            calibration->avatarRoot = avatar;
            calibration->avatarEyeLevel = eye;
            calibration->statusText = status;
        });
        // Read after the build, so the tests count only the rebuilds a calibration causes,
        // whatever the rig did while the scene came up.
        buildsAtStart = rig->buildCount();
    }
    void HoldButton(bool held) { hands.left->SetFeatureValue(engine::CommonUsages::secondaryButton, held); }
    float Scale() const { return avatar->transform().localScale().x; }

    engine::World world;
    // Both helpers take a reference to the world, so they must stay declared after it: members are
    // built in this order and destroyed in reverse.
    testing::PulsingControllers hands{world};
    testing::PreferencesFile prefs{world};
    engine::Transform* head = nullptr;
    engine::GameObject* avatar = nullptr;
    engine::RigBuilder* rig = nullptr;
    engine::Transform* eye = nullptr;
    engine::Text* status = nullptr;
    VRCalibrationManager* calibration = nullptr;
    int buildsAtStart = 0;
};

TEST_F(CalibrationTest, CalibratingScalesPlacesTurnsRebuildsStoresReportsAndPulses) {
    calibration->CalibrateAndSave();

    // 1.7 / 1.6 = 1.0625, which the status line shows as 1.06. The head's own height goes into the
    // scale alone; the avatar's y stays 0.
    const float factor = kHeadAt.y / kEyeHeight;
    EXPECT_TRUE(Near(avatar->transform().localScale(), Vector3(factor)));
    EXPECT_TRUE(Near(avatar->transform().position(), Vector3(kHeadAt.x, 0.0f, kHeadAt.z)));
    // The head's pitch is dropped: the avatar stands upright, facing the head's heading (+X).
    EXPECT_TRUE(Near(avatar->transform().forward(), Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_EQ(rig->buildCount(), buildsAtStart + 1);
    EXPECT_FLOAT_EQ(prefs.OnDisk().GetFloat("VR_ScaleFactor"), factor);
    EXPECT_EQ(status->text, "Calibrated: 1.06");
    for (const auto* device : {hands.left.get(), hands.right.get()}) {
        const auto impulses = hands.ImpulsesOf(*device);
        // ASSERT rather than EXPECT, because the lines below index the first impulse and must not
        // run on an empty list.
        ASSERT_EQ(impulses.size(), 1u) << device->name();
        EXPECT_EQ(impulses[0].channel, 0u);
        EXPECT_FLOAT_EQ(impulses[0].amplitude, 0.5f);
        EXPECT_FLOAT_EQ(impulses[0].duration, 0.1f);
    }
}

TEST_F(CalibrationTest, AHeadsetLookingStraightDownKeepsTheAvatarsHeading) {
    const engine::Quaternion heading = engine::Euler(0.0f, 30.0f, 0.0f);
    avatar->transform().SetRotation(heading);
    // At a pitch of 90 degrees the head's forward vector has no horizontal part left to take a
    // heading from. The avatar must then stay at its 30 degrees and not pick up the head's yaw of
    // 200, while the calibration itself still goes through and is stored.
    head->SetRotation(engine::Euler(90.0f, 200.0f, 0.0f));
    calibration->CalibrateAndSave();
    EXPECT_LT(engine::Angle(avatar->transform().rotation(), heading), 0.01f);
    EXPECT_TRUE(PlayerPrefs::HasKey("VR_ScaleFactor"));
}

TEST_F(CalibrationTest, TheStatusShowsTheFactorWithTwoDecimals) {
    head->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
    eye->SetLocalPosition(Vector3(0.0f, 1.6f, 0.0f));
    calibration->CalibrateAndSave();
    // 1.0 / 1.6 is 0.625, a tie at two decimals, and the expected text rounds it up; a formatter
    // that rounds ties to even would show 0.62.
    EXPECT_EQ(status->text, "Calibrated: 0.63");
    head->SetPosition(Vector3(0.0f, 3.2f, 0.0f));
    calibration->CalibrateAndSave();
    // The avatar still has scale 0.625 from the first call. The result must be 3.2 / 1.6 = 2.00;
    // measuring the marker at its scaled height of 1.0 would give 3.20.
    EXPECT_EQ(status->text, "Calibrated: 2.00");
}

struct RefusedCase {
    std::string name;
    float headHeight;
    float eyeHeight;

    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class CalibrationRefusedTest : public CalibrationTest, public ::testing::WithParamInterface<RefusedCase> {};

// The avatar goes back to scale 1 (also after an earlier calibration) and nothing is stored, placed
// or reported.
TEST_P(CalibrationRefusedTest, LeavesScaleOneAndStoresNothing) {
    // Stands for an earlier calibration, so that ending at 1 proves a reset and not merely an
    // untouched default.
    avatar->transform().SetLocalScale(Vector3(1.4f));
    head->SetPosition(Vector3(0.4f, GetParam().headHeight, -0.3f));
    eye->SetLocalPosition(Vector3(0.0f, GetParam().eyeHeight, 0.0f));
    calibration->CalibrateAndSave();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("VR_ScaleFactor"));
    EXPECT_TRUE(Near(avatar->transform().position(), Vector3(3.0f, 0.0f, 3.0f)));
    EXPECT_EQ(status->text, "Hold the button");
    EXPECT_EQ(rig->buildCount(), buildsAtStart);
    EXPECT_TRUE(hands.xr.HapticImpulses().empty());
}

// Comparisons with NaN are false, so a plain "too low" test would let it pass; infinity passes
// such a test too. Both are therefore tried on the head and on the marker.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A marker at exactly 0.1 is refused as well as one below it, and so is a head at exactly 0. The
// names contain spaces, which gtest does not accept in test names, hence the name generator at the
// end.
INSTANTIATE_TEST_SUITE_P(MarkerOrHead, CalibrationRefusedTest,
                         ::testing::Values(RefusedCase{"marker at 0.1", 1.7f, 0.1f},
                                           RefusedCase{"marker below 0.1", 1.7f, 0.05f},
                                           RefusedCase{"marker not a number", 1.7f, kNaN},
                                           RefusedCase{"head at 0", 0.0f, 1.6f},
                                           RefusedCase{"head below the floor", -0.2f, 1.6f},
                                           RefusedCase{"head not a number", kNaN, 1.6f},
                                           RefusedCase{"head infinitely high", kInf, 1.6f},
                                           RefusedCase{"marker infinitely high", 1.7f, kInf}),
                         testsupport::CaseName{});

// Each pass removes one reference and restores the other two. Unlike a refused measurement, an
// absent reference leaves the scale at 1.4: the call gives up before it resets anything.
TEST_F(CalibrationTest, WithoutHeadAvatarOrMarkerNothingChanges) {
    avatar->transform().SetLocalScale(Vector3(1.4f));
    for (int missing = 0; missing < 3; ++missing) {
        SCOPED_TRACE(missing);
        calibration->headset = missing == 0 ? nullptr : head;
        calibration->avatarRoot = missing == 1 ? nullptr : avatar;
        calibration->avatarEyeLevel = missing == 2 ? nullptr : eye;
        calibration->CalibrateAndSave();
        EXPECT_FLOAT_EQ(Scale(), 1.4f);
        EXPECT_FALSE(PlayerPrefs::HasKey("VR_ScaleFactor"));
    }
}

// The button acts as a level and not as an edge: three held frames give three rebuilds and three
// pulses, with nothing left unsaved. Releasing it stops the calibrations in the very next frame.
TEST_F(CalibrationTest, AHeldButtonCalibratesAndSavesEveryFrame) {
    HoldButton(true);
    for (int i = 0; i < 3; ++i)
        world.Step(kFrame);
    EXPECT_EQ(rig->buildCount(), buildsAtStart + 3);
    EXPECT_EQ(hands.ImpulsesOf(*hands.left).size(), 3u);
    EXPECT_FALSE(prefs.HasUnsavedChanges());

    HoldButton(false);
    world.Step(kFrame);
    EXPECT_EQ(rig->buildCount(), buildsAtStart + 3);
}

// Covers two ways of having no reading: a controller that is present but has never reported the
// button, and then no left controller at all.
TEST_F(CalibrationTest, NoLeftControllerOrNoButtonReadingCalibratesNothing) {
    world.Step(kFrame);  // the button has never been reported
    hands.xr.RemoveDevice(*hands.left);
    world.Step(kFrame);
    EXPECT_FALSE(PlayerPrefs::HasKey("VR_ScaleFactor"));
    EXPECT_EQ(rig->buildCount(), buildsAtStart);
}

TEST_F(CalibrationTest, PulsesOnlyTheHandsThatAreThere) {
    hands.xr.DisconnectDevice(*hands.right);
    calibration->CalibrateAndSave();
    EXPECT_EQ(hands.ImpulsesOf(*hands.left).size(), 1u);
    EXPECT_TRUE(hands.ImpulsesOf(*hands.right).empty());
}

}  // namespace
}  // namespace game
