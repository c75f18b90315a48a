/*
 * Builds the player as a tree of objects and collects pointers to its parts in one PlayerRig
 * record. BuildPlayerRig runs the helpers in a fixed order, because later ones read pointers that
 * earlier ones stored: the head and hands hang under the tracking space, the physical hands take
 * the body's controller, and the teleport takes the hand anchors. Collision pairs inside the rig
 * are switched off once its colliders exist, and the desk parts receive the filled record at the
 * end.
 */
#include "scenes/PlayerRig.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "grab/Grabbable.h"
#include "grab/GrabbablesInTrigger.h"
#include "grab/Grabber.h"
#include "player/HeadCollisionFade.h"
#include "player/LocomotionManager.h"
#include "player/PlayerGravity.h"
#include "player/PlayerRotation.h"
#include "player/PlayerTeleport.h"
#include "player/ScreenFader.h"
#include "player/SmoothLocomotion.h"
#include "player/TorvikPlayerController.h"
#include "scenes/DeskRig.h"
#include "scenes/SceneParts.h"
#include "scenes/TrackedPoseFollower.h"
#include "scenes/UISetup.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Vector3;
using engine::World;

constexpr int kHandLayer = 2;  // "Ignore Raycast": the arc and the room test pass through hands
constexpr float kHandReach = 0.1f;
constexpr float kHeadColliderRadius = 0.1f;
// Skin width and the rig's height offset cancel, so the tracking space's floor is the floor.
constexpr float kSkinWidth = 0.025f;

// Runs before the camera rig exists, so it can only set values that come from the settings. The
// player controller's links to the tracking space, camera rig and eye anchor are made later, in
// BuildPlayerRig.
void BuildBody(GameObject& root, const PlayerRigSettings& settings, PlayerRig& rig) {
    rig.controller = &root.AddComponent<engine::CharacterController>();
    rig.controller->SetHeight(settings.controllerHeight);
    rig.controller->SetRadius(settings.controllerRadius);
    // With the default height of 1.8 the centre lies at 0.9, so the capsule reaches from 0 to 1.8
    // above the root.
    rig.controller->SetCenter(Vector3(0.0f, 0.5f * settings.controllerHeight, 0.0f));
    rig.controller->skinWidth = kSkinWidth;
    // Every displacement counts, however small: the head's own sway moves the body.
    rig.controller->minMoveDistance = 0.0f;
    rig.player = &root.AddComponent<Torvik::TorvikPlayerController>();
    rig.player->GroundedLayers = settings.groundLayers;
    rig.locomotion = &root.AddComponent<Torvik::SmoothLocomotion>();
    rig.gravity = &root.AddComponent<Torvik::PlayerGravity>();
    rig.rotation = &root.AddComponent<Torvik::PlayerRotation>();
    rig.locomotionManager = &root.AddComponent<Torvik::LocomotionManager>();
    // The rig starts in teleport mode; the toggle bindings from the settings switch it to walking
    // and back.
    rig.locomotionManager->DefaultLocomotion = Torvik::LocomotionType::Teleport;
    rig.locomotionManager->locomotionToggleInput = settings.locomotionToggle;
}

// Needs rig.trackingSpace. Stores the head, its fader and its collider in the record, where
// BuildPlayerRig and IgnoreRigPairs pick them up.
void BuildHead(World& world, PlayerRig& rig) {
    GameObject& head = Child(world, *rig.trackingSpace, "CenterEyeAnchor");
    head.SetTag("MainCamera");
    head.AddComponent<TrackedPoseFollower>().source = TrackedPoseSource::Headset;
    head.AddComponent<engine::Camera>();
    head.AddComponent<engine::AudioListener>();
    AddKinematicBody(head);
    rig.fader = &head.AddComponent<Torvik::ScreenFader>();
    rig.head = &head;

    // The sphere sits on a child, not on the camera object, so IgnoreRigPairs finds it through
    // rig.headCollider and not through rig.head.
    GameObject& collider = Child(world, head, "HeadCollider");
    auto& sphere = collider.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(kHeadColliderRadius);
    rig.headFade = &collider.AddComponent<Torvik::HeadCollisionFade>();
    rig.headFade->DistanceTransform = &head.transform();
    rig.headCollider = &collider;
}

