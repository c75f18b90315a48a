/*
 * Calls EjectMagazine with zero force when a second magazine enters the trigger, which detaches
 * the seated one without a push.
 */
#include "weapons/MagazineEjector.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "grab/Grabbable.h"
#include "weapons/Magazine.h"
#include "weapons/MagazineSlide.h"

namespace Torvik {

void MagazineEjector::OnCopied(engine::CopyMap& map) {
    map.Remap(magazineSlide);
}

void MagazineEjector::OnTriggerEnter(engine::Collider& other) {
    MagazineSlide* well = magazineSlide.get();
    if (!well || !well->HeldMagazine) return;
    engine::GameObject& toucher = other.gameObject();
    Grabbable* grabbable = toucher.GetComponent<Grabbable>();
    // The seated magazine itself is excluded, and the toucher needs both a Grabbable and a
    // Magazine.
    if (!grabbable || grabbable == well->HeldMagazine.get() || !toucher.GetComponent<Magazine>()) return;
    well->EjectMagazine(0.0f);
}

}  // namespace Torvik
