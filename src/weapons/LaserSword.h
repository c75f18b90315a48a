#pragma once
#include "engine/Ref.h"
#include "grab/GrabbableEvents.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Torvik {

class Grabbable;

// A blade that grows while the trigger is held (or stays out once the right controller's B
// switched it on), stops short where its ray meets an obstacle, sparks and buzzes the hand there,
// and raises the pitch of its sound while it touches something.
class LaserSword : public GrabbableEvents {
public:
    // Its local scale y is the blade's length (1: full).
    engine::Ref<engine::Transform> BladeTransform;
    // The blade's ray starts at its position and runs along its up axis.
    engine::Ref<engine::Transform> RaycastTransform;
    int LaserCollision = 0;
    // Sparks at the contact point, placed through their parent transform.
    engine::Ref<engine::ParticleSystem> CollisionParticle;
    bool BladeEnabled = false;
    // Ray length (m): the world length of the full blade.
    float LaserLength = 1.0f;
    // Rate (per second) of the blade's growth and retraction.
    float LaserActivateSpeed = 10.0f;
    engine::Ref<engine::AudioSource> CollisionAudio;
    // The blade touches something this frame.
    bool Colliding = false;

    void Start() override;
    void Update() override;
    void OnTrigger(float value) override;
    void OnCopied(engine::CopyMap& map) override;

private:
    bool BladeOn() const { return BladeEnabled || bladeToggledOn; }
    void GrowBlade(engine::Transform& blade);
    void CheckCollision();

    engine::Ref<Grabbable> swordGrabbable;
    bool bladeToggledOn = false;
    RequiredPartner blade{"LaserSword", "BladeTransform", "the blade neither grows nor cuts"};
    RequiredPartner ray{"LaserSword", "RaycastTransform", "the blade is never cut"};
    RequiredPartner audio{"LaserSword", "CollisionAudio", "its sound shows no contact"};
};

}  // namespace Torvik
