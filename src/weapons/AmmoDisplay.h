/*
 * Declares a component that links a weapon to a text label; OnGUI checks both references through
 * their partner records before it writes, and OnCopied remaps them for a copy.
 */
#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class Text;
}

namespace Torvik {

class RaycastWeapon;

// Shows one gun's chamber ("1" or "0") and its rounds.
class AmmoDisplay : public engine::Behaviour {
public:
    engine::Ref<RaycastWeapon> Weapon;
    engine::Ref<engine::Text> AmmoLabel;

    void OnGUI() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    RequiredPartner weapon{"AmmoDisplay", "Weapon", "nothing is shown"};
    RequiredPartner label{"AmmoDisplay", "AmmoLabel", "nothing is shown"};
};

}  // namespace Torvik
