/*
 * Copies a player's hand poses onto a second avatar through inverse kinematics. Start resolves the
 * player rig and creates marker transforms under both the avatar and the player. LateUpdate writes
 * the controllers' world poses to the player-side markers and reads them back as player-relative
 * poses, which it keeps in fields and on the avatar-side markers. OnAnimatorIK turns those stored
 * values into look-at and hand goals, so the goals are as recent as the last completed LateUpdate.
 */
#include "hands/IKDummy.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"

namespace Torvik {

using engine::AvatarIKGoal;
using engine::Transform;
using engine::Vector3;

namespace {
Transform* FindTransform(const char* name) {
    engine::GameObject* found = engine::World::Current().Find(name);
    return found ? &found->transform() : nullptr;
}
}  // namespace

engine::Ref<Transform> IKDummy::CreateMarker(const char* name, Transform* parent) {
    engine::GameObject& marker = engine::World::Current().CreateGameObject(name, parent);
    marker.transform().SetLocalPositionAndRotation(Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    return &marker.transform();
}

void IKDummy::Start() {
    if (engine::Camera* camera = engine::Camera::main()) cameraTransform = &camera->transform();
    animator = GetComponent<engine::Animator>();
    // An assigned PlayerTransform skips this whole block, so the three follow references must then
    // be assigned as well. Otherwise all four are overwritten by the lookups, and a failed lookup
    // leaves an empty reference that makes LateUpdate return early.
    if (!PlayerTransform) {
        engine::GameObject* player = engine::World::Current().FindWithTag("Player");
        PlayerTransform = player ? &player->transform() : nullptr;
        HeadFollow = FindTransform("CenterEyeAnchor");
        LeftHandFollow = FindTransform("LeftControllerAnchor");
        RightHandFollow = FindTransform("RightControllerAnchor");
    }
    leftDummy = CreateMarker("leftDummy", &transform());
    rightHandDummy = CreateMarker("rightHandDummy", &transform());
    // Without the player the two player-side markers have nowhere to live.
    if (Transform* player = PlayerTransform.get()) {
        leftHandOnPlayer = CreateMarker("leftHandOnPlayer", player);
        rightHandOnPlayer = CreateMarker("rightHandOnPlayer", player);
    }
    lookatDummy = CreateMarker("lookatDummy", &transform());
}

bool IKDummy::HasHandMarkers() const {
    return leftDummy && rightHandDummy && leftHandOnPlayer && rightHandOnPlayer;
}

// Aims the whole transform at the camera, then keeps only the local yaw, so a camera above or
// below the avatar does not tip it over.
void IKDummy::FaceCamera(const Vector3& cameraPosition) {
    transform().LookAt(cameraPosition);
    Vector3 euler = transform().localEulerAngles();
    transform().SetLocalEulerAngles(Vector3(0.0f, euler.y, 0.0f));
}

void IKDummy::LateUpdate() {
    if (!HeadFollow || !PlayerTransform) return;
    Transform* camera = cameraTransform.get();
    if (!camera || !LeftHandFollow || !RightHandFollow || !HasHandMarkers()) return;

    // The turn comes first because the look-at marker below copies the avatar's resulting
    // rotation.
    FaceCamera(camera->position());
    if (Transform* look = lookatDummy.get())
        look->SetPositionAndRotation(camera->position(), transform().rotation());

    // Setting a world pose on a child of the player and reading its local pose converts between
    // the two spaces. With an unrotated, unscaled player at (2, 0, 0), a controller at (2.3, 1, 0)
    // gives the local position (0.3, 1, 0).
    leftHandOnPlayer->SetPositionAndRotation(LeftHandFollow->position(), LeftHandFollow->rotation());
    rightHandOnPlayer->SetPositionAndRotation(RightHandFollow->position(), RightHandFollow->rotation());

    leftLocalPosition = leftHandOnPlayer->localPosition();
    leftLocalRotation = leftHandOnPlayer->localRotation();
    rightLocalPosition = rightHandOnPlayer->localPosition();
    rightLocalRotation = rightHandOnPlayer->localRotation();
    leftDummy->SetLocalPositionAndRotation(leftLocalPosition, leftLocalRotation);
    rightHandDummy->SetLocalPositionAndRotation(rightLocalPosition, rightLocalRotation);
}

void IKDummy::OnCopied(engine::CopyMap& map) {
    for (auto* ref : {&ThisEyeBone, &PlayerTransform, &HeadFollow, &RightHandFollow, &LeftHandFollow})
        map.Remap(*ref);
}

void IKDummy::OnAnimatorIK(int /*layer*/) {
    engine::Animator* a = animator.get();
    Transform* camera = cameraTransform.get();
    Transform* eye = ThisEyeBone.get();
    if (!a || !camera || !eye || !leftDummy || !rightHandDummy) return;

    a->SetLookAtWeight(1.0f);
    a->SetLookAtPosition(camera->position());
    for (AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        a->SetIKPositionWeight(hand, 1.0f);
        a->SetIKRotationWeight(hand, 1.0f);
    }
    // The player-relative position is reused as a point in the eye bone's frame, while the
    // rotation is applied on top of the avatar's own. Until LateUpdate has stored a pose, the
    // position is zero and the hand goal sits at the eye bone plus the offset.
    a->SetIKPosition(AvatarIKGoal::LeftHand, eye->TransformPoint(leftLocalPosition + LeftHandsOffset));
    a->SetIKRotation(AvatarIKGoal::LeftHand, transform().rotation() * leftDummy->localRotation());
    a->SetIKPosition(AvatarIKGoal::RightHand, eye->TransformPoint(rightLocalPosition + RightHandsOffset));
    a->SetIKRotation(AvatarIKGoal::RightHand, transform().rotation() * rightHandDummy->localRotation());
}

}  // namespace Torvik
