/*
 * Drives the tracker settings panel against a live kick manager and a preference store, and checks
 * how values move between three places: the manager's fields, the panel's controls and labels, and
 * the stored keys. Opening copies from the manager to the controls, saving goes from the controls
 * to the manager and on to the store, and resetting puts factory values in their place. SetUp
 * gives the manager and the store different numbers, so reading the wrong source shows. The tests
 * change controls only after OpenSettings, because opening fills them from the manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/VRKickManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "session/SetupSceneSupport.h"
#include "session/VRKickSettingsUI.h"

namespace game {
namespace {
using engine::LogType;
using engine::PlayerPrefs;

constexpr const char* kSaved = "[UI] Tracker Settings Saved.";
constexpr const char* kReset = "[UI] Tracker Settings Reset to Factory Defaults.";

// A kick manager whose settings differ from the factory ones and from what is stored, and the
// settings panel (hidden) on its own object with a toggle, four sliders and their labels.
class KickSettingsUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored 1.0 and 0.05 match neither the manager's values below (4.56 and 0.35) nor the
        // factory ones (3.0 and 0.2), so an expected number can come from one source only.
        PlayerPrefs::SetFloat("Kick_Extension", 1.0f);
        PlayerPrefs::SetFloat("Kick_Lateral", 0.05f);
        world.Build([&] {
            kicks = &world.CreateGameObject("KickManager").AddComponent<VRKickManager>();
            panel = &world.CreateGameObject("TrackerSettingsPanel");
            // Hidden from the start, so a test that finds the panel active knows that OpenSettings
            // showed it.
            panel->SetActive(false);
            ui = &panel->AddComponent<VRKickSettingsUI>();
            ui->kickManager = kicks;
            ui->panelSettings = panel;
            ui->naturalKicksToggle = &Part("NaturalKicks").AddComponent<engine::Toggle>();
            // The ranges hold each value the tests use, for example 4.56 and 5 within 0 to 10 and
            // 45 within 0 to 90. No expectation depends on how a slider treats a value outside its
            // range.
            ui->extensionSlider = &Slider("Extension", 0.0f, 10.0f);
            ui->lateralSlider = &Slider("Lateral", 0.0f, 1.0f);
            ui->heightThresholdSlider = &Slider("Height", 0.0f, 1.0f);
            ui->rotationDeadzoneSlider = &Slider("Rotation", 0.0f, 90.0f);
            ui->extensionText = &Part("ExtensionLabel").AddComponent<engine::Text>();
            ui->lateralText = &Part("LateralLabel").AddComponent<engine::Text>();
            ui->heightText = &Part("HeightLabel").AddComponent<engine::Text>();
            ui->rotationText = &Part("RotationLabel").AddComponent<engine::Text>();
        });
        // The first frame runs before the fields are assigned, so nothing the manager does while
        // starting can replace the values below.
        world.Step(0.02f);
        kicks->useNaturalKicks = true;
        // This value and the 27.6 below have more digits than their labels show, so the tests can
        // tell a rounded label from the exact slider value.
        kicks->extensionAggression = 4.56f;
        kicks->lateralOpener = 0.35f;
        kicks->highKickThreshold = 0.6f;
        kicks->rotationDeadzone = 27.6f;
    }
    // Parents the new object to the panel, so panel must be set before the first call.
    engine::GameObject& Part(const std::string& name) {
        return world.CreateGameObject(name, &panel->transform());
    }
    engine::Slider& Slider(const std::string& name, float min, float max) {
        // Within this fixture the plain name Slider means the helper itself, so the engine type
        // needs its namespace.
        auto& slider = Part(name).AddComponent<engine::Slider>();
        slider.SetMinValue(min);
        slider.SetMaxValue(max);
        return slider;
    }
    // Joins the labels in the order extension, lateral, height, rotation, so one comparison covers
    // both their values and their number formats.
    std::string Labels() const {
        return ui->extensionText->text + " " + ui->lateralText->text + " " + ui->heightText->text + " " +
               ui->rotationText->text;
    }
    // Uses the control pointers without testing them, so a test that unsets a control must do it
    // after this call.
    void SetControls(bool natural, float extension, float lateral, float height, float rotation) {
        ui->naturalKicksToggle->SetIsOn(natural);
        ui->extensionSlider->SetValue(extension);
        ui->lateralSlider->SetValue(lateral);
        ui->heightThresholdSlider->SetValue(height);
        ui->rotationDeadzoneSlider->SetValue(rotation);
    }

    engine::World world;
    // Takes the world by reference, so it must stay declared after it: members are built in
    // declaration order and destroyed in reverse.
    testing::PreferencesFile prefs{world};
    VRKickManager* kicks = nullptr;
    engine::GameObject* panel = nullptr;
    VRKickSettingsUI* ui = nullptr;
};

TEST_F(KickSettingsUITest, OpeningShowsTheKickManagersCurrentValuesNotTheStoredOnes) {
    ui->OpenSettings();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(ui->naturalKicksToggle->isOn());
    EXPECT_FLOAT_EQ(ui->extensionSlider->value(), 4.56f);
    EXPECT_FLOAT_EQ(ui->lateralSlider->value(), 0.35f);
    EXPECT_FLOAT_EQ(ui->heightThresholdSlider->value(), 0.6f);
    EXPECT_FLOAT_EQ(ui->rotationDeadzoneSlider->value(), 27.6f);
    // Extension shows one decimal, lateral and height two, rotation whole degrees: 4.56 becomes
    // 4.6 and 27.6 becomes 28, while the sliders above keep the unrounded numbers.
    EXPECT_EQ(Labels(), "4.6 0.35 0.60 28°");

    ui->CloseSettings();
    EXPECT_FALSE(panel->activeSelf());
    // Changed while the panel is closed, so the second opening passes only if it reads the manager
    // again instead of showing the earlier 28.
    kicks->rotationDeadzone = 12.0f;
    ui->OpenSettings();
    EXPECT_EQ(ui->rotationText->text, "12°");
}

TEST_F(KickSettingsUITest, SavePassesEachControlToItsSettingStoresThemAndCloses) {
    ui->OpenSettings();
    SetControls(false, 5.0f, 0.7f, 0.8f, 45.0f);
    ui->SaveAndApply();

    EXPECT_FALSE(kicks->useNaturalKicks);
    EXPECT_FLOAT_EQ(kicks->extensionAggression, 5.0f);
    EXPECT_FLOAT_EQ(kicks->lateralOpener, 0.7f);
    EXPECT_FLOAT_EQ(kicks->highKickThreshold, 0.8f);
    EXPECT_FLOAT_EQ(kicks->rotationDeadzone, 45.0f);
    const engine::PreferenceStore disk = prefs.OnDisk();
    // A stored false is 0, so the default of -1 tells a saved "off" from a key that was never
    // written.
    EXPECT_EQ(disk.GetInt("Kick_NaturalMode", -1), 0);
    EXPECT_FLOAT_EQ(disk.GetFloat("Kick_Extension"), 5.0f);
    EXPECT_FLOAT_EQ(disk.GetFloat("Kick_Lateral"), 0.7f);
    EXPECT_FLOAT_EQ(disk.GetFloat("Kick_HeightThreshold"), 0.8f);
    EXPECT_FLOAT_EQ(disk.GetFloat("Kick_RotationDeadzone"), 45.0f);
    EXPECT_EQ(world.log().Count(kSaved), 1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(KickSettingsUITest, AnUnsetControlPassesTheKickManagersCurrentValue) {
    ui->OpenSettings();
    SetControls(false, 5.0f, 0.7f, 0.8f, 45.0f);
    // Unset after receiving new values, so false and 0.7 have no way to reach the manager. Its own
    // true and 0.35 must remain and also be stored, replacing the 0.05 from SetUp.
    ui->naturalKicksToggle = nullptr;
    ui->lateralSlider = nullptr;
    ui->SaveAndApply();
    EXPECT_TRUE(kicks->useNaturalKicks);
    EXPECT_FLOAT_EQ(kicks->lateralOpener, 0.35f);
    EXPECT_FLOAT_EQ(kicks->extensionAggression, 5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Kick_NaturalMode"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Kick_Lateral"), 0.35f);
}

TEST_F(KickSettingsUITest, ResetStoresTheFactoryValuesClosesAndRelabels) {
    ui->OpenSettings();
    ui->ResetToDefaults();

    EXPECT_FALSE(kicks->useNaturalKicks);
    EXPECT_FLOAT_EQ(kicks->extensionAggression, 3.0f);
    const engine::PreferenceStore disk = prefs.OnDisk();
    EXPECT_EQ(disk.GetInt("Kick_NaturalMode", -1), 0);
    EXPECT_FLOAT_EQ(disk.GetFloat("Kick_Extension"), 3.0f);
    EXPECT_FLOAT_EQ(disk.GetFloat("Kick_Lateral"), 0.2f);
    EXPECT_FLOAT_EQ(disk.GetFloat("Kick_HeightThreshold"), 0.45f);
    EXPECT_FLOAT_EQ(disk.GetFloat("Kick_RotationDeadzone"), 20.0f);
    EXPECT_FALSE(panel->activeSelf());
    // The labels are refreshed even though the reset has closed the panel.
    EXPECT_EQ(Labels(), "3.0 0.20 0.45 20°");
    // Saved first, then the reset reported.
    const auto& lines = world.log().Entries();
    // Stops the test if there are fewer than two entries, because size() - 2 is unsigned and would
    // wrap to a huge index.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].message, kSaved);
    EXPECT_EQ(lines.back().message, kReset);
}

TEST_F(KickSettingsUITest, WithoutAKickManagerSaveDoesNothingAndResetLeavesTheKeysDeleted) {
    ui->kickManager = nullptr;
    ui->OpenSettings();
    SetControls(true, 5.0f, 0.7f, 0.8f, 45.0f);
    ui->SaveAndApply();
    EXPECT_TRUE(panel->activeSelf());
    // Still the value from SetUp, not the slider's 5.0: without a manager the save ends before it
    // writes this key or closes the panel.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Kick_Extension"), 1.0f);
    EXPECT_FALSE(world.log().Contains(kSaved));

    ui->ResetToDefaults();
    const engine::PreferenceStore disk = prefs.OnDisk();
    // With a manager a reset ends with factory values under these keys; without one they stay
    // absent, though the slider still goes to 3.0.
    for (const char* key : {"Kick_NaturalMode", "Kick_Extension", "Kick_Lateral", "Kick_HeightThreshold",
                            "Kick_RotationDeadzone"})
        EXPECT_FALSE(disk.HasKey(key)) << key;
    EXPECT_FLOAT_EQ(ui->extensionSlider->value(), 3.0f);
    EXPECT_TRUE(world.log().Contains(kReset));
}

TEST_F(KickSettingsUITest, AFailedSaveIsAnErrorAndTheSettingsStayPendingUntilTheNextSave) {
    ui->OpenSettings();
    SetControls(false, 5.0f, 0.7f, 0.8f, 45.0f);
    // Only the write to disk fails from here on. The manager still takes 5.0 and the panel still
    // closes.
    prefs.FailSaves(true);
    ui->SaveAndApply();

    EXPECT_FALSE(world.log().Contains(kSaved));
    EXPECT_TRUE(world.log().Contains(LogType::Error, "[UI] Tracker Settings applied but not saved"));
    EXPECT_FLOAT_EQ(kicks->extensionAggression, 5.0f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(prefs.HasUnsavedChanges());

    prefs.FailSaves(false);
    // Quitting writes the pending values, so 5.0 reaches the disk without a second SaveAndApply.
    world.Quit();
    EXPECT_FLOAT_EQ(prefs.OnDisk().GetFloat("Kick_Extension"), 5.0f);
}

}  // namespace
}  // namespace game
