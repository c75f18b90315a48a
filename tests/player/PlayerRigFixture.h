/*
 * Builds a small physics world in code and steps it by hand, so a player test can write inputs,
 * advance whole frames and read the result. RigScene fills its pointers inside one world.Build
 * call, with the rig itself assembled by BuildRig from the RigOptions. A pointer to a component
 * the options leave out stays null. After that the test writes fields on the bridge and calls
 * Frames to let the components react.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "input/InputBridge.h"
#include "player/PlayerGravity.h"
#include "player/SmoothLocomotion.h"
#include "player/TorvikPlayerController.h"

namespace Torvik::testing_support {

inline constexpr int kGroundLayer = 8;
inline constexpr float kFrame = 0.02f;  // one physics step per frame

enum class Body { ControllerWithLocomotion, ControllerAlone, RigidbodyWithLocomotion };

struct RigOptions {
    Body body = Body::ControllerWithLocomotion;
    bool headset = true;
    bool gravity = false;
    engine::Vector3 rootPosition{0.0f};
};

// A floor, an input bridge whose fields the test sets, and a player rig: the root with its body and
// controller, the camera rig (also the tracking space) and the headset under it.
struct RigScene {
    engine::World world;
    InputBridge* bridge = nullptr;
    engine::GameObject* floor = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* cameraRig = nullptr;
    engine::GameObject* head = nullptr;
    TorvikPlayerController* player = nullptr;
    // Null with Body::ControllerAlone.
    SmoothLocomotion* locomotion = nullptr;
    PlayerGravity* gravity = nullptr;
    // Null with Body::RigidbodyWithLocomotion.
    engine::CharacterController* controller = nullptr;

    explicit RigScene(const RigOptions& options = {}) {
        world.Build([&] {
            bridge = &world.CreateGameObject("InputBridge").AddComponent<InputBridge>();
            bridge->InputSource = XRInputSource::None;  // the test writes the sampled fields
            bridge->HMDActive = options.headset;
            bridge->CheckFixedDeltaTime = false;  // the test sets the physics step
            floor = &world.CreateGameObject("Floor");
            floor->SetLayer(kGroundLayer);
            auto& box = floor->AddComponent<engine::BoxCollider>();
            // The box is 1 m thick and centred at -0.5, so its top lies at -0.5 + 0.5 = 0, level
            // with the default root position. It reaches 20 m from the origin along x and z.
            box.SetCenter(engine::Vector3(0.0f, -0.5f, 0.0f));
            box.SetSize(engine::Vector3(40.0f, 1.0f, 40.0f));
            BuildRig(options);
        });
    }

    // Parents come before children, because each child is created with its parent's transform. The
    // constructor runs this within its Build call.
    void BuildRig(const RigOptions& options) {
        root = &world.CreateGameObject("Player");
        root->SetTag("Player");
        root->transform().SetPosition(options.rootPosition);
        if (options.body != Body::RigidbodyWithLocomotion) {
            controller = &root->AddComponent<engine::CharacterController>();
            controller->SetHeight(1.8f);
            controller->SetRadius(0.3f);
            // Half of the 1.8 m height is 0.9, so the foot sits at 0.9 - 0.9 = 0 and coincides
            // with the root's origin.
            controller->SetCenter(engine::Vector3(0.0f, 0.9f, 0.0f));
            controller->minMoveDistance = 0.0f;
        }
        player = &root->AddComponent<TorvikPlayerController>();
        // GroundedLayers is a bit mask while SetLayer takes an index: layer 8 becomes 1 << 8 =
        // 256.
        player->GroundedLayers = 1 << kGroundLayer;
        if (options.body != Body::ControllerAlone) {
            locomotion = &root->AddComponent<SmoothLocomotion>();
            if (options.body == Body::RigidbodyWithLocomotion)
                locomotion->ControllerType = PlayerControllerType::Rigidbody;
        }
        if (options.gravity) gravity = &root->AddComponent<PlayerGravity>();
        cameraRig = &world.CreateGameObject("TrackingSpace", &root->transform());
        head = &world.CreateGameObject("CenterEyeAnchor", &cameraRig->transform());
        head->transform().SetLocalPosition(engine::Vector3(0.0f, 1.65f, 0.0f));
        player->TrackingSpace = &cameraRig->transform();
        player->CameraRig = &cameraRig->transform();
        player->CenterEyeAnchor = &head->transform();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }
    engine::Transform& headTransform() { return head->transform(); }
};

}  // namespace Torvik::testing_support
