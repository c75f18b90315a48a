#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

// The display name of an enemy.
class VREnemyIdentity : public engine::Behaviour {
public:
    std::string enemyName;

    // Also renames the object "<name>_<instance number>".
    void AssignName(const std::string& name);
};

}  // namespace game
