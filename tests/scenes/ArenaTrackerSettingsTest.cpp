// The arena's tracker settings panel, opened from the pause menu and worked with the hand pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/VRKickManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/xr/BodyTracking.h"
#include "engine/xr/FeatureUsage.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/ControllerAiming.h"
#include "session/VRGameManager.h"
#include "support/SimulatedDevices.h"

namespace game {
namespace {
using engine::PlayerPrefs;
using engine::Vector3;

// One step is a 72 Hz frame, about 13.9 ms, so Step(10) plays roughly 0.14 s.
constexpr float kFrame = 1.0f / 72.0f;
const Vector3 kHandAt(0.2f, 1.3f, 0.3f);
constexpr const char* kPanel = "PauseCanvas/TrackerSettingsPanel";

class ArenaTrackerSettingsTest : public ::testing::Test {
protected:
    // The head pose and body tracking are set before the load, so the scene starts with them in
    // place. The scenes must be registered before LoadNow can find one by name. The fixture ends
    // paused because the settings button sits on the PauseCanvas.
    void SetUp() override {
        devices.head->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(0.0f, 1.65f, 0.0f));
        world.Service<engine::BodyTracking>().SetTracking(true);
        RegisterCombatArenaScenes();
        ASSERT_TRUE(world.scenes().LoadNow(kCombatArenaSceneName));
        kicks = world.FindObjectOfType<VRKickManager>();
        Step(10);
        // The right stick pauses.
        devices.right->SetFeatureValue(engine::CommonUsages::primary2DAxisClick, true);
        // One frame with the click down and one with it up make a single press. Left down, the
        // stick would still be held through each later step.
        Step();
        devices.right->SetFeatureValue(engine::CommonUsages::primary2DAxisClick, false);
        Step();
        ASSERT_TRUE(VRGameManager::Instance.get()->isPaused());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Aims the right controller at the target's position, then presses and releases the trigger,
    // with two frames after each change so the pointer and the UI can follow. Ending with the
    // trigger at 0 lets the next Click begin with a fresh press.
    void Click(const std::string& path) {
        engine::GameObject* target = world.Find(path);
        // A fatal assertion leaves just this helper, so a missing target is recorded as a failure
        // and the calling test goes on to its next statement.
        ASSERT_NE(target, nullptr) << path;
        AimControllerAt(*devices.right, world.Find("TrackingSpace")->transform(), kHandAt,
                        target->transform().position());
        Step(2);
        devices.right->SetFeatureValue(engine::CommonUsages::trigger, 1.0f);
        Step(2);
        devices.right->SetFeatureValue(engine::CommonUsages::trigger, 0.0f);
        Step(2);
    }
    // The name must be a child of the panel that carries a Text component, because both lookups
    // are dereferenced directly.
    std::string Label(const char* name) {
        return world.Find(std::string(kPanel) + "/" + name)->GetComponent<engine::Text>()->text;
    }
    bool PanelShown() {
        // Goes through the canvas's transform so that the panel is still reached while it is
        // inactive, which is the state the tests check after Save, Reset and Close.
        return world.Find("PauseCanvas")->transform().Find("TrackerSettingsPanel")->gameObject().activeSelf();
    }

    engine::World world;
    // Built from the world, so it has to be declared after it; it is then also destroyed first.
    testsupport::SimulatedDevices devices{world};
    VRKickManager* kicks = nullptr;
};

TEST_F(ArenaTrackerSettingsTest, TheButtonOpensThePanelOnTheKickManagersValuesAndSaveStoresThem) {
    ASSERT_TRUE(world.Find("PauseCanvas/TrackerSettingsButton")->activeSelf());
    // Set before the click, because the panel takes its values from the manager when it opens. The
    // lateral and height values are left alone, so their labels show what the manager started
    // with.
    kicks->extensionAggression = 4.2f;
    kicks->rotationDeadzone = 33.0f;
    Click("PauseCanvas/TrackerSettingsButton");
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(Label("ExtensionText"), "4.2");
    EXPECT_EQ(Label("LateralText"), "0.20");
    EXPECT_EQ(Label("HeightText"), "0.45");
    EXPECT_EQ(Label("RotationText"), "33°");

    Click(std::string(kPanel) + "/NaturalKicksToggle");
    Click(std::string(kPanel) + "/SaveButton");
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(kicks->useNaturalKicks);
    EXPECT_EQ(PlayerPrefs::GetInt("Kick_NaturalMode"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Kick_Extension"), 4.2f);
    EXPECT_TRUE(world.log().Contains(engine::LogType::Log, "[UI] Tracker Settings Saved."));
}

TEST_F(ArenaTrackerSettingsTest, ResetRestoresTheFactoryValuesAndCloseOnlyCloses) {
    kicks->extensionAggression = 6.0f;
    Click("PauseCanvas/TrackerSettingsButton");
    Click(std::string(kPanel) + "/ResetButton");
    EXPECT_FALSE(PanelShown());
    // Reset acts without a Save click: the manager's field and the stored preference are both back
    // at the factory values, and the panel is hidden.
    EXPECT_FLOAT_EQ(kicks->extensionAggression, 3.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Kick_RotationDeadzone"), 20.0f);

    // Makes the live value differ from the stored one. The panel shows 6.0, yet after Close the
    // preference is still the 3.0 that Reset stored, which tells closing apart from saving.
    kicks->extensionAggression = 6.0f;
    Click("PauseCanvas/TrackerSettingsButton");
    EXPECT_EQ(Label("ExtensionText"), "6.0");
    Click(std::string(kPanel) + "/CloseButton");
    EXPECT_FALSE(PanelShown());
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Kick_Extension"), 3.0f);
}

}  // namespace
}  // namespace game
