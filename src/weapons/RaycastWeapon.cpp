/*
 * Turns the trigger value of each frame into shots and keeps ammo, chamber, slide and effects in
 * step with them. OnTrigger decides when to call Shoot, which goes through its refusals first and
 * only then plays the sound, sends out the projectile or ray, kicks back and chambers. Shoot does
 * not lower the ammo count itself: ChamberRound does, through RemoveBullet, after a shot or when
 * the weapon is charged. The two chamber flags and the attached magazine are the state these steps
 * share. Start looks up the body and slide; without them the recoil or slide steps are skipped.
 */
#include "weapons/RaycastWeapon.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "grab/Grabbable.h"
#include "grab/Grabber.h"
#include "input/InputBridge.h"
#include "input/VRUtils.h"
#include "weapons/Bullet.h"
#include "weapons/BulletHole.h"
#include "weapons/Damageable.h"
#include "weapons/Magazine.h"
#include "weapons/MagazineSlide.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponSlide.h"

namespace Torvik {

namespace {
// The gap between this and kTriggerFires is a dead band. After a shot at 0.8, easing to 0.6 and
// pulling back to 0.8 does not re-arm a semi-automatic; the value must first come down to 0.5.
constexpr float kTriggerReleased = 0.5f;
constexpr float kTriggerFires = 0.75f;
constexpr float kTriggerTravelDegrees = 15.0f;
constexpr float kFiredCopySeconds = 20.0f;
constexpr float kCasingSeconds = 5.0f;
constexpr float kEjectShellDelay = 0.05f;
constexpr float kBlowbackDuration = 0.1f;
// The flash lasts two of these steps, 0.15 s in all.
constexpr float kFlashStepSeconds = 0.075f;
constexpr int kInfiniteRounds = 999;

// Turns the local z axis onto the surface normal, so a hit effect faces out of the surface.
engine::Quaternion FacingNormal(const engine::Vector3& normal) {
    return engine::FromToRotation(engine::Vector3(0, 0, 1), normal);
}
}  // namespace

void RaycastWeapon::Start() {
    body = GetComponent<engine::Rigidbody>();
    if (engine::GameObject* flash = MuzzleFlashObject.get()) flash->SetActive(false);
    if (engine::GameObject* flash = MuzzleFlashSilencedObject.get()) flash->SetActive(false);
    slide = GetComponentInChildren<WeaponSlide>();
    UpdateChamberedBulletDisplay();
}

// References to the weapon's own parts go through the copy map. The magazine, the well and the
// shown flash belong to the original's state and are dropped; EjectMagazine looks the well up
// again when it is next needed.
void RaycastWeapon::OnCopied(engine::CopyMap& map) {
    map.Remap(TriggerTransform);
    map.Remap(MuzzlePointTransform);
    map.Remap(MuzzlePointSilencedTransform);
    map.Remap(EjectPointTransform);
    map.Remap(ChamberedBullet);
    map.Remap(MuzzleFlashObject);
    map.Remap(MuzzleFlashSilencedObject);
    attachedMagazine.reset();
    magazineSlide.reset();
    shownFlash.reset();
}

// Null unless the weapon is held, so callers must check it before asking for the hand side.
Grabber* RaycastWeapon::HoldingGrabber() const {
    Grabbable* own = grab.get();
    return own && own->BeingHeld ? own->GetPrimaryGrabber() : nullptr;
}

void RaycastWeapon::Pulse(float amplitude) {
    Grabber* holder = HoldingGrabber();
    if (InputBridge* bridge = input.get(); holder && bridge)
        bridge->VibrateController(0.1f, amplitude, 0.1f, holder->HandSide);
}

void RaycastWeapon::UpdateChamberedBulletDisplay() {
    if (engine::Transform* round = ChamberedBullet.get())
        round->gameObject().SetActive(BulletInChamber || EmptyBulletInChamber);
}

// Eases the part towards its target by a share of the remaining angle. At rest with a full pull, a
// speed of 15 and a frame of 0.02 s, the share is 0.3 and the part turns 4.5 of 15 degrees. The
// clamp keeps a long frame from overshooting.
void RaycastWeapon::TurnTrigger(float triggerValue) {
    engine::Transform* part = TriggerTransform.get();
    if (!part) return;
    float current = part->localEulerAngles().x;
    float step = engine::Clamp(engine::Time::deltaTime() * TriggerRotateSpeed, 0.0f, 1.0f);
    float angle = engine::Lerp(current, triggerValue * kTriggerTravelDegrees, step);
    part->SetLocalEulerAngles(engine::Vector3(angle, 0.0f, 0.0f));
}

bool RaycastWeapon::AnyBindingPressed(const std::vector<GrabbedControllerBinding>& bindings) const {
    Grabber* holder = HoldingGrabber();
    InputBridge* bridge = input.get();
    if (!holder || !bridge) return false;
    for (GrabbedControllerBinding binding : bindings)
        if (bridge->GetGrabbedControllerBinding(binding, holder->HandSide)) return true;
    return false;
}

// The frame check comes before anything that changes state. The bindings are read after the shot,
// and the base class gets the clamped value.
void RaycastWeapon::OnTrigger(float triggerValue) {
    int frame = engine::Time::frameCount();
    if (frame == lastTriggerFrame) return;
    lastTriggerFrame = frame;

    triggerValue = engine::Clamp(triggerValue, 0.0f, 1.0f);
    TurnTrigger(triggerValue);
    if (triggerValue <= kTriggerReleased) {
        readyToShoot = true;
        playedEmptySound = false;
    } else if (triggerValue >= kTriggerFires && readyToShoot) {
        Shoot();
        // A semi-automatic pull is used up here even if Shoot refused to fire, so the trigger has
        // to be released before the next try. An automatic stays ready and calls Shoot again each
        // frame; the rate check there spaces the shots.
        readyToShoot = FiringMethod == FiringType::Automatic;
    }
    if (AnyBindingPressed(ReleaseSlideInput)) UnlockSlide();
    if (AnyBindingPressed(EjectInput)) EjectMagazine();
    CheckReloadInput();
    UpdateChamberedBulletDisplay();
    GrabbableEvents::OnTrigger(triggerValue);
}

// The default bindings for reload and eject are the same button, so with internal ammo one press
// does both.
void RaycastWeapon::CheckReloadInput() {
    if (ReloadMethod == ReloadType::InternalAmmo && AnyBindingPressed(ReloadInput)) Reload();
}

void RaycastWeapon::Reload() {
    InternalAmmo = MaxInternalAmmo;
}

// With MustChamberRounds a full magazine is not enough: the weapon must be charged first so that a
// live round sits in the chamber.
bool RaycastWeapon::CanFire() {
    if (MustChamberRounds) return BulletInChamber;
    return GetBulletCount() != 0 || ReloadMethod == ReloadType::InfiniteAmmo;
}

bool RaycastWeapon::FiresProjectile() const {
    return AlwaysFireProjectile || (FireProjectileInSlowMo && engine::Time::timeScale() < 1.0f);
}

void RaycastWeapon::Shoot() {
    if (SafetyOn) return;
    engine::Transform* muzzlePoint = GetMuzzlePointTransform();
    // A missing muzzle stops the shot before any sound or ammo is spent.
    if (!muzzle.Check(muzzlePoint != nullptr, *this)) return;
    float now = engine::Time::time();
    float rate = engine::Time::timeScale() < 1.0f ? SlowMoRateOfFire : FiringRate;
    // With a rate of 0.2, a shot at 10.0 s blocks a call at 10.1 s and lets one at 10.25 s
    // through. Refused calls leave lastShotTime alone.
    if (now - lastShotTime < rate) return;
    if (!CanFire()) {
        // An automatic on an empty weapon gets here on many frames of one pull; the flag limits
        // the click and its event to one until OnTrigger sees the trigger released.
        if (!playedEmptySound) {
            PlayEmptyShotSound();
            playedEmptySound = true;
        }
        return;
    }
    VRUtils& utils = VRUtils::Instance();
    engine::Vector3 at = transform().position();
    if (WeaponSlide* s = slide.get(); s && s->LockedBack) {
        utils.PlaySpatialClipAt(EmptySound, at, EmptySoundVolume, 0.5f, 0.0f);
        return;
    }
    // A silenced weapon without a silenced clip falls back to the normal sound and volume.
    bool silenced = IsSilenced && GunShotSilencedSound;
    utils.PlaySpatialClipAt(silenced ? GunShotSilencedSound : GunShotSound, at,
                            silenced ? GunShotSilencedVolume : GunShotVolume, 1.0f, 0.0f);
    Pulse(0.2f);

    // Without a template a projectile shot falls back to the ray rather than spend a round on nothing.
    if (FiresProjectile() && ProjectilePrefab)
        FireProjectile(*muzzlePoint);
    else
        FireRay(*muzzlePoint);
    ApplyRecoil();

    // The fired round must leave the chamber first, or ChamberRound would refuse to load the next
    // one. With auto chambering EjectShell throws the casing out shortly after, so only the manual
    // case leaves a spent casing to be cleared by charging.
    BulletInChamber = false;
    if (AutoChamberRounds)
        ChamberRound();
    else
        EmptyBulletInChamber = true;
    // Tested after chambering, when BulletInChamber tells whether another round was found. Without
    // auto chambering the slide locks after each shot.
    if (!AutoChamberRounds || !BulletInChamber)
        if (WeaponSlide* s = slide.get(); s && ForceSlideBackOnLastShot) s->LockBack();

    // Listeners run before lastShotTime is updated, so GetLastShotTime still gives them the
    // previous shot.
    onShootEvent.Invoke();
    lastShotTime = engine::Time::time();
    DoMuzzleFlash();
    if (AutoChamberRounds) {
        if (WeaponSlide* s = slide.get()) s->BlowbackSlide(kBlowbackDuration);
        Invoke("EjectShell", kEjectShellDelay, [this] { EjectShell(); });
    }
}

void RaycastWeapon::FireProjectile(engine::Transform& muzzlePoint) {
    engine::GameObject& shot =
        engine::Instantiate(*ProjectilePrefab, muzzlePoint.position(), muzzlePoint.rotation());
    Projectile* projectile = shot.GetComponent<Projectile>();
    // A laser-guided round starts from rest and drives itself, so it gets no launch speed.
    bool guided = LaserGuided && projectile;
    if (auto* rb = shot.GetComponentInChildren<engine::Rigidbody>(true); rb && !guided)
        rb->AddForce(muzzlePoint.forward() * ShotForce, engine::ForceMode::VelocityChange);
    if (projectile) {
        // Marks only the projectiles that stand in for a ray during slowed time; a weapon set to
        // always fire projectiles leaves them unmarked.
        if (!AlwaysFireProjectile) projectile->MarkAsRaycastBullet();
        if (LaserGuided) projectile->MarkAsLaserGuided(&muzzlePoint);
    }
    engine::Destroy(&shot, kFiredCopySeconds);
}

void RaycastWeapon::FireRay(engine::Transform& muzzlePoint) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(muzzlePoint.position(), muzzlePoint.forward(), hit, MaxRange, ValidLayers,
                                 engine::QueryTriggerInteraction::Ignore))
        OnRaycastHit(hit);
}

