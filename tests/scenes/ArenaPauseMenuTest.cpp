// The arena's pause menu worked with the hand pointer, frame by frame on the simulated devices.
#include <gtest/gtest.h>

#include <memory>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "input/InputBridge.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/ControllerAiming.h"
#include "session/VRGameManager.h"
#include "support/SimulatedDevices.h"
#include "ui/UIPointer.h"
#include "ui/VRUISystem.h"

namespace game {
namespace {
using engine::Vector3;
constexpr float kFrame = 1.0f / 72.0f;
// The controller's position for aiming. It stays the same for each target, so just the direction
// of the pointer changes.
const Vector3 kHandAtRest(0.2f, 1.3f, 0.3f);

// Loads the arena into a world with simulated head and controllers. Tests act by changing device
// features and then stepping, since the scene reads the devices during a frame.
class ArenaPauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before loading, so the scene starts with the head at standing height.
        head->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(0.0f, 1.65f, 0.0f));
        RegisterCombatArenaScenes();
        ASSERT_TRUE(world.scenes().LoadNow(kCombatArenaSceneName));
        manager = VRGameManager::Instance.get().get();
        ASSERT_NE(manager, nullptr);
        trackingSpace = &world.Find("TrackingSpace")->transform();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Press and release each get a frame of their own. Setting both before a single step would
    // hide the press from the scene.
    void ClickRightStick() {
        right->SetFeatureValue(engine::CommonUsages::primary2DAxisClick, true);
        Step();
        right->SetFeatureValue(engine::CommonUsages::primary2DAxisClick, false);
        Step();
    }
    // Changes the controller's pose only, so the pointer follows at the next Step. The name may be
    // a path, and the object must already exist, which for the menu's buttons means pausing first.
    void AimAt(const char* name) {
        AimControllerAt(*right, *trackingSpace, kHandAtRest, world.Find(name)->transform().position());
    }
    // Counts one-shots by clip name. An entry without a clip adds nothing, as the null check comes
    // before the name is read.
    int PlayedClips(const char* name) {
        auto* sfx = world.Find("GameManager/SFX")->GetComponent<engine::AudioSource>();
        int count = 0;
        for (const auto& shot : sfx->playedOneShots())
            count += shot.clip && shot.clip->name() == name;
        return count;
    }

    // The order of these members matters: devices is built on world, and the references and
    // pointers below are taken from devices.
    engine::World world;
    testsupport::SimulatedDevices devices{world};
    engine::XRDevices& xr = devices.xr;
    std::shared_ptr<engine::XRDevice> head = devices.head, left = devices.left, right = devices.right;
    VRGameManager* manager = nullptr;
    engine::Transform* trackingSpace = nullptr;
};

TEST_F(ArenaPauseMenuTest, TheEventSystemComesAfterTheBridgeAndThePointerRidesTheRightHand) {
    // Roots are compared by index because their order is what is being tested: the bridge has to
    // precede the event system.
    const auto& roots = world.Roots();
    ASSERT_GE(roots.size(), 3u);
    EXPECT_NE(roots[1]->gameObject().GetComponent<Torvik::InputBridge>(), nullptr);
    EXPECT_EQ(roots[2]->gameObject().name(), "EventSystem");
    EXPECT_NE(roots[2]->gameObject().GetComponent<Torvik::VRUISystem>(), nullptr);
    auto* pointer = world.FindObjectOfType<Torvik::UIPointer>();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->transform().parent()->gameObject().name(), "RightControllerAnchor");
    // The UI raycasts start from a camera parented to the pointer, so they turn with the right
    // hand.
    EXPECT_EQ(Torvik::VRUISystem::Instance().CameraCaster()->transform().parent(), &pointer->transform());
}

TEST_F(ArenaPauseMenuTest, TheRightStickPausesAndThePointerClicksResume) {
    AimAt("Sun");  // anywhere but the menu
    Step(10);
    ClickRightStick();
    ASSERT_TRUE(manager->isPaused());
    // Game time stands still from here on, so the pointer and its clicks must work without it
    // advancing.
    EXPECT_FLOAT_EQ(world.timeScale(), 0.0f);
    engine::GameObject* canvas = world.Find("PauseCanvas");
    ASSERT_NE(canvas, nullptr);

    AimAt("PauseCanvas/ResumeButton");
    // Gives the new pose time to reach the pointer and the raycast result before it is read.
    Step(2);
    Torvik::VRUISystem& ui = Torvik::VRUISystem::Instance();
    ASSERT_NE(ui.EventData()->pointerCurrentRaycast.gameObject.get(), nullptr);
    EXPECT_EQ(ui.EventData()->pointerCurrentRaycast.gameObject->name(), "ResumeButton");
    auto* cursor = world.FindObjectOfType<Torvik::UIPointer>()->cursorInstance();
    ASSERT_NE(cursor, nullptr);
    EXPECT_TRUE(cursor->activeSelf());

    right->SetFeatureValue(engine::CommonUsages::trigger, 1.0f);
    // Holding the trigger on the button must not resume the game; the click completes on release.
    Step(3);
    EXPECT_TRUE(manager->isPaused());
    right->SetFeatureValue(engine::CommonUsages::trigger, 0.0f);
    Step();
    EXPECT_FALSE(manager->isPaused());
    EXPECT_FLOAT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(canvas->activeSelf());
    // Exactly one of each chime shows that neither the stick click nor the held trigger was
    // handled twice.
    EXPECT_EQ(PlayedClips("Resume Chime"), 1);
    EXPECT_EQ(PlayedClips("Pause Chime"), 1);
}

TEST_F(ArenaPauseMenuTest, ReleasingBesideTheButtonDoesNotResume) {
    Step(10);
    ClickRightStick();
    AimAt("PauseCanvas/ResumeButton");
    Step(2);
    right->SetFeatureValue(engine::CommonUsages::trigger, 1.0f);
    Step(2);
    // The press began on ResumeButton, but aim and trigger change before the same step, so the
    // release lands on the title. A click needs both on the same object, and the game stays
    // paused.
    AimAt("PauseCanvas/Title");
    right->SetFeatureValue(engine::CommonUsages::trigger, 0.0f);
    Step(2);
    EXPECT_TRUE(manager->isPaused());
}

}  // namespace
}  // namespace game
