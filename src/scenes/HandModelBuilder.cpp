/*
 * Builds a hand's skeleton as a tree of transforms and makes the stock poses that bend it. Both
 * take joint names and offsets from the same helpers and layout table, so a pose fits the model
 * joint for joint. Fingers are addressed by one index throughout, thumb first and little finger
 * last. With posing on, BuildHandModel also adds the poser, blender and auto poser, and loads
 * "Open" and "Closed" by name, so those poses must be available by then.
 */
#include "scenes/HandModelBuilder.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hands/AutoPoser.h"
#include "hands/HandPose.h"
#include "hands/HandPoseBlender.h"
#include "hands/HandPoseLibrary.h"
#include "hands/HandPoser.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// Where each finger's base sits on a right hand (a left hand mirrors x), and how it is turned.
struct FingerLayout {
    Vector3 base;
    float yaw;       // degrees about +y
    float roll;      // degrees about +z
    // Two lengths for three joints, as the first joint sits right on the base.
    float bones[2];  // root to middle joint, middle joint to tip
};

// The row order must match kFingerNames, the curl tables and both ListOf overloads.
constexpr std::array<FingerLayout, 5> kLayout{{
    {{-0.030f, -0.010f, 0.035f}, -45.0f, -60.0f, {0.040f, 0.032f}},  // thumb
    {{-0.022f, 0.0f, 0.090f}, -3.0f, 0.0f, {0.042f, 0.040f}},
    {{-0.004f, 0.0f, 0.094f}, 0.0f, 0.0f, {0.046f, 0.044f}},
    {{0.014f, 0.0f, 0.090f}, 3.0f, 0.0f, {0.043f, 0.040f}},
    {{0.030f, 0.0f, 0.080f}, 8.0f, 0.0f, {0.034f, 0.030f}},
}};

// A pose as the curl of each finger's three joints, degrees about the joint's +x.
struct Curl {
    // The third joint is the fingertip with nothing beyond it to bend, so the stock poses leave it
    // at 0.
    float joints[3];
};
using PoseCurls = std::array<Curl, 5>;

struct StockPose {
    const char* name;
    PoseCurls curls;
};

// Rows run from thumb to little finger. In "PistolGrip", for example, the index finger curls 30 +
// 20 = 50 degrees in total while the next three curl 170, which leaves it free for a trigger.
const std::array<StockPose, 8> kStockPoses{{
    {"Open", {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}},
    {"Closed", {{{40, 50, 0}, {85, 100, 0}, {85, 100, 0}, {85, 100, 0}, {85, 100, 0}}}},
    {"Default", {{{10, 15, 0}, {15, 20, 0}, {18, 22, 0}, {20, 25, 0}, {22, 28, 0}}}},
    {"Generic", {{{30, 35, 0}, {50, 60, 0}, {55, 65, 0}, {55, 65, 0}, {55, 65, 0}}}},
    {"PingPongBall", {{{35, 40, 0}, {45, 45, 0}, {60, 70, 0}, {65, 75, 0}, {65, 75, 0}}}},
    {"Controller", {{{20, 20, 0}, {25, 15, 0}, {65, 75, 0}, {65, 75, 0}, {65, 75, 0}}}},
    {"Rock", {{{35, 45, 0}, {70, 90, 0}, {70, 90, 0}, {70, 90, 0}, {70, 90, 0}}}},
    {"PistolGrip", {{{35, 45, 0}, {30, 20, 0}, {75, 95, 0}, {75, 95, 0}, {75, 95, 0}}}},
}};

// Joints count from 0 in code but from 1 in names.
std::string JointName(int finger, int joint) {
    return std::string(kFingerNames[finger]) + std::to_string(joint + 1);
}

// Relative to the previous joint, along its +z. For the index finger the offsets are 0, 0.042 and
// 0.040, so the straight finger is 0.082 long. Joint 0 is handled apart because bones has no entry
// before the first.
Vector3 JointPosition(int finger, int joint) {
    return joint == 0 ? Vector3(0.0f)
                      : Vector3(0.0f, 0.0f, kLayout[static_cast<size_t>(finger)].bones[joint - 1]);
}

Torvik::JointList& ListOf(Torvik::HandPoser& poser, int finger) {
    Torvik::JointList* lists[] = {&poser.ThumbJoints, &poser.IndexJoints, &poser.MiddleJoints,
                                  &poser.RingJoints, &poser.PinkyJoints};
    return *lists[finger];
}