// Moves one round from the ammo source into the chamber. At this point the chamber is empty, so
// GetBulletCount gives only what the source holds, and a count of zero leaves the chamber empty.
void RaycastWeapon::ChamberRound() {
    if (BulletInChamber) {
        engine::Debug::Log("Already chambered!");
        return;
    }
    if (GetBulletCount() <= 0) {
        BulletInChamber = false;
        return;
    }
    RemoveBullet();
    BulletInChamber = true;
}

// The live round has to be cleared before ChamberRound runs. With 5 internal rounds and one in the
// chamber, the chambered round is thrown out and lost, the next is loaded and 4 remain. Without
// ejectChambered a live round stays where it is, but the event is still raised.
void RaycastWeapon::OnWeaponCharged(bool ejectChambered) {
    if (ejectChambered && BulletInChamber) {
        BulletInChamber = false;
        EjectCasing();
    } else if (ejectChambered && EmptyBulletInChamber) {
        EjectCasing();
        EmptyBulletInChamber = false;
    }
    ChamberRound();
    onWeaponChargedEvent.Invoke();
}

int RaycastWeapon::GetBulletCount() {
    // The chamber counts only where it decides firing. Otherwise a weapon with 3 rounds would fire
    // 4 times: the third shot moves the last round into the chamber, and counting it would let
    // CanFire pass once more.
    int chamber = MustChamberRounds && BulletInChamber ? 1 : 0;
    switch (ReloadMethod) {
        case ReloadType::InfiniteAmmo:
            return kInfiniteRounds;
        case ReloadType::InternalAmmo:
            return static_cast<int>(InternalAmmo) + chamber;
        case ReloadType::Magazine:
            return (attachedMagazine ? attachedMagazine->CurrentBulletCount : 0) + chamber;
        case ReloadType::ManualClip:
            return static_cast<int>(GetComponentsInChildren<Bullet>().size()) + chamber;
    }
    return 0;
}

