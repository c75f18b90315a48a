/*
 * Puts a player rig with physical hands before a wall and a stand, and drives the right hand by
 * writing to its simulated controller. HandsRun builds the world and offers the moves, while the
 * world's steps let the hand body chase the anchor that the controller places. The single test
 * pushes the hand into the wall, pulls it through, then grips a pistol handle and a ball. Its
 * stages share one controller, so each Travel has to start where the last one ended, or the hand
 * would jump.
 */
#include "scenes/PhysicalHandBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/xr/XRDevices.h"
#include "grab/GrabPoint.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "hands/AutoPoser.h"
#include "hands/HandController.h"
#include "hands/HandPhysics.h"
#include "hands/HandPose.h"
#include "hands/HandPoseBlender.h"
#include "hands/HandPoser.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/DeviceScript.h"
#include "scenes/HandModelBuilder.h"
#include "scenes/PlayerRig.h"

namespace game {
namespace {
using engine::Quaternion;
using engine::Vector3;
using C = engine::InputDeviceCharacteristics;

constexpr double kRate = 72.0;
constexpr float kFrame = static_cast<float>(1.0 / kRate);
// The z of the wall's near side. Its block is 0.1 thick and centred 0.05 further on, so it fills
// 0.6 to 0.7.
constexpr float kWallFace = 0.6f;
// The rest positions lie on either side of the body. The right one is also where the first Travel
// sets out from.
const Vector3 kRestRight(0.25f, 0.9f, 0.05f);
const Vector3 kRestLeft(-0.25f, 0.9f, 0.05f);

// The player rig with physical hands before a wall, a pistol-grip handle and a ball on stands.
struct HandsRun {
    engine::World world;
    DeviceScript script;
    PlayerRig rig;
    PhysicalHand right;
    PhysicalHand left;
    std::shared_ptr<engine::XRDevice> rightDevice;
    Torvik::Grabbable* pistol = nullptr;
    Torvik::Grabbable* ball = nullptr;

