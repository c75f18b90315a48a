/*
 * Takes a magazine into a weapon's well, slides it home, locks it and lets it out again.
 * AttachGrabbableMagazine puts it under this transform in the inserting state, and
 * PositionHeldMagazine moves it up each frame until LockMagazine fixes it and informs the weapon.
 * Leaving by hand or by ejection goes through DetachMagazine, which undoes the attachment and
 * stamps the time. HeldMagazine marks the well as occupied, and the stamp keeps a magazine just
 * let go from being taken straight back.
 */
#include "weapons/MagazineSlide.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "grab/GrabberArea.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "weapons/Magazine.h"
#include "weapons/RaycastWeapon.h"

namespace Torvik {

namespace {
constexpr float kGrabLockWait = 1.0f;        // a magazine just taken from a pouch waits this long
constexpr float kDetachDistanceWait = 0.1f;  // the distance is ignored this long after a detach
constexpr float kSilentStartSeconds = 0.1f;  // a magazine preset in the scene locks silently
}  // namespace

void MagazineSlide::Awake() {
    grabberArea = GetComponentInChildren<GrabberArea>();
    if (engine::Transform* parent = transform().parent())
        weapon = parent->gameObject().GetComponentInParent<RaycastWeapon>();
    // A preset magazine is attached directly, since OnTriggerEnter would refuse it with
    // HeldMagazine already set.
    if (Grabbable* preset = HeldMagazine.get())
        AttachGrabbableMagazine(preset, preset->GetComponent<engine::Collider>());
}

void MagazineSlide::OnCopied(engine::CopyMap& map) {
    map.Remap(AttachedWeapon);
    map.Remap(HeldMagazine);
    map.Remap(magazineCollider);
    map.Remap(magazineBody);
}

// Before the first detach there is no moment to count from, so the wait counts as over.
bool MagazineSlide::EjectWaitOver(float seconds) const {
    return !everDetached || engine::Time::time() - lastEjectTime >= seconds;
}

// A magazine taken at 12.0 s can lock from 13.0 s. A grab time of zero or less means it was never
// grabbed and need not wait.
bool MagazineSlide::GrabWaitOver(const Grabbable& magazine) const {
    bool neverGrabbed = magazine.LastGrabTime <= 0.0f;
    return neverGrabbed || engine::Time::time() - magazine.LastGrabTime >= kGrabLockWait;
}

void MagazineSlide::OnTriggerEnter(engine::Collider& other) {
    if (HeldMagazine) return;
    Grabbable* candidate = other.gameObject().GetComponent<Grabbable>();
    if (!candidate || candidate->gameObject().name().find(AcceptableMagazineName) == std::string::npos)
        return;
    if (everDetached && engine::Time::time() - lastEjectTime <= ReattachInterval) return;
    AttachGrabbableMagazine(candidate, &other);
}

void MagazineSlide::AttachGrabbableMagazine(Grabbable* magazine, engine::Collider* collider) {
    if (!magazine) return;
    if (magazine->BeingHeld) magazine->DropItem(true, false);
    HeldMagazine = magazine;
    magazineInserting = true;
    // The Grabbable and the collider are switched off while the magazine sits in the well;
    // DetachMagazine switches both on again.
    magazine->SetEnabled(false);
    magazineBody = magazine->GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* rb = magazineBody.get()) rb->SetUseGravity(false);
    magazine->transform().SetParent(&transform());
    magazineCollider = collider;
    if (collider) collider->SetEnabled(false);
}

void MagazineSlide::Update() {
    // Input comes first: taking the magazine this frame has already cleared HeldMagazine, so
    // PositionHeldMagazine does not pull it back.
    CheckGrabClipInput();
    PositionHeldMagazine();
}

void MagazineSlide::CheckGrabClipInput() {
    GrabberArea* area = grabberArea.get();
    if (!CanGrabMagazine || !HeldMagazine || !area) return;
    if (Grabbable* gun = AttachedWeapon.get(); gun && !gun->BeingHeld) return;
    Grabber* grabber = area->GetOpenGrabber();
    InputBridge* bridge = InputBridge::Existing();
    if (!grabber || !bridge) return;
    bool gripDown = grabber->HandSide == ControllerHand::Left ? bridge->LeftGripDown : bridge->RightGripDown;
    if (gripDown) OnGrabClipArea(grabber);
}

void MagazineSlide::OnGrabClipArea(Grabber* grabber) {
    Grabbable* magazine = HeldMagazine.get();
    if (!magazine) return;
    // The offset is in this transform's space, so it must be applied before DetachMagazine clears
    // the parent.
    if (OffsetMagOnEject) magazine->transform().SetLocalPosition(MagEjectOffset);
    DetachMagazine();
    magazine->SetEnabled(true);
    if (grabber) grabber->GrabGrabbable(magazine);
}