// With no magazine attached, the Magazine case drops out of the switch and counts Bullet children
// just as ManualClip does. The true argument includes inactive ones, so rounds switched off by
// RemoveBullet still count towards the maximum.
int RaycastWeapon::GetMaxBulletCount() {
    switch (ReloadMethod) {
        case ReloadType::InfiniteAmmo:
            return kInfiniteRounds;
        case ReloadType::InternalAmmo:
            return static_cast<int>(MaxInternalAmmo);
        case ReloadType::Magazine:
            if (Magazine* mag = attachedMagazine.get()) return mag->MaxBulletCount;
            break;
        case ReloadType::ManualClip:
            break;
    }
    return static_cast<int>(GetComponentsInChildren<Bullet>(true).size());
}

void RaycastWeapon::RemoveBullet() {
    switch (ReloadMethod) {
        case ReloadType::InfiniteAmmo:
            return;
        case ReloadType::ManualClip:
            // A used round is switched off rather than destroyed, so its object stays in place as
            // the empty shell.
            if (Bullet* round = GetComponentInChildren<Bullet>()) round->gameObject().SetActive(false);
            break;
        case ReloadType::InternalAmmo:
            InternalAmmo -= 1.0f;
            break;
        case ReloadType::Magazine:
            if (Magazine* mag = attachedMagazine.get()) mag->RemoveBullet();
            break;
    }
    UpdateChamberedBulletDisplay();
}

