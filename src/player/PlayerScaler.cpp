/*
 * Changes one scale value by the frame time while the stick or a key is held, limits it, and
 * writes it to the listed objects on each frame, even when it has not changed.
 */
#include "player/PlayerScaler.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/input/LegacyInput.h"
#include "input/InputBridge.h"

namespace Torvik {

void PlayerScaler::Start() {
    input = &InputBridge::Instance();
}

void PlayerScaler::Update() {
    const auto& keys = engine::World::Current().Service<engine::LegacyInput>();
    const InputBridge* bridge = input.get();
    const float stick = bridge ? bridge->RightThumbstickAxis.y : 0.0f;
    // Shrinking is tested first, so it wins when both directions are pressed.
    if (stick < -kStickThreshold || keys.GetKey(engine::KeyCode::H))
        Scale -= engine::Time::deltaTime();
    else if (stick > kStickThreshold || keys.GetKey(engine::KeyCode::J))
        Scale += engine::Time::deltaTime();
    // Limited before it is applied, so no object receives a size outside the range.
    Scale = engine::Clamp(Scale, kMinScale, kMaxScale);
    for (const auto& object : ScaleObjects)
        if (engine::Transform* t = object.get()) t->SetLocalScale(engine::Vector3(Scale));
}

void PlayerScaler::OnCopied(engine::CopyMap& map) {
    map.Remap(ScaleObjects);
    input = nullptr;
}

}  // namespace Torvik
