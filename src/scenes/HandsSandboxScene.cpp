/*
 * Assembles the hands sandbox in one world build and registers it with the scene manager. The
 * ground and the player rig come first, because the selectable hands, the sample hand and the
 * stepping avatar are all wired to the rig's anchors, head or grabbers. The parts then work
 * together through those pointers and through events: the right grabber tells the sample hand what
 * is held, and the mirror hand reads the sample hand's joints. The code here only creates and
 * connects components; what moves later is up to them.
 */
#include "scenes/HandsSandboxScene.h"

#include <string>
#include <system_error>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/RigBuilder.h"
#include "engine/animation/TwoBoneIKConstraint.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "hands/AutoPoser.h"
#include "hands/BoneMapping.h"
#include "hands/CharacterIK.h"
#include "hands/EditorHandle.h"
#include "hands/HandCollision.h"
#include "hands/HandController.h"
#include "hands/HandModelSelector.h"
#include "hands/HandModelSwitcher.h"
#include "hands/HandPoser.h"
#include "hands/HandRepresentationHelper.h"
#include "hands/IKFootSolver.h"
#include "hands/IKTargetFollowVRRig.h"
#include "hands/LookAtTransform.h"
#include "hands/PoseableObject.h"
#include "hands/SampleHandController.h"
#include "hands/SavePoseBinding.h"
#include "hands/SkeletonVisualizer.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/HandModelBuilder.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneScripts.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::World;
using B = engine::HumanBodyBones;

// The models each hand can show, in the selector's order; the selector starts with model 1.
const char* const kModelNames[] = {"ControllerReferences", "CustomHands", "PhysicalHands", "FullBodyIKHands"};
// The zero-based index of "FullBodyIKHands" in kModelNames, so it has to change with that entry's
// place in the list.
constexpr int kFullBodyModel = 3;
const Vector3 kSampleHandAt(-0.45f, 1.0f, 0.62f);
// Same height and depth as the sample hand, 0.3 m to its side, so both fit over the one stand.
const Vector3 kMirrorHandAt(-0.75f, 1.0f, 0.62f);

// The position is local: relative to the parent when there is one, otherwise a place in the world.
GameObject& Object(World& world, const std::string& name, const Vector3& position,
                   Transform* parent = nullptr) {
    GameObject& object = world.CreateGameObject(name, parent);
    object.transform().SetLocalPosition(position);
    return object;
}

// Blocks go on the ground layer, the one from which both the rig's ground mask and the feet's
// terrain mask are made, so the feet can find them.
GameObject& Block(World& world, const std::string& name, const Vector3& center, const Vector3& size) {
    GameObject& block = Object(world, name, center);
    block.SetLayer(kGroundLayer);
    block.isStatic = true;
    block.AddComponent<engine::BoxCollider>().SetSize(size);
    return block;
}

// ---------------------------------------------------------------- the player's selectable hands

struct SelectableHand {
    // Sits at the origin of the rig's anchor and carries the hand's own components.
    GameObject* hand = nullptr;
    // Parent of the four models. The left one is what the helper toggles; being a child of the
    // hand, it can be hidden without switching off the helper, which sits on the hand itself.
    GameObject* holder = nullptr;
    Torvik::HandController* controller = nullptr;
};