void MagazineSlide::PositionHeldMagazine() {
    Grabbable* magazine = HeldMagazine.get();
    if (!magazine) return;
    if (engine::Rigidbody* rb = magazineBody.get()) rb->SetVelocity(engine::Vector3(0.0f));
    engine::Transform& mag = magazine->transform();
    if (magazineLocked) {
        mag.SetPositionAndRotation(transform().position(), transform().rotation());
        return;
    }
    mag.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    // The magazine rises along y and stops at 0: from -0.05 at speed 1 with 0.02 s frames it goes
    // to -0.03, -0.01 and 0.
    float y = mag.localPosition().y;
    if (y < 0.0f) y += engine::Time::deltaTime() * InsertSpeed;
    mag.SetLocalPosition(engine::Vector3(0.0f, std::min(y, 0.0f), 0.0f));
    MagazineDistance = engine::Distance(transform().position(), mag.position());
    if (MagazineDistance <= ClipSnapDistance) {
        // A magazine near enough but still inside a wait rests at the origin and is tried again
        // next frame.
        if (!magazineLocked && GrabWaitOver(*magazine) && EjectWaitOver(kDetachDistanceWait)) LockMagazine();
        if (!magazine->BeingHeld) mag.SetLocalPosition(engine::Vector3(0.0f));
    } else if (MagazineDistance >= ClipUnsnapDistance && EjectWaitOver(kDetachDistanceWait) &&
               !magazineInserting) {
        DetachMagazine();
    }
}

void MagazineSlide::LockMagazine() {
    Grabbable* magazine = HeldMagazine.get();
    if (!magazine) return;
    if (Grabber* holder = magazine->GetPrimaryGrabber()) magazine->DropItem(holder, false, false);
    if (ClipAttachSound && engine::Time::timeSinceLevelLoad() > kSilentStartSeconds)
        VRUtils::Instance().PlaySpatialClipAt(ClipAttachSound, transform().position(), 0.5f, 1.0f, 0.0f);
    magazine->transform().SetLocalPosition(engine::Vector3(0.0f));
    // A locked magazine is placed from this transform every frame and needs no body of its own;
    // DetachMagazine calls RebuildRigidbody when it leaves.
    magazine->DestroyRigidbody();
    TellWeaponAttached(*magazine);
    magazineLocked = true;
    magazineInserting = false;
}

void MagazineSlide::TellWeaponAttached(Grabbable& magazine) {
    RaycastWeapon* gun = weapon.get();
    if (!gun) return;
    // Other reload methods get the call without rounds. With the Magazine method, an item that has
    // no Magazine component tells the weapon nothing.
    if (gun->ReloadMethod != ReloadType::Magazine) {
        gun->OnAttachedAmmo();
        return;
    }
    if (auto* rounds = magazine.GetComponent<Magazine>()) gun->OnAttachedAmmo(rounds);
}

Grabbable* MagazineSlide::DetachMagazine() {
    Grabbable* magazine = HeldMagazine.get();
    if (!magazine) return nullptr;
    VRUtils::Instance().PlaySpatialClipAt(ClipDetachSound, transform().position(), 1.0f, 0.5f, 0.0f);
    magazine->RebuildRigidbody();
    magazine->transform().SetParent(nullptr);
    if (engine::Collider* collider = magazineCollider.get()) collider->SetEnabled(true);
    magazineCollider.reset();
    if (RaycastWeapon* gun = weapon.get()) gun->OnDetachedAmmo();
    magazine->SetEnabled(true);
    magazineLocked = false;
    magazineInserting = false;
    lastEjectTime = engine::Time::time();
    everDetached = true;
    HeldMagazine.reset();
    return magazine;
}

void MagazineSlide::EjectMagazine() {
    EjectMagazine(EjectForce);
}

void MagazineSlide::EjectMagazine(float force) {
    // Null when the well is empty; the routine then finds no body and ends at once.
    Grabbable* magazine = DetachMagazine();
    lastEjectTime = engine::Time::time();
    pendingEjectForce = force;
    StartCoroutine(EjectMagazineRoutine(magazine));
}

engine::Routine MagazineSlide::EjectMagazineRoutine(engine::Ref<Grabbable> ejectedMag) {
    Grabbable* magazine = ejectedMag.get();
    engine::Rigidbody* rb = magazine ? magazine->GetComponent<engine::Rigidbody>() : nullptr;
    if (!rb) co_return;
    engine::Transform& mag = magazine->transform();
    if (OffsetMagOnEject) {
        mag.SetParent(&transform());
        // Measured in the well's space: with ClipSnapDistance 0.08, a magazine at y -0.02 is still
        // inside and jumps to MagEjectOffset, while one at -0.1 stays where it is.
        if (mag.localPosition().y > -ClipSnapDistance) mag.SetLocalPosition(MagEjectOffset);
    }
    mag.SetParent(nullptr);
    rb->SetVelocity(engine::Vector3(0.0f));
    if (pendingEjectForce != 0.0f) {
        engine::Vector3 axis = EjectDirection == MagazineEjectDirection::Down ? mag.up() : mag.forward();
        // VelocityChange ignores mass, so the force acts as a speed in m/s. The minus sends the
        // magazine along its own down axis, or backwards for the other direction.
        rb->AddForce(-axis * pendingEjectForce, engine::ForceMode::VelocityChange);
    }
    co_await engine::WaitForFixedUpdate();
    // The magazine may be destroyed during the wait, so the reference is tested again.
    if (ejectedMag && ejectedMag->transform().parent()) ejectedMag->transform().SetParent(nullptr);
}

}  // namespace Torvik