// Stores the magazine before the shared step raises its event, so listeners already read the new
// count.
void RaycastWeapon::OnAttachedAmmo(Magazine* magazine) {
    attachedMagazine = magazine;
    OnAttachedAmmo();
}

void RaycastWeapon::OnAttachedAmmo() {
    UpdateChamberedBulletDisplay();
    onAttachedAmmoEvent.Invoke();
}

// The magazine is let go before the event, so listeners see only what is left in the chamber.
void RaycastWeapon::OnDetachedAmmo() {
    UpdateChamberedBulletDisplay();
    if (ReloadMethod == ReloadType::Magazine) attachedMagazine.reset();
    onDetachedAmmoEvent.Invoke();
}

// The event is raised even when no magazine well is found.
void RaycastWeapon::EjectMagazine() {
    if (!magazineSlide) magazineSlide = GetComponentInChildren<MagazineSlide>();
    if (MagazineSlide* well = magazineSlide.get()) well->EjectMagazine();
    onEjectMagazineEvent.Invoke();
}

void RaycastWeapon::UnlockSlide() {
    if (WeaponSlide* s = slide.get()) s->UnlockBack();
}

// The effect and the event happen for every hit; the push needs a rigidbody, and damage needs a
// Damageable on the very object of the struck collider, as its parents are not searched.
void RaycastWeapon::OnRaycastHit(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider.get();
    ApplyParticleFX(hit.point, FacingNormal(hit.normal), collider);
    engine::Transform* muzzlePoint = GetMuzzlePointTransform();
    if (engine::Rigidbody* struck = hit.rigidbody.get(); struck && muzzlePoint)
        struck->AddForceAtPosition(muzzlePoint->forward() * BulletImpactForce, hit.point,
                                   engine::ForceMode::Force);
    if (collider) {
        if (auto* target = collider->GetComponent<Damageable>()) {
            target->DealDamage(Damage, hit.point, hit.normal, true, &gameObject(), &collider->gameObject());
            onDealtDamageEvent.Invoke(Damage);
        }
    }
    onRaycastHitEvent.Invoke(hit);
}

