#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "input/AnimationInput.h"

namespace engine {
class Animator;
}

namespace Torvik {

// Drives animator float parameters from input actions.
class AnimateOnInput : public engine::Behaviour {
public:
    std::vector<AnimationInput> animationInputs;
    engine::Ref<engine::Animator> animator;

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;
};

}  // namespace Torvik
