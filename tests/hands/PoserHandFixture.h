#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hands/AutoPoser.h"
#include "hands/HandPose.h"
#include "hands/HandPoseBlender.h"
#include "hands/HandPoser.h"

namespace handtest {

using engine::Quaternion;
using engine::Vector3;

// A small hand model: a wrist with five fingers of three joints each (root to tip), pointing
// along +z; a finger curls by turning its joints about +x.
struct PoserHand {
    static constexpr const char* kFingers[5] = {"Thumb", "Index", "Middle", "Ring", "Pinky"};
    static constexpr float kRootX[5] = {-0.05f, -0.03f, -0.01f, 0.01f, 0.03f};
    static constexpr float kBones[3] = {0.08f, 0.04f, 0.03f};  // wrist to root, root to middle, middle to tip

    engine::GameObject* root = nullptr;
    Torvik::HandPoser* poser = nullptr;
    std::vector<engine::Transform*> joints[5];

    // Builds the hand under `parent` (inside the caller's build, so it wakes as a whole).
    explicit PoserHand(engine::World& world, engine::Transform* parent = nullptr) {
        root = &world.CreateGameObject("Hand", parent);
        poser = &root->AddComponent<Torvik::HandPoser>();
        auto& wrist = world.CreateGameObject("Wrist", &root->transform());
        poser->WristJoint = &wrist.transform();
        for (int f = 0; f < 5; ++f) {
            engine::Transform* at = &wrist.transform();
            for (int j = 0; j < 3; ++j) {
                auto& joint = world.CreateGameObject(std::string(kFingers[f]) + std::to_string(j + 1), at);
                joint.transform().SetLocalPosition(j == 0 ? Vector3(kRootX[f], 0.0f, kBones[0])
                                                          : Vector3(0.0f, 0.0f, kBones[j]));
                joints[f].push_back(&joint.transform());
                at = &joint.transform();
            }
            Torvik::JointList& list = ListOf(*poser, f);
            for (auto* t : joints[f])
                list.push_back(t);
        }
    }

    static Torvik::JointList& ListOf(Torvik::HandPoser& hand, int finger) {
        Torvik::JointList* lists[] = {&hand.ThumbJoints, &hand.IndexJoints, &hand.MiddleJoints,
                                      &hand.RingJoints, &hand.PinkyJoints};
        return *lists[finger];
    }
    static std::vector<Torvik::FingerJoint>& ListOf(Torvik::HandPoseDefinition& pose, int finger) {
        std::vector<Torvik::FingerJoint>* lists[] = {&pose.ThumbJoints, &pose.IndexJoints, &pose.MiddleJoints,
                                                     &pose.RingJoints, &pose.PinkyJoints};
        return *lists[finger];
    }

    // A pose of this model with every finger's joints turned by the given degrees about +x.
    static std::shared_ptr<Torvik::HandPose> Pose(const std::string& name, float root, float middle,
                                                  float tip) {
        auto pose = std::make_shared<Torvik::HandPose>();
        pose->PoseName = name;
        pose->Joints.WristJoint =
            Torvik::FingerJoint{"Wrist", Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)};
        const float angles[3] = {root, middle, tip};
        for (int f = 0; f < 5; ++f)
            for (int j = 0; j < 3; ++j)
                ListOf(pose->Joints, f)
                    .push_back(Torvik::FingerJoint{
                        std::string(kFingers[f]) + std::to_string(j + 1),
                        j == 0 ? Vector3(kRootX[f], 0.0f, kBones[0]) : Vector3(0.0f, 0.0f, kBones[j]),
                        engine::Euler(angles[j], 0.0f, 0.0f)});
        return pose;
    }
    static std::shared_ptr<Torvik::HandPose> Open() { return Pose("Open", 0.0f, 0.0f, 0.0f); }
    static std::shared_ptr<Torvik::HandPose> Closed() { return Pose("Closed", 90.0f, 90.0f, 30.0f); }

    // The largest angle, in degrees, between a finger joint and the same joint of a pose.
    float LargestAngleTo(const Torvik::HandPose& pose, int finger) const {
        float largest = 0.0f;
        const auto& stored = ListOf(const_cast<Torvik::HandPose&>(pose).Joints, finger);
        for (int j = 0; j < 3; ++j)
            largest =
                std::max(largest, engine::Angle(joints[finger][j]->localRotation(), stored[j].LocalRotation));
        return largest;
    }
    float LargestAngleTo(const Torvik::HandPose& pose) const {
        float largest = 0.0f;
        for (int f = 0; f < 5; ++f)
            largest = std::max(largest, LargestAngleTo(pose, f));
        return largest;
    }
    engine::Transform& tip(int finger) const { return *joints[finger][2]; }
};

}  // namespace handtest
