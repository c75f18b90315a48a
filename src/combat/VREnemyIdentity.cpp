/*
 * Keeps the display name plain while the number tells apart objects whose enemies share a name.
 */
#include "combat/VREnemyIdentity.h"

#include <fmt/format.h>

#include "engine/GameObject.h"

namespace game {

void VREnemyIdentity::AssignName(const std::string& name) {
    enemyName = name;
    gameObject().SetName(fmt::format("{}_{}", name, gameObject().GetInstanceID()));
}

}  // namespace game