// Needs rig.trackingSpace and returns the hand by value; the caller stores it as rig.left or
// rig.right. The `physical` member stays empty here, so activeGrab() gives the anchor's grabber
// until a physical hand is filled in.
PlayerHand BuildHand(World& world, PlayerRig& rig, Torvik::ControllerHand side) {
    const bool left = side == Torvik::ControllerHand::Left;
    PlayerHand hand;
    hand.anchor = &Child(world, *rig.trackingSpace, left ? "LeftControllerAnchor" : "RightControllerAnchor");
    hand.anchor->AddComponent<TrackedPoseFollower>().source =
        left ? TrackedPoseSource::LeftController : TrackedPoseSource::RightController;
    GameObject& grabber = Child(world, *hand.anchor, left ? "LeftGrabber" : "RightGrabber");
    grabber.SetLayer(kHandLayer);
    // A trigger reports overlaps without pushing anything, so reaching into a loose object does
    // not knock it away. The grabber and its candidate list are put on the same object as this
    // trigger.
    auto& reach = AddTrigger<engine::SphereCollider>(grabber);
    reach.SetRadius(kHandReach);
    AddKinematicBody(grabber);
    hand.grab = &grabber.AddComponent<Torvik::Grabber>();
    hand.grab->HandSide = side;
    hand.candidates = &grabber.AddComponent<Torvik::GrabbablesInTrigger>();
    hand.grabber = &grabber;
    // The right hand points at world-space menus (line and cursor).
    if (!left) hand.pointer = &AddUIPointer(world, *hand.anchor, side);
    return hand;
}

// The rig's own colliders overlap each other all the time (hands at the hips, inside the body):
// they never touch, so the physics never tests them against each other.
void IgnoreRigPairs(const PlayerRig& rig) {
    auto* head = rig.headCollider->GetComponent<engine::Collider>();
    auto* left = rig.left.grabber->GetComponent<engine::Collider>();
    auto* right = rig.right.grabber->GetComponent<engine::Collider>();
    // Four colliders (two reaches, head, body) make six pairs: this loop covers four of them, and
    // the two calls after it cover left with right and head with body.
    for (engine::Collider* hand : {left, right}) {
        engine::Physics::IgnoreCollision(*hand, *rig.controller);
        engine::Physics::IgnoreCollision(*hand, *head);
    }
    engine::Physics::IgnoreCollision(*left, *right);
    engine::Physics::IgnoreCollision(*head, *rig.controller);
    // Physical hands: their reach and their solid parts pass the head and the body too.
    for (const PlayerHand* hand : {&rig.left, &rig.right}) {
        // Stays null when the settings turn physical hands off; the six pairs above are then
        // enough.
        if (!hand->physical.body) continue;
        // Takes the colliders present under the hand's body at this moment. One added later would
        // need its own ignore calls. Pairs between the left and the right physical hand are not
        // touched here.
        auto parts = hand->physical.body->GetComponentsInChildren<engine::Collider>(true);
        for (engine::Collider* part : parts) {
            engine::Physics::IgnoreCollision(*part, *rig.controller);
            engine::Physics::IgnoreCollision(*part, *head);
            // The anchors' own reaches stay where the hands are, switched off while the hands grab.
            engine::Physics::IgnoreCollision(*part, *left);
            engine::Physics::IgnoreCollision(*part, *right);
        }
    }
}

