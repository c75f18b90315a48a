/*
 * Registers the fighting arena and its two end screens as scenes that are built by name. The arena
 * comes together in one pass: layers and floor, the player's rig, two avatars that follow that
 * rig, then the managers, spawners and menus, which are handed pointers to the parts made before
 * them. Foot, Rig, Leg and Avatar carry those pointers from one builder to the next and are gone
 * once the build ends, while the world keeps the objects. Order therefore matters: a builder can
 * run only after the ones whose results it takes.
 */
#include "scenes/CombatArenaScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "combat/VRBossSpawner.h"
#include "combat/VRComboManager.h"
#include "combat/VRFootManager.h"
#include "combat/VRKickHitBox.h"
#include "combat/VRKickManager.h"
#include "combat/VRPredatorSpawner.h"
#include "combat/VRRandomObjectSpawner.h"
#include "combat/VRSpecialAttackManager.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidSkeleton.h"
#include "engine/animation/RigBuilder.h"
#include "engine/animation/TwoBoneIKConstraint.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSourceTag.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hands/CharacterIK.h"
#include "hands/CharacterIKFollow.h"
#include "input/InputBridge.h"
#include "input/VREmulator.h"
#include "input/VRUtils.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/AvatarHandBones.h"
#include "scenes/HandCombatParts.h"
#include "scenes/PlayerRig.h"
#include "scenes/SceneParts.h"
#include "scenes/SessionResultsBoard.h"
#include "scenes/TrackedPoseFollower.h"
#include "scenes/TrackerSettingsPanel.h"
#include "scenes/UISetup.h"
#include "scenes/Visuals.h"
#include "session/VRBodyPart.h"
#include "session/VRGameManager.h"
#include "session/VRKickSettingsUI.h"
#include "session/VRPlayerHealth.h"
#include "session/VRTargetHUD.h"
#include "session/VRTriggerZone.h"
#include "session/VRWristDisplayManager.h"
#include "ui/FPSText.h"
#include "ui/VRCanvas.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::World;
using B = engine::HumanBodyBones;

constexpr float kFloorSize = 40.0f;  // the walkable square, metres
// What the window shows.
constexpr engine::Color kFloorColor{0.32f, 0.42f, 0.3f, 1.0f};
constexpr engine::Color kPillarColor{0.55f, 0.52f, 0.48f, 1.0f};
constexpr engine::Color kAvatarColor{0.85f, 0.75f, 0.6f, 1.0f};
constexpr engine::Color kMirrorColor{0.6f, 0.75f, 0.95f, 0.35f};
constexpr engine::Color kHealthColor{0.85f, 0.15f, 0.15f, 1.0f};
constexpr engine::Color kManaColor{0.2f, 0.45f, 0.95f, 1.0f};
constexpr float kBoneBox = 0.07f;
// A pillar is 2 m wide, so at 18 m it covers 17 to 19 m on each axis and still stands on the
// floor, whose edge is at 20 m.
constexpr float kPillarOffset = 18.0f;      // outside the 15 m spawn ring
constexpr float kRigHeight = 1.8f;          // the character controller
constexpr float kFootTriggerSize = 0.2f;    // the kick's striking volume
constexpr float kHazardSensorSize = 0.16f;  // the always-on floor sensor below it
constexpr float kNavCellSize = 0.2f;

// Clips are made from a name and a length in seconds alone, which is all the callers here supply.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    return engine::AudioClip::Create(name, seconds);
}

// UI parts are sized and placed in metres, on their canvas's plane.
engine::Text* AddText(World& world, GameObject& parent, const std::string& name, const std::string& text,
                      engine::Vector2 size, engine::Vector2 at = engine::Vector2(0.0f)) {
    auto* label = &AddUIElement(world, parent, name, size, at).AddComponent<engine::Text>();
    label->text = text;
    label->alignment = engine::TextAnchor::MiddleCenter;
    return label;
}

// The bar is of the filled type and starts full. Callers store the returned pointer in a display
// component, which can then change the fill without looking the bar up again.
engine::Image* AddBar(World& world, GameObject& parent, const std::string& name, engine::Vector2 size,
                      engine::Vector2 at, const engine::Color& color) {
    auto* bar = &AddUIElement(world, parent, name, size, at).AddComponent<engine::Image>();
    bar->type = engine::Image::Type::Filled;
    bar->SetFillAmount(1.0f);
    bar->color = color;
    return bar;
}

// With a parent the canvas hangs under it and moves along, as the wrist canvases do with the
// hands; with null it stands at the scene's root, as the pause and results canvases do. The size
// is in metres.
GameObject& WorldCanvas(World& world, GameObject* parent, const std::string& name, engine::Vector2 size) {
    GameObject& canvas = parent ? Child(world, *parent, name) : world.CreateGameObject(name);
    canvas.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    engine::RectTransform::Ensure(canvas).sizeDelta = size;
    return canvas;
}

