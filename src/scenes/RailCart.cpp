#include "scenes/RailCart.h"

#include <cmath>

#include "engine/CopyMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void RailCart::Start() {
    body = GetComponent<engine::Rigidbody>();
    start = transform().position();
}

void RailCart::FixedUpdate() {
    engine::Rigidbody* cart = body.get();
    if (!cart || Period <= 0.0f) return;
    elapsed += engine::Time::fixedDeltaTime();
    // 0 at the start, 1 at the far end, back to 0 after a period.
    const float along = 0.5f - 0.5f * std::cos(elapsed * 2.0f * engine::PI / Period);
    cart->MovePosition(start + Travel * along);
}

void RailCart::OnCopied(engine::CopyMap& map) {
    map.Remap(body);
}

}  // namespace game
