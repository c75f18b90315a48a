/*
 * Builds the shared player rig on a plain floor and checks its parts, its stance under a worn
 * headset and its answer to broken device poses. In WornRig a scripted player writes poses to the
 * simulated devices, and the world's step then carries them into the rig. The first test looks at
 * the rig as built, before any frame. The other two play frames first, so that the rig has taken
 * up the wearer's pose before it is measured.
 */
#include "scenes/PlayerRig.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/xr/FeatureUsage.h"
#include "engine/xr/XRDevices.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "player/HeadCollisionFade.h"
#include "player/LocomotionManager.h"
#include "player/PlayerTeleport.h"
#include "player/ScreenFader.h"
#include "player/TorvikPlayerController.h"
#include "scenes/DeviceScript.h"
#include "scenes/ScriptedPlayer.h"

namespace game {
namespace {
using engine::Vector3;
using C = engine::InputDeviceCharacteristics;

// A layer number, not a mask. Wherever a mask is needed it is shifted, so layer 8 becomes 1 << 8,
// or 256.
constexpr int kGround = 8;
constexpr float kFrame = 1.0f / 72.0f;

// A floor and the rig, worn by the scripted player on the default simulated devices.
struct WornRig {
    engine::World world;
    DeviceScript devices;
    PlayerRig rig;
    ScriptedPlayer wearer{ScriptedPlayerSettings{.kicks = false}};

    // The floor's box is 1 m thick with its centre 0.5 below zero, so its top is at height 0. The
    // rig stands away from the origin, where a pose that left out the rig's own position would
    // show up as wrong.
    WornRig() {
        world.Build([&] {
            world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
            auto& floor = world.CreateGameObject("Floor");
            floor.SetLayer(kGround);
            auto& box = floor.AddComponent<engine::BoxCollider>();
            box.SetCenter(Vector3(0.0f, -0.5f, 0.0f));
            box.SetSize(Vector3(20.0f, 1.0f, 20.0f));
            rig = BuildPlayerRig(world, PlayerRigSettings{.position = Vector3(1.0f, 0.0f, -2.0f),
                                                          .groundLayers = 1 << kGround});
        });
        // The devices must be connected before the scripted player is handed them, as it writes
        // its poses there.
        devices.Connect(world.Service<engine::XRDevices>());
        wearer.UseDevices(devices);
    }
    // The wearer writes before each step, so the step works with the values of its own frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            wearer.BeforeFrame(world, kFrame);
            world.Step(kFrame);
        }
    }
};

TEST(PlayerRig, IsBuiltAsEveryRigSceneSharesIt) {
    WornRig scene;
    const PlayerRig& rig = scene.rig;
    EXPECT_TRUE(rig.root->CompareTag("Player"));
    EXPECT_TRUE(rig.head->CompareTag("MainCamera"));
    EXPECT_EQ(rig.player->CameraRig.get(), &rig.cameraRig->transform());
    EXPECT_EQ(rig.player->TrackingSpace.get(), &rig.trackingSpace->transform());
    EXPECT_EQ(rig.trackingSpace->transform().parent(), &rig.cameraRig->transform());
    EXPECT_EQ(rig.cameraRig->transform().parent(), &rig.root->transform());
    EXPECT_EQ(rig.head->GetComponent<Torvik::ScreenFader>(), rig.fader);
    EXPECT_EQ(rig.controller->minMoveDistance, 0.0f);
    // A centre at half the height puts the bottom of the capsule at the root. With a height of
    // 1.8, for example, the centre is at 0.9 and the lowest point at 0.
    EXPECT_FLOAT_EQ(rig.controller->center().y, 0.5f * rig.controller->height()) << "the root at the feet";
    for (const PlayerHand* hand : {&rig.left, &rig.right}) {
        EXPECT_EQ(hand->grabber->layer(), 2);
        EXPECT_EQ(hand->grabber->transform().parent(), &hand->anchor->transform());
        // A trigger notices what it overlaps without pushing it, and a kinematic body is not moved
        // by forces. The grabber can thus sit on the hand and find items without knocking them
        // away.
        EXPECT_TRUE(hand->grabber->GetComponent<engine::SphereCollider>()->isTrigger());
        EXPECT_TRUE(hand->grabber->GetComponent<engine::Rigidbody>()->isKinematic());
        EXPECT_NE(hand->grab, nullptr);
        EXPECT_NE(hand->candidates, nullptr);
    }
    EXPECT_EQ(rig.left.grab->HandSide, Torvik::ControllerHand::Left);
    EXPECT_EQ(rig.right.grab->HandSide, Torvik::ControllerHand::Right);
    // The landing point hangs under the teleport marker with a fixed raise, so placing the marker
    // places the landing too.
    const engine::Transform* landing = rig.teleport->TeleportDestination.get();
    ASSERT_NE(landing, nullptr);
    EXPECT_EQ(landing->parent(), &rig.teleportMarker->transform());
    EXPECT_EQ(landing->localPosition(), Vector3(0.0f, kTeleportLandingRaise, 0.0f));
    // The teleport must accept the same ground mask that was passed to the builder.
    EXPECT_EQ(rig.teleport->ValidLayers, 1 << kGround);
}