// Hangs one hand on its rig anchor, with the models under a separate holder. They are created in
// the order of kModelNames, so a model's number is also its place among the holder's children. The
// rig's grabber is shared with the controller and the collision component instead of a new one
// being made.
SelectableHand BuildSelectableHand(World& world, const PlayerHand& rigHand, bool left,
                                   engine::CharacterController* body) {
    const std::string side = left ? "Left" : "Right";
    SelectableHand out;
    out.hand = &Object(world, side + "Hand", Vector3(0.0f), &rigHand.anchor->transform());
    out.controller = &out.hand->AddComponent<Torvik::HandController>();
    out.controller->grabber = rigHand.grab;
    out.holder = &Object(world, side + "HandModels", Vector3(0.0f), &out.hand->transform());
    for (const char* name : kModelNames) {
        GameObject* model = nullptr;
        // This entry stays an empty object without joints; the other three are built with the hand
        // model builder, posing parts included by default.
        if (std::string(name) == "ControllerReferences") {
            model = &Object(world, name, Vector3(0.0f), &out.holder->transform());
        } else {
            model = BuildHandModel(world, &out.holder->transform(), left, name).root;
        }
        model->AddComponent<engine::Animator>().SetLayerCount(3);
        // All four start inactive, so no two overlap before the selector picks one.
        model->SetActive(false);
    }
    // A knuckle the hand can press and punch with, in the poses that allow it.
    auto& fist = Object(world, side + "Knuckles", Vector3(0.0f, 0.0f, 0.08f), &out.hand->transform())
                     .AddComponent<engine::SphereCollider>();
    fist.SetRadius(0.03f);
    // The knuckle moves with the hand right next to the player's own capsule; if the pair could
    // collide, the hand would push its own body about. Without a character controller there is
    // nothing to exclude.
    if (body) engine::Physics::IgnoreCollision(fist, *body);
    auto& collision = out.hand->AddComponent<Torvik::HandCollision>();
    collision.HandControl = out.controller;
    collision.HandGrabber = rigHand.grab;
    return out;
}

// The avatar is created without a parent and is tied to the rig only by these references. It
// follows the anchors and the head, not the selectable models, so switching or hiding a model does
// not take its targets away.
Torvik::CharacterIK& BuildFullBody(World& world, const PlayerRig& rig) {
    GameObject& root = world.CreateGameObject("HandsAvatar");
    auto& animator = root.AddComponent<engine::Animator>();
    animator.avatar = engine::HumanoidSkeleton::Build(root, engine::HumanoidSkeleton::DefaultHeight);
    auto& ik = root.AddComponent<Torvik::CharacterIK>();
    ik.FollowLeftController = &rig.left.anchor->transform();
    ik.FollowRightController = &rig.right.anchor->transform();
    ik.FollowHead = &rig.head->transform();
    ik.FollowPlayer = rig.controller;
    ik.RaycastFeetPosition = false;
    return ik;
}

void BuildModelSwitching(World& world, const PlayerRig& rig) {
    // Both hands have to exist before the rest is wired: the selector is given both holders, and
    // the helper on the left hand needs the right hand's transform.
    const SelectableHand left = BuildSelectableHand(world, rig.left, true, rig.controller);
    const SelectableHand right = BuildSelectableHand(world, rig.right, false, rig.controller);

    auto& selector = rig.trackingSpace->AddComponent<Torvik::HandModelSelector>();
    selector.LeftHandGFXHolder = &left.holder->transform();
    selector.RightHandGFXHolder = &right.holder->transform();
    selector.LoadHandSelectionFromPrefs = true;
    selector.IKBody = &BuildFullBody(world, rig);

    GameObject& volume = Object(world, "IK Hands Switch", Vector3(-0.55f, 1.25f, 0.3f));
    auto& box = volume.AddComponent<engine::BoxCollider>();
    // A trigger, so a hand can enter it without being stopped. With a size of 0.2 it reaches from
    // -0.65 to -0.45 in x, 1.15 to 1.35 in y and 0.2 to 0.4 in z.
    box.SetIsTrigger(true);
    box.SetSize(Vector3(0.2f));
    volume.AddComponent<Torvik::HandModelSwitcher>().HandModelId = kFullBodyModel;

    auto& helper = left.hand->AddComponent<Torvik::HandRepresentationHelper>();
    helper.HandToToggle = &left.holder->transform();
    helper.OtherHandTransform = &right.hand->transform();
}

// ---------------------------------------------------------------- the sample hand and its tools