// Everything marked here lands on the ground layer, the one layer in the ground masks of the rig
// and the avatars (1 << 8 = 256). That includes the pillars, so their tops count as ground too.
// The area alone tells the nav mesh whether the object can be walked on.
void MarkStatic(GameObject& object, engine::NavMeshArea area) {
    object.isStatic = true;
    object.SetLayer(kGroundLayer);
    object.AddComponent<engine::NavMeshSourceTag>().area = area;
}

void BuildFloor(World& world) {
    GameObject& floor = world.CreateGameObject("Arena Floor");
    auto* box = &floor.AddComponent<engine::BoxCollider>();
    // A box 1 m thick with its centre at -0.5 puts the top face at height 0, the level on which
    // everything else in the arena is placed.
    box->SetCenter(Vector3(0.0f, -0.5f, 0.0f));
    box->SetSize(Vector3(kFloorSize, 1.0f, kFloorSize));
    MarkStatic(floor, engine::NavMeshArea::Walkable);
    // The surface takes its centre and size from the collider, so what is seen and what is stood
    // on stay the same when the box is changed.
    AddShapeChild(floor, "Floor Surface", Shape::Cube, kFloorColor, box->center(), box->size());
    // Signs for x and z, scaled by the pillar offset: {1, -1} becomes the pillar at (18, 0, -18).
    const float corners[][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    int index = 1;
    for (const auto& corner : corners) {
        GameObject& pillar = world.CreateGameObject("Pillar " + std::to_string(index++));
        pillar.transform().SetPosition(Vector3(corner[0] * kPillarOffset, 0.0f, corner[1] * kPillarOffset));
        auto* shape = &pillar.AddComponent<engine::BoxCollider>();
        // Half of the 3 m height, so the pillar stands on the floor and not halfway in it.
        shape->SetCenter(Vector3(0.0f, 1.5f, 0.0f));
        shape->SetSize(Vector3(2.0f, 3.0f, 2.0f));
        // Enemies have no physics contact with the ground layer, so a pillar's collider does not
        // stop them; the area that is not walkable is what keeps their paths out of it.
        MarkStatic(pillar, engine::NavMeshArea::NotWalkable);
        AddShapeChild(pillar, "Pillar Surface", Shape::Cube, kPillarColor, shape->center(), shape->size());
    }
}

// Layer rules and the nav cell size are world-wide settings, so they are put in place before any
// arena object exists.
void SetUpLayers(World& world) {
    world.SetLayerName(kGroundLayer, "Ground");
    world.SetLayerName(kEnemyLayer, "Enemy");
    auto& physics = world.Service<engine::PhysicsWorld>();
    physics.IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    physics.IgnoreLayerCollision(kEnemyLayer, kGroundLayer);
    // Layer 0 is the one objects have unless they are given another, so enemies pass through
    // anything whose layer was not set.
    physics.IgnoreLayerCollision(kEnemyLayer, 0);
    SetUpHandCombatLayers(world);
    // At 0.2 m a cell, the 40 m floor comes to about 200 cells along each side.
    world.Service<engine::NavMesh>().buildSettings.cellSize = kNavCellSize;
}

// The tracker is the object that follows the tracked foot. The strike box on it is kept apart
// because the kick manager needs the collider itself, to arm and disarm it.
struct Foot {
    GameObject* tracker = nullptr;
    engine::BoxCollider* strike = nullptr;
};

// What the later builders need from the player. The hand fields here are the tracked anchors, not
// the physical hands, and the whole PlayerRig is kept as well because arming the hands and
// building the spellcaster take it complete.
struct Rig {
    GameObject* root = nullptr;
    engine::CharacterController* controller = nullptr;
    GameObject* head = nullptr;
    GameObject* lookTarget = nullptr;
    GameObject* leftHand = nullptr;
    GameObject* rightHand = nullptr;
    // The physical hands' models (empty without physical hands) and their colliders.
    HandModelParts leftHandModel, rightHandModel;
    // Filled only when a physical hand has a body; otherwise it stays empty and the loops over it
    // do nothing.
    std::vector<engine::Collider*> handParts;
    Foot leftFoot, rightFoot;
    VRPlayerHealth* health = nullptr;
    Torvik::VREmulator* emulator = nullptr;
    PlayerRig player;
};

// Makes one foot from two nested bodies: the tracker with its pose follower, strike trigger and
// kick hit box, and a child that senses hazards. The child moves with the tracker, so only the
// tracker needs a pose source.
Foot BuildFootTracker(World& world, GameObject& trackingSpace, const std::string& side,
                      TrackedPoseSource source) {
    Foot foot;
    GameObject& tracker = Child(world, trackingSpace, side + "FootTracker");
    // The ground masks in this scene hold only the ground layer, so a foot's own volumes are never
    // taken for the floor it stands on.
    tracker.SetLayer(kIgnoreRaycastLayer);
    tracker.AddComponent<TrackedPoseFollower>().source = source;
    AddKinematicBody(tracker);
    foot.strike = &AddTrigger<engine::BoxCollider>(tracker);
    foot.strike->SetSize(Vector3(kFootTriggerSize));
    // It sits on the same object as the strike box, so the box's contacts reach it.
    auto* hitBox = &tracker.AddComponent<VRKickHitBox>();
    hitBox->kickSound = Clip("Kick Thud", 0.3f);
    hitBox->kickImpactEffect = engine::Resources::Load(kKickImpactTemplate);
    // Hazards are felt through their own trigger, which the kick's arming never switches off. Its
    // own body keeps its contacts from reaching the hit box on the tracker's body.
    GameObject& sensor = Child(world, tracker, side + "FootHazardSensor");
    sensor.SetLayer(kIgnoreRaycastLayer);
    AddKinematicBody(sensor);
    AddTrigger<engine::BoxCollider>(sensor).SetSize(Vector3(kHazardSensorSize));
    auto* hazards = &sensor.AddComponent<VRFootManager>();
    // One entry: "Lava" with a damage of 10 and the body hit flash. A further kind of hazard is
    // another element in this list.
    hazards->hazards = {HazardDamage{"Lava", 10.0f, engine::Resources::Load(kBodyHitTemplate)}};
    foot.tracker = &tracker;
    return foot;
}

// Adds one volume in which the player can be hit and returns its collider, so that BuildRig can
// exempt the player's own hands from it. The offset is in the head's local space, so the part
// moves and turns with the head.
engine::Collider& AddBodyPart(World& world, GameObject& head, const std::string& name, const Vector3& offset,
                              float multiplier, engine::AudioSource* audio) {
    GameObject& part = Child(world, head, name, offset);
    part.SetLayer(kIgnoreRaycastLayer);
    engine::Collider* volume = nullptr;
    // The name picks the shape: exactly "Head" gets a sphere, any other name the torso-sized box.
    // Renaming the head part would therefore change its volume as well.
    if (name == "Head") {
        auto& sphere = AddTrigger<engine::SphereCollider>(part);
        sphere.SetRadius(0.14f);
        volume = &sphere;
    } else {
        auto& box = AddTrigger<engine::BoxCollider>(part);
        // With the torso's offset of -0.55 this box reaches from 0.225 to 0.875 m below the head's
        // centre. The head's sphere ends at 0.14 m, so the two parts do not overlap while both
        // hang from the same head.
        box.SetSize(Vector3(0.42f, 0.65f, 0.3f));
        volume = &box;
    }
    auto* bodyPart = &part.AddComponent<VRBodyPart>();
    bodyPart->damageMultiplier = multiplier;
    // Both parts are given the same source on the head, so there is one place from which body
    // impacts sound.
    bodyPart->audioSource = audio;
    bodyPart->impactSound = Clip("Body Impact", 0.25f);
    bodyPart->hitEffectPrefab = engine::Resources::Load(kBodyHitTemplate);
    bodyPart->effectDestroyTime = 0.5f;
    return *volume;
}

// Wraps the shared player rig in what the arena adds to it: body parts, hand exemptions, a look
// target, foot trackers and health. The health still lacks its display here; BuildCombatArena
// connects it once the wrist display exists.
Rig BuildRig(World& world, const CombatArenaSettings& settings) {
    Rig rig;
    const PlayerRig player =
        BuildPlayerRig(world, PlayerRigSettings{.controllerHeight = kRigHeight,
                                                .groundLayers = 1 << kGroundLayer,
                                                .physicalHands = settings.physicalHands});
    rig.leftHandModel = player.left.physical.model;
    rig.rightHandModel = player.right.physical.model;
    rig.player = player;
    // A hand without a physical body is skipped. For the others every collider below the body is
    // gathered, since contacts are switched off collider by collider and one left out would still
    // touch.
    for (const PlayerHand* hand : {&player.left, &player.right})
        if (hand->physical.body)
            for (engine::Collider* part :
                 hand->physical.body->GetComponentsInChildren<engine::Collider>(true))
                rig.handParts.push_back(part);
    rig.root = player.root;
    rig.controller = player.controller;
    rig.emulator = player.emulator;
    GameObject& trackingSpace = *player.trackingSpace;
    GameObject& head = *player.head;
    auto* impactAudio = &head.AddComponent<engine::AudioSource>();
    // The source is there for impact sounds, so it must stay quiet when the scene starts.
    impactAudio->playOnAwake = false;
    engine::Collider& headPart = AddBodyPart(world, head, "Head", Vector3(0.0f), 1.5f, impactAudio);
    engine::Collider& torso =
        AddBodyPart(world, head, "Torso", Vector3(0.0f, -0.55f, -0.05f), 1.0f, impactAudio);
    // The hands hang beside the torso and pass the head: the player's own hands never hit them.
    for (const PlayerHand* hand : {&player.left, &player.right})
        for (engine::Collider* part : {&headPart, &torso}) {
            // The ordinary grabber and its collider are taken as given on both hands, whereas the
            // physical grabber is looked at first because it may be null. With both kinds present
            // on two hands, the loops switch off eight pairs: two hands, two parts, two grabbers.
            engine::Physics::IgnoreCollision(*part, *hand->grabber->GetComponent<engine::Collider>());
            if (hand->physical.grabber)
                engine::Physics::IgnoreCollision(*part,
                                                 *hand->physical.grabber->GetComponent<engine::Collider>());
        }
    rig.head = &head;
    // A point 2 m straight ahead of the head. Being its child, it swings round as the head turns,
    // which gives the avatars a direction to look in.
    rig.lookTarget = &Child(world, head, "LookTarget", Vector3(0.0f, 0.0f, 2.0f));

    rig.leftHand = player.left.anchor;
    rig.rightHand = player.right.anchor;
    rig.leftFoot = BuildFootTracker(world, trackingSpace, "Left", TrackedPoseSource::LeftFoot);
    rig.rightFoot = BuildFootTracker(world, trackingSpace, "Right", TrackedPoseSource::RightFoot);

    rig.health = &rig.root->AddComponent<VRPlayerHealth>();
    return rig;
}

// One leg's IK parts. The target is where the foot should go and the hint where the knee should
// point; the two upper bones are kept because the kick manager takes them directly.
struct Leg {
    engine::TwoBoneIKConstraint* constraint = nullptr;
    Transform* target = nullptr;
    Transform* hint = nullptr;
    Transform* upper = nullptr;
    Transform* lower = nullptr;
};

// The parts of one avatar that other builders wire up. There are two different followers: `ik`
// poses the limbs from the rig, while `follow` ties the body to the player, and the game manager
// takes only the second.
struct Avatar {
    engine::Animator* animator = nullptr;
    Torvik::CharacterIK* ik = nullptr;
    Torvik::CharacterIKFollow* follow = nullptr;
    Transform* hips = nullptr;
    Leg left, right;
};

// Takes the bones from the animator and adds target, hint and constraint as children of the
// avatar's root, not of the leg, so bending the leg does not carry its own goal along.
Leg BuildLeg(World& world, GameObject& avatar, const engine::Animator& animator, const std::string& side,
             B upper, B lower, B foot) {
    Leg leg;
    leg.upper = animator.GetBoneTransform(upper);
    leg.lower = animator.GetBoneTransform(lower);
    Transform* tip = animator.GetBoneTransform(foot);
    leg.target =
        &Child(world, avatar, side + "FootIKTarget", tip ? tip->localPosition() : Vector3(0.0f)).transform();
    // Half a metre up and 0.4 m forward of the avatar's root, so the knee has a point in front of
    // it to bend towards.
    leg.hint = &Child(world, avatar, side + "KneeHint", Vector3(0.0f, 0.5f, 0.4f)).transform();
    leg.constraint = &Child(world, avatar, side + "LegIK").AddComponent<engine::TwoBoneIKConstraint>();
    leg.constraint->root = leg.upper;
    leg.constraint->mid = leg.lower;
    leg.constraint->tip = tip;
    leg.constraint->target = leg.target;
    leg.constraint->hint = leg.hint;
    // At weight zero the constraint has no pull on the leg. It is handed to the kick manager along
    // with its target and hint.
    leg.constraint->weight = 0.0f;
    return leg;
}

// A box at each bone but the head's own (the camera sits there).
void ShowBones(const engine::Animator& animator, const engine::Color& color) {
    using engine::HumanBodyBones;
    // Bones are visited by number and cast back to the enum, so the loop follows the enum if it
    // grows. A bone the skeleton lacks comes back null and gets no box.
    for (int bone = 0; bone < engine::HumanBoneCount; ++bone) {
        const auto which = static_cast<HumanBodyBones>(bone);
        if (which == HumanBodyBones::Head || which == HumanBodyBones::Neck ||
            which == HumanBodyBones::LeftEye || which == HumanBodyBones::RightEye ||
            which == HumanBodyBones::Jaw)
            continue;
        if (engine::Transform* joint = animator.GetBoneTransform(which))
            AddSmallCube(joint->gameObject(), kBoneBox, color);
    }
}

// Builds a whole avatar that follows the rig. `mirrored` changes only the colour of the bones;
// both copies are wired to the same hands, head and controller, and each has its own legs.
Avatar BuildAvatar(World& world, const std::string& name, const Rig& rig, bool mirrored) {
    Avatar avatar;
    GameObject& root = world.CreateGameObject(name);
    avatar.animator = &root.AddComponent<engine::Animator>();
    // The skeleton must exist before the steps below, because the bone boxes, the hips and both
    // legs all ask the animator for its bones.
    avatar.animator->avatar = engine::HumanoidSkeleton::Build(root, engine::HumanoidSkeleton::DefaultHeight);
    ShowBones(*avatar.animator, mirrored ? kMirrorColor : kAvatarColor);
    avatar.hips = avatar.animator->GetBoneTransform(B::Hips);
    avatar.left =
        BuildLeg(world, root, *avatar.animator, "Left", B::LeftUpperLeg, B::LeftLowerLeg, B::LeftFoot);
    avatar.right =
        BuildLeg(world, root, *avatar.animator, "Right", B::RightUpperLeg, B::RightLowerLeg, B::RightFoot);
    // Added once both leg constraints are in place beneath the root.
    root.AddComponent<engine::RigBuilder>();

    avatar.ik = &root.AddComponent<Torvik::CharacterIK>();
    avatar.ik->FollowLeftController = &rig.leftHand->transform();
    avatar.ik->FollowRightController = &rig.rightHand->transform();
    // This is the look target ahead of the camera and not the head itself; the head's own
    // transform goes to the follow component below.
    avatar.ik->FollowHead = &rig.lookTarget->transform();
    // The same transform is the leg constraint's target, so moving it once moves the goal for both
    // the constraint and the character IK.
    avatar.ik->FollowLeftFoot = avatar.left.target;
    avatar.ik->FollowRightFoot = avatar.right.target;
    avatar.ik->FollowPlayer = rig.controller;
    avatar.ik->GroundedLayers = 1 << kGroundLayer;
    avatar.ik->HipsJoint = avatar.hips;

    avatar.follow = &root.AddComponent<Torvik::CharacterIKFollow>();
    avatar.follow->FollowTransform = &rig.head->transform();
    avatar.follow->PlayerTransform = &rig.root->transform();
    return avatar;
}

// Hands the kick manager both avatars' legs along with the tracked feet. Many of these fields
// share a type, so a left and right or a main and mirror mixed up here would still compile; keep
// the pairs in step when adding one.
VRKickManager& BuildKickManager(World& world, const Rig& rig, const Avatar& main, const Avatar& mirror) {
    auto* kicks = &world.CreateGameObject("KickManager").AddComponent<VRKickManager>();
    kicks->leftTrackerCube = &rig.leftFoot.tracker->transform();
    kicks->rightTrackerCube = &rig.rightFoot.tracker->transform();
    kicks->mainAvatarHips = main.hips;
    kicks->leftFootIKTarget = main.left.target;
    kicks->rightFootIKTarget = main.right.target;
    kicks->leftFootIKHint = main.left.hint;
    kicks->rightFootIKHint = main.right.hint;
    kicks->leftFootIKTarget_Mirror = mirror.left.target;
    kicks->rightFootIKTarget_Mirror = mirror.right.target;
    kicks->leftFootIKHint_Mirror = mirror.left.hint;
    kicks->rightFootIKHint_Mirror = mirror.right.hint;
    kicks->leftLegConstraintMain = main.left.constraint;
    kicks->rightLegConstraintMain = main.right.constraint;
    kicks->leftLegConstraintMirror = mirror.left.constraint;
    kicks->rightLegConstraintMirror = mirror.right.constraint;
    kicks->mainAnimator = main.animator;
    kicks->mirrorAnimator = mirror.animator;
    kicks->mainCharacterIK = main.ik;
    kicks->mirrorCharacterIK = mirror.ik;
    // These are the strike boxes on the trackers given above, so the volume that is armed always
    // moves with the foot that is tracked.
    kicks->leftFootCollider = rig.leftFoot.strike;
    kicks->rightFootCollider = rig.rightFoot.strike;
    kicks->leftUpperLeg_Main = main.left.upper;
    kicks->leftLowerLeg_Main = main.left.lower;
    kicks->rightUpperLeg_Main = main.right.upper;
    kicks->rightLowerLeg_Main = main.right.lower;
    kicks->leftUpperLeg_Mirror = mirror.left.upper;
    kicks->leftLowerLeg_Mirror = mirror.left.lower;
    kicks->rightUpperLeg_Mirror = mirror.right.upper;
    kicks->rightLowerLeg_Mirror = mirror.right.lower;
    return *kicks;
}

// Health and mana go on the left wrist, score and time on the right. The manager has an object of
// its own and is given the two canvases as transforms, so it does not depend on either hand's
// object.
VRWristDisplayManager& BuildWristDisplay(World& world, const Rig& rig, VRSpecialAttackManager& mana) {
    using engine::Vector2;
    GameObject& left = WorldCanvas(world, rig.leftHand, "LeftWristCanvas", Vector2(0.1f, 0.05f));
    GameObject& right = WorldCanvas(world, rig.rightHand, "RightWristCanvas", Vector2(0.1f, 0.05f));
    auto* wrist = &world.CreateGameObject("WristDisplay").AddComponent<VRWristDisplayManager>();
    wrist->attackManager = &mana;
    wrist->headsetCamera = &rig.head->transform();
    wrist->leftWristCanvas = &left.transform();
    wrist->rightWristCanvas = &right.transform();
    // Bars 0.012 m high, centred 0.012 m above and below the middle, cover 0.006 to 0.018 m on
    // each side. That leaves a gap of 0.012 m between them and fits the canvas, which ends at
    // 0.025 m.
    wrist->healthBarFill =
        AddBar(world, left, "HealthBar", Vector2(0.09f, 0.012f), Vector2(0.0f, 0.012f), kHealthColor);
    wrist->manaBarFill =
        AddBar(world, left, "ManaBar", Vector2(0.09f, 0.012f), Vector2(0.0f, -0.012f), kManaColor);
    wrist->scoreText =
        AddText(world, right, "ScoreText", "000000", Vector2(0.09f, 0.02f), Vector2(0.0f, 0.012f));
    // Placeholder text until the display is given a real time; the session's length comes from the
    // settings, not from here.
    wrist->timerText =
        AddText(world, right, "TimerText", "05:00", Vector2(0.09f, 0.02f), Vector2(0.0f, -0.012f));
    return *wrist;
}

// Shows the enemy's name above its health bar on a panel of its own.
void BuildTargetDisplay(World& world, const Rig& rig) {
    GameObject& hudObject = world.CreateGameObject("TargetHUD");
    using engine::Vector2;
    GameObject& panel = WorldCanvas(world, &hudObject, "TargetPanel", Vector2(0.5f, 0.12f));
    // The component sits on the parent and the panel is its child, so hiding the panel would not
    // switch off the code that has to show it again.
    auto* hud = &hudObject.AddComponent<VRTargetHUD>();
    hud->uiContainer = &panel;
    hud->enemyNameText = AddText(world, panel, "EnemyName", "", Vector2(0.5f, 0.05f), Vector2(0.0f, 0.03f));
    hud->healthBarFill =
        AddBar(world, panel, "EnemyHealthBar", Vector2(0.4f, 0.03f), Vector2(0.0f, -0.03f), kHealthColor);
    hud->headsetCamera = &rig.head->transform();
}

void BuildComboManager(World& world, const Rig& rig) {
    GameObject& canvas = WorldCanvas(world, rig.head, "ComboCanvas", engine::Vector2(0.6f, 0.1f));
    // 0.35 m above and 1.5 m ahead of the head, as its child, so the combo text stays in the upper
    // part of the view wherever the player looks.
    canvas.transform().SetLocalPosition(Vector3(0.0f, 0.35f, 1.5f));
    auto* combo = &world.CreateGameObject("ComboManager").AddComponent<VRComboManager>();
    combo->comboText = AddText(world, canvas, "ComboText", "", engine::Vector2(0.6f, 0.1f));
    // The sequence is an ordered list of moves: three kicks here, for a bonus of 0.5 and 50
    // points. More combos are further elements.
    combo->recipes = {ComboRecipe{.name = "Triple Kick",
                                  .sequence = {ComboMove::Kick, ComboMove::Kick, ComboMove::Kick},
                                  .damageBonus = 0.5f,
                                  .scoreReward = 50,
                                  .visualEffect = engine::Resources::Load(kComboFinisherTemplate),
                                  .audioEffect = Clip("Combo Roar", 1.0f)}};
}

// Creates the three spawners and the zone that calls the boss. Templates are loaded by name, so
// they must have been registered before the scene is built.
void BuildSpawners(World& world, const CombatArenaSettings& settings, const Rig& rig) {
    using engine::Resources;
    auto* predators = &world.CreateGameObject("PredatorSpawner").AddComponent<VRPredatorSpawner>();
    predators->enemyPrefabs = {Resources::Load(kStalkerTemplate), Resources::Load(kProwlerTemplate)};
    predators->bossPrefab = Resources::Load(kBossTemplate);
    predators->portalPrefab = Resources::Load(kPortalTemplate);
    predators->totalEnemiesThisLevel = settings.totalEnemies;
    predators->maxEnemiesOnScreen = settings.maxEnemiesOnScreen;
    predators->maxSimultaneousAttackers = settings.maxSimultaneousAttackers;

    GameObject& bossObject = world.CreateGameObject("BossSpawner");
    auto* boss = &bossObject.AddComponent<VRBossSpawner>();
    boss->spawnDelay = 30.0f;
    boss->bossPrefabs = {Resources::Load(kBossTemplate)};
    // The pivots' parent stays at the origin, so these offsets are also world positions. Each lies
    // about 12.7 m from the start spot (the root of 81 + 81), ahead of it to either side and well
    // inside the pillars.
    boss->spawnPivots = {&Child(world, bossObject, "BossPivot East", Vector3(9.0f, 0.0f, 9.0f)).transform(),
                         &Child(world, bossObject, "BossPivot West", Vector3(-9.0f, 0.0f, 9.0f)).transform()};
    boss->spawnSound = Clip("Boss Horn", 3.0f);
    boss->spawnVFX = Resources::Load(kBossArrivalTemplate);

    auto* props = &world.CreateGameObject("TorchSpawner").AddComponent<VRRandomObjectSpawner>();
    props->itemsToSpawn = {SpawnItem{"Torch", Resources::Load(kTorchTemplate), 6}};
    // A circle of 18 m round the origin stays on the floor, which reaches 20 m, and clear of the
    // pillars, whose nearest corners at (17, 17) are about 24 m away.
    props->spawnRadius = 18.0f;
    props->spawnInterval = 0.25f;

    // Under the player's start spot: the session's first step inside it calls the boss.
    GameObject& zone = world.CreateGameObject("BossTriggerZone");
    // Half the volume's height, so the zone reaches from the floor to 1 m up, and 1.5 m from the
    // start spot along each axis.
    zone.transform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    auto& volume = AddTrigger<engine::BoxCollider>(zone);
    volume.SetSize(Vector3(3.0f, 1.0f, 3.0f));
    zone.AddComponent<VRTriggerZone>().bossSpawners = {boss};
    // It waits for the player; the hands, inside it from the start, are left out.
    for (engine::Collider* part : rig.handParts)
        engine::Physics::IgnoreCollision(*part, volume);
}

// A menu 1.2 m by 0.9 m that the pointer works (sizes in metres).
GameObject& BuildPauseCanvas(World& world, VRGameManager& manager, GameObject*& settingsButton) {
    using engine::Vector2;
    // The canvas stands free at the root, so the player's movements do not drag the menu along.
    GameObject& canvas = WorldCanvas(world, nullptr, "PauseCanvas", Vector2(1.2f, 0.9f));
    // The raycaster lets the pointer find the buttons; without it they would be seen but could not
    // be pressed.
    canvas.AddComponent<engine::GraphicRaycaster>();
    canvas.AddComponent<Torvik::VRCanvas>();
    AddUIElement(world, canvas, "Title", Vector2(1.0f, 0.2f), Vector2(0.0f, 0.3f))
        .AddComponent<engine::Text>()
        .text = "PAUSED";
    auto* resume =
        &AddUIButton(world, canvas, "ResumeButton", "RESUME", Vector2(0.5f, 0.15f), Vector2(0.0f, 0.05f));
    // The listener holds a reference that it tests before use, so a press after the manager is
    // gone does nothing.
    resume->onClick.AddListener([game = engine::Ref<VRGameManager>(&manager)] {
        if (game) game->TogglePause();
    });
    // Handed back through the parameter, still without a listener: the panel it opens is itself
    // built on this canvas and so can only come afterwards.
    settingsButton = &AddUIButton(world, canvas, "TrackerSettingsButton", "TRACKER SETTINGS",
                                  Vector2(0.5f, 0.15f), Vector2(0.0f, -0.15f))
                          .gameObject();
    // Centred at 0.45 with a width of 0.25, it ends at 0.575 m, just inside the canvas's edge at
    // 0.6 m.
    GameObject& fps = AddUIElement(world, canvas, "FPSText", Vector2(0.25f, 0.08f), Vector2(0.45f, -0.38f));
    // The counter is only for reading, so it is kept from catching the pointer.
    fps.AddComponent<engine::Text>().raycastTarget = false;
    fps.AddComponent<Torvik::FPSText>();
    return canvas;
}

// Gathers the finished parts into the manager that runs the session, which is why it comes last in
// the build. It also makes the two audio sources and the pause menu, which nothing else needs.
void BuildGameManager(World& world, const CombatArenaSettings& settings, const Rig& rig, const Avatar& main,
                      const Avatar& mirror, VRKickManager& kicks, VRWristDisplayManager& wrist) {
    GameObject& object = world.CreateGameObject("GameManager");
    auto* manager = &object.AddComponent<VRGameManager>();
    // Despite the field's name, it is given the follow component and not the CharacterIK.
    manager->mainCharacterIK = main.follow;
    manager->mirrorCharacterIK = mirror.follow;
    manager->isStoryMode = settings.storyMode;
    manager->sessionDuration = settings.sessionDuration;
    manager->lastLevel = kCombatArenaSceneName;
    manager->victorySceneName = kArenaVictorySceneName;
    manager->gameOverSceneName = kArenaGameOverSceneName;
    manager->kickManager = &kicks;
    // Music and effects have separate sources, so a short sound need not interrupt the track or
    // share its volume.
    auto* music = &Child(world, object, "Music").AddComponent<engine::AudioSource>();
    music->playOnAwake = false;
    auto* sfx = &Child(world, object, "SFX").AddComponent<engine::AudioSource>();
    sfx->playOnAwake = false;
    manager->musicSource = music;
    manager->sfxSource = sfx;
    manager->audioStart = Clip("Arena Fanfare", 2.0f);
    manager->audioBackgroundMusic = Clip("Arena Theme", 180.0f);
    manager->audioVictory = Clip("Victory Fanfare", 4.0f);
    manager->audioGameOver = Clip("Defeat Toll", 4.0f);
    manager->pauseClip = Clip("Pause Chime", 0.4f);
    manager->resumeClip = Clip("Resume Chime", 0.4f);
    manager->uiManager = &wrist;
    manager->playerHealth = rig.health;
    manager->headsetCamera = &rig.head->transform();
    // Null until BuildPauseCanvas fills it in, so the lines that read it have to stay below that
    // call.
    GameObject* settingsButton = nullptr;
    manager->pauseCanvas = &BuildPauseCanvas(world, *manager, settingsButton);
    manager->pauseCanvasBtSettings = settingsButton;
    // The panel goes onto the finished pause canvas and works on the kick manager's settings, so
    // it needs both to exist.
    VRKickSettingsUI& trackerSettings = BuildTrackerSettingsPanel(world, *manager->pauseCanvas, kicks);
    settingsButton->GetComponent<engine::Button>()->onClick.AddListener(trackerSettings,
                                                                        &VRKickSettingsUI::OpenSettings);
}

// One crystal of each type within arm's reach of the start spot: low, where no move of the hands or
// feet passes but a reach for it.
void BuildCrystals(World& world) {
    // On a circle of half a metre, five crystals 72 degrees apart have about 0.59 m between
    // neighbours.
    constexpr float kRadius = 0.5f, kHeight = 0.7f;
    constexpr int kTypes = 5;
    for (int i = 0; i < kTypes; ++i) {
        // Starting at 36 degrees leaves the way straight ahead free: the first crystal is at x
        // 0.29, z 0.40, the last mirrors it on the left, and the third, at 180 degrees, is
        // directly behind.
        const float bearing = engine::Deg2Rad * (36.0f + 72.0f * static_cast<float>(i));
        // The index doubles as the crystal's type, so the types must be numbered from 0 without
        // gaps, and kTypes has to match how many there are.
        BuildCrystal(world, static_cast<CrystalType>(i),
                     Vector3(kRadius * std::sin(bearing), kHeight, kRadius * std::cos(bearing)));
    }
}

}  // namespace