// Must run after both hands are built, since the arc's two start transforms are their anchors.
void BuildTeleport(World& world, const PlayerRigSettings& settings, PlayerRig& rig) {
    // Created without a parent, unlike the line below, so the marker can rest at the aimed spot
    // while the player moves or turns.
    rig.teleportMarker = &world.CreateGameObject("TeleportMarker");
    // A marker at height 0.5 puts this point at 1.5; the teleport's lowering by 1 brings the feet
    // back to 0.5.
    GameObject& landing =
        Child(world, *rig.teleportMarker, "TeleportDestination", Vector3(0.0f, kTeleportLandingRaise, 0.0f));
    GameObject& arrow = Child(world, *rig.teleportMarker, "DirectionIndicator", Vector3(0.0f, 0.01f, 0.3f));
    // Switching off the parent hides the landing point and the arrow with it.
    rig.teleportMarker->SetActive(false);
    GameObject& line = Child(world, *rig.root, "TeleportLine");
    rig.teleportLine = &line.AddComponent<engine::LineRenderer>();
    rig.teleportLine->startWidth = rig.teleportLine->endWidth = 0.02f;
    // Only the renderer is switched off; its object stays active.
    rig.teleportLine->SetEnabled(false);

    auto* teleport = &rig.root->AddComponent<Torvik::PlayerTeleport>();
    teleport->TeleportLine = rig.teleportLine;
    teleport->HandSide = Torvik::ControllerHand::Left;
    teleport->TeleportBeginTransform = &rig.left.anchor->transform();
    teleport->TeleportBeginTransformAlt = &rig.right.anchor->transform();
    teleport->TeleportDestination = &landing.transform();
    teleport->TeleportMarker = rig.teleportMarker;
    teleport->DirectionIndicator = &arrow.transform();
    teleport->ValidLayers = settings.groundLayers;
    // A zero mask means "not chosen", not "collide with nothing". If ground is 256 and this
    // setting is 0, the arc collides with 256 as well.
    teleport->CollisionLayers =
        settings.teleportCollisionLayers != 0 ? settings.teleportCollisionLayers : settings.groundLayers;
    rig.teleport = teleport;
}
}  // namespace

// The record is returned by value and holds plain pointers into the world, so copies of it refer
// to the same rig and are valid only as long as those objects live.
PlayerRig BuildPlayerRig(World& world, const PlayerRigSettings& settings) {
    PlayerRig rig;
    GameObject& root = world.CreateGameObject("Player");
    root.SetTag("Player");
    root.transform().SetPositionAndRotation(settings.position, engine::Euler(0.0f, settings.yaw, 0.0f));
    rig.root = &root;
    BuildBody(root, settings, rig);

    rig.cameraRig = &Child(world, root, "CameraRig");
    rig.trackingSpace = &Child(world, *rig.cameraRig, "TrackingSpace");
    BuildHead(world, rig);
    rig.left = BuildHand(world, rig, Torvik::ControllerHand::Left);
    rig.right = BuildHand(world, rig, Torvik::ControllerHand::Right);
    // Needs the anchors and their grabbers from BuildHand and the controller from BuildBody. Each
    // result goes into its own hand, which makes activeGrab() and activeCandidates() prefer the
    // physical parts from here on.
    if (settings.physicalHands) {
        rig.left.physical = BuildPhysicalHand(world, *rig.left.anchor, rig.left.grab,
                                              Torvik::ControllerHand::Left, rig.controller);
        rig.right.physical = BuildPhysicalHand(world, *rig.right.anchor, rig.right.grab,
                                               Torvik::ControllerHand::Right, rig.controller);
    }
    // These three links wait until here because the player component was added before the objects
    // it refers to.
    rig.player->TrackingSpace = &rig.trackingSpace->transform();
    rig.player->CameraRig = &rig.cameraRig->transform();
    rig.player->CenterEyeAnchor = &rig.head->transform();

    BuildTeleport(world, settings, rig);
    // Must follow the physical hands: any earlier and their bodies would be null, the loop would
    // skip them, and they would push against the player's own body.
    IgnoreRigPairs(rig);
    AddDeskRig(world, rig);
    return rig;
}

}  // namespace game
