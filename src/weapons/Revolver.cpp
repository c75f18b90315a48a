/*
 * Adds a swinging cylinder, a hammer and chamber inserts to the RaycastWeapon on the same object.
 * That weapon does the shooting; its shot and empty-shot events advance the current chamber here,
 * while OnTrigger poses hammer and cylinder from the trigger value. Opening and closing run as
 * coroutines that hold cylinderMoving while the arm swings and use the weapon's SafetyOn to block
 * shots until it is closed again. Start must run first, as it connects the events, counts the
 * chambers and stores the arm's rest angles.
 */
#include "weapons/Revolver.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "weapons/Bullet.h"
#include "weapons/MagazineSlide.h"
#include "weapons/RaycastWeapon.h"
#include "weapons/WeaponSpinner.h"

namespace Torvik {

namespace {
// Far lower than the 0.5 at which the weapon itself re-arms, so the hammer stays down until the
// trigger is almost fully released.
constexpr float kTriggerRearmed = 0.05f;
constexpr float kShotSettleSeconds = 0.2f;
}  // namespace

void Revolver::Start() {
    weapon = GetComponent<RaycastWeapon>();
    spinner = GetComponent<WeaponSpinner>();
    if (RaycastWeapon* w = weapon.get()) {
        // A copy of a live revolver carries its original's listeners, already pointed at the copy.
        w->onShootEvent.RemoveListener(shootToken);
        w->onPlayedEmptyShotEvent.RemoveListener(emptyShotToken);
        shootToken = w->onShootEvent.AddListener(*this, &Revolver::OnShoot);
        emptyShotToken = w->onPlayedEmptyShotEvent.AddListener(*this, &Revolver::OnPlayedEmptyShot);
    }
    // A designer sets the open arm at its angle; read back in 0..360 it never equals a negative one.
    engine::Transform* cylinderArm = CylinderArm.get();
    cylinderOpen = cylinderArm && cylinderArm->localEulerAngles().x == CylinderArmOpenAngle;
    if (BulletInserts.empty())
        for (MagazineSlide* chamber : GetComponentsInChildren<MagazineSlide>())
            BulletInserts.emplace_back(chamber);
    // Counted once; inserts added to the list later do not change the cylinder's step.
    chamberCount = static_cast<int>(BulletInserts.size());
    if (cylinderArm) armRestAngles = cylinderArm->localEulerAngles();
    HasPartners();
}

void Revolver::OnCopied(engine::CopyMap& map) {
    map.Remap(CylinderArm);
    map.Remap(CylinderTransform);
    map.Remap(BulletInserts);
    map.Remap(SecondHandTrigger);
    map.Remap(HammerTransform);
    // A copy taken during a swing must not keep this flag, as it blocks the buttons and the flick.
    cylinderMoving = false;
}

// Both checks run before they are combined, so a revolver lacking both partners reports both.
bool Revolver::HasPartners() {
    bool hasGun = gun.Check(weapon != nullptr, *this);
    bool hasArm = arm.Check(CylinderArm != nullptr, *this);
    return hasGun && hasArm;
}

// Chambers run from 1 to chamberCount: with six, 5 goes to 6 and 6 goes back to 1.
void Revolver::OnShoot() {
    triggerReady = false;
    currentChamber = currentChamber + 1 > chamberCount ? 1 : currentChamber + 1;
}

// A dry pull turns the cylinder on just like a live one.
void Revolver::OnPlayedEmptyShot() {
    OnShoot();
}

void Revolver::OnTrigger(float triggerValue) {
    // This check is what allows weapon to be dereferenced below.
    if (!HasPartners()) return;
    if (triggerValue < kTriggerRearmed && !triggerReady) triggerReady = true;
    RaycastWeapon& w = *weapon;
    bool recentShot = engine::Time::time() - w.GetLastShotTime() < kShotSettleSeconds;
    bool ready = w.GetReadyToShoot() && triggerReady;
    AnimateHammer(triggerValue, recentShot, ready);
    AnimateCylinder(triggerValue, recentShot, ready);
    if (cylinderOpen && !cylinderMoving) CheckFlickClose();
    GrabbableEvents::OnTrigger(triggerValue);
}

// The hammer rises with the pull and drops to zero on the shot, then stays there until both the
// weapon and the trigger are ready again.
void Revolver::AnimateHammer(float triggerValue, bool recentShot, bool ready) {
    engine::Transform* hammer = HammerTransform.get();
    if (!hammer || cylinderOpen) return;
    float angle = recentShot || !ready ? 0.0f : HammerOpenAngle * triggerValue;
    hammer->SetLocalEulerAngles(engine::Vector3(angle, 0.0f, 0.0f));
}

// With six chambers the step is 60 degrees. At chamber 2, ready and half pulled with no recent
// shot, the angle is 120 + 30 = 150. Right after a shot the pull is left out, since currentChamber
// has already moved on. No chambers gives a step of zero instead of a division by zero.
void Revolver::AnimateCylinder(float triggerValue, bool recentShot, bool ready) {
    engine::Transform* cylinder = CylinderTransform.get();
    if (!RotateCylinderOnFire || cylinderOpen || !cylinder) return;
    float step = chamberCount > 0 ? static_cast<float>(360 / chamberCount) : 0.0f;
    float angle = step * static_cast<float>(currentChamber);
    if (!recentShot) angle += step * triggerValue;
    if (!ready) angle = 0.0f;
    cylinder->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, angle));
}