void RaycastWeapon::ApplyParticleFX(const engine::Vector3& position, const engine::Quaternion& rotation,
                                    engine::Collider* collider) {
    engine::GameObject* effect = HitFXPrefab.get();
    if (!effect) return;
    engine::GameObject& copy = engine::Instantiate(*effect, position, rotation);
    if (auto* hole = copy.GetComponent<BulletHole>()) hole->TryAttachTo(collider);
}

// The recoil vector is given in the muzzle's own axes and applied at the muzzle point, so it turns
// the weapon as well as pushing it. A near-zero vector returns before the spring request, leaving
// the grip unchanged.
void RaycastWeapon::ApplyRecoil() {
    Grabbable* own = grab.get();
    bool twoHanded = own && own->BeingHeldWithTwoHands();
    engine::Vector3 recoil = twoHanded ? RecoilForceTwoHanded : RecoilForce;
    engine::Rigidbody* rb = body.get();
    engine::Transform* muzzlePoint = GetMuzzlePointTransform();
    if (!rb || !muzzlePoint || engine::SqrMagnitude(recoil) < 1e-10f) return;
    if (own) own->RequestSpringTime(RecoilDuration);
    rb->AddForceAtPosition(muzzlePoint->TransformDirection(recoil), muzzlePoint->position(),
                           engine::ForceMode::VelocityChange);
}

engine::Transform* RaycastWeapon::GetMuzzlePointTransform() const {
    if (IsSilenced && MuzzlePointSilencedTransform) return MuzzlePointSilencedTransform.get();
    return MuzzlePointTransform.get();
}

engine::GameObject* RaycastWeapon::GetMuzzleFlashObject() const {
    if (IsSilenced && MuzzleFlashSilencedObject) return MuzzleFlashSilencedObject.get();
    return MuzzleFlashObject.get();
}

void RaycastWeapon::DoMuzzleFlash() {
    if (!MuzzleFlashObject && !MuzzleFlashSilencedObject) return;
    // Stopping the routine early also stops it from hiding its flash, so that is done here.
    // shownFlash is used because IsSilenced may have changed since, and GetMuzzleFlashObject could
    // then name the other object.
    if (muzzleFlashRoutine) {
        if (engine::GameObject* flash = shownFlash.get()) flash->SetActive(false);
        StopCoroutine(muzzleFlashRoutine);
    }
    muzzleFlashRoutine = StartCoroutine(MuzzleFlashRoutine());
}

engine::Routine RaycastWeapon::MuzzleFlashRoutine() {
    shownFlash = GetMuzzleFlashObject();
    if (!shownFlash) co_return;
    shownFlash->SetActive(true);
    co_await engine::WaitForSeconds(kFlashStepSeconds);
    // The flash object can be gone after a wait, so it is fetched again each time. Halfway through
    // it takes a random size and roll, which makes repeated shots look different.
    if (engine::GameObject* flash = shownFlash.get()) {
        flash->transform().SetLocalScale(engine::Vector3(engine::Random::Range(0.75f, 1.5f)));
        flash->transform().SetLocalEulerAngles(
            engine::Vector3(0.0f, 0.0f, engine::Random::Range(0.0f, 90.0f)));
    }
    co_await engine::WaitForSeconds(kFlashStepSeconds);
    if (engine::GameObject* flash = shownFlash.get()) flash->SetActive(false);
}

void RaycastWeapon::PlayEmptyShotSound() {
    VRUtils::Instance().PlaySpatialClipAt(EmptySound, transform().position(), EmptySoundVolume, 0.5f, 0.0f);
    onPlayedEmptyShotEvent.Invoke();
}

// Without a casing template or an eject point nothing is thrown and the hand feels no pulse.
void RaycastWeapon::EjectCasing() {
    engine::GameObject* casing = BulletCasingPrefab.get();
    engine::Transform* point = EjectPointTransform.get();
    if (!casing || !point) return;
    engine::GameObject& copy = engine::Instantiate(*casing, point->position(), point->rotation());
    if (auto* rb = copy.GetComponentInChildren<engine::Rigidbody>(true))
        rb->AddForce(copy.transform().right() * BulletCasingForce, engine::ForceMode::VelocityChange);
    Pulse(0.1f);
    engine::Destroy(&copy, kCasingSeconds);
}

}  // namespace Torvik