TEST(PlayerRig, TheWornHeadsetStandsTheTrackingFloorOnTheFloorWithTheHandsAtTheSides) {
    WornRig scene;
    // 90 frames are 1.25 s, time for the rig to settle under the worn headset.
    scene.Frames(90);
    const PlayerRig& rig = scene.rig;
    EXPECT_TRUE(Torvik::InputBridge::Existing()->HMDActive);
    EXPECT_NEAR(rig.cameraRig->transform().position().y, 0.0f, 0.01f) << "no lift while the headset is worn";
    const Vector3 head = rig.head->transform().position();
    EXPECT_NEAR(head.y, scene.wearer.headHeight(), 0.01f);
    // The rig was placed at a point of its own, so this holds once the body has moved to where the
    // head is.
    EXPECT_NEAR(rig.root->transform().position().x, head.x, 1e-3f) << "the body stands under the head";
    EXPECT_NEAR(rig.root->transform().position().z, head.z, 1e-3f);
    for (const PlayerHand* hand : {&rig.left, &rig.right}) {
        const Vector3 p = hand->anchor->transform().position();
        // The absolute value lets one check serve the left and the right hand. The offset is read
        // along x, which fits a player who has not turned.
        EXPECT_NEAR(std::abs(p.x - head.x), 0.25f, 0.01f);
        EXPECT_LT(p.y, head.y - 0.5f);
        EXPECT_GT(p.y, 0.5f);
    }
    EXPECT_EQ(rig.locomotionManager->SelectedLocomotion(), Torvik::LocomotionType::Teleport);
    // No collider is near the head in this scene, so the fade must count none.
    EXPECT_EQ(rig.headFade->cols(), 0);
}

TEST(PlayerRig, NonFiniteDevicePosesNeverReachTheBodyOrTheHands) {
    WornRig scene;
    scene.Frames(30);
    // The last good poses, taken after 30 normal frames, are what the rig has to keep while the
    // devices report nonsense.
    const Vector3 root = scene.rig.root->transform().position();
    const Vector3 hand = scene.rig.right.anchor->transform().position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 10; ++i) {
        // After the scripted player's own values, as a broken device would report them.
        scene.wearer.BeforeFrame(scene.world, kFrame);
        // Only one component is not a number, and for the hand it is a different one. A single bad
        // component must be enough to turn the whole position away.
        scene.devices.ConnectedDevice(C::HeadMounted)
            ->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(nan, 1.6f, 0.0f));
        scene.devices.ConnectedDevice(C::Right | C::Controller)
            ->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(0.0f, nan, 0.0f));
        scene.world.Step(kFrame);
    }
    // Exact equality is meant here. It also fails on a NaN that got through, because a NaN equals
    // nothing, not even itself.
    EXPECT_EQ(scene.rig.root->transform().position(), root);
    EXPECT_EQ(scene.rig.right.anchor->transform().position(), hand);
    // The head is merely required to stay finite and may differ from its earlier position.
    EXPECT_TRUE(engine::IsFinite(scene.rig.head->transform().position()));
}

}  // namespace
}  // namespace game
