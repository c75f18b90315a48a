#include "combat/VRSpecialAttackManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace game {

void VRSpecialAttackManager::Update() {
    RegenerateMana(engine::Time::deltaTime());
}

void VRSpecialAttackManager::RegenerateMana(float deltaTime) {
    if (currentMana < maxMana) currentMana = std::min(currentMana + manaRegenRate * deltaTime, maxMana);
}

void VRSpecialAttackManager::OnCopied(engine::CopyMap& map) {
    for (AttackSettings& slot : attackSlots) {
        map.Remap(slot.projectilePrefab);
        map.Remap(slot.fizzleEffectPrefab);
    }
    map.Remap(headset);
    map.Remap(leftControllerAnchor);
    map.Remap(rightControllerAnchor);
}

}  // namespace game
