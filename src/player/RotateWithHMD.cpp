/*
 * Moves an object after a followed transform and the main camera, and turns it towards a helper
 * object's rotation. Start creates the helper and parents it to the followed transform, so the
 * helper turns with it. LateUpdate finds the camera when it has none, then takes a target from
 * TargetPosition and eases towards it. TargetPosition reads the camera without a check, so the
 * camera test has to come first.
 */
#include "player/RotateWithHMD.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CharacterController.h"

namespace Torvik {

void RotateWithHMD::Start() {
    // Serves as the helper's parent when there is neither a follow transform nor a character.
    parentAtStart = transform().parent();
    engine::GameObject& reference = engine::World::Current().CreateGameObject("RotateReferenceObject");
    reference.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    rotationReferenceRef = &reference.transform();
    engine::Transform* character = Character ? &Character->transform() : nullptr;
    if (ParentToCharacter && character) transform().SetParent(character);
    if (auto* follow = FollowTransform.get())
        reference.transform().SetParent(follow);
    else if (character)
        reference.transform().SetParent(character);
    else
        reference.transform().SetParent(parentAtStart.get());
}

engine::Transform* RotateWithHMD::Followed() const {
    // An explicit follow transform wins over the character, the same order Start uses to parent
    // the helper.
    if (auto* follow = FollowTransform.get()) return follow;
    return Character ? &Character->transform() : nullptr;
}

engine::Vector3 RotateWithHMD::TargetPosition() const {
    engine::Vector3 target(0.0f);
    if (const engine::Transform* followed = Followed()) {
        // Offset turns and scales with the followed transform and is subtracted: an unrotated,
        // unscaled one at x = 1 with Offset.x = 0.2 gives x = 0.8. With nothing to follow, x and z
        // stay 0.
        const engine::Vector3 along = followed->position() - followed->TransformVector(Offset);
        target.x = along.x;
        target.z = along.z;
    }
    // The camera's height minus the offset's (not plus): the object stands that far below the head.
    target.y = mainCamera->position().y - Offset.y;
    return target;
}

void RotateWithHMD::LateUpdate() {
    engine::Transform* reference = rotationReferenceRef.get();
    // The lookup repeats each frame until a tagged camera exists. The helper is realigned with its
    // parent only on the frame the camera is found.
    if (!mainCamera) {
        if (engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera")) {
            mainCamera = &camera->transform();
            if (reference) {
                reference->SetPosition(mainCamera->position());
                reference->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
            }
        }
    }
    if (!mainCamera) return;
    const engine::Vector3 target = TargetPosition();
    // A target that is not finite is skipped, because it would spoil both the position and the
    // velocity carried over to later frames.
    if (!engine::IsFinite(target)) return;
    const float dt = engine::Time::deltaTime();
    // SmoothDamp with a smoothing time of 0 lands on the target at once.
    transform().SetPosition(engine::SmoothDamp(transform().position(), target, followVelocity,
                                               MovementSmoothing, engine::Infinity, dt));
    // Turns by a share of the remaining angle: at speed 5 and a 0.02 s frame that is a tenth.
    if (reference)
        transform().SetRotation(
            engine::Slerp(transform().rotation(), reference->rotation(), dt * RotateSpeed));
}

void RotateWithHMD::OnCopied(engine::CopyMap& map) {
    map.Remap(FollowTransform);
    map.Remap(Character);
    // The copy must not turn after the original's helper; while the reference is empty, LateUpdate
    // moves but does not turn.
    parentAtStart.reset();
    rotationReferenceRef.reset();
    mainCamera.reset();
    followVelocity = engine::Vector3(0.0f);
}

}  // namespace Torvik