    // Connects the devices and gives head and hands their poses before the rig is built, then lets
    // everything settle. The physics step is set to the length of a frame, so physics and frames
    // advance at the same rate.
    HandsRun() {
        auto& xr = world.Service<engine::XRDevices>();
        xr.SetDisplayRefreshRate(static_cast<float>(kRate));
        xr.AddInputSubsystem();
        world.SetFixedDeltaTime(kFrame);
        script.Connect(xr);
        rightDevice = script.ConnectedDevice(C::Right | C::Controller);
        auto head = script.ConnectedDevice(C::HeadMounted);
        head->SetFeatureValue(engine::CommonUsages::devicePosition, Vector3(0.0f, 1.65f, 0.0f));
        MoveRight(kRestRight);
        script.ConnectedDevice(C::Left | C::Controller)
            ->SetFeatureValue(engine::CommonUsages::devicePosition, kRestLeft);
        world.Build([&] {
            Block("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(10.0f, 1.0f, 10.0f));
            // The wall reaches from the floor to 1.6 m, the height the hand later has to clear on
            // its way back.
            Block("Wall", Vector3(0.0f, 0.8f, kWallFace + 0.05f), Vector3(3.0f, 1.6f, 0.1f));
            // The top of the stand is at 0.8. The pistol's box, 0.12 tall and centred at 0.86,
            // rests right on it, and the ball starts 1 cm above.
            Block("Stand", Vector3(0.0f, 0.4f, -0.5f), Vector3(1.2f, 0.8f, 0.3f));
            rig = BuildPlayerRig(world, PlayerRigSettings{.groundLayers = 1 << kGroundLayer});
            right = rig.right.physical;
            left = rig.left.physical;
            pistol = &MakePistol();
            ball = &MakeBall();
        });
        // Half a second, 36 frames, for the hands to reach their anchors and the two items to come
        // to rest.
        Run(0.5f);
    }

    void Block(const char* name, const Vector3& center, const Vector3& size) {
        auto& block = world.CreateGameObject(name);
        block.SetLayer(kGroundLayer);
        block.transform().SetPosition(center);
        block.AddComponent<engine::BoxCollider>().SetSize(size);
    }
    Torvik::Grabbable& MakePistol() {
        auto& go = world.CreateGameObject("Pistol");
        go.transform().SetPosition(Vector3(0.3f, 0.86f, -0.5f));
        go.AddComponent<engine::BoxCollider>().SetSize(Vector3(0.03f, 0.12f, 0.03f));
        go.AddComponent<engine::Rigidbody>();
        auto& grabbable = go.AddComponent<Torvik::Grabbable>();
        // The grab point is a child of the pistol, so it moves with it and carries the pose the
        // hand takes on there.
        auto& point =
            world.CreateGameObject("PistolGrabPoint", &go.transform()).AddComponent<Torvik::GrabPoint>();
        point.SelectedHandPose = MakeStockHandPose("PistolGrip");
        // These bounds limit how far the trigger can bend the index finger from the pistol pose
        // towards the fist, which the test measures below.
        point.IndexBlendMin = 0.0f;
        point.IndexBlendMax = 0.8f;
        grabbable.GrabPoints.push_back(&point.transform());
        grabbable.handPoseType = Torvik::HandPoseType::HandPose;
        return grabbable;
    }
    Torvik::Grabbable& MakeBall() {
        auto& go = world.CreateGameObject("Ball");
        go.transform().SetPosition(Vector3(-0.3f, 0.86f, -0.5f));
        go.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
        go.AddComponent<engine::Rigidbody>();
        auto& grabbable = go.AddComponent<Torvik::Grabbable>();
        // The ball has no stored pose and no grab point. The fingers find their own places around
        // it.
        grabbable.handPoseType = Torvik::HandPoseType::AutoPoseOnce;
        return grabbable;
    }

    void MoveRight(const Vector3& at) {
        rightDevice->SetFeatureValue(engine::CommonUsages::devicePosition, at);
    }
    void Set(engine::FeatureUsage<float> feature, float value) {
        rightDevice->SetFeatureValue(feature, value);
    }
    // The right controller travels to `to` over `seconds`, a step each frame.
    void Travel(const Vector3& from, const Vector3& to, float seconds) {
        // Part frames are dropped, so 0.3 s gives 21 steps out of 21.6. Counting from 1 to frames
        // makes the last step land exactly on the target. A time shorter than one frame would not
        // move the controller at all.
        const int frames = static_cast<int>(seconds * kRate);
        for (int i = 1; i <= frames; ++i) {
            MoveRight(engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
            world.Step(kFrame);
        }
    }
    void Run(float seconds) { world.Run(seconds, kFrame); }

    Vector3 HandPosition() const { return right.body->transform().position(); }
    Vector3 AnchorPosition() const { return rig.right.anchor->transform().position(); }
    // Whether a hand collider reaches deeper than `tolerance` into the wall.
    bool HandInsideWall(float tolerance) {
        // The tested box begins the tolerance behind the near side and ends at the far one. With
        // 0.01 it has a depth of 0.09 and a centre at 0.655, and so covers z from 0.61 to 0.70.
        // OverlapBox takes half sizes, hence the factor 0.5, and the mask leaves out the wall
        // itself.
        const float depth = 0.1f - tolerance;
        const auto inside = engine::Physics::OverlapBox(
            Vector3(0.0f, 0.8f, kWallFace + tolerance + depth * 0.5f), Vector3(1.5f, 0.8f, depth * 0.5f),
            Quaternion(1.0f, 0.0f, 0.0f, 0.0f), 1 << kPhysicalHandLayer);
        return !inside.empty();
    }
    bool HandCollidersOn() const {
        for (const auto& c : right.physics->handColliders())
            if (!c->enabled()) return false;
        return true;
    }
    // The bend of the first index joint in degrees, measured against no rotation. It tells how far
    // the finger is turned but not in which direction.
    float IndexCurl() const {
        return engine::Angle(Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                             right.model.poser->IndexJoints[0]->localRotation());
    }
    // The joint furthest from the pose decides, so one small result means that all the middle
    // joints match. The hand must have at least as many of these joints as the pose, since one
    // index serves both lists.
    float LargestAngleTo(const Torvik::HandPose& pose) const {
        float largest = 0.0f;
        const auto definition = right.model.poser->GetHandPoseDefinition();
        for (size_t i = 0; i < pose.Joints.MiddleJoints.size(); ++i)
            largest = std::max(largest, engine::Angle(definition.MiddleJoints[i].LocalRotation,
                                                      pose.Joints.MiddleJoints[i].LocalRotation));
        return largest;
    }
};

TEST(PhysicalHands, PushPullGripAndAutoPoseOnTheSimulatedDevices) {
    HandsRun run;
    // The hands chase their anchors; the anchors' own grabbers are off, the hands' own on.
    EXPECT_LT(engine::Distance(run.HandPosition(), run.AnchorPosition()), 0.01f);
    EXPECT_FALSE(run.rig.right.grab->enabled());
    EXPECT_TRUE(run.right.grab->enabled());
    // The hand body has no parent. It moves by following the anchor, which is what lets the wall
    // hold it back.
    EXPECT_EQ(run.right.body->transform().parent(), nullptr);

    // Pushed into the wall, the hand stays outside it and the line shows the gap.
    const Vector3 atWall(0.25f, 1.2f, 0.3f);
    // The controller first rises in front of the wall and then goes straight in, so the contact
    // comes from the face and not from an edge.
    run.Travel(kRestRight, atWall, 0.3f);
    run.Travel(atWall, Vector3(0.25f, 1.2f, kWallFace + 0.3f), 0.5f);
    run.Run(0.3f);
    // The controller is now 0.3 behind the near side. A hand held in front of the wall therefore
    // trails it by more than 0.2.
    EXPECT_GT(engine::Distance(run.HandPosition(), run.AnchorPosition()), 0.2f);
    EXPECT_FALSE(run.HandInsideWall(0.01f));
    EXPECT_TRUE(run.right.body->GetComponent<engine::LineRenderer>()->enabled());

    // Pulled more than a metre past the wall, it snaps to the controller.
    run.Travel(Vector3(0.25f, 1.2f, kWallFace + 0.3f), Vector3(0.25f, 1.2f, kWallFace + 1.2f), 0.3f);
    // The controller stands 1.2 m past the near side, and a few frames are enough for the snap.
    run.Run(0.1f);
    EXPECT_LT(engine::Distance(run.HandPosition(), run.AnchorPosition()), 0.05f);
    // Back over the wall to the stand.
    run.Travel(Vector3(0.25f, 1.2f, kWallFace + 1.2f), Vector3(0.25f, 2.0f, kWallFace + 1.2f), 0.3f);
    // Crosses back at a height of 2 m, above the 1.6 m wall, so that nothing catches the hand on
    // the way.
    run.Travel(Vector3(0.25f, 2.0f, kWallFace + 1.2f), Vector3(0.3f, 2.0f, -0.3f), 0.6f);
    run.Travel(Vector3(0.3f, 2.0f, -0.3f), Vector3(0.3f, 0.88f, -0.5f), 0.5f);
    run.Run(0.3f);

    // The pistol grip: its pose within the transition, colliders off, the trigger bends the index.
    run.Set(engine::CommonUsages::grip, 1.0f);
    run.Run(0.1f);
    // Everything after this measures the hand on the pistol, so the test stops if the grab failed.
    ASSERT_EQ(run.right.grab->HeldGrabbable.get(), run.pistol);
    EXPECT_FALSE(run.HandCollidersOn());
    // Gives the fingers time to finish moving into the pose before their angles are compared.
    run.Run(0.5f);
    auto pistolPose = MakeStockHandPose("PistolGrip");
    EXPECT_LT(run.LargestAngleTo(*pistolPose), 0.5f);
    // Taken with the trigger released, as the pistol pose already bends the finger and the pull is
    // judged by what it adds.
    const float relaxedIndex = run.IndexCurl();
    run.Set(engine::CommonUsages::trigger, 1.0f);
    run.Run(0.5f);
    EXPECT_GT(run.IndexCurl(), relaxedIndex + 10.0f);
    EXPECT_LT(run.IndexCurl(), 85.0f);  // at most 0.8 of the way to the fist

    // Let go: the idle blend and the colliders come back.
    run.Set(engine::CommonUsages::trigger, 0.0f);
    run.Set(engine::CommonUsages::grip, 0.0f);
    // The wait has to cover both the return of the colliders and the blend back to the open hand.
    run.Run(0.7f);
    EXPECT_FALSE(run.right.grab->HoldingItem());
    EXPECT_TRUE(run.HandCollidersOn());
    EXPECT_TRUE(run.right.model.blender->UpdatePose);
    EXPECT_LT(run.LargestAngleTo(*MakeStockHandPose("Open")), 1.0f);

    // The ball: the fingers close around it.
    // Over the ball, its top under the fingers, so the hand takes it without pushing it away.
    run.Travel(Vector3(0.3f, 0.88f, -0.5f), Vector3(-0.3f, 0.96f, -0.62f), 0.5f);
    run.Run(0.2f);
    run.Set(engine::CommonUsages::grip, 1.0f);
    run.Run(0.1f);
    ASSERT_EQ(run.right.grab->HeldGrabbable.get(), run.ball);
    // Leaves time for the fingers to close until they touch the ball.
    run.Run(0.3f);
    EXPECT_TRUE(run.right.model.autoPoser->CollisionDetected());
    // With the trigger still released, this bend can come from the closing fingers alone.
    EXPECT_GT(run.IndexCurl(), 5.0f);
}

}  // namespace
}  // namespace game
