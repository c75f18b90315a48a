// The player rig at a desk: no headset, the keyboard and mouse drive it through the desk emulator.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/LegacyInput.h"
#include "engine/physics/BoxCollider.h"
#include "input/ControllerModelSelector.h"
#include "input/ControllerOffsetHelper.h"
#include "input/InputBridge.h"
#include "input/VREmulator.h"
#include "player/SmoothLocomotion.h"
#include "player/TorvikPlayerController.h"
#include "scenes/PlayerRig.h"

namespace game {
namespace {
using engine::KeyCode;
using engine::Vector3;

// A layer index, not a mask: the floor takes 8 itself, while the rig's settings take 1 << 8 = 256.
// Both must come from this constant, or the rig's ground mask would no longer cover the floor.
constexpr int kGround = 8;
// 72 steps make one simulated second, which is what the tests mean by Frames(72).
constexpr float kFrame = 1.0f / 72.0f;

// A floor and the rig, with no devices at all (a desk).
struct DeskScene {
    // Must stay the first member: keys is initialised from it, and the rig points at objects that
    // live in it.
    engine::World world;
    PlayerRig rig;
    engine::LegacyInput& keys = world.Service<engine::LegacyInput>();

    DeskScene() {
        world.Build([&] {
            world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
            auto& floor = world.CreateGameObject("Floor");
            floor.SetLayer(kGround);
            auto& box = floor.AddComponent<engine::BoxCollider>();
            // The top of the floor lies at y = -0.5 + 1.0 / 2 = 0, so a world height in these
            // tests is also a height above the floor.
            box.SetCenter(Vector3(0.0f, -0.5f, 0.0f));
            box.SetSize(Vector3(40.0f, 1.0f, 40.0f));
            rig = BuildPlayerRig(world, PlayerRigSettings{.groundLayers = 1 << kGround});
        });
        rig.emulator->EditorOnly = false;  // as the program plays at a desk
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
};

TEST(DeskRig, TheEmulatorIsSetUpWithKeysTheGameLeavesFree) {
    DeskScene scene;
    const Torvik::VREmulator& emulator = *scene.rig.emulator;
    EXPECT_TRUE(emulator.AutoLockCursor);
    EXPECT_TRUE(emulator.RightClickGrab);
    EXPECT_TRUE(emulator.EditorOnly == false);
    ASSERT_TRUE(emulator.EmulatorActionSet);
    ASSERT_TRUE(scene.rig.locomotion->MoveAction);
    // Matched as whole path strings, so an entry must be spelled exactly as the action asset
    // spells it.
    const std::set<std::string> gameKeys = {"<Keyboard>/p", "<Keyboard>/r", "<Keyboard>/t",
                                            "<Keyboard>/y", "<Keyboard>/7", "<Keyboard>/8"};
    int bindings = 0;
    for (const auto& map : emulator.EmulatorActionSet->actionMaps())
        for (const auto& action : map->actions())
            for (const auto& binding : action->bindings()) {
                EXPECT_EQ(gameKeys.count(binding.path), 0u) << action->name() << " " << binding.path;
                ++bindings;
            }
    // Without a minimum, an asset with no bindings would pass, since the loop above would have
    // checked nothing.
    EXPECT_GE(bindings, 14);
    for (const auto& action : {emulator.LeftGripAction, emulator.RightGripAction, emulator.LeftTriggerAction,
                               emulator.RightTriggerAction, emulator.LockCameraAction,
                               emulator.PlayerUpAction, emulator.PlayerDownAction})
        EXPECT_TRUE(action);
}

TEST(DeskRig, EachAnchorCarriesAnOffsetHelperOverThreeModelsAndAPreview) {
    DeskScene scene;
    // Walks pointers into the rig rather than copies, because the side is told by comparing
    // addresses on the next line.
    for (const PlayerHand* hand : {&scene.rig.left, &scene.rig.right}) {
        const bool left = hand == &scene.rig.left;
        auto* offset = hand->anchor->GetComponentInChildren<Torvik::ControllerOffsetHelper>();
        ASSERT_NE(offset, nullptr);
        EXPECT_EQ(offset->transform().parent(), &hand->anchor->transform());
        EXPECT_EQ(offset->ControllerHand,
                  left ? Torvik::ControllerHand::Left : Torvik::ControllerHand::Right);
        auto* models = offset->GetComponentInChildren<Torvik::ControllerModelSelector>();
        ASSERT_NE(models, nullptr);
        EXPECT_EQ(models->transform().childCount(), 3);
        const auto* preview = (left ? scene.rig.emulator->LeftRemoteGrabberPreviewObject
                                    : scene.rig.emulator->RightRemoteGrabberPreviewObject)
                                  .get();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->transform().parent(), &hand->anchor->transform());
    }
}

TEST(DeskRig, WithoutAHeadsetTheCameraRigStandsAtEyeHeightAndTheHandsInFront) {
    DeskScene scene;
    // One simulated second, so the poses are measured after the rig has had time to settle rather
    // than on its first frame.
    scene.Frames(72);
    EXPECT_FALSE(Torvik::InputBridge::Existing()->HMDActive);
    // The untracked head sits at the camera rig, lifted to the eye height above the floor.
    EXPECT_NEAR(scene.rig.head->transform().position().y, scene.rig.player->ElevateCameraHeight, 0.05f);
    // Together with the zero offset of the tracking space below, this shows that the height comes
    // from the camera rig itself and not from a head pose.
    EXPECT_NEAR(
        glm::length(scene.rig.head->transform().position() - scene.rig.cameraRig->transform().position()),
        0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(scene.rig.trackingSpace->transform().localPosition()), 0.0f, 1e-5f);
    EXPECT_EQ(scene.rig.left.anchor->transform().localPosition(), Vector3(-0.2f, -0.2f, 0.5f));
    EXPECT_EQ(scene.rig.right.anchor->transform().localPosition(), Vector3(0.2f, -0.2f, 0.5f));
}

// Looking is split over two objects: 300 units of mouse x turn the root by 30 degrees and 200
// units of y pitch the camera rig by 20, a tenth of a degree per unit. Walking then has to follow
// the turned root.
TEST(DeskRig, TheMouseLooksAroundTheEyeAndTheKeysWalk) {
    DeskScene scene;
    scene.Frames(72);
    scene.keys.SetMouseButton(0, true);
    scene.Frames(1);
    scene.keys.SetMouseButton(0, false);
    // 10 / 72 = 0.139 s, past the tenth of a second; 7 frames would give only 0.097 s.
    scene.Frames(10);  // the cursor locks a tenth of a second after the click
    ASSERT_TRUE(scene.rig.emulator->isCursorLocked());
    // Taken after the lock and just before the mouse moves, so that the difference measured below
    // comes from the look alone.
    const Vector3 eye = scene.rig.head->transform().position();
    scene.keys.MoveMouse({300.0f, 200.0f});
    scene.Frames(1);
    EXPECT_NEAR(scene.rig.root->transform().eulerAngles().y, 30.0f, 0.5f);
    // Up is a negative pitch, and the angle reads back within a full turn: 360 - 20 = 340.
    EXPECT_NEAR(scene.rig.cameraRig->transform().localEulerAngles().x, 340.0f, 0.5f);  // 20 degrees up
    EXPECT_NEAR(glm::length(scene.rig.head->transform().position() - eye), 0.0f, 0.02f)
        << "it turns about the eye";

    const Vector3 start = scene.rig.root->transform().position();
    scene.keys.SetKey(KeyCode::W, true);
    scene.Frames(72);
    scene.keys.SetKey(KeyCode::W, false);
    const Vector3 walked = scene.rig.root->transform().position() - start;
    // The walk lasts 72 / 72 = 1 s, so the distance covered equals the speed. Height is left out,
    // as only the ground distance counts.
    EXPECT_NEAR(glm::length(Vector3(walked.x, 0.0f, walked.z)), scene.rig.locomotion->MovementSpeed, 0.1f);
    // At a yaw of 30 degrees, forward has an x share of sin 30 = 0.5; a body that had not turned
    // would walk along z with x near 0.
    EXPECT_GT(walked.x, 0.0f) << "forward is where the body turned";

    scene.keys.SetKey(KeyCode::Escape, true);
    scene.Frames(1);
    EXPECT_FALSE(scene.rig.emulator->isCursorLocked());
}

TEST(DeskRig, GripsAndTriggersComeFromTheKeysAndMouse) {
    DeskScene scene;
    scene.Frames(2);
    scene.keys.SetKey(KeyCode::Q, true);
    scene.keys.SetMouseButton(1, true);
    scene.keys.SetKey(KeyCode::F, true);
    // Exactly one step: LeftGripDown is checked in the very frame that first sees the key held.
    scene.Frames(1);
    const Torvik::InputBridge& bridge = *Torvik::InputBridge::Existing();
    EXPECT_EQ(bridge.LeftGrip, 1.0f);
    EXPECT_EQ(bridge.RightGrip, 1.0f);
    EXPECT_TRUE(bridge.LeftGripDown);
    EXPECT_EQ(bridge.LeftTrigger, 1.0f);
    // With three inputs held at once, the right trigger must stay at rest, which shows that none
    // of them spills over into it.
    EXPECT_EQ(bridge.RightTrigger, 0.0f);
}

}  // namespace
}  // namespace game
