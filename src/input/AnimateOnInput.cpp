/*
 * Copies input action values into animator parameters every frame; without an animator nothing
 * happens, and entries lacking an action leave their parameter untouched.
 */
#include "input/AnimateOnInput.h"

#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "engine/input/InputAction.h"

namespace Torvik {

void AnimateOnInput::Update() {
    engine::Animator* target = animator.get();
    if (!target) return;
    for (const AnimationInput& input : animationInputs)
        if (input.action) target->SetFloat(input.animationPropertyName, input.action->ReadFloat());
}

void AnimateOnInput::OnCopied(engine::CopyMap& map) {
    map.Remap(animator);
}

}  // namespace Torvik
