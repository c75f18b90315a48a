/*
 * Polls the hands in Update and rewrites the text in OnGUI only when the count or capacity has
 * changed. The current pair carries the values from one to the other, while the shown pair
 * remembers what was last sent to UpdateTextCount.
 */
#include "weapons/HeldAmmoDisplay.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "weapons/RaycastWeapon.h"

namespace Torvik {

void HeldAmmoDisplay::OnCopied(engine::CopyMap& map) {
    map.Remap(AmmoDisplayText);
}

RaycastWeapon* HeldAmmoDisplay::WeaponIn(const engine::Ref<Grabber>& hand) {
    Grabbable* held = hand ? hand->HeldGrabbable.get() : nullptr;
    return held ? held->GetComponent<RaycastWeapon>() : nullptr;
}

void HeldAmmoDisplay::Update() {
    // Zeroed each frame so that hands without a gun yield 0 and 0, which UpdateTextCount turns
    // into dashes.
    currentCount = 0;
    currentMax = 0;
    RaycastWeapon* weapon = nullptr;
    if (RaycastWeapon* right = WeaponIn(RightGrabber)) {
        rightWeapon = right;
        weapon = right;
    } else if (RaycastWeapon* left = WeaponIn(LeftGrabber)) {
        leftWeapon = left;
        weapon = left;
    }
    if (!weapon) return;
    currentCount = weapon->GetBulletCount();
    currentMax = weapon->GetMaxBulletCount();
}

void HeldAmmoDisplay::OnGUI() {
    if (shownCount == currentCount && shownMax == currentMax) return;
    UpdateTextCount(currentCount, currentMax);
    shownCount = currentCount;
    shownMax = currentMax;
}

void HeldAmmoDisplay::UpdateTextCount(int count, int max) {
    engine::Text* text = AmmoDisplayText.get();
    if (!text) return;
    // Dashes need both values at zero: an empty gun with capacity 10 reads "0 / 10".
    text->text = count == 0 && max == 0 ? "-- / --" : fmt::format("{0} / {1}", count, max);
}

}  // namespace Torvik