std::vector<Torvik::FingerJoint>& ListOf(Torvik::HandPoseDefinition& pose, int finger) {
    std::vector<Torvik::FingerJoint>* lists[] = {&pose.ThumbJoints, &pose.IndexJoints, &pose.MiddleJoints,
                                                 &pose.RingJoints, &pose.PinkyJoints};
    return *lists[finger];
}

// One pose serves both hands: mirroring x changes neither offsets along z nor turns about x, and a
// pose has nothing else.
std::shared_ptr<Torvik::HandPose> PoseFromCurls(const std::string& name, const PoseCurls& curls) {
    auto pose = std::make_shared<Torvik::HandPose>();
    pose->PoseName = name;
    // The quaternion takes w first, so this is no rotation.
    pose->Joints.WristJoint = Torvik::FingerJoint{"Wrist", Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)};
    for (int f = 0; f < 5; ++f)
        for (int j = 0; j < 3; ++j)
            ListOf(pose->Joints, f)
                .push_back(
                    Torvik::FingerJoint{JointName(f, j), JointPosition(f, j),
                                        engine::Euler(curls[static_cast<size_t>(f)].joints[j], 0.0f, 0.0f)});
    return pose;
}

}  // namespace

HandModelParts BuildHandModel(engine::World& world, engine::Transform* parent, bool leftHand,
                              const std::string& name, bool posing) {
    HandModelParts parts;
    parts.root = &world.CreateGameObject(name, parent);
    auto& wrist = world.CreateGameObject("Wrist", &parts.root->transform());
    parts.wrist = &wrist.transform();
    const float side = leftHand ? -1.0f : 1.0f;

    auto& joints = parts.fingers;
    for (int f = 0; f < 5; ++f) {
        const FingerLayout& layout = kLayout[static_cast<size_t>(f)];
        auto& base = world.CreateGameObject(std::string(kFingerNames[f]) + "Base", &wrist.transform());
        base.transform().SetLocalPosition(Vector3(layout.base.x * side, layout.base.y, layout.base.z));
        // Mirroring in x reverses turns about y and z, so yaw and roll change sign together with
        // the base's x.
        base.transform().SetLocalRotation(engine::Euler(0.0f, layout.yaw * side, layout.roll * side));
        engine::Transform* at = &base.transform();
        for (int j = 0; j < 3; ++j) {
            auto& joint = world.CreateGameObject(JointName(f, j), at);
            joint.transform().SetLocalPosition(JointPosition(f, j));
            joints[static_cast<size_t>(f)].push_back(&joint.transform());
            // Each joint becomes the parent of the next, so a curl at one carries the rest of the
            // finger along.
            at = &joint.transform();
        }
    }
    // A model without posing has its transforms but none of the three components, and their fields
    // in parts are left unset.
    if (!posing) return parts;

    auto& poser = parts.root->AddComponent<Torvik::HandPoser>();
    poser.WristJoint = &wrist.transform();
    for (int f = 0; f < 5; ++f)
        for (engine::Transform* joint : joints[static_cast<size_t>(f)])
            ListOf(poser, f).push_back(joint);
    poser.CurrentPose = nullptr;
    parts.poser = &poser;

    auto& blender = parts.root->AddComponent<Torvik::HandPoseBlender>();
    blender.Pose1 = Torvik::HandPoseLibrary::Load("Open");
    blender.Pose2 = Torvik::HandPoseLibrary::Load("Closed");
    parts.blender = &blender;

    auto& autoPoser = parts.root->AddComponent<Torvik::AutoPoser>();
    // Shares the blender's two poses, so both work between the same extremes.
    autoPoser.OpenHandPose = blender.Pose1;
    autoPoser.ClosedHandPose = blender.Pose2;
    autoPoser.InspectedPose = &poser;
    parts.autoPoser = &autoPoser;
    return parts;
}

// Builds a new pose on each call. The name must match exactly, case included; an unknown one gives
// null, which callers have to check.
std::shared_ptr<Torvik::HandPose> MakeStockHandPose(const std::string& name) {
    for (const StockPose& stock : kStockPoses)
        if (name == stock.name) return PoseFromCurls(stock.name, stock.curls);
    return nullptr;
}

// Makes the whole table available as assets under the same names MakeStockHandPose accepts. Call
// it before anything loads a stock pose by name.
void RegisterStockHandPoses() {
    for (const StockPose& stock : kStockPoses)
        engine::Resources::RegisterAsset<Torvik::HandPose>(stock.name,
                                                           *PoseFromCurls(stock.name, stock.curls));
}

}  // namespace game
