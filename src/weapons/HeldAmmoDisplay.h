#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

namespace Torvik {

class Grabber;
class RaycastWeapon;

// Shows the rounds and capacity of the gun in either hand (the right one first).
class HeldAmmoDisplay : public engine::Behaviour {
public:
    engine::Ref<Grabber> LeftGrabber;
    engine::Ref<Grabber> RightGrabber;
    engine::Ref<engine::Text> AmmoDisplayText;

    void Update() override;
    void OnGUI() override;
    void OnCopied(engine::CopyMap& map) override;

    void UpdateTextCount(int count, int max);

private:
    static RaycastWeapon* WeaponIn(const engine::Ref<Grabber>& hand);

    int currentCount = 0;
    int currentMax = 0;
    // What the text shows; it starts empty, so the first drawing writes it.
    int shownCount = -1;
    int shownMax = -1;
    engine::Ref<RaycastWeapon> rightWeapon;
    engine::Ref<RaycastWeapon> leftWeapon;
};

}  // namespace Torvik