// Closes when the spin is at or below the threshold, so a negative threshold needs a turn in the
// negative direction. OnTrigger calls this only while the cylinder is open and still, so the
// toggle can only close it.
void Revolver::CheckFlickClose() {
    Grabber* hand = thisGrabber.get();
    InputBridge* bridge = input.get();
    engine::Vector3 spin =
        hand && bridge ? bridge->GetControllerAngularVelocity(hand->HandSide) : engine::Vector3(0.0f);
    float v = spin.z;
    if (UseAngularXForFlickClose) {
        MagnitudeShower = spin.x;
        v = spin.x;
    }
    if (v <= FlickCloseMagnitude) ToggleSpindle();
}

// Button 1 ejects when open and spins when closed; during a swing it does neither, but the base
// class still hears of it.
void Revolver::OnButton1Down() {
    if (cylinderOpen && !cylinderMoving) {
        EjectBullets();
    } else if (SpinOnButton1 && spinner && !spinner->IsSpinning() && !cylinderOpen && !cylinderMoving) {
        spinner->DoSpin();
    }
    GrabbableEvents::OnButton1Down();
}

void Revolver::OnButton2Down() {
    if (!cylinderMoving) ToggleSpindle();
    GrabbableEvents::OnButton2Down();
}

// Does not look at cylinderMoving itself. Callers must, or two routines would move the arm at
// once.
void Revolver::ToggleSpindle() {
    if (!HasPartners()) return;
    StartCoroutine(cylinderOpen ? CloseCylinderRoutine() : OpenCylinderRoutine());
}

void Revolver::SetArmZ(float z) {
    if (engine::Transform* a = CylinderArm.get())
        a->SetLocalEulerAngles(engine::Vector3(armRestAngles.x, armRestAngles.y, z));
}

engine::Routine Revolver::OpenCylinderRoutine() {
    cylinderMoving = true;
    VRUtils::Instance().PlaySpatialClipAt(CylinderOpenSound, transform().position(), 0.4f, 0.5f, 0.0f);
    // Set before the first wait, so no shot can go off while the arm swings out.
    if (weapon) weapon->SafetyOn = true;
    float currentX = CylinderArm ? CylinderArm->localEulerAngles().x : 0.0f;
    co_await engine::WaitForEndOfFrame();
    while (currentX >= CylinderArmOpenAngle) {
        currentX -= engine::Time::deltaTime() * OpenSpeed;
        SetArmZ(currentX);
        co_await engine::WaitForEndOfFrame();
    }
    // The inserts take rounds only once the arm is out.
    EnableInserts();
    if (engine::Collider* support = SecondHandTrigger.get(); support && DisableHandTriggerOnSpindleOpen)
        support->SetEnabled(false);
    // The last step of the loop can pass the open angle, so the arm is set to it exactly.
    SetArmZ(CylinderArmOpenAngle);
    cylinderOpen = true;
    cylinderMoving = false;
    CheckAutoEject();
}

// Undoes the opening in reverse: the inserts stop taking rounds first, and the safety comes off
// only after the arm is back at its rest angles. The loop counts up to zero, so it expects a
// negative open angle; otherwise the arm snaps shut at once.
engine::Routine Revolver::CloseCylinderRoutine() {
    cylinderMoving = true;
    DisableInserts();
    float currentX = CylinderArmOpenAngle;
    while (currentX < 0.0f) {
        currentX += engine::Time::deltaTime() * CloseSpeed;
        SetArmZ(currentX);
        co_await engine::WaitForEndOfFrame();
    }
    if (engine::Transform* a = CylinderArm.get()) a->SetLocalEulerAngles(armRestAngles);
    VRUtils::Instance().PlaySpatialClipAt(CylinderCloseSound, transform().position(), 0.35f, 0.0f, 0.0f);
    if (engine::Collider* support = SecondHandTrigger.get(); support && DisableHandTriggerOnSpindleOpen)
        support->SetEnabled(true);
    cylinderOpen = false;
    if (weapon) weapon->SafetyOn = false;
    cylinderMoving = false;
}

void Revolver::EjectBullets() {
    for (const auto& chamber : BulletInserts)
        if (MagazineSlide* c = chamber.get()) c->EjectMagazine();
}

// A held round in which no Bullet is found counts as a spent shell and is thrown out; live rounds
// stay in.
void Revolver::CheckAutoEject() {
    if (!AutoEjectEmptyShells) return;
    for (const auto& chamber : BulletInserts) {
        MagazineSlide* c = chamber.get();
        Grabbable* round = c ? c->HeldMagazine.get() : nullptr;
        if (round && !round->GetComponentInChildren<Bullet>()) c->EjectMagazine();
    }
}

void Revolver::SetInsertsGrabbable(bool grabbable) {
    for (const auto& chamber : BulletInserts)
        if (MagazineSlide* c = chamber.get()) c->CanGrabMagazine = grabbable;
}

void Revolver::EnableInserts() {
    SetInsertsGrabbable(true);
}

void Revolver::DisableInserts() {
    SetInsertsGrabbable(false);
}

}  // namespace Torvik
