#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Torvik {

// On the head collider: while it is pressed against geometry, shifts the camera rig sideways so
// the view stays where the collider was stopped and the head cannot pass through.
class HeadCollisionMove : public engine::Behaviour {
public:
    bool CollisionEnabled = true;
    bool OnlyCollideAgainstWorld = true;
    std::string worldTag = "World";
    engine::Ref<engine::GameObject> cameraRig;
    engine::Ref<engine::Transform> centerEyeAnchor;  // the headset

    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    bool Counts(const engine::Collision& collision) const;
    void ShiftRigToHeadCollider();
};

}  // namespace Torvik
