#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class CharacterController;
}

namespace Torvik {

class TorvikPlayerController;

// Keeps its own character controller under the headset of the player controller above it, with
// the view left where it was.
class CharacterConstraint : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    virtual void CheckCharacterCollisionMove();

private:
    engine::Ref<TorvikPlayerController> playerController;
    engine::Ref<engine::CharacterController> characterController;
};

}  // namespace Torvik
