#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace Torvik {

// Keeps its object below the headset, following an object (or the character) sideways and turning
// gradually towards that object's facing.
class RotateWithHMD : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> FollowTransform;
    engine::Ref<engine::CharacterController> Character;
    engine::Vector3 Offset{0.0f, -0.25f, 0.0f};
    float RotateSpeed = 5.0f;
    float MovementSmoothing = 0.0f;
    bool ParentToCharacter = false;

    void Start() override;
    void LateUpdate() override;
    void OnCopied(engine::CopyMap& map) override;

    engine::Transform* rotationReference() const { return rotationReferenceRef.get(); }

private:
    engine::Transform* Followed() const;
    engine::Vector3 TargetPosition() const;

    engine::Vector3 followVelocity{0.0f};
    engine::Ref<engine::Transform> parentAtStart;
    engine::Ref<engine::Transform> rotationReferenceRef;
    engine::Ref<engine::Transform> mainCamera;
};

}  // namespace Torvik
