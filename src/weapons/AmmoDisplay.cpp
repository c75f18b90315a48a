/*
 * Writes the chamber state and bullet count into the label on each GUI call, such as "1 / 12".
 */
#include "weapons/AmmoDisplay.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "weapons/RaycastWeapon.h"

namespace Torvik {

void AmmoDisplay::OnCopied(engine::CopyMap& map) {
    map.Remap(Weapon);
    map.Remap(AmmoLabel);
}

void AmmoDisplay::OnGUI() {
    // Both checks run before the exit, so neither missing partner hides the other.
    bool hasWeapon = weapon.Check(Weapon != nullptr, *this);
    bool hasLabel = label.Check(AmmoLabel != nullptr, *this);
    if (!hasWeapon || !hasLabel) return;
    AmmoLabel->text = fmt::format("{} / {}", Weapon->BulletInChamber ? "1" : "0", Weapon->GetBulletCount());
}

}  // namespace Torvik