// Victory and defeat share this scene and differ only in the title. There is no player rig: a
// fixed camera looks at a canvas at its own height, 2 m ahead.
void BuildSessionEndScene(World& world, const std::string& title) {
    using engine::Vector2;
    GameObject& eye = world.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition(Vector3(0.0f, 1.6f, 0.0f));
    eye.AddComponent<engine::Camera>();
    GameObject& canvas = WorldCanvas(world, nullptr, "ResultsCanvas", Vector2(1.6f, 0.9f));
    canvas.transform().SetPosition(Vector3(0.0f, 1.6f, 2.0f));
    // The title covers 0.2 to 0.4 m above the centre and the results below it -0.4 to 0.2 m, so
    // the two meet without overlapping.
    AddText(world, canvas, "Title", title, Vector2(1.6f, 0.2f), Vector2(0.0f, 0.3f));
    // Left empty here, as the results board on the canvas receives this label to fill.
    canvas.AddComponent<SessionResultsBoard>().resultsText =
        AddText(world, canvas, "Results", "", Vector2(1.6f, 0.6f), Vector2(0.0f, -0.1f));
}

// Builds the arena from the settings, which decide on visuals, physical hands, desk play and
// whether there are spawners. The visuals switch is set first because the builders that add shapes
// run inside the build.
void BuildCombatArena(World& world, const CombatArenaSettings& settings) {
    SetVisualsShown(settings.visuals);
    world.Build([&] {
        // The framework's single objects come first, so everything after finds them.
        world.CreateGameObject("VRUtils").AddComponent<Torvik::VRUtils>().DebugFont = "LiberationSans";
        world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
        AddEventSystem(world, Torvik::ControllerHand::Right);
        SetUpLayers(world);
        GameObject& sun = world.CreateGameObject("Sun");
        sun.transform().SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));  // tilted down across the arena
        sun.AddComponent<engine::Light>();
        BuildFloor(world);
        // Before the rig: it starts while the physical hands hang under their anchors.
        GameObject& spellcaster = world.CreateGameObject("SpecialAttacks");
        const Rig rig = BuildRig(world, settings);
        // Only desk play changes this flag; otherwise the emulator keeps what BuildPlayerRig gave
        // it.
        if (settings.playedAtDesk) rig.emulator->EditorOnly = false;
        const Avatar main = BuildAvatar(world, "PlayerAvatar", rig, false);
        // Its fingers follow the hand models.
        if (rig.leftHandModel.root)
            AddAvatarFingers(world, *main.animator, rig.leftHandModel, rig.rightHandModel);
        // The mirror copy stands with the player (the kick manager copies the feet in world space).
        const Avatar mirror = BuildAvatar(world, "MirrorAvatar", rig, true);
        // Needs both avatars complete, since it stores the legs of each.
        VRKickManager& kicks = BuildKickManager(world, rig, main, mirror);
        ArmPhysicalHands(world, rig.player);
        // The empty object was made ahead of the rig to hold its place in the order; its
        // components can be added only now, as they need the rig's hands.
        auto* mana = &BuildSpellcaster(spellcaster, rig.player);
        BuildCrystals(world);
        VRWristDisplayManager& wrist = BuildWristDisplay(world, rig, *mana);
        // Closes the loop left open in BuildRig: the display needs the spellcaster, which needs
        // the rig, so health could not be given its display any earlier.
        rig.health->uiManager = &wrist;
        BuildTargetDisplay(world, rig);
        BuildComboManager(world, rig);
        // Without spawners there are no enemies, boss or torches, and no trigger zone either,
        // since it is made in the same builder.
        if (settings.spawners) BuildSpawners(world, settings, rig);
        BuildGameManager(world, settings, rig, main, mirror, kicks, wrist);
    });
}

// Call once before loading any of the three scenes. The templates are registered first because the
// arena loads them by name while it is built.
void RegisterCombatArenaScenes(const CombatArenaSettings& settings) {
    RegisterArenaTemplates();
    // The settings are captured by copy: the scene is built later, when the caller's object may no
    // longer exist, and each reload starts from the same values.
    engine::SceneManager::Register(kCombatArenaSceneName,
                                   [settings](World& world) { BuildCombatArena(world, settings); });
    engine::SceneManager::Register(kArenaVictorySceneName,
                                   [](World& world) { BuildSessionEndScene(world, "VICTORY"); });
    engine::SceneManager::Register(kArenaGameOverSceneName,
                                   [](World& world) { BuildSessionEndScene(world, "GAME OVER"); });
}

}  // namespace game
