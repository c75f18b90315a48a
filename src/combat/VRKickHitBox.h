#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class AudioClip;
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// The striking part of a kick: an enemy entering the foot's trigger is registered with the combo
// manager, damaged and knocked back. The kick manager decides when the trigger is armed.
class VRKickHitBox : public engine::Behaviour {
public:
    float kickDamage = 25.0f;
    float knockbackForce = 15.0f;
    std::shared_ptr<engine::AudioClip> kickSound;
    engine::Ref<engine::GameObject> kickImpactEffect;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
