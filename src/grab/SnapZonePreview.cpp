/*
 * Switches a preview object according to what the hands hold and whether the parent zone is empty.
 * Start looks up the zone and the hands, and Update then compares the wanted state with the last
 * known one, touching the preview object only when they differ.
 */
#include "grab/SnapZonePreview.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "grab/SnapZone.h"

namespace Torvik {

void SnapZonePreview::Start() {
    zone = GetComponentInParent<SnapZone>();
    AssignGrabbers();
    // Starting from the real state lets the first Update hide a preview that was left active in
    // the scene.
    if (engine::GameObject* preview = PreviewObject.get()) previewShown = preview->activeSelf();
}

void SnapZonePreview::OnCopied(engine::CopyMap& map) {
    map.Remap(PreviewObject);
    map.Remap(OtherGrabbableMustBeGrabbed);
    // Start finds the zone above the copy, which may be a different one.
    zone.reset();
}

void SnapZonePreview::AssignGrabbers() {
    engine::GameObject* player = engine::World::Current().FindWithTag("Player");
    // Without a player both hands stay unknown, and the preview is not shown.
    if (!player) return;
    for (Grabber* grabber : player->GetComponentsInChildren<Grabber>()) {
        if (grabber->HandSide == ControllerHand::Right) rightGrabber = grabber;
        if (grabber->HandSide == ControllerHand::Left) leftGrabber = grabber;
    }
}

void SnapZonePreview::Update() {
    if (zone) UpdatePreviewVisibility();
}

bool SnapZonePreview::HoldsPrefixedObject(const Grabber* grabber) const {
    const Grabbable* held = grabber ? grabber->HeldGrabbable.get() : nullptr;
    // The match is at the start and respects case: the prefix "Sword" accepts "Sword_2" but not
    // "Old Sword".
    return held && held->gameObject().name().starts_with(ObjectPrefix);
}

void SnapZonePreview::UpdatePreviewVisibility() {
    bool show = false;
    const Grabbable* required = OtherGrabbableMustBeGrabbed.get();
    if (!zone->HeldItem && (!required || required->BeingHeld))
        show = HoldsPrefixedObject(rightGrabber.get()) || HoldsPrefixedObject(leftGrabber.get());
    engine::GameObject* preview = PreviewObject.get();
    if (show == previewShown || !preview) return;
    preview->SetActive(show);
    previewShown = preview->activeSelf();
}

}  // namespace Torvik
