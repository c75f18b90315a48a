/*
 * Matches guns to ammunition by words in object names and keeps one counter for each kind. Update
 * shows the dispenser while either hand holds a matching gun. GrabAmmo takes a template and its
 * counter from TakeAmmo, copies the template at the hand and passes the copy to the grabber, while
 * AddAmmo puts stock back.
 */
#include "weapons/AmmoDispenser.h"

#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "grab/Grabbable.h"
#include "grab/GrabbableRingHelper.h"
#include "grab/Grabber.h"
#include "grab/RingHelper.h"

namespace Torvik {

namespace {
constexpr const char* kShotgun = "Shotgun";
constexpr const char* kRifle = "Rifle";
constexpr const char* kPistol = "Pistol";

// The match is a case-sensitive substring: "Rifle_02" counts as a rifle, "rifle_02" does not.
bool NameHas(const engine::GameObject& object, const char* text) {
    return object.name().find(text) != std::string::npos;
}
}  // namespace

void AmmoDispenser::OnCopied(engine::CopyMap& map) {
    map.Remap(AmmoDispenserObject);
}

bool AmmoDispenser::HoldsGun(const engine::Ref<Grabber>& hand, const char* kind) const {
    Grabbable* held = hand ? hand->HeldGrabbable.get() : nullptr;
    return held && NameHas(held->gameObject(), kind);
}

void AmmoDispenser::Update() {
    bool gunInHand = false;
    for (const char* kind : {kShotgun, kPistol, kRifle})
        gunInHand = gunInHand || HoldsGun(LeftGrabber, kind) || HoldsGun(RightGrabber, kind);
    // SetActive is called just when the state differs, not every frame.
    if (engine::GameObject* shown = AmmoDispenserObject.get(); shown && shown->activeSelf() != gunInHand)
        shown->SetActive(gunInHand);
}

// A kind whose template is missing is passed over with its stock kept.
AmmoDispenser::Choice AmmoDispenser::TakeAmmo() {
    struct Rule {
        const char* kind;
        int* stock;
        engine::GameObject* ammo;
    };
    // The order is the priority: shotgun, rifle, pistol, and the left hand before the right within
    // a kind. With a pistol in the left hand and a rifle in the right, a rifle clip comes out;
    // once the rifle stock is 0, a pistol clip does.
    const Rule rules[] = {{kShotgun, &CurrentShotgunShells, ShotgunShell.get()},
                          {kRifle, &CurrentRifleClips, RifleClip.get()},
                          {kPistol, &CurrentPistolClips, PistolClip.get()}};
    for (const Rule& rule : rules)
        for (const engine::Ref<Grabber>* hand : {&LeftGrabber, &RightGrabber})
            if (HoldsGun(*hand, rule.kind) && *rule.stock > 0 && rule.ammo) {
                *rule.stock -= 1;
                // The stock is already reduced here; the returned pointer lets GrabAmmo undo that
                // when the hand-over fails.
                return {rule.ammo, rule.stock};
            }
    return {};
}

engine::GameObject* AmmoDispenser::GetAmmo() {
    return TakeAmmo().ammo;
}

void AmmoDispenser::GrabAmmo(Grabber* grabber) {
    if (!grabber) return;
    Choice choice = TakeAmmo();
    if (!choice.ammo) return;
    engine::Transform& hand = grabber->transform();
    engine::GameObject& copy = engine::Instantiate(*choice.ammo, hand.position(), hand.rotation());
    Grabbable* grabbable = copy.GetComponent<Grabbable>();
    if (!grabbable) {
        engine::Debug::LogError("AmmoDispenser on \"" + gameObject().name() + "\": \"" + choice.ammo->name() +
                                "\" has no Grabbable to hand over; the round goes back into stock");
        engine::Destroy(&copy);
        *choice.stock += 1;
        return;
    }
    // Handed-out ammunition shows no grab ring.
    if (auto* ringMaker = copy.GetComponentInChildren<GrabbableRingHelper>(true)) {
        engine::Destroy(ringMaker);
        if (auto* ring = copy.GetComponentInChildren<RingHelper>(true)) engine::Destroy(&ring->gameObject());
    }
    // Parented for a moment so that the offset is measured in the hand's own axes: a grab offset
    // of (0, 0, 0.1) puts the copy at local (0, 0, -0.1).
    copy.transform().SetParent(&hand);
    copy.transform().SetLocalPosition(-grabbable->GrabPositionOffset());
    copy.transform().SetParent(nullptr);
    grabber->GrabGrabbable(grabbable);
}

void AmmoDispenser::AddAmmo(const std::string& name) {
    // The first match wins, and a name with none of the three words changes nothing.
    if (name.find(kShotgun) != std::string::npos)
        CurrentShotgunShells += 1;
    else if (name.find(kRifle) != std::string::npos)
        CurrentRifleClips += 1;
    else if (name.find(kPistol) != std::string::npos)
        CurrentPistolClips += 1;
}

}  // namespace Torvik
