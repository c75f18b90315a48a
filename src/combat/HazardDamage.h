#pragma once
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

// One kind of dangerous floor zone, recognised by the tag of its collider.
struct HazardDamage {
    std::string zoneTag;
    float damagePerSecond = 0.0f;
    engine::Ref<engine::GameObject> visualEffectPrefab;
};

}  // namespace game