Torvik::Grabbable& Poseable(const std::string& name, const Vector3& at, engine::Collider& shape,
                            Torvik::PoseableObject::PoseType type, Torvik::HandPoseType handPose,
                            std::shared_ptr<Torvik::HandPose> pose) {
    // Works on the object the given collider already sits on, so it is renamed and moved here, not
    // created. The caller passes two pose types from two separate enums, one for the grabbable and
    // one for the poseable; they have to mean the same for the object to behave alike through
    // both.
    GameObject& object = shape.gameObject();
    object.SetName(name);
    object.transform().SetPosition(at);
    object.AddComponent<engine::Rigidbody>();
    auto& grabbable = object.AddComponent<Torvik::Grabbable>();
    grabbable.handPoseType = handPose;
    // Both components are given the same pose; it is null for an object that is posed
    // automatically.
    grabbable.SelectedHandPose = pose;
    auto& poseable = object.AddComponent<Torvik::PoseableObject>();
    poseable.poseType = type;
    poseable.EquipHandPose = pose;
    return grabbable;
}

void BuildPoseables(World& world) {
    auto& ball = world.CreateGameObject("Ball").AddComponent<engine::SphereCollider>();
    ball.SetRadius(0.04f);
    // The table's top is at 0.4 + 0.8 / 2 = 0.8, so a ball of radius 0.04 centred at 0.84 starts
    // just resting on it.
    Poseable("Pose Ball", Vector3(0.3f, 0.84f, 0.55f), ball, Torvik::PoseableObject::PoseType::AutoPoseOnce,
             Torvik::HandPoseType::AutoPoseOnce, nullptr);
    auto& handle = world.CreateGameObject("Handle").AddComponent<engine::BoxCollider>();
    handle.SetSize(Vector3(0.03f, 0.12f, 0.03f));
    // Half the handle's height of 0.12 is 0.06, which puts its lower end at 0.86 - 0.06 = 0.8,
    // also on the table top.
    Poseable("Pose Handle", Vector3(0.1f, 0.86f, 0.55f), handle, Torvik::PoseableObject::PoseType::HandPose,
             Torvik::HandPoseType::HandPose, MakeStockHandPose("PistolGrip"));
}

Torvik::SampleHandController& BuildSampleHand(World& world, const PlayerRig& rig,
                                              const std::filesystem::path& poseFolder) {
    // The stand spans x from -0.9 to -0.3, under both the sample and the mirror hand, and its top
    // is at 0.45 + 0.9 / 2 = 0.9, which leaves the hands 0.1 m above it.
    Block(world, "Sample Stand", Vector3(-0.6f, 0.45f, 0.7f), Vector3(0.6f, 0.9f, 0.3f));
    // Something to close the fingers on: 0.13 m ahead of the wrist along +z, where the fingers
    // point, with its top at 0.985, just under the hand's height of 1.0 on the palm side.
    Block(world, "Sample Handle", Vector3(kSampleHandAt.x, 0.975f, 0.75f), Vector3(0.12f, 0.02f, 0.02f));
    HandModelParts sample = BuildHandModel(world, nullptr, false, "SampleHand");
    sample.root->transform().SetPosition(kSampleHandAt);
    // The path ends without a separator, so one is added: "/tmp/poses" becomes "/tmp/poses/". This
    // needs a hand built with posing, since the poser is null otherwise.
    sample.poser->ResourcePath = poseFolder.string() + "/";
    auto& controller = sample.root->AddComponent<Torvik::SampleHandController>();
    controller.ControllerSide = Torvik::ControllerHandedness::Right;

    auto& save = sample.root->AddComponent<Torvik::SavePoseBinding>();
    save.SaveNamePrefix = "SandboxPose";
    save.SaveInput = world.Service<engine::InputSystem>().CreateAction(
        "SaveHandPose", engine::InputActionType::Button, "<XRController>{RightHand}/{primaryButton}");
    sample.root->AddComponent<Torvik::SkeletonVisualizer>();
    // The last joint in each list is the fingertip, so every finger gets one handle at its end.
    // Calling back() relies on no finger's list being empty, which the builder's three joints per
    // finger ensure.
    for (const auto& finger : sample.fingers)
        finger.back()->gameObject().AddComponent<Torvik::EditorHandle>();

    // The sample hand takes the pose of what the right hand holds.
    rig.right.grab->onAfterGrabEvent.AddListener(
        controller, [](Torvik::SampleHandController& hand, Torvik::Grabbable* held) {
            // The event may carry no grabbable; that is passed on as a null object, not
            // dereferenced.
            hand.SetCurrentlyHeldObject(held ? &held->gameObject() : nullptr);
        });
    // The release listener undoes what the grab listener set; with the grab alone, the sample hand
    // would go on treating a dropped object as held.
    rig.right.grab->onReleaseEvent.AddListener(
        controller,
        [](Torvik::SampleHandController& hand, Torvik::Grabbable*) { hand.ClearCurrentlyHeldObject(); });

    // A second hand copies the sample hand's fingers half-way each frame.
    HandModelParts mirror = BuildHandModel(world, nullptr, false, "MirrorHand", false);
    mirror.root->transform().SetPosition(kMirrorHandAt);
    // This hand is built without posing parts, so the mapping does not compete with a poser for
    // the same joints.
    auto& mapping = mirror.root->AddComponent<Torvik::BoneMapping>();
    mapping.Weight = 0.5f;
    // Pairs joint with joint by position: finger f of the sample with finger f of the mirror, each
    // root to tip. Both hands come from the same builder and are the same side, so the lists match
    // in length and meaning, 5 * 3 = 15 pairs in all. Changing the order on one side only would
    // cross the fingers.
    for (size_t f = 0; f < mirror.fingers.size(); ++f) {
        Torvik::BoneObject finger;
        for (Transform* t : sample.fingers[f])
            finger.targetBones.emplace_back(t);
        for (Transform* t : mirror.fingers[f])
            finger.destinationBones.emplace_back(t);
        mapping.Fingers.push_back(std::move(finger));
    }
    return controller;
}

