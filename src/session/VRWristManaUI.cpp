#include "session/VRWristManaUI.h"

#include "combat/VRSpecialAttackManager.h"
#include "engine/World.h"
#include "engine/ui/Image.h"

namespace game {

void VRWristManaUI::Update() {
    const VRSpecialAttackManager* mana = attackManager.get();
    engine::Image* bar = manaBarFill.get();
    if (!mana || !bar) return;
    bar->SetFillAmount(mana->maxMana > 0.0f ? mana->currentMana / mana->maxMana : 0.0f);
}

void VRWristManaUI::OnCopied(engine::CopyMap& map) {
    map.Remap(attackManager);
    map.Remap(manaBarFill);
}

}  // namespace game
