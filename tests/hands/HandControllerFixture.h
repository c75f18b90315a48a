/*
 * Builds a small world holding a complete right hand for the hand tests. The constructor wires the
 * parts together inside one world build, runs the caller's configure step last, and then steps a
 * single frame, so a test starts with a hand that has already updated once. Tests then write
 * inputs to the bridge, create objects with MakeGrabbable, take and release them with Grab and
 * Drop, and advance the clock with Run.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "hands/HandController.h"
#include "hands/HandTestSupport.h"
#include "hands/PoserHandFixture.h"
#include "input/InputBridge.h"

namespace handtest {

// An input bridge that samples nothing (tests write its fields), a tracked anchor and a right hand
// under it: its controller, its grabber and a posable model with a blender, an auto-poser and a
// three-layer animator.
struct HandScene {
    // Must stay the first member: anchor is initialised from it, and members are initialised in
    // declaration order. It is also destroyed last, after the model that was built in it.
    engine::World world;
    Torvik::InputBridge* bridge = nullptr;
    engine::GameObject& anchor = world.CreateGameObject("RightControllerAnchor");
    engine::GameObject* handObject = nullptr;
    Torvik::HandController* hand = nullptr;
    Torvik::Grabber* grabber = nullptr;
    std::unique_ptr<PoserHand> model;
    Torvik::HandPoseBlender* blender = nullptr;
    Torvik::AutoPoser* autoPoser = nullptr;
    engine::Animator* animator = nullptr;

    explicit HandScene(Torvik::HandPoserType idle = Torvik::HandPoserType::HandPoser,
                       const std::function<void(HandScene&)>& configure = {}) {
        world.Build([&] {
            bridge = &world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
            bridge->InputSource = Torvik::XRInputSource::None;
            handObject = &world.CreateGameObject("RightHand");
            hand = &handObject->AddComponent<Torvik::HandController>();
            // The anchor is only named here, not made the parent; moving the hand under it is left
            // to the controller.
            hand->HandAnchor = &anchor.transform();
            hand->IdlePoseType = idle;
            hand->DefaultOpenPose = PoserHand::Open();
            hand->DefaultClosePose = PoserHand::Closed();
            grabber =
                &world.CreateGameObject("Grabber", &handObject->transform()).AddComponent<Torvik::Grabber>();
            grabber->HandSide = Torvik::ControllerHand::Right;
            model = std::make_unique<PoserHand>(world, &handObject->transform());
            blender = &model->root->AddComponent<Torvik::HandPoseBlender>();
            blender->Pose1 = PoserHand::Open();
            blender->Pose2 = PoserHand::Closed();
            // Starts off, so a test that finds it on knows the controller switched it on.
            blender->UpdatePose = false;
            autoPoser = &model->root->AddComponent<Torvik::AutoPoser>();
            autoPoser->OpenHandPose = PoserHand::Open();
            autoPoser->ClosedHandPose = PoserHand::Closed();
            animator = &model->root->AddComponent<engine::Animator>();
            animator->SetLayerCount(3);
            // Runs after every pointer above is filled in, so a test can add components, change
            // settings or remove a part. The check is needed because calling an empty
            // std::function throws.
            if (configure) configure(*this);
        });
        world.Step(kFrame);
    }

    Torvik::Grabbable& MakeGrabbable(const std::string& name, Torvik::HandPoseType type,
                                     std::shared_ptr<Torvik::HandPose> pose = nullptr,
                                     const std::function<void(Torvik::Grabbable&)>& configure = {}) {
        Torvik::Grabbable* grabbable = nullptr;
        // Built as a scene would, so its pose settings are in place when it wakes.
        world.Build([&] {
            auto& go = world.CreateGameObject(name);
            go.transform().SetPosition(engine::Vector3(0.0f, -5.0f, 0.0f));
            go.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.05f));
            // Kinematic, so gravity does not pull the object away from where it was placed.
            go.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            grabbable = &go.AddComponent<Torvik::Grabbable>();
            grabbable->handPoseType = type;
            grabbable->SelectedHandPose = std::move(pose);
            if (configure) configure(*grabbable);
        });
        // The world creates the object, so callers get a reference and do not own it.
        return *grabbable;
    }

    // The hand takes the object as a grip does, and keeps it while the grip stays closed.
    void Grab(Torvik::Grabbable& grabbable) {
        // The grip is closed before the grab, because an open grip on the next frame could let the
        // object go. The value stays until a test changes it, since the bridge samples nothing.
        bridge->RightGrip = 1.0f;
        grabber->GrabGrabbable(&grabbable);
    }
    void Drop() {
        // Opening the grip first keeps the input in line with the release, and leaves the idle
        // pose heading for an open hand.
        bridge->RightGrip = 0.0f;
        grabber->TryRelease();
    }
    void Run(float seconds) { world.Run(seconds, kFrame); }
};

}  // namespace handtest