// ---------------------------------------------------------------- the stepping avatar

engine::TwoBoneIKConstraint& Limb(World& world, GameObject& avatar, const engine::HumanoidSkeleton& skeleton,
                                  const std::string& name, B upper, B lower, B tip, Transform& target,
                                  const Vector3& hint) {
    // Wires one arm or leg: the target says where its end should go, the hint which way the middle
    // joint bends. Both the constraint and the hint are children of the avatar, so the hint's
    // position is relative to it and turns with it. The elbows' hints lie 0.3 m behind the body,
    // the knees' 0.4 m in front.
    auto& constraint =
        Object(world, name, Vector3(0.0f), &avatar.transform()).AddComponent<engine::TwoBoneIKConstraint>();
    constraint.root = skeleton.GetBone(upper);
    constraint.mid = skeleton.GetBone(lower);
    constraint.tip = skeleton.GetBone(tip);
    constraint.target = &target;
    constraint.hint = &Object(world, name + "Hint", hint, &avatar.transform()).transform();
    return constraint;
}

// Builds an avatar whose arms reach for the rig's hands and whose legs reach for two foot targets.
// Targets come before the limbs that use them, since a limb takes its target by reference.
void BuildSteppingAvatar(World& world, const PlayerRig& rig) {
    GameObject& avatar = world.CreateGameObject("StepAvatar");
    const engine::HumanoidSkeleton skeleton =
        engine::HumanoidSkeleton::Build(avatar, engine::HumanoidSkeleton::DefaultHeight);
    auto& follow = avatar.AddComponent<Torvik::IKTargetFollowVRRig>();
    // A null hand stands for the head. The map calls have to come before the arms are built,
    // because those dereference the ikTarget pointers set here.
    auto map = [&](Torvik::VRMap& m, const PlayerHand* hand, const char* target) {
        m.vrTarget = hand ? &hand->anchor->transform() : &rig.head->transform();
        m.ikTarget = &Object(world, target, Vector3(0.0f), &avatar.transform()).transform();
    };
    map(follow.head, nullptr, "HeadIKTarget");
    map(follow.leftHand, &rig.left, "LeftHandIKTarget");
    map(follow.rightHand, &rig.right, "RightHandIKTarget");
    // Places the body one full skeleton height below the head, so the feet end up near the floor
    // when the head is at that height.
    follow.headBodyPositionOffset = Vector3(0.0f, -engine::HumanoidSkeleton::DefaultHeight, 0.0f);
    Limb(world, avatar, skeleton, "LeftArmIK", B::LeftUpperArm, B::LeftLowerArm, B::LeftHand,
         *follow.leftHand.ikTarget, Vector3(-0.3f, 1.1f, -0.3f));
    Limb(world, avatar, skeleton, "RightArmIK", B::RightUpperArm, B::RightLowerArm, B::RightHand,
         *follow.rightHand.ikTarget, Vector3(0.3f, 1.1f, -0.3f));

    // Kept until after the loop, because each foot needs a pointer to the other and the second
    // does not exist while the first is being set up.
    Torvik::IKFootSolver* feet[2] = {};
    for (int i = 0; i < 2; ++i) {
        const bool left = i == 0;
        GameObject& target = Object(world, left ? "LeftFootTarget" : "RightFootTarget",
                                    Vector3(left ? -0.1f : 0.1f, 0.0f, 0.0f), &avatar.transform());
        feet[i] = &target.AddComponent<Torvik::IKFootSolver>();
        feet[i]->body = &avatar.transform();
        // A mask with one bit per layer, not the layer's number: layer 3, for example, would give
        // 1 << 3 = 8.
        feet[i]->terrainLayer = 1 << kGroundLayer;
        feet[i]->rayStartYOffset = 0.5f;
        Limb(world, avatar, skeleton, left ? "LeftLegIK" : "RightLegIK",
             left ? B::LeftUpperLeg : B::RightUpperLeg, left ? B::LeftLowerLeg : B::RightLowerLeg,
             left ? B::LeftFoot : B::RightFoot, target.transform(), Vector3(left ? -0.1f : 0.1f, 0.5f, 0.4f));
    }
    feet[0]->otherFoot = feet[1];
    feet[1]->otherFoot = feet[0];
    // Added last, when the two arm and two leg constraints are already in place beneath the
    // avatar.
    avatar.AddComponent<engine::RigBuilder>();

    GameObject& watcher = Object(world, "Watcher", Vector3(0.6f, 1.2f, 0.7f));
    watcher.AddComponent<Torvik::LookAtTransform>().LookAt = &rig.head->transform();
}

}  // namespace

// The stock poses are registered ahead of the build, so they exist as assets before the first hand
// with a poser is created.
void BuildHandsSandbox(World& world, const std::filesystem::path& poseFolder) {
    RegisterStockHandPoses();
    world.Build([&] {
        world.SetLayerName(kGroundLayer, "Ground");
        // An authoring scene: the sample hand may save its poses.
        engine::Application::SetIsEditor(true);
        // Centred at -0.5 with a height of 1, so the floor's upper face lies at y = 0.
        Block(world, "Sandbox Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
        Block(world, "Pose Table", Vector3(0.2f, 0.4f, 0.7f), Vector3(0.6f, 0.8f, 0.4f));
        // The sandbox's hands are selectable models on the anchors, not the rig's physical hands.
        const PlayerRig rig = BuildPlayerRig(
            world, PlayerRigSettings{.groundLayers = 1 << kGroundLayer, .physicalHands = false});
        BuildModelSwitching(world, rig);
        BuildPoseables(world);
        BuildSampleHand(world, rig, poseFolder);
        BuildSteppingAvatar(world, rig);
    });
}

// With "/tmp" as the temporary directory this gives "/tmp/torvik-hand-poses". If the system
// reports none, the error code is set and the folder falls under the working directory instead,
// without an exception. Nothing is created on disk here.
std::filesystem::path HandsSandboxPoseFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = ".";
    return base / "torvik-hand-poses";
}

std::filesystem::path HandsSandboxScriptPath() {
    return SceneScriptPath(kHandsSandboxScriptFile);
}

// The pose folder is worked out when the scene is built, not when it is registered.
void RegisterHandsSandboxScene() {
    engine::SceneManager::Register(kHandsSandboxSceneName,
                                   [](World& world) { BuildHandsSandbox(world, HandsSandboxPoseFolder()); });
}

}  // namespace game
